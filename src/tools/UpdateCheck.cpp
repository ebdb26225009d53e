// Update check: the version file's address, reading its answer, comparing versions
#include "tools/UpdateCheck.h"

#include "platform/CodePage.h"
#include "services/modLinki.h"

#include <QStringList>

namespace kf {

QString VersionFileAddress()
{
    // Only the path is fixed; the host comes from MakerWebAddress.
    return MakerWebAddress(QStringLiteral("/updates/orv-kfold-2008.txt"));
}

bool Pobierz(const QString &header, const QByteArray &body, QString &returnTo)
{
    const qsizetype end = header.indexOf(QStringLiteral("\r\n"));
    // With no CR LF the whole header is the status line: "HTTP/1.0 200 OK" gives the words
    // "HTTP/1.0", "200" and "OK".
    const QString statusLine = end < 0 ? header : header.left(end);
    const QStringList words = statusLine.split(u' ');
    // With two spaces, as in "HTTP/1.0  200", the second word is empty and the answer is refused.
    if (words.size() < 2 || words.at(1) != QStringLiteral("200"))
        return false;
    returnTo = platform::fromAnsi(body);
    return true;
}

bool IsNewerVersion(const QString &published, const QString &local)
{
    return QString::compare(published, local, Qt::CaseSensitive) > 0;
}

int NextProgress(int value)
{
    // 90 gives 100, then 100 gives -1; any value of 100 or more gives -1.
    return value < 100 ? value + 10 : -1;
}

} // namespace kf
