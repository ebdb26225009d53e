// The clock seam and its fallback, the system clock
#include "platform/Clock.h"

#include "platform/Seam.h"

namespace kf::platform {
namespace {

Seam<QDateTime()> &clock()
{
    static Seam<QDateTime()> seam([] { return QDateTime::currentDateTime(); });
    return seam;
}

QString plainSpaces(QString text)
{
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text;
}

} // namespace

QString localTimeText(const QTime &time, const QLocale &locale)
{
    // Drops the time-zone field ("t" outside quotes) that Qt's long format adds.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return plainSpaces(locale.toString(time, kept.trimmed()));
}

QString localDateText(const QDate &date, const QLocale &locale)
{
    return plainSpaces(locale.toString(date, QLocale::ShortFormat));
}

QDateTime currentDateTime()
{
    return clock()();
}

ClockHandler setClockHandler(ClockHandler handler)
{
    return clock().replace(std::move(handler));
}

} // namespace kf::platform
