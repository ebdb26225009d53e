// Rules of the profile page and the option boxes, without a window
#include "SettingsFixture.h"
#include "platform/CodePage.h"
#include "settings/NewProfile.h"
#include "settings/OptionBox.h"
#include "settings/ProfileCredentials.h"
#include "settings/ProfileRules.h"

#include <QFile>
#include <QTest>

#include <vector>

namespace kf {
namespace {

using test::readAll;
using test::writeAll;

// Each case gives the list, the current profile name and the row that should be selected, where -1
// means no row. In the second case "Janek" at row 0 contains "Jan", but the equal item at row 1
// wins. An empty current name matches nothing, not even an empty item.
TEST(ProfileRules, SelectionPrefersTheEqualItemOverSubstrings)
{
    const struct
    {
        QStringList items;
        QString current;
        int row;
    } cases[] = {
        {{"Jan", "Janek"}, "Jan", 0},
        {{"Janek", "Jan"}, "Jan", 1},
        // Without an equal item the last one that contains the name wins, ignoring case.
        {{"Janek", "Administrator", "MARJANNA"}, "jan", 2},
        {{"Administrator", "Ola"}, "Jan", -1},
        {{"Administrator", ""}, "", -1},
        {{}, "Jan", -1},
    };
    // The joined list names the failing case, because a single case has no other label.
    for (const auto &c : cases)
        EXPECT_EQ(ProfileRowToSelect(c.items, c.current), c.row) << c.items.join(',').toStdString();
}

// Columns: whether a row is selected, the selected name, the current profile, the default profile,
// then the expected step, refusal text number (0 when none), reset and restart. Another profile
// that is not the current one is always refused, whatever the default. Deleting the current
// profile asks, then resets and restarts. Deleting the default profile while another is current
// asks and resets without a restart.
TEST(ProfileRules, DeleteCases)
{
    using Step = DeletePlan::Step;
    // Kept as a QString so the braced cases below can mix it with literals.
    const QString admin = AdminProfile;
    const struct
    {
        bool selected;
        QString selectedName, current, defaultName;
        Step step;
        int refusal;
        bool reset, restart;
    } cases[] = {
        {false, "Jan", admin, admin, Step::Nothing, 0, false, false},
        {true, admin, admin, admin, Step::Refuse, 294, false, false},
        {true, "Jan", admin, admin, Step::Ask, 0, false, false},
        {true, "Jan", admin, "Jan", Step::Ask, 0, true, false},
        {true, "Ola", "Jan", "Ola", Step::Refuse, 296, false, false},
        {true, "Ola", "Jan", admin, Step::Refuse, 296, false, false},
        {true, "Jan", "Jan", admin, Step::Ask, 0, true, true},
        {true, "Jan", "Jan", "Jan", Step::Ask, 0, true, true},
        // Only the exact name has the Administrator's rules.
        {true, "administrator", "administrator", admin, Step::Ask, 0, true, true},
        {true, "", admin, admin, Step::Ask, 0, false, false},
    };
    for (const auto &c : cases) {
        // The three names identify a failing row in the output, because the cases carry no label.
        SCOPED_TRACE((c.selectedName + "/" + c.current + "/" + c.defaultName).toStdString());
        const DeletePlan plan = PlanProfileDelete(c.selected, c.selectedName, c.current, c.defaultName);
        EXPECT_EQ(plan.step, c.step);
        EXPECT_EQ(plan.refusalText, c.refusal);
        EXPECT_EQ(plan.resetToAdministrator, c.reset);
        EXPECT_EQ(plan.restart, c.restart);
    }
}

// Only "Jan" has the marker file dummy.dat. "Link" leads out of the data folder and "Alias" is a
// link to Jan's real folder. So a name must be a plain folder directly under the data folder and
// hold the marker. The result is the canonical path, or empty when refused.
TEST(ProfileRules, OnlyARealProfileFolderMayBeRemoved)
{
    test::TestEnvironment env;
    const QString data = DataFolder();
    ASSERT_TRUE(CreateFolderPath(data + "Jan"));
    writeAll(data + "Jan/dummy.dat", {});
    ASSERT_TRUE(CreateFolderPath(data + "NoMarker"));
    ASSERT_TRUE(CreateFolderPath(env.root() + "/outside"));
    writeAll(env.root() + "/outside/dummy.dat", {});
    // The link points from inside the data folder to a folder beside it, with its own marker.
    ASSERT_TRUE(QFile::link(env.root() + "/outside", data + "Link"));
    ASSERT_TRUE(QFile::link(data + "Jan", data + "Alias"));

    // The answer is the resolved path, not the data folder joined with the name.
    EXPECT_EQ(RemovableProfileFolder("Jan"), QFileInfo(data + "Jan").canonicalFilePath());
    // Empty, dot names, a trailing slash, a relative climb, a missing folder, a folder without a
    // marker and both links are all refused with an empty path.
    for (const QString name : {"", ".", "..", "NoMarker", "Missing", "Link", "Alias", "Jan/", "../data"})
        EXPECT_EQ(RemovableProfileFolder(name), "") << name.toStdString();
}

// The marker goes first: a folder that can lose nothing stays a profile as it was; one that
// keeps the rest is no profile any more. Both say why.
TEST(ProfileRules, ARemovalTakesTheMarkerFirst)
{
    test::TestEnvironment env;
    const QString data = DataFolder();
    for (const QString name : {"Jan", "Ola"}) {
        writeAll(data + name + "/dummy.dat", {});
        writeAll(data + name + "/list.dat", "entries");
    }
    // Owner read and execute without write lets the folder be listed and entered, but nothing in
    // it can be removed.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    test::runAsOrdinaryUser(env, [&] {
        // Jan's folder lets nothing go.
        QFile::setPermissions(data + "Jan", readOnly);
        const ProfileRemoval kept = RemoveProfileFolder(data + "Jan");
        EXPECT_FALSE(kept.profileGone);
        // Both removals below report error number 70, so only profileGone tells the two outcomes
        // apart.
        EXPECT_EQ(kept.error.number, 70);
        EXPECT_TRUE(QFileInfo::exists(data + "Jan/dummy.dat"));
        EXPECT_EQ(readAll(data + "Jan/list.dat"), "entries");

        // Ola's folder lets its files go, but the data folder keeps the folder itself.
        QFile::setPermissions(data, readOnly);
        const ProfileRemoval partly = RemoveProfileFolder(data + "Ola");
        EXPECT_TRUE(partly.profileGone);
        EXPECT_EQ(partly.error.number, 70);
        EXPECT_FALSE(QFileInfo::exists(data + "Ola/dummy.dat"));
        EXPECT_TRUE(QFileInfo(data + "Ola").isDir());
    });
}

