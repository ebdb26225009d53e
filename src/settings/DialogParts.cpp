// Building blocks of the settings window and the profile dialogs: the dialog, placed controls
#include "settings/DialogParts.h"

#include "platform/desktop/FormLook.h"
#include "services/StorableText.h"

namespace kf {

FormDialog *newFixedDialog(QWidget *owner, int width, int height)
{
    // Converts the twips to a size and hands it to the overload that takes a size.
    return newFixedDialog(owner, twipsSize(width, height));
}

QLabel *plainLabel(QWidget *parent, int left, int top, int width, int height, bool rightAligned)
{
    auto *label = placed<QLabel>(parent, left, top, width, height);
    // With plain text, a name such as "<b>x" shows its angle brackets instead of turning bold.
    label->setTextFormat(Qt::PlainText);
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool fieldsStorable(std::initializer_list<std::pair<const QLabel *, const QLineEdit *>> fields)
{
    // The loop stops at the first box that fails, so the boxes after it are not checked.
    for (const auto &[label, box] : fields) {
        if (!CheckStorableText(label->text(), box->text()))
            return false;
    }
    return true;
}

void setBold(QWidget *control)
{
    // The control's own font is copied and changed, so its family and size stay as they were.
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace kf
