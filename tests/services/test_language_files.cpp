// The shipped language files, read through the real loader, and the files that lie beside them
#include "platform/CodePage.h"
#include "services/modLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

const QString kDist = QStringLiteral(KEYFOLD_DIST_DIR);
const QStringList kLanguages = {"English", "Polish", "Deutsch"};

// The numbers the windows read; every other entry must stay empty.
QSet<int> usedNumbers()
{
    QSet<int> used;
    const std::vector<std::pair<int, int>> ranges = {
        {100, 101},
        {118, 122},
        {125, 128},
        {135, 135},
        {144, 147},
        {177, 229},
        {232, 330},
        // Texts of the boxes added since: one line per group.
        {331, 331}, // a character the files cannot hold
        {332, 332}, // a restart that could not be started
        {333, 334}, // an entry file that could not be read
        {335, 335}, // a new profile that could not be created
        {336, 340}, // export, import and report saves that fail; a file that cannot be imported
        {341, 341}, // a title holding a line break
        {342, 342}, // a profile that could not be deleted
        {343, 343}, // the save dialog's question before it creates a file
        {344, 344}, // a file over the size limit
        {345, 345}, // a profile whose log-in could not be recorded
        {346, 346}, // an update check that failed
    };
    for (auto [first, last] : ranges)
        for (int n = first; n <= last; ++n)
            used.insert(n);
    return used;
}

QString languageFile(const QString &language)
{
    return kDist + "/languages/" + language + "/" + language + ".txt";
}

// Loads one file into a freshly emptied table.
void loadFresh(const QString &language)
{
    kf::LanguageStrings.fill(QString());
    ASSERT_EQ(kf::ParseLanguageFile(languageFile(language)), 0) << language.toStdString();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LanguageFiles : public ::testing::Test
{
protected:
    // The files are Windows-1250; the process setting comes back afterwards.
    void SetUp() override
    {
        m_savedCodePage = kf::platform::activeCodePage();
        kf::platform::setCodePageForTests(1250);
    }
    void TearDown() override
    {
        kf::LanguageStrings.fill(QString());
        kf::platform::setCodePageForTests(m_savedCodePage);
    }

private:
    int m_savedCodePage = 1250;
};

TEST_F(LanguageFiles, DefineEveryUsedTextAndNothingElse)
{
    const QSet<int> used = usedNumbers();
    ASSERT_EQ(used.size(), 184);
    for (const QString &language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        loadFresh(language);
        for (int n = 0; n < 1000; ++n) {
            if (used.contains(n)) {
                EXPECT_FALSE(kf::LanguageStrings[n].isEmpty()) << "missing " << n;
            } else {
                EXPECT_TRUE(kf::LanguageStrings[n].isEmpty()) << "unused " << n;
            }
        }
    }
}

TEST_F(LanguageFiles, AreWindows1250WithCrLfLineEnds)
{
    struct Case
    {
        QString language;
        int number;
        QString text;
    };
    // One text with letters outside ASCII per file proves the code page.
    const std::vector<Case> cases = {{"English", 190, "Password:"},
                                     {"Polish", 190, QString::fromUtf8("Hasło:")},
                                     {"Deutsch", 204, QString::fromUtf8("Passwörter")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const QByteArray bytes = readBytes(languageFile(c.language));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
            }
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
            }
        }
        loadFresh(c.language);
        EXPECT_EQ(kf::LanguageStrings[c.number], c.text);
    }
}

