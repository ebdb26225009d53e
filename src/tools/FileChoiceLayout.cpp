// The layout the export and import dialogs share: a frame, the profile, a path with "...", two buttons
#include "tools/FileChoiceLayout.h"

#include "platform/desktop/Twips.h"

namespace kf {

// Every control gets `dialog` as its parent, except "...", which goes inside the picture holder,
// so Qt deletes all of them with the dialog; the returned struct only holds the pointers.
FileChoiceLayout createFileChoiceLayout(QWidget *dialog, QSize pictureSize)
{
    // Braces set every pointer to null before each one is assigned below.
    FileChoiceLayout l{};
    l.frame = new QGroupBox(dialog);
    l.frame->setGeometry(twipsRect(120, 120, 4935, 1335));
    l.heading = new QLabel(dialog);
    l.heading->setGeometry(twipsRect(120, 360, 2895, 255));
    l.heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l.profile = new QLabel(dialog);
    // The heading ends at 3015 twips (120 + 2895) and the profile starts at 3120, so the
    // right-aligned heading text sits just before the name.
    l.profile->setGeometry(twipsRect(3120, 360, 1695, 255));
    l.path = new EditLine(dialog);
    l.path->setGeometry(twipsRect(240, 840, 3615, 330));
    l.path->setLocked(true);
    l.picture = new QWidget(dialog);
    // Only the position is in twips; `pictureSize` is used as given, unconverted.
    l.picture->setGeometry(QRect(QPoint(twips(3960), twips(840)), pictureSize));
    // Its geometry is relative to the holder, so it sits at the holder's top-left corner.
    l.browse = new QPushButton(QStringLiteral("..."), l.picture);
    l.browse->setGeometry(twipsRect(0, 0, 855, 365));
    l.action = new QPushButton(dialog);
    l.action->setGeometry(twipsRect(2280, 1560, 1335, 375));
    l.action->setDefault(true);
    l.cancel = new QPushButton(dialog);
    l.cancel->setGeometry(twipsRect(3720, 1560, 1335, 375));
    return l;
}

} // namespace kf
