// Fonts and pictures shared by the windows
#include "platform/desktop/FormLook.h"

#include "platform/Paths.h"

#include <QFile>

namespace kf {

void installFontSubstitutions()
{
    // The substitutions hold for every QFont created afterwards, so this must run before any
    // window is built.
    QFont::insertSubstitutions(QStringLiteral("Calibri"), {QStringLiteral("Carlito")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

QFont formFont()
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(9.75);
    return font;
}

QPixmap programPicture(const QString &name)
{
    const QString path =
        platform::programFolder() + QStringLiteral("/images/") + name + QStringLiteral(".png");
    if (!QFile::exists(path))
        return {};
    // QIcon picks the @2x file beside it for dense screens.
    const QPixmap base(path);
    // The pixmap keeps the size of the 1x file, so a picture takes the same layout space on every
    // screen.
    return QIcon(path).pixmap(base.size());
}

QIcon programIcon()
{
    QIcon icon;
    // Sizes whose file is missing are skipped; with none present the icon is null.
    for (const int size : {16, 22, 24, 32, 48, 256}) {
        const QString path = platform::programFolder() + QStringLiteral("/images/kfold-%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

} // namespace kf
