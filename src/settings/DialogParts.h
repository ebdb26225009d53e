// Building blocks of the settings window and the profile dialogs: the dialog, placed controls
#pragma once

#include "platform/desktop/Form.h"
#include "platform/desktop/Twips.h"

#include <QLabel>
#include <QLineEdit>

#include <initializer_list>
#include <utility>

namespace kf {

// A dialog with a fixed single border and a close box, `width` x `height` twips, centred on the
// screen. With an owner it stays in front of that window.
FormDialog *newFixedDialog(QWidget *owner, int width, int height);

// A control created at its design place (twips, relative to `parent`).
template <class Control> Control *placed(QWidget *parent, int left, int top, int width, int height)
{
    auto *control = new Control(parent);
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

// A label that shows its text as it is (a profile name is never read as markup), optionally
// right-aligned.
QLabel *plainLabel(QWidget *parent, int left, int top, int width, int height, bool rightAligned = false);

// True when every box's text fits the files' code page; otherwise the error box names the first
// box that does not (by its label) and false is returned. Nothing is stored or hashed in its "?" form.
bool fieldsStorable(std::initializer_list<std::pair<const QLabel *, const QLineEdit *>> fields);

// The control shows bold text.
void setBold(QWidget *control);

} // namespace kf
