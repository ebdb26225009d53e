// Report window: the report text, saving it, printing it (recorded, into a PDF, without a printer)
#include "../mainwindow/MainWindowFixture.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "platform/desktop/Printing.h"
#include "tools/ReportText.h"
#include "tools/frmRaport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace kf {
namespace {

using test::fullEntry;
using Kind = platform::BoxKind;

// The fixed moment the fixture's clock returns. Every expected "Created:" line and printed date is
// this time formatted, e.g. "14:05:09 9 Mar 2024" in the C locale.
const QDateTime kNow(QDate(2024, 3, 9), QTime(14, 5, 9));

// Sets an environment variable for the life of the object (unset: an empty value).
class ScopedEnv
{
public:
    // The old value and whether the variable was set are both read before anything changes, so the
    // destructor can tell an absent variable from one that held an empty value.
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        // An empty value unsets the variable rather than setting it empty, so passing {} removes
        // it for the object's lifetime.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the earlier state: a variable that existed gets its saved value, even an empty
    // one, and one that did not exist is removed again.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; the string literals
    // used here do.
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// Each test runs with the C locale as default and the clock fixed at kNow. The destructor restores
// the system locale and clears the clock, print and save handlers, so handlers a test installs do
// not reach the next test.
class Report : public test::MainWindowTest
{
protected:
    Report()
    {
        QLocale::setDefault(QLocale::c());
        platform::setClockHandler([] { return kNow; });
    }
    ~Report() override
    {
        QLocale::setDefault(QLocale::system());
        platform::setClockHandler({});
        platform::setPrintHandler({});
        platform::setSaveFileHandler({});
    }
    // Loads the window before showing it, and returns the same instance whose buttons the tests
    // click.
    frmRaport &openReport()
    {
        frmRaport &report = Forms::get<frmRaport>();
        report.load();
        report.show();
        return report;
    }
    // The three entries in the file's order B, A, C; A without a user name.
    void storeBac()
    {
        // The stored order B, A, C differs from the sorted list A, B, C, which lets the tests
        // check that the report follows the file. Auto's empty user name leaves "User name:"
        // followed directly by the two blanks before "Password:".
        storeEntries({fullEntry("Bank", "jan", "b-pw"), fullEntry("Auto", "", "a-pw"),
                      fullEntry("Club", "ewa", "c-pw")});
    }
};

// Header lines joined by CRLF, with no break after "===". Entry lines are appended after a further
// CRLF.
const QString kHead = "Keyfold 2008\r\n"
                      "Created: 14:05:09 9 Mar 2024\r\n"
                      "User: Administrator\r\n"
                      "===";

TEST_F(Report, TextListsTheEntriesInFileOrderWithTheirFieldsAsStored)
{
    EntryArray none;
    // With no entries the report is exactly the header. Each entry line ends in two blanks and has
    // no trailing CRLF.
    EXPECT_EQ(ReportText(none, "Administrator", kNow, QLocale::c()), kHead);

    storeBac();
    frmMain &main = openMain();
    // The main window shows the sorted order, while the report below keeps the stored order.
    EXPECT_EQ(listed(main), (QStringList{"Auto", "Bank", "Club"})) << "the list is sorted";
    EXPECT_EQ(ReportText(Entries, "Administrator", kNow, QLocale::c()),
              kHead + "\r\n"
                      "1) Name: Bank  User name: jan  Password: b-pw  \r\n"
                      "2) Name: Auto  User name:   Password: a-pw  \r\n"
                      "3) Name: Club  User name: ewa  Password: c-pw  ");
}

TEST_F(Report, TimeAndDateFollowTheLocale)
{
    const struct
    {
        QLocale locale;
        QString line;
    } cases[] = {
        {QLocale::c(), "Created: 14:05:09 9 Mar 2024"},
        {QLocale(QLocale::Polish, QLocale::Poland), "Created: 14:05:09 9.03.2024"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Created: 2:05:09 PM 3/9/24"},
    };
    // Line index 1 after splitting on CRLF is the Created line. For example, US English gives a
    // 12-hour time with PM and a two-digit year.
    for (const auto &c : cases)
        EXPECT_EQ(ReportText({}, "x", kNow, c.locale).split("\r\n").value(1), c.line)
            << c.locale.name().toStdString();
}

TEST_F(Report, WindowShowsTheReportReadOnlyAndTheCurrentProfile)
{
    storeBac();
    openMain();
    // The profile is changed after the main window opened but before the report loads; the
    // report's User line is expected to show this value.
    WriteConfigValue("current", "Someone else");
    frmRaport &report = openReport();
    EXPECT_EQ(report.window()->windowTitle(), LanguageText(280));
    EXPECT_EQ(report.Command1->text(), LanguageText(281));
    EXPECT_TRUE(report.Command4->isDefault());
    EXPECT_TRUE(report.TxtLaporan->isReadOnly());
    EXPECT_EQ(report.TxtLaporan->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QStringList lines = report.reportText().split("\r\n");
    // Four header lines plus one line for each of the three entries.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], "User: Someone else");
    // The edit shows the same text with LF breaks in place of CRLF.
    EXPECT_EQ(report.TxtLaporan->toPlainText(), lines.join('\n'));
}

TEST_F(Report, SaveWritesTheTextAndOneLineBreakInTheCodePage)
{
    // A password outside Latin-1 checks that the save writes the code page's bytes rather than
    // UTF-8.
    Entries.assign({fullEntry("Bank", "jan", QString::fromUtf8("zażółć"))});
    frmRaport &report = openReport();
    // Taken in order by the three clicks: a writable path, an empty answer that the save treats as
    // cancelled, and a path in a folder that does not exist.
    QStringList answers = {env.root() + "/report.txt", QString(), env.root() + "/no such folder/report.txt"};
    platform::SaveFileRequest asked;
    platform::setSaveFileHandler([&](const platform::SaveFileRequest &r) {
        asked = r;
        return answers.takeFirst();
    });

    QTest::mouseClick(report.Command2, Qt::LeftButton);
    EXPECT_EQ(asked.owner, report.window());
    EXPECT_EQ(asked.nameFilters, QStringList{"Text (*.txt)"});
    EXPECT_EQ(asked.folder, env.home()) << "no folder given: the home folder";
    EXPECT_EQ(asked.createQuestion, LanguageText(343));
    // Unlike the window text, the file ends with one CRLF after the last entry line.
    EXPECT_EQ(test::readAll(env.root() + "/report.txt"),
              kHead.toLatin1() + "\r\n1) Name: Bank  User name: jan  Password: za\xbf\xf3\xb3\xe6  \r\n");
    EXPECT_TRUE(boxes.boxes().empty());

    // The file's content is replaced by "kept" so that the cancelled save can be seen to leave it
    // alone.
    test::writeAll(env.root() + "/report.txt", "kept");
    QTest::mouseClick(report.Command2, Qt::LeftButton); // cancelled
    EXPECT_EQ(test::readAll(env.root() + "/report.txt"), "kept");
    EXPECT_TRUE(boxes.boxes().empty());

    QTest::mouseClick(report.Command2, Qt::LeftButton); // a folder that does not exist
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
    // A failed write shows an error box and leaves the window loaded.
    EXPECT_EQ(boxes.boxes()[0].text, LanguageText(340) + "\r\nError #76: Path not found");
    EXPECT_TRUE(report.isLoaded());
}

TEST_F(Report, PrintWarnsFirstThenPrintsTheDateAndTheReportInArialEight)
{
    storeBac();
    openMain();
    std::vector<platform::PrintJob> jobs;
    platform::setPrintHandler([&](const platform::PrintJob &job) {
        // The handler runs inside the print call, so checking the boxes here proves the warning
        // was shown before the job was handed over.
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(283)}) << "the warning comes first";
        jobs.push_back(job);
        return platform::VbError{};
    });
    frmRaport &report = openReport();
    QTest::mouseClick(report.Command1, Qt::LeftButton);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].kind, Kind::Error);
    const auto &lines = jobs[0].lines;
    const QStringList reportLines = report.reportText().split("\r\n");
    // The job has three lines before the report: an empty line in the printer's own font, the date
    // line, and another empty line. One job line follows for each report line.
    ASSERT_EQ(lines.size(), 3 + std::size_t(reportLines.size()));
    EXPECT_EQ(lines[0].text, "");
    EXPECT_EQ(lines[0].fontFamily, "") << "the printer's own font";
    // The printed date puts the date before the time, the reverse of the Created line.
    EXPECT_EQ(lines[1].text, "9 Mar 2024 14:05:09");
    EXPECT_EQ(lines[2].text, "");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].fontFamily, "Arial");
        EXPECT_EQ(lines[i].pointSize, 8);
        if (i >= 3) {
            EXPECT_EQ(lines[i].text, reportLines[int(i - 3)]);
        }
    }
    EXPECT_TRUE(report.isLoaded());
}

