// Base of every window: the classic form model of load, unload, show and modal show
#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <vector>

namespace kf {

// Enter in every window follows the classic form: a focused push button takes it, otherwise the
// window's default button (see defaultButtonOf) does; a box that keeps Enter for itself (a
// multi-line box in a window without a default button) gets it first.
//
// One object per window for the whole process. The first reference loads the window: its
// controls are created in their design state and Form_Load runs. unload() runs Form_Unload and
// destroys the controls, so the next load starts from the design state again; the object itself
// (and what it keeps outside its controls) lives on. Controls exist only while the window is
// loaded: a caller that hands a window its arguments through a control calls load() first.
class Form
{
public:
    Form() = default;
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    bool isLoaded() const { return m_window != nullptr; }
    // Loads the window when it is not loaded; returns it.
    QWidget *window();
    void load() { window(); }
    // Runs the unload steps and destroys the window. Nothing happens when it is not loaded.
    void unload();
    void show();
    // Shows the window in front: a minimised window is restored (a maximised one stays so),
    // raised and activated.
    void showInFront();
    // Shows the window application-modal and returns when it has been hidden or unloaded.
    void showModal();
    void hide();

protected:
    // Creates the window with its controls at their design positions, in their design state.
    virtual QWidget *createWindow() = 0;
    // Runs once per process, when the form object is created.
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // The close box (and Escape in a dialog). By default the window unloads.
    virtual void Form_QueryClose() { unload(); }

private:
    friend class Forms;
    friend class FormCloseFilter;
    QPointer<QWidget> m_window;
    bool m_loading = false;
};

// The button Enter presses in a window when the focus is on no button: its visible, enabled
// default button; nullptr when it has none.
QPushButton *defaultButtonOf(const QWidget *window);

// A dialog whose Escape key asks the form to close, as its close box does.
class FormDialog : public QDialog
{
public:
    using QDialog::QDialog;
    void reject() override { close(); }
};

// A dialog of the given size with a fixed single border and a close box, no minimise or maximise
// button, the program's icon, centred on the screen. Without an owner it belongs to the
// program's topmost window when it loads (see topmostWindow), so that it stays above it.
FormDialog *newFixedDialog(QWidget *owner, QSize size);

// The process-wide registry of windows: Forms::get<frmLogin>() creates the object on first use
// (running its Form_Initialize) and returns the same object afterwards.
class Forms
{
public:
    template <class F> static F &get()
    {
        if (Form *existing = find(typeid(F)))
            return static_cast<F &>(*existing);
        auto created = std::make_unique<F>();
        F &form = *created;
        add(typeid(F), std::move(created));
        static_cast<Form &>(form).Form_Initialize();
        return form;
    }
    // True when the form object exists and its window is loaded; creates nothing.
    template <class F> static bool isLoaded()
    {
        const Form *existing = find(typeid(F));
        return existing && existing->isLoaded();
    }
    // Destroys every form object without unload steps, so the next test starts as a new process
    // would.
    static void resetForTests();

private:
    static Form *find(std::type_index type);
    static void add(std::type_index type, std::unique_ptr<Form> form);
};

} // namespace kf
