// Field boxes with the behaviour of standard edit controls
#include "platform/desktop/EditBox.h"

#include "platform/Clipboard.h"
#include "platform/desktop/Form.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <optional>

namespace kf {
namespace {

// Text and selection of a box with line breaks as "\n": what the undo slot keeps.
struct BoxState
{
    QString text;
    int anchor = 0;
    int position = 0;

    int selStart() const { return std::min(anchor, position); }
    int selEnd() const { return std::max(anchor, position); }
    bool hasSelection() const { return anchor != position; }
    QString selectedText() const { return text.mid(selStart(), selEnd() - selStart()); }
};

QString toCrLf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString fromCrLf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The text of a multi-line box with "\n" between its lines. The raw text keeps no-break spaces,
// which the plain-text form would turn into ordinary spaces.
QString areaText(const QPlainTextEdit &area)
{
    return area.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text with every line break taken out, for a box that holds none.
QString withoutLineBreaks(QString text)
{
    text.removeIf(isLineBreak);
    return text;
}

// The text up to its first line break.
QString firstLine(QString text)
{
    text.truncate(std::find_if(text.cbegin(), text.cend(), isLineBreak) - text.cbegin());
    return text;
}

enum class BoxCommand { None, Undo, Cut, Copy, Paste };

BoxCommand boxCommand(const QKeyEvent &key)
{
    // An edit control has no redo of its own: a second undo takes back the first.
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
        return BoxCommand::Undo;
    if (key.matches(QKeySequence::Cut))
        return BoxCommand::Cut;
    if (key.matches(QKeySequence::Copy))
        return BoxCommand::Copy;
    if (key.matches(QKeySequence::Paste))
        return BoxCommand::Paste;
    return BoxCommand::None;
}

// A key that typed at the caret (over the selection, if any) or deleted beside it or the selection.
bool isTypingStep(const BoxState &before, const BoxState &after, const QKeyEvent &key)
{
    if ((key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) &&
        !(key.modifiers() & Qt::ControlModifier))
        return after.text.size() < before.text.size();
    if (key.text().isEmpty())
        return false;
    const int start = before.selStart();
    const qsizetype inserted = after.text.size() - (before.text.size() - (before.selEnd() - start));
    return inserted > 0 && after.position == start + inserted && !after.hasSelection() &&
           QStringView(after.text).left(start) == QStringView(before.text).left(start) &&
           QStringView(after.text).mid(start + inserted) == QStringView(before.text).mid(before.selEnd());
}

// Menus and switches to another window leave the box the focused control of its window.
bool countsAsLostFocus(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool isClick(const QMouseEvent &event, const QRect &area)
{
    return event.button() == Qt::LeftButton && area.contains(event.position().toPoint());
}

// An item of the box's context menu reads as the same item of Qt's own menu for a box of the same
// kind, in the language of Qt's installed translation (platform/StandardTexts). Without a
// translation, as in English, it keeps the edit control's text.
struct MenuText
{
    const char *qt;      // Qt's source text of the item (Qt's menu appends the shortcut to it)
    const char *english; // the edit control's text
};

QString menuText(bool multiLine, const MenuText &item)
{
    const char *context = multiLine ? "QWidgetTextControl" : "QLineEdit";
    const QString translated = QCoreApplication::translate(context, item.qt);
    return translated == QLatin1String(item.qt) ? QString::fromLatin1(item.english) : translated;
}

constexpr MenuText UndoText{"&Undo", "&Undo"};
constexpr MenuText CutText{"Cu&t", "Cu&t"};
constexpr MenuText CopyText{"&Copy", "&Copy"};
constexpr MenuText PasteText{"&Paste", "&Paste"};
constexpr MenuText DeleteText{"Delete", "&Delete"};
constexpr MenuText SelectAllText{"Select All", "Select &All"};

} // namespace

// The edit-control behaviour both kinds of box share: the undo slot, the commands, the context
// menu. A box supplies reading and writing its text and selection.
class EditBoxCore
{
public:
    explicit EditBoxCore(QWidget *box) : m_box(box) {}
    virtual ~EditBoxCore() = default;

    void undo();
    void cut();
    void copy();
    void paste();
    // Puts text that came from outside over the selection, as the box takes it (see incoming).
    void insertIncoming(const QString &text);
    // Text from the clipboard, a drop or the X selection in the form this box holds it: a
    // single-line box keeps the first line, a multi-line box without line breaks keeps every
    // line joined, any other multi-line box gets its lines.
    QString incoming(const QString &text) const;
    void deleteSelection();
    void selectAll();
    // The program set the text: nothing is left to undo.
    void reset();
    // Runs the box's own handling of the event (`base`) and records any change it made.
    bool handleEvent(QEvent *event, const std::function<bool(QEvent *)> &base);
    void showContextMenu(const QPoint &globalPos);

protected:
    virtual BoxState state() const = 0;
    // Puts back a text (when it differs) and a selection.
    virtual void setState(const BoxState &state) = 0;
    virtual void replaceSelection(const QString &text) = 0;
    virtual bool readOnly() const = 0;
    virtual bool masked() const = 0;
    virtual bool multiLine() const = 0;
    virtual bool lineBreaks() const { return multiLine(); }

private:
    bool recordEdit(QEvent *event, const std::function<bool(QEvent *)> &base);
    void changedFrom(BoxState before);
    QString clipboardForm(const QString &text) const { return multiLine() ? toCrLf(text) : text; }

    QWidget *m_box;
    // The text and selection before the last change; undo swaps it with the box's state.
    std::optional<BoxState> m_slot;
    // The last change is a run of typing that the next key at m_typingCaret continues.
    bool m_typing = false;
    int m_typingCaret = 0;
    // Counts resets, so that an edit event whose handler led to the program setting the text
    // does not record a change over the reset.
    int m_resets = 0;
};

void EditBoxCore::undo()
{
    if (readOnly() || !m_slot)
        return;
    BoxState current = state();
    setState(*m_slot);
    m_slot = std::move(current);
    m_typing = false;
}

void EditBoxCore::cut()
{
    // A password box gives nothing away, by cut or by copy.
    if (readOnly() || masked())
        return;
    const BoxState before = state();
    if (!before.hasSelection())
        return;
    platform::setClipboardText(clipboardForm(before.selectedText()));
    replaceSelection(QString());
    changedFrom(before);
}

void EditBoxCore::copy()
{
    const BoxState current = state();
    if (masked() || !current.hasSelection())
        return;
    platform::setClipboardText(clipboardForm(current.selectedText()));
}

void EditBoxCore::paste()
{
    insertIncoming(platform::clipboardText());
}

void EditBoxCore::insertIncoming(const QString &text)
{
    if (readOnly())
        return;
    const QString fitted = incoming(text);
    if (fitted.isEmpty())
        return;
    const BoxState before = state();
    replaceSelection(fitted);
    changedFrom(before);
}

QString EditBoxCore::incoming(const QString &text) const
{
    if (multiLine() && !lineBreaks())
        return withoutLineBreaks(text);
    if (multiLine())
        return fromCrLf(text);
    return firstLine(text);
}

void EditBoxCore::deleteSelection()
{
    const BoxState before = state();
    if (readOnly() || !before.hasSelection())
        return;
    replaceSelection(QString());
    changedFrom(before);
}

void EditBoxCore::selectAll()
{
    BoxState all = state();
    all.anchor = 0;
    all.position = int(all.text.size());
    setState(all);
}

void EditBoxCore::reset()
{
    m_slot.reset();
    m_typing = false;
    ++m_resets;
}

void EditBoxCore::changedFrom(BoxState before)
{
    m_slot = std::move(before);
    m_typing = false;
}

bool EditBoxCore::handleEvent(QEvent *event, const std::function<bool(QEvent *)> &base)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The box's own keys go to the box, not to a shortcut of its window.
        if (boxCommand(*static_cast<QKeyEvent *>(event)) != BoxCommand::None) {
            event->accept();
            return true;
        }
        return base(event);
    case QEvent::KeyPress:
        switch (boxCommand(*static_cast<QKeyEvent *>(event))) {
        case BoxCommand::None:
            return recordEdit(event, base);
        case BoxCommand::Undo:
            undo();
            break;
        case BoxCommand::Cut:
            cut();
            break;
        case BoxCommand::Copy:
            copy();
            break;
        case BoxCommand::Paste:
            paste();
            break;
        }
        event->accept();
        return true;
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return recordEdit(event, base);
    case QEvent::MouseMove:
        // Dragging selected text out of the box may move it.
        if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
            return recordEdit(event, base);
        return base(event);
    default:
        return base(event);
    }
}

bool EditBoxCore::recordEdit(QEvent *event, const std::function<bool(QEvent *)> &base)
{
    const BoxState before = state();
    const int resets = m_resets;
    const bool result = base(event);
    const BoxState after = state();
    if (after.text == before.text || m_resets != resets)
        return result;
    const bool typing =
        event->type() == QEvent::KeyPress && isTypingStep(before, after, *static_cast<QKeyEvent *>(event));
    const bool goesOn = typing && m_typing && !before.hasSelection() && before.position == m_typingCaret;
    if (!goesOn)
        m_slot = before;
    m_typing = typing;
    m_typingCaret = after.position;
    return result;
}

void EditBoxCore::showContextMenu(const QPoint &globalPos)
{
    const BoxState current = state();
    const bool editable = !readOnly();
    const bool allSelected = current.selStart() == 0 && current.selEnd() == current.text.size();
    QMenu menu(m_box);
    const auto add = [this, &menu](const MenuText &text, bool enabled, void (EditBoxCore::*command)()) {
        menu.addAction(menuText(multiLine(), text), [this, command] { (this->*command)(); })
            ->setEnabled(enabled);
    };
    add(UndoText, editable && m_slot.has_value(), &EditBoxCore::undo);
    menu.addSeparator();
    add(CutText, editable && !masked() && current.hasSelection(), &EditBoxCore::cut);
    add(CopyText, !masked() && current.hasSelection(), &EditBoxCore::copy);
    add(PasteText, editable && !platform::clipboardText().isEmpty(), &EditBoxCore::paste);
    add(DeleteText, editable && current.hasSelection(), &EditBoxCore::deleteSelection);
    menu.addSeparator();
    add(SelectAllText, !current.text.isEmpty() && !allSelected, &EditBoxCore::selectAll);
    menu.exec(globalPos);
}

namespace {

class LineCore final : public EditBoxCore
{
public:
    explicit LineCore(QLineEdit *line) : EditBoxCore(line), m_line(line) {}

protected:
    BoxState state() const override
    {
        BoxState current{m_line->text(), m_line->cursorPosition(), m_line->cursorPosition()};
        if (m_line->hasSelectedText()) {
            const int start = m_line->selectionStart();
            const int end = m_line->selectionEnd();
            current.anchor = current.position == start ? end : start;
        }
        return current;
    }
    void setState(const BoxState &state) override
    {
        if (m_line->text() != state.text)
            m_line->setText(state.text);
        if (state.hasSelection())
            m_line->setSelection(state.anchor, state.position - state.anchor);
        else
            m_line->setCursorPosition(state.position);
    }
    void replaceSelection(const QString &text) override { m_line->insert(text); }
    bool readOnly() const override { return m_line->isReadOnly(); }
    bool masked() const override { return m_line->echoMode() != QLineEdit::Normal; }
    bool multiLine() const override { return false; }

private:
    QLineEdit *m_line;
};

class AreaCore final : public EditBoxCore
{
public:
    explicit AreaCore(EditArea *area) : EditBoxCore(area), m_area(area) {}

protected:
    BoxState state() const override
    {
        const QTextCursor cursor = m_area->textCursor();
        return {areaText(*m_area), cursor.anchor(), cursor.position()};
    }
    void setState(const BoxState &state) override
    {
        if (areaText(*m_area) != state.text)
            m_area->setPlainText(state.text);
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(state.anchor);
        cursor.setPosition(state.position, QTextCursor::KeepAnchor);
        m_area->setTextCursor(cursor);
    }
    void replaceSelection(const QString &text) override
    {
        QTextCursor cursor = m_area->textCursor();
        if (text.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(text);
        m_area->setTextCursor(cursor);
    }
    bool readOnly() const override { return m_area->isReadOnly(); }
    bool masked() const override { return false; }
    bool multiLine() const override { return true; }
    bool lineBreaks() const override { return m_area->lineBreaksAllowed(); }

private:
    EditArea *m_area;
};

} // namespace

// --- EditLine

EditLine::EditLine(QWidget *parent) : QLineEdit(parent), m_core(std::make_unique<LineCore>(this)) {}

EditLine::~EditLine() = default;

QString EditLine::boxText() const
{
    return text();
}

void EditLine::setBoxText(const QString &text)
{
    setText(text);
    m_core->reset();
}

void EditLine::undoEdit()
{
    m_core->undo();
}

void EditLine::cutEdit()
{
    m_core->cut();
}

void EditLine::pasteEdit()
{
    m_core->paste();
}

void EditLine::setLocked(bool locked)
{
    setReadOnly(locked);
}

bool EditLine::event(QEvent *event)
{
    return m_core->handleEvent(event, [this](QEvent *e) { return QLineEdit::event(e); });
}

void EditLine::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (onLostFocus && countsAsLostFocus(event->reason()))
        onLostFocus();
}

void EditLine::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The X selection goes in at the caret that the press placed, its first line only.
        if (const std::optional<QString> selection = platform::selectionText(); selection && !isReadOnly()) {
            deselect();
            m_core->insertIncoming(*selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (onClicked && isClick(*event, rect()))
        onClicked();
}

void EditLine::dropEvent(QDropEvent *event)
{
    const QMimeData *source = event->mimeData();
    if (!source || !source->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Dropped text keeps its first line, as a paste does.
    const QString text = m_core->incoming(source->text());
    if (text.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData kept;
    kept.setText(text);
    QDropEvent drop(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers(),
                    event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void EditLine::contextMenuEvent(QContextMenuEvent *event)
{
    m_core->showContextMenu(event->globalPos());
    event->accept();
}

// --- EditArea

EditArea::EditArea(bool wrap, QWidget *parent)
    : QPlainTextEdit(parent), m_core(std::make_unique<AreaCore>(this))
{
    // The box keeps its own one-level undo; Tab moves on to the next control as in a dialog.
    document()->setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    // Scroll bars stay shown, disabled while there is nothing to scroll.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (wrap) {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

EditArea::~EditArea() = default;

QString EditArea::boxText() const
{
    return toCrLf(areaText(*this));
}

void EditArea::setBoxText(const QString &text)
{
    setPlainText(fromCrLf(text));
    // A wrapping box lower than a line and its margins scrolls towards the last line as the
    // text goes in; a text the program puts in shows from its start.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    m_core->reset();
}

void EditArea::undoEdit()
{
    m_core->undo();
}

void EditArea::cutEdit()
{
    m_core->cut();
}

void EditArea::pasteEdit()
{
    m_core->paste();
}

void EditArea::setLocked(bool locked)
{
    setReadOnly(locked);
    // A locked box still has a caret and keyboard selection, like a read-only edit control.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool EditArea::event(QEvent *event)
{
    const auto base = [this](QEvent *e) { return QPlainTextEdit::event(e); };
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            if (ctrl && !m_lineBreaks) {
                // A new line asked for where none can be: nothing happens.
                event->accept();
                return true;
            }
            if ((!ctrl && defaultButtonOf(window())) || !m_lineBreaks || isReadOnly()) {
                // Left to the window: its default button, if any.
                event->ignore();
                return false;
            }
            // A plain line break, whatever modifier came with the key.
            QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            m_core->handleEvent(&plain, base);
            event->accept();
            return true;
        }
    }
    return m_core->handleEvent(event, base);
}

bool EditArea::viewportEvent(QEvent *event)
{
    // Mouse and drop events arrive through the viewport.
    return m_core->handleEvent(event, [this](QEvent *e) { return QPlainTextEdit::viewportEvent(e); });
}

void EditArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (onLostFocus && countsAsLostFocus(event->reason()))
        onLostFocus();
}

void EditArea::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (onClicked && isClick(*event, viewport()->rect()))
        onClicked();
}

void EditArea::contextMenuEvent(QContextMenuEvent *event)
{
    m_core->showContextMenu(event->globalPos());
    event->accept();
}

void EditArea::insertFromMimeData(const QMimeData *source)
{
    // Dropped text, and the X selection pasted with the middle button.
    if (m_lineBreaks || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData flat;
    flat.setText(m_core->incoming(source->text()));
    QPlainTextEdit::insertFromMimeData(&flat);
}

} // namespace kf