// The listed names are compared without regard to case, including "Ł" against "ł". Names are
// refused for surrounding spaces, quotes, either slash, dot names or a tab. Length passes at 254
// characters and is refused at 255. Polish letters pass while "名前" is refused.
TEST(ProfileRules, NewNamesAreRefusedWhenInvalidOrListedInAnyCase)
{
    test::TestEnvironment env;
    const QStringList listed = {"Administrator", "Jan", QString::fromUtf8("Łucja")};
    const struct
    {
        QString name;
        bool refused;
    } cases[] = {
        {"Ola", false},
        {QString::fromUtf8("Zażółć"), false},
        {"Administrator", true},
        {"administrator", true},
        {"JAN", true},
        {QString::fromUtf8("łUCJA"), true},
        {"", true},
        {" Ola", true},
        {"Ola ", true},
        {"\"Ola\"", true},
        {"a/b", true},
        {"a\\b", true},
        {".", true},
        {"..", true},
        {QString("a") + QChar(9) + "b", true},
        {QString(254, 'x'), false},
        {QString(255, 'x'), true},
        {QString::fromUtf8("名前"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NewProfileNameRefused(c.name, listed), c.refused) << c.name.toStdString();
}

// Text is trimmed, and fractions fall to the lower state: 1.4 gives Checked, 2.5 gives grey and
// 0.5 gives cleared. Empty text, values above 2, negative values, words and trailing letters give
// no state.
TEST(OptionBox, StoredValuesAndClicks)
{
    const struct
    {
        QString text;
        std::optional<Qt::CheckState> state;
    } cases[] = {
        {"0", Qt::Unchecked},   {"1", Qt::Checked},    {"2", Qt::PartiallyChecked},
        {" 1 ", Qt::Checked},   {"1.4", Qt::Checked},  {"2.5", Qt::PartiallyChecked},
        {"0.5", Qt::Unchecked}, {"", std::nullopt},    {"3", std::nullopt},
        {"-1", std::nullopt},   {"yes", std::nullopt}, {"1x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OptionStateFromText(c.text), c.state) << c.text.toStdString();
    // Each state written as text reads back as the same state.
    for (const auto state : {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked})
        EXPECT_EQ(OptionStateFromText(OptionStateText(state)), state);

    // Grey comes only from a stored value; clicks go between checked and cleared.
    OptionBox box;
    // Grey is set directly here, as a stored value would set it. The first click then leaves it
    // for Checked, and later clicks only toggle between checked and cleared.
    box.setCheckState(Qt::PartiallyChecked);
    std::vector<Qt::CheckState> seen;
    for (int i = 0; i < 3; ++i) {
        box.click();
        seen.push_back(box.checkState());
    }
    EXPECT_EQ(seen, (std::vector<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
}

// Stored values are MD5 hex digests, and the comparison is case-sensitive, since "Secret" fails.
TEST(ProfileCredentials, PasswordAndAnswerChecks)
{
    const QString digest = MD5Hex("secret");
    EXPECT_TRUE(CurrentPasswordAccepted(digest, "secret"));
    EXPECT_FALSE(CurrentPasswordAccepted(digest, "Secret"));
    EXPECT_FALSE(CurrentPasswordAccepted(digest, ""));
    // A profile that never had a password takes an empty box only.
    EXPECT_TRUE(CurrentPasswordAccepted("", ""));
    EXPECT_FALSE(CurrentPasswordAccepted("", "x"));
    EXPECT_TRUE(CurrentPasswordAccepted(MD5Hex(""), ""));

    // Unlike the password, an empty stored answer matches nothing, not even an empty reply. Only
    // the digest of "" accepts an empty reply.
    EXPECT_TRUE(ReminderAnswerMatches(MD5Hex("blue"), "blue"));
    EXPECT_FALSE(ReminderAnswerMatches(MD5Hex("blue"), "Blue"));
    EXPECT_TRUE(ReminderAnswerMatches(MD5Hex(""), ""));
    EXPECT_FALSE(ReminderAnswerMatches("", ""));
}

// CreateNewProfile returns an empty string on success. Its second argument is the list written to
// users.txt, and that list already includes the new name.
TEST(NewProfile, WritesSettingsInOrderAndCopiesTheMarker)
{
    test::TestEnvironment env;
    // The program folder's dummy.dat is the template that gets copied into the new profile as its
    // marker.
    writeAll(env.programFolder() + "/dummy.dat", "marker");
    ASSERT_EQ(CreateNewProfile({"Jan", "pw", "", "blue", ""}, {"Jan"}), "");
    const QString folder = DataFolder() + "Jan/";
    // The keys must appear in this order with CRLF line ends, compared as Latin-1 bytes. An empty
    // question and email still get their keys.
    EXPECT_EQ(readAll(folder + "settings.txt"),
              ("[settings]\r\npassword=" + MD5Hex("pw") +
               "\r\nquestion=\r\nemail=\r\nanswer=" + MD5Hex("blue") + "\r\n")
                  .toLatin1());
    EXPECT_EQ(readAll(folder + "dummy.dat"), "marker");
    EXPECT_FALSE(QFileInfo::exists(folder + "cfg.txt"));

    // Without the template the marker is an empty file.
    QFile::remove(env.programFolder() + "/dummy.dat");
    ASSERT_EQ(CreateNewProfile({"Ola", "", "", "", ""}, {"Jan", "Ola"}), "");
    EXPECT_TRUE(QFileInfo(DataFolder() + "Ola/dummy.dat").isFile());
    // An empty password is stored as the digest of "", not as an empty value.
    EXPECT_EQ(ReadIniValue("settings", "password", DataFolder() + "Ola/settings.txt"), MD5Hex(""));
    EXPECT_EQ(readAll(DataFolder() + "users.txt"), "Jan\r\nOla\r\n");
}

TEST(NewProfile, AFailedMarkerUndoesWhatItMade)
{
    test::TestEnvironment env;
    writeAll(env.programFolder() + "/dummy.dat", "marker");
    const QString data = DataFolder();
    ASSERT_TRUE(CreateFolderPath(data + "Kept"));
    writeAll(data + "Kept/settings.txt", "[settings]\r\npassword=old\r\n");
    // No permission bits at all, so the template exists but cannot be read.
    QFile::setPermissions(env.programFolder() + "/dummy.dat", QFileDevice::Permissions());
    test::runAsOrdinaryUser(env, [&] {
        // An unreadable template is no missing one: the new profile is taken back.
        EXPECT_NE(CreateNewProfile({"Jan", "pw", "", "", ""}, {"Jan"}), "");
        // The folder this call made is removed again.
        EXPECT_FALSE(QFileInfo::exists(data + "Jan"));
        // A folder that was there stays, with its old settings.txt.
        EXPECT_NE(CreateNewProfile({"Kept", "pw", "", "", ""}, {"Kept"}), "");
        EXPECT_EQ(readAll(data + "Kept/settings.txt"), "[settings]\r\npassword=old\r\n");
        // A folder without settings.txt gets none.
        ASSERT_TRUE(CreateFolderPath(data + "Empty"));
        EXPECT_NE(CreateNewProfile({"Empty", "pw", "", "", ""}, {"Empty"}), "");
        EXPECT_TRUE(QFileInfo(data + "Empty").isDir());
        EXPECT_FALSE(QFileInfo::exists(data + "Empty/settings.txt"));
    });
}

} // namespace
} // namespace kf