TEST_F(LanguageFiles, TextsKeepTheRulesOfTheirControls)
{
    // Only message boxes and the multi-line labels may break lines ("_" becomes CR).
    QSet<int> mayBreak = {101, 144, 146, 177, 178, 181, 185, 186, 187, 188, 192, 193, 194, 195, 196, 198,
                          199, 200, 205, 249, 257, 258, 264, 265, 271, 283, 287, 288, 289, 306, 329};
    for (int n = 291; n <= 304; ++n)
        mayBreak.insert(n);
    // Title bars, tabs, the report text, the status bar and the file filter show "&" literally.
    const QSet<int> noAmpersand = {118, 179, 182, 183, 202, 203, 204, 242, 244, 250, 259,
                                   266, 272, 280, 284, 285, 286, 290, 307, 308, 309};
    // The program puts a blank between these parts and what it adds to them.
    const QSet<int> noTrailingBlank = {199, 202, 264, 284, 285, 286, 291, 295, 305};
    const QSet<int> noLeadingBlank = {200, 203, 204, 292};

    for (const QString &language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        loadFresh(language);
        for (int n : usedNumbers()) {
            const QString &t = kf::LanguageStrings[n];
            if (!mayBreak.contains(n)) {
                EXPECT_FALSE(t.contains('\r')) << "line break in " << n;
            }
            if (noAmpersand.contains(n)) {
                EXPECT_FALSE(t.contains('&')) << "access key in " << n;
            }
            EXPECT_LE(t.count('&'), 1) << n;
            if (noTrailingBlank.contains(n)) {
                EXPECT_FALSE(t.endsWith(' ')) << n;
            }
            if (noLeadingBlank.contains(n)) {
                EXPECT_FALSE(t.startsWith(' ')) << n;
            }
        }
        // The program adds the name and the question mark itself.
        EXPECT_FALSE(kf::LanguageStrings[295].endsWith('?'));

        // Open-file filter: description|pattern pairs, the first one for export files.
        const QStringList filter = kf::LanguageStrings[182].split('|');
        ASSERT_EQ(filter.size() % 2, 0) << filter.join('|').toStdString();
        EXPECT_EQ(filter[1], "*.kfx");
        for (qsizetype i = 0; i < filter.size(); i += 2) {
            EXPECT_FALSE(filter[i].trimmed().isEmpty());
            EXPECT_TRUE(filter[i + 1].startsWith("*.")) << filter[i + 1].toStdString();
        }
    }
}

TEST_F(LanguageFiles, AccessKeysAreUniqueWithinEachMenuAndWindow)
{
    // Texts shown together; the settings window also has its fixed "&OK" button.
    const std::map<std::string, std::vector<int>> groups = {
        {"menu bar and main window", {206, 213, 220, 224, 226, 229, 240, 248}},
        {"File menu", {207, 208, 209, 210, 211, 212}},
        {"Edit menu", {214, 215, 216, 217, 218, 219}},
        {"View menu", {221, 222, 223}},
        {"Tools menu", {227, 228}},
        {"Help menu", {232, 233, 234, 235, 236}},
        {"notification-area menu", {237, 234, 235, 238, 236, 212}},
        {"log-in", {147, 191}},
        {"new password", {147, 248}},
        {"settings", {147, 248, 313, 314, 315, 316, 317, 318, 328, 330}},
        {"new user", {147, 256}},
        {"change password", {147, 261}},
        {"password reminder", {147, 270}},
        {"password generator", {147, 277, 279}},
        {"report", {147, 281, 282}},
    };
    for (const QString &language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        loadFresh(language);
        for (const auto &[name, numbers] : groups) {
            QSet<QChar> keys;
            if (name == "settings")
                keys.insert('o');
            for (int n : numbers) {
                const QString &t = kf::LanguageStrings[n];
                const qsizetype at = t.indexOf('&');
                if (at < 0 || at + 1 >= t.size())
                    continue;
                const QChar key = t[at + 1].toLower();
                EXPECT_FALSE(keys.contains(key)) << name << ": key " << key.toLatin1() << " of " << n;
                keys.insert(key);
            }
        }
    }
}

TEST(DistFolder, HoldsTheFilesThatLieBesideTheProgram)
{
    for (const QString &language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        // The loader opens languages/<Name>/<Name>.txt; the Help menu opens the readme and licence.
        EXPECT_TRUE(QFileInfo(languageFile(language)).isFile());
        for (const char *text : {"readme.txt", "license.txt"}) {
            const QByteArray bytes = readBytes(kDist + "/languages/" + language + "/" + text);
            EXPECT_GT(bytes.size(), 200) << text;
            EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << text;
        }
    }
    // The first profile is offered at log-in only when the template lists it.
    EXPECT_EQ(readBytes(kDist + "/users.txt"), QByteArray("Administrator\r\n"));
    EXPECT_TRUE(QFileInfo(kDist + "/dummy.dat").isFile());
    // usb.inf beside the program would switch the installed program to portable mode.
    EXPECT_FALSE(QFileInfo::exists(kDist + "/usb.inf"));
    for (const char *source : {"usb/usb.inf", "usb/autorun.inf", "usb/kfold.ico", "orv_kfold.exe.manifest"})
        EXPECT_TRUE(QFileInfo(kDist + "/" + source).isFile()) << source;
}

} // namespace