TEST_F(Report, WithoutAPrinterTheWarningComesAndThenThePrintingSystemsReason)
{
    // Real desktop printing with no PDF target, and CUPS_SERVER pointing at a socket path in the
    // test folder, so the print fails and the printing system's reason is shown after the warning.
    platform::setPrintHandler(platform::printOnDesktop);
    const ScopedEnv noPdf("KEYFOLD_PRINT_TO", {});
    const ScopedEnv noServer("CUPS_SERVER", (env.root() + "/no-cups.sock").toLocal8Bit());
    frmRaport &report = openReport();
    QTest::mouseClick(report.Command1, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.texts()[0], LanguageText(283));
    EXPECT_EQ(boxes.boxes()[1].kind, Kind::Error);
    EXPECT_EQ(boxes.texts()[1], platform::vbErrorFor(484).description);
    EXPECT_TRUE(report.isLoaded());
}

// pdftotext comes with poppler-utils, which scripts/setup installs.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run that does not finish within 20 s or exits non-zero gives an empty string, which the
    // callers assert against.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints the open report through the desktop's printing into the PDF file `pdf`; its text.
QString printIntoPdf(frmRaport &report, const QString &pdf)
{
    // The variable is set only inside this call so that desktop printing writes into `pdf`. It is
    // restored when the function returns, after pdftotext has read the file.
    const ScopedEnv printTo("KEYFOLD_PRINT_TO", pdf.toLocal8Bit());
    platform::setPrintHandler(platform::printOnDesktop);
    QTest::mouseClick(report.Command1, Qt::LeftButton);
    return pdfText(pdf);
}

