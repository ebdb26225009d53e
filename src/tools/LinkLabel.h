// A text label that acts as a link: the hand cursor, a click, and a report of the mouse over it
#pragma once

#include "mainwindow/ClickImage.h"

#include <functional>

namespace kf {

// A click (press and release on the label) runs onClick; every mouse movement over it runs
// onMouseMove, so the window can mark the label the pointer is on.
class LinkLabel : public ClickImage
{
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    std::function<void()> onMouseMove;

    void setUnderlined(bool underlined);
    bool isUnderlined() const { return font().underline(); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace kf
