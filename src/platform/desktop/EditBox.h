// Field boxes that behave like standard edit controls: one-level undo, cut, paste, lost focus, click
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace kf {

class EditBoxCore;

// What the windows see of a field box. The edit commands call undoEdit, cutEdit and pasteEdit;
// whatever the box does with them (nothing to undo, locked, masked) is not reported.
class EditBox
{
public:
    virtual ~EditBox() = default;
    virtual QWidget *widget() = 0;
    virtual QString boxText() const = 0;              // CR LF line ends
    virtual void setBoxText(const QString &text) = 0; // empties the undo slot
    virtual void undoEdit() = 0; // the box's one-level undo (also what the Redo command calls)
    virtual void cutEdit() = 0;
    virtual void pasteEdit() = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() const = 0;
    // The box lost the focus to another control (not to a menu or another window).
    std::function<void()> onLostFocus;
    // A left mouse click in the box; entering it with the keyboard does not count.
    std::function<void()> onClicked;
};

// A single-line box; echo mode Password makes it a masked box. Text pasted, dropped or pasted
// with the middle button keeps its first line.
class EditLine : public QLineEdit, public EditBox
{
public:
    explicit EditLine(QWidget *parent = nullptr);
    ~EditLine() override;

    QWidget *widget() override { return this; }
    QString boxText() const override;
    void setBoxText(const QString &text) override;
    void undoEdit() override;
    void cutEdit() override;
    void pasteEdit() override;
    void setLocked(bool locked) override;
    bool isLocked() const override { return isReadOnly(); }

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::unique_ptr<EditBoxCore> m_core;
};

// A multi-line box. With wrap it breaks lines at the box's width and has a vertical scroll bar
// (the document box); without, lines run on and it has both scroll bars (the note box).
// Enter: in a window with a default button Enter presses that button and Ctrl+Enter starts a
// new line; in a window without one both start a new line.
class EditArea : public QPlainTextEdit, public EditBox
{
public:
    explicit EditArea(bool wrap, QWidget *parent = nullptr);
    ~EditArea() override;

    // A box for one long text, such as a path, that wraps but holds no line break: Enter never
    // starts a new line and pasted or dropped text has its line breaks removed.
    void setLineBreaksAllowed(bool allowed) { m_lineBreaks = allowed; }
    bool lineBreaksAllowed() const { return m_lineBreaks; }

    QWidget *widget() override { return this; }
    QString boxText() const override;
    void setBoxText(const QString &text) override;
    void undoEdit() override;
    void cutEdit() override;
    void pasteEdit() override;
    void setLocked(bool locked) override;
    bool isLocked() const override { return isReadOnly(); }

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::unique_ptr<EditBoxCore> m_core;
    bool m_lineBreaks = true;
};

} // namespace kf
