// The password report: its text, and the lines it is printed as
#include "tools/ReportText.h"

#include "platform/Clock.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

#include <QRegularExpression>

namespace kf {

// The text is built from a fixed head plus one line per entry from index 1 to upperBound; index 0
// is never read. With upperBound 2 the text has the four head lines and then "1) …" and "2) …".
// When upperBound is below 1 only the head remains.
QString ReportText(const EntryArray &entries, const QString &profile, const QDateTime &now,
                   const QLocale &locale)
{
    const QString crlf = QStringLiteral("\r\n");
    // The three labels are looked up once, outside the loop, rather than once for each entry.
    const QString titleLead = LanguageText(286) + u' ';
    const QString userLead = QStringLiteral("  ") + LanguageText(242) + u' ';
    const QString passwordLead = QStringLiteral("  ") + LanguageText(244) + u' ';

    QString text = AppTitle;
    // Time comes before date here; the printed heading puts date first.
    text += crlf + LanguageText(284) + u' ' + platform::localTimeText(now.time(), locale) + u' ' +
            platform::localDateText(now.date(), locale);
    text += crlf + LanguageText(285) + u' ' + profile;
    text += crlf + QStringLiteral("===");
    // Appended piece by piece: one growing text instead of a temporary per entry.
    for (int i = 1; i <= entries.upperBound(); ++i) {
        const PasswordEntry &e = entries[i];
        text += crlf;
        // The printed number is the array index itself, so the lines are numbered from 1 with no
        // gaps.
        text += QString::number(i);
        text += QStringLiteral(") ");
        text += titleLead;
        text += e.EntryTitle;
        text += userLead;
        text += e.AccountName;
        text += passwordLead;
        text += e.Password;
        text += QStringLiteral("  ");
    }
    return text;
}

platform::PrintJob ReportPrintJob(const QString &report, const QDateTime &now, const QLocale &locale)
{
    const QString arial = QStringLiteral("Arial");
    platform::PrintJob job;
    job.documentName = AppTitle;
    // Empty text with no font name and size 0: the printer's own font.
    job.lines.push_back({QString(), QString(), 0});
    job.lines.push_back(
        {platform::localDateText(now.date(), locale) + u' ' + platform::localTimeText(now.time(), locale),
         arial, 8});
    job.lines.push_back({QString(), arial, 8});
    // CR LF is tried first, so a CR LF pair counts as one break and not as a CR and an LF with an
    // empty line between them. The expression is compiled once and shared by every call.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : report.split(lineBreak))
        job.lines.push_back({line, arial, 8});
    return job;
}

} // namespace kf
