// The layout the export and import dialogs share: a frame, the profile, a path with "...", two buttons
#pragma once

#include "platform/desktop/EditBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSize>

namespace kf {

struct FileChoiceLayout
{
    QGroupBox *frame;
    QLabel *heading; // right-aligned, before the profile's name
    QLabel *profile;
    EditLine *path;   // locked
    QWidget *picture; // borderless, holds the "..." button
    QPushButton *browse;
    QPushButton *action; // the default button
    QPushButton *cancel;
};

// Creates the controls at their places in the dialog; `pictureSize` is the size of the holder
// of "...".
FileChoiceLayout createFileChoiceLayout(QWidget *dialog, QSize pictureSize);

} // namespace kf
