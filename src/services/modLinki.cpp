// Links to the maker's web pages and to the readme and licence texts, in the chosen language
#include "services/modLinki.h"

#include "platform/Paths.h"
#include "services/ShellMod.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"

#include <utility>

#ifndef KEYFOLD_WEB_HOST
#error "KEYFOLD_WEB_HOST must name the host of the maker's web pages"
#endif

namespace kf {
namespace {

QString readCurLang()
{
    return RegistryValueText(
        GetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("curLang"), QString()));
}

// Opens the target of the language in "curLang". The setting is read at every call, so a
// language saved a moment ago applies at once, and read again before each of the three tests.
void openForLanguage(QString (*target)(const QString &), const QString &english, const QString &polish,
                     const QString &deutsch)
{
    const std::pair<QString, const QString &> choices[] = {
        {QStringLiteral("English"), english},
        {QStringLiteral("Polish"), polish},
        {QStringLiteral("Deutsch"), deutsch},
    };
    for (const auto &[language, path] : choices) {
        if (readCurLang() == language)
            OpenWithShell(target(path));
    }
}

// The texts name their files the Windows way ("\languages\english\readme.txt"); the shipped
// folders are spelt "languages/English", so the path is matched ignoring case.
QString programFile(const QString &path)
{
    return platform::resolveCaseInsensitive(platform::programFolder(), path);
}

void openWebPage(const QString &english, const QString &polish, const QString &deutsch)
{
    openForLanguage(MakerWebAddress, english, polish, deutsch);
}

void openProgramFile(const QString &english, const QString &polish, const QString &deutsch)
{
    openForLanguage(programFile, english, polish, deutsch);
}

} // namespace

QString MakerWebHost()
{
    const QString host = qEnvironmentVariable("KEYFOLD_WEB_HOST");
    return host.isEmpty() ? QStringLiteral(KEYFOLD_WEB_HOST) : host;
}

QString MakerWebAddress(const QString &path)
{
    return QStringLiteral("http://") + MakerWebHost() + path;
}

int OpenWithShell(const QString &target)
{
    // A link that cannot be opened is not reported: the user simply sees nothing open.
    try {
        return shellOpenResult(target);
    } catch (...) {
        return 0;
    }
}

void OpenHomePage()
{
    openWebPage(QStringLiteral("/en"), QStringLiteral("/pl"), QStringLiteral("/de"));
}

void OpenReadme()
{
    openProgramFile(QStringLiteral("\\languages\\english\\readme.txt"),
                    QStringLiteral("\\languages\\polish\\readme.txt"),
                    QStringLiteral("\\languages\\deutsch\\readme.txt"));
}

void OpenUpdatePage()
{
    openWebPage(QStringLiteral("/en/products/keyfold-2008/update.html"),
                QStringLiteral("/pl/produkty/keyfold-2008/update.html"),
                QStringLiteral("/de/products/keyfold-2008/update.html"));
}

void OpenLicenceText()
{
    openProgramFile(QStringLiteral("\\languages\\english\\license.txt"),
                    QStringLiteral("\\languages\\polish\\license.txt"),
                    QStringLiteral("\\languages\\deutsch\\license.txt"));
}

void OpenSupportPage()
{
    openWebPage(QStringLiteral("/en/support.html"), QStringLiteral("/pl/wsparcie.html"),
                QStringLiteral("/de/support.html"));
}

void OpenForumPage()
{
    openWebPage(QStringLiteral("/forum"), QStringLiteral("/forum"), QStringLiteral("/forum"));
}

void OpenContactPage()
{
    openWebPage(QStringLiteral("/en/contact.html"), QStringLiteral("/pl/kontakt.html"),
                QStringLiteral("/de/contact.html"));
}

} // namespace kf
