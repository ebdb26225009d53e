// Qt's own standard texts in the program's language, from Qt's translations folder
#include "platform/StandardTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kf::platform {
namespace {

// The translator this file installed into the application, or null. It lives as long as the
// program, so the next call can remove it before installing another.
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString standardTextsCatalog(const QString &language)
{
    if (language == u"Polish")
        return QStringLiteral("qtbase_pl");
    if (language == u"Deutsch")
        return QStringLiteral("qtbase_de");
    return QString();
}

bool useStandardTexts(const QString &language)
{
    // The old catalog is removed before anything else. A switch to English, or a failed load,
    // therefore leaves no earlier language's texts behind.
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    const QString catalog = standardTextsCatalog(language);
    if (catalog.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    // On failure the new translator is destroyed at return and the old one is already gone, so
    // Qt's built-in English texts show.
    if (!translator->load(catalog, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed() = std::move(translator);
    return true;
}

} // namespace kf::platform
