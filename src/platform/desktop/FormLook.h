// The look every window shares: its font, the font substitutions, pictures beside the program
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kf {

// Maps the Windows font names of the design to metric-compatible free fonts (Calibri to
// Carlito, Tahoma to DejaVu Sans, Arial to Liberation Sans). Called once by main().
void installFontSubstitutions();

// Calibri 9.75 pt, the font of every window.
QFont formFont();

// A picture from the images folder beside the program ("splash" -> images/splash.png, with its
// @2x form on dense screens); an empty pixmap when the file is missing.
QPixmap programPicture(const QString &name);

// The program's icon in all its sizes.
QIcon programIcon();

} // namespace kf
