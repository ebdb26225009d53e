// Update check: the version file's address, reading its answer, comparing versions
#pragma once

#include <QByteArray>
#include <QString>

namespace kf {

// "http://" + the maker's web host + "/updates/orv-kfold-2008.txt".
QString VersionFileAddress();

// What a finished request gave: true with the body in `returnTo` when the second word of the
// status line (the header text up to its first CR LF, split at every single space) is exactly
// "200"; otherwise false and `returnTo` unchanged. The body becomes text one character per byte
// through the code page; nothing is trimmed.
bool Pobierz(const QString &header, const QByteArray &body, QString &returnTo);

// A newer version exists when the published text is greater than the local one, compared
// character by character by code (so "2.9" is newer than "2.10" and "10.0" is not).
bool IsNewerVersion(const QString &published, const QString &local);

// One tick of the progress bar: the next value, 10 more while below 100; -1 once it stands at
// 100, when its timer stops.
int NextProgress(int value);

} // namespace kf
