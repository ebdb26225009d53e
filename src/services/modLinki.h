// Links to the maker's web pages and to the readme and licence texts, in the chosen language
#pragma once

#include <QString>

namespace kf {

// Host name of the maker's web pages: the environment variable KEYFOLD_WEB_HOST when set and
// not empty, else the host the program was built with.
QString MakerWebHost();
// "http://" + MakerWebHost() + path, nothing between them.
QString MakerWebAddress(const QString &path);
// Opens the target (a web address or a file path) with the desktop's program for it and
// returns the result code (above 32 means success). Shows nothing, raises nothing.
int OpenWithShell(const QString &target);

// Each opens the page or text of the language in "curLang" ("English", "Polish" or "Deutsch",
// exactly so written); any other language opens nothing. A missing text opens nothing.
void OpenHomePage();
void OpenReadme();
void OpenUpdatePage();
void OpenLicenceText();
void OpenSupportPage();
void OpenForumPage();
void OpenContactPage();

} // namespace kf
