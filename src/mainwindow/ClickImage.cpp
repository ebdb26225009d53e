// Clickable picture with the hand cursor
#include "mainwindow/ClickImage.h"

#include <QMouseEvent>

namespace kf {

ClickImage::ClickImage(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ClickImage::mousePressEvent(QMouseEvent *event)
{
    // Each press records only whether it was the left button, so a later press with another button
    // clears an earlier left press.
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press followed by a left release inside the picture; releasing outside
    // ends the press without running onClick.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && onClick)
        onClick();
}

} // namespace kf