// The lines of a PDF's text that hold anything; the PDF's text gives each run of blanks as one.
QStringList printedLines(const QString &text)
{
    QStringList printed;
    // Empty lines are dropped. `simplified` folds each run of blanks into one and trims the ends,
    // and any form feed left over is removed, so the lines of all pages compare as one list.
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            printed << line.simplified().remove(u'\f');
    return printed;
}

TEST_F(Report, PrintIntoAPdfHoldsEveryLineOnAsManyPagesAsItNeeds)
{
    // Skips rather than fails when the tool is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    std::vector<PasswordEntry> many;
    // Numbers are padded to three digits ("Entry 000" to "Entry 149") so the names sort in
    // creation order.
    for (int i = 0; i < 150; ++i)
        many.push_back(fullEntry(QString("Entry %1").arg(i, 3, 10, QChar('0')), "user", "pw"));
    storeEntries(many);
    openMain();
    frmRaport &report = openReport();
    const QString pdf = env.root() + "/printed.pdf";
    const QString text = printIntoPdf(report, pdf);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(283)});
    // Neither group nor others may read or write the PDF.
    EXPECT_EQ(QFileInfo(pdf).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    ASSERT_FALSE(text.isEmpty());
    // pdftotext separates pages with form feeds, so the parts after splitting are the pages.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    EXPECT_GT(pages.size(), 1) << "150 entries do not fit one page";
    // The empty job lines do not appear here because `printedLines` drops them.
    QStringList expected = {"9 Mar 2024 14:05:09"};
    for (const QString &line : report.reportText().split("\r\n"))
        expected << line.simplified();
    EXPECT_EQ(printedLines(text), expected);
}

// The printed text without any blank: what is on paper, whichever line it went to.
QString withoutBlanks(QString text)
{
    // Static, so the pattern is built once for all calls.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

TEST_F(Report, PrintedLineWiderThanThePageGoesOnOverTheNextLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Two titles of 325 characters: one of words, one without a blank.
    QStringList words;
    for (int i = 0; i < 65; ++i)
        words << QString("t%1").arg(i, 3, 10, QChar('0'));
    // 65 words of four characters joined by 64 blanks make 324 characters; the trailing 'x' brings
    // the total to 325.
    const QString wordsTitle = words.join(u' ') + u'x';
    QString solidTitle;
    // The letters a to z repeated with no blank, so this title can only be broken inside the word.
    for (int i = 0; i < 325; ++i)
        solidTitle += QChar(u'a' + i % 26);
    ASSERT_EQ(wordsTitle.size(), 325);
    storeEntries({fullEntry(wordsTitle, "jan", "pw-words"), fullEntry(solidTitle, "ewa", "pw-solid")});
    openMain();
    frmRaport &report = openReport();
    const QStringList printed = printedLines(printIntoPdf(report, env.root() + "/printed.pdf"));
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(283)});
    const QStringList reportLines = report.reportText().split("\r\n");
    // Four header lines plus two entries; `reportLines[4]` is the entry with the words title.
    ASSERT_EQ(reportLines.size(), 6);
    EXPECT_GT(printed.size(), 1 + reportLines.size()) << "the entry lines take more than one line each";
    // Every character is on paper once, in its order, the user names and passwords too.
    EXPECT_EQ(withoutBlanks(printed.join(QString())),
              withoutBlanks("9 Mar 2024 14:05:09" + reportLines.join(QString())));
    // The title of words is broken between its words only.
    EXPECT_TRUE(printed.join(u' ').contains(reportLines[4].simplified()))
        << printed.join(u'\n').toStdString();
}

} // namespace
} // namespace kf
