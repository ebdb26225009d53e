// Base of every window: load, unload, show, modal show; the registry of form objects
#include "platform/desktop/Form.h"

#include "platform/desktop/WindowPlace.h"

#include "platform/desktop/FormLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <utility>

namespace kf {

// Turns the close box into the form's close request, so that the form decides what closing
// means (unload, cancel, end the program).
class FormCloseFilter : public QObject
{
public:
    FormCloseFilter(Form &form, QObject *parent) : QObject(parent), m_form(form) {}

protected:
    // Only a Close aimed at the form's current window is handled. Ignoring it stops Qt closing the
    // window, so the window goes away only if Form_QueryClose unloads or hides it. Returning true
    // stops the event here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || watched != m_form.m_window)
            return false;
        event->ignore();
        m_form.Form_QueryClose();
        return true;
    }

private:
    Form &m_form;
};

namespace {

// Both the main Return key and the keypad Enter count. Key releases and every other event do not.
bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter that no control of the window has taken: the focused push button, else the default
// button is pressed.
class FormEnterKey : public QObject
{
public:
    using QObject::QObject;

protected:
    // A focused push button that is disabled or belongs to another window gives way to the default
    // button. With neither, false lets the event go on unhandled.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !isEnterKey(event))
            return false;
        QPushButton *target = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!target || target->window() != window || !target->isEnabled())
            target = defaultButtonOf(window);
        if (!target)
            return false;
        target->click();
        return true;
    }
};

// A function-local static, built on first use. It owns the form objects in creation order and is
// searched linearly by type.
std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> &registry()
{
    static std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> forms;
    return forms;
}

} // namespace

// The window is deleted at once here, not deferred. The QPointer reads null when the window is
// already gone.
Form::~Form()
{
    delete m_window.data();
}

QWidget *Form::window()
{
    // While createWindow or Form_Load runs, a nested call returns m_window as it stands instead of
    // loading again. That value is null during createWindow and the new window during Form_Load.
    if (m_window || m_loading)
        return m_window;
    m_loading = true;
    QWidget *created = createWindow();
    created->setFont(formFont());
    // Both filters are children of the window, so they are destroyed with it.
    created->installEventFilter(new FormCloseFilter(*this, created));
    created->installEventFilter(new FormEnterKey(created));
    // Set before Form_Load so that the load steps can reach the controls and isLoaded() is already
    // true.
    m_window = created;
    Form_Load();
    m_loading = false;
    return m_window;
}

void Form::unload()
{
    if (!m_window)
        return;
    // Form_Unload still sees the controls. The pointer is cleared only afterwards, and it may read
    // null if the window was destroyed during the unload steps.
    Form_Unload();
    QWidget *old = std::exchange(m_window, nullptr).data();
    if (!old)
        return;
    old->hide();
    // The unload may run inside one of the window's own event handlers.
    old->deleteLater();
}

void Form::show()
{
    if (QWidget *w = window())
        w->show();
}

void Form::showInFront()
{
    QWidget *w = window();
    if (!w)
        return;
    // Only the minimised bit is cleared, so a maximised window stays maximised.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

void Form::showModal()
{
    QWidget *w = window();
    if (!w)
        return;
    // A QDialog runs its own loop in exec(). Any other window gets a local loop that ends when it
    // is hidden or when its deferred deletion after unload nulls the guard.
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QPointer<QWidget> guard(w);
    while (guard && guard->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Form::hide()
{
    if (m_window)
        m_window->hide();
}

// findChildren searches the whole tree, so the window() test leaves out buttons of nested windows.
// The first match in child order wins.
QPushButton *defaultButtonOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->isDefault() && button->window() == window && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

FormDialog *newFixedDialog(QWidget *owner, QSize size)
{
    if (!owner)
        owner = topmostWindow();
    auto *dialog = new FormDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    dialog->setFixedSize(size);
    dialog->setWindowIcon(programIcon());
    centreOnScreen(dialog);
    return dialog;
}

void Forms::resetForTests()
{
    // A new process runs no unload step of the old one.
    registry().clear();
    // Windows unloaded through deleteLater are destroyed now, not during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Form *Forms::find(std::type_index type)
{
    for (auto &entry : registry()) {
        if (entry.first == type)
            return entry.second.get();
    }
    return nullptr;
}

// Duplicates are not checked; Forms::get calls find first.
void Forms::add(std::type_index type, std::unique_ptr<Form> form)
{
    registry().emplace_back(type, std::move(form));
}

} // namespace kf
