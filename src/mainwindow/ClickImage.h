// A small picture that acts on a click: the copy icons and launchers beside the field boxes
#pragma once

#include <QLabel>
#include <functional>

namespace kf {

// Shows its picture scaled into its rectangle and the hand cursor while the mouse is over it.
// A left click (press and release on the picture) runs onClick. It never takes the focus, so
// the field box being edited keeps its selection.
class ClickImage : public QLabel
{
public:
    explicit ClickImage(QWidget *parent = nullptr);

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace kf
