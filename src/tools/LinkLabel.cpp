// A text label that acts as a link
#include "tools/LinkLabel.h"

namespace kf {

LinkLabel::LinkLabel(QWidget *parent) : ClickImage(parent)
{
    setScaledContents(false);
    setMouseTracking(true);
}

void LinkLabel::setUnderlined(bool underlined)
{
    QFont look = font();
    look.setUnderline(underlined);
    setFont(look);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    ClickImage::mouseMoveEvent(event);
    if (onMouseMove)
        onMouseMove();
}

} // namespace kf
