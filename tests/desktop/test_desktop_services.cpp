// The Qt implementations of the message-box, file-dialog, clipboard and shell seams
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/WindowPlace.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

using namespace kf;
using namespace kf::platform;

namespace {

// The real services for one test; the fallbacks come back afterwards, so that a later test
// that forgets its recorder cannot wait on a box nobody answers.
class DesktopServices : public ::testing::Test
{
protected:
    void SetUp() override { installDesktopServices(); }
    void TearDown() override
    {
        removeDesktopServices();
        setNoProgramWindowForTests(0);
    }
};

// Runs the action once on the first modal dialog of type T that shows while this object lives.
// A dialog still open five seconds later (not shown, or not closed by the action) is rejected
// and the test fails, instead of hanging.
template <typename T> class WhenModal
{
public:
    explicit WhenModal(std::function<void(T *)> action) : m_action(std::move(action))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start(10);
        m_clock.start();
    }

    bool ran() const { return m_ran; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (T *dialog = qobject_cast<T *>(modal); dialog && !m_ran) {
            m_ran = true;
            m_action(dialog);
        } else if (m_clock.hasExpired(5000)) {
            m_timer.stop();
            if (auto *open = qobject_cast<QDialog *>(modal)) {
                ADD_FAILURE() << "a " << open->metaObject()->className() << " was left open";
                open->reject();
            } else if (!m_ran) {
                ADD_FAILURE() << "the expected dialog did not show";
            }
        }
    }

    std::function<void(T *)> m_action;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_ran = false;
};

// Types a name into a file dialog's name field, as the user would.
void typeName(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

// The OK/Save/Open button of a file dialog (QFileDialog hides its accept()).
void accept(QFileDialog *dialog)
{
    static_cast<QDialog *>(dialog)->accept();
}

// The file types the dialog offers, as it shows them.
QStringList shownFilters(QFileDialog *dialog)
{
    QStringList shown;
    if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
    return shown;
}

// The files the dialog lists in its folder, once they are `expected` (else as they are after a
// wait).
QStringList listedNames(QFileDialog *dialog, const QStringList &expected)
{
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return {};
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            const QModelIndex folder = model->index(dialog->directory().absolutePath());
            names.clear();
            for (int row = 0; row < model->rowCount(folder); ++row)
                if (!model->isDir(model->index(row, 0, folder)))
                    names << model->index(row, 0, folder).data().toString();
            names.sort();
            return names == expected;
        },
        5000);
    return names;
}

// What the dialog's type column shows for the file, once the dialog has listed it.
QString listedType(QFileDialog *dialog, const QString &path)
{
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return QString();
    QString type;
    const auto listed = [&] {
        type = model->index(path, 2).data().toString();
        return !type.isEmpty();
    };
    return QTest::qWaitFor(listed, 5000) ? type : QString();
}

// Ends the whole run when the test has not come back within the bound: a window thread that
// blocks on a read never returns to fail the test by itself.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds bound)
        : m_thread([this, bound] {
              std::unique_lock lock(m_mutex);
              if (!m_wake.wait_for(lock, bound, [this] { return m_finished; })) {
                  std::fprintf(stderr, "the window thread did not come back within %lld s\n",
                               static_cast<long long>(bound.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::thread m_thread;
};

// A stand-in for the desktop's opener, in a folder put first on PATH for the life of the object.
class FakeOpener
{
public:
    FakeOpener() : m_oldPath(qgetenv("PATH"))
    {
        QDir().mkpath(folder());
        qputenv("PATH", QFile::encodeName(folder()) + ':' + m_oldPath);
    }
    ~FakeOpener() { qputenv("PATH", m_oldPath); }

    // A scratch folder of the test, beside the opener's.
    QString root() const { return m_env.root(); }
    // The opener records its arguments one per line, then runs `body`.
    void write(const QByteArray &body) const
    {
        writeScript("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"\n" + body + "\n");
    }
    // The opener is exactly this script.
    void writeScript(const QByteArray &script) const
    {
        const QString path = folder() + "/xdg-open";
        test::writeAll(path, script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray arguments() const { return test::readAll(folder() + "/arguments"); }

private:
    QString folder() const { return m_env.root() + "/bin"; }

    test::TestEnvironment m_env;
    QByteArray m_oldPath;
};

// Opens the target through the installed opener and waits until it has ended. Returns whether it
// reported "no program", or nothing when it did not start. `endedAtOnce` tells whether the end
// came before the call returned.
std::optional<bool> openAndWait(const QUrl &target, bool *endedAtOnce = nullptr)
{
    std::optional<bool> noProgram;
    if (!openWithDesktop(target, [&](bool none) { noProgram = none; }))
        return std::nullopt;
    if (endedAtOnce)
        *endedAtOnce = noProgram.has_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return noProgram.has_value(); }, 10000)) << "the opener never ended";
    return noProgram.value_or(false);
}

} // namespace

TEST_F(DesktopServices, EachBoxKindHasItsIconButtonsAndDefault)
{
    using MB = QMessageBox;
    struct Case
    {
        BoxKind kind;
        MB::Icon icon;
        MB::StandardButtons buttons;
        MB::StandardButton defaultButton, click;
        BoxAnswer answer;
    };
    const Case cases[] = {
        {BoxKind::Error, MB::Critical, MB::Ok, MB::Ok, MB::Ok, BoxAnswer::Ok},
        {BoxKind::Information, MB::Information, MB::Ok, MB::Ok, MB::Ok, BoxAnswer::Ok},
        {BoxKind::Question, MB::Question, MB::Yes | MB::No, MB::Yes, MB::No, BoxAnswer::No},
        {BoxKind::Question, MB::Question, MB::Yes | MB::No, MB::Yes, MB::Yes, BoxAnswer::Yes},
        {BoxKind::Plain, MB::NoIcon, MB::Ok, MB::Ok, MB::Ok, BoxAnswer::Ok},
        {BoxKind::Confirmation, MB::Information, MB::Yes | MB::No, MB::No, MB::Yes, BoxAnswer::Yes},
        {BoxKind::Base64Error, MB::NoIcon, MB::Ok | MB::Cancel, MB::Ok, MB::Cancel, BoxAnswer::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        WhenModal<QMessageBox> answer([&](QMessageBox *box) {
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButtons(), c.buttons);
            EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(c.defaultButton));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Keyfold 2008"));
            EXPECT_EQ(box->text(), QStringLiteral("one\ntwo\nthree <b>four</b>"));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            box->button(c.click)->click();
        });
        EXPECT_EQ(messageBox(c.kind, QStringLiteral("one\r\ntwo\rthree <b>four</b>"),
                             QStringLiteral("Keyfold 2008")),
                  c.answer);
        EXPECT_TRUE(answer.ran());
    }
}

// An unattended run must take the branch a user pressing Enter on the real box takes.
TEST_F(DesktopServices, MessageLogAnswersAsEnterOnTheShownBox)
{
    test::TestEnvironment env;
    const QString logPath = env.root() + "/boxes.log";
    const BoxKind kinds[] = {BoxKind::Error, BoxKind::Information,  BoxKind::Question,
                             BoxKind::Plain, BoxKind::Confirmation, BoxKind::Base64Error};
    for (const BoxKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        installDesktopServices();
        WhenModal<QMessageBox> enter([](QMessageBox *box) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        const BoxAnswer shown = messageBox(kind, QStringLiteral("text"), QStringLiteral("Keyfold 2008"));
        EXPECT_TRUE(enter.ran());
        EXPECT_EQ(shown, defaultButton(kind));

        qputenv("KEYFOLD_MESSAGE_LOG", logPath.toLocal8Bit());
        ASSERT_TRUE(installMessageLogFromEnvironment());
        qunsetenv("KEYFOLD_MESSAGE_LOG");
        EXPECT_EQ(messageBox(kind, QStringLiteral("text"), QStringLiteral("Keyfold 2008")), shown);
    }
    EXPECT_EQ(test::readAll(logPath).count('\n'), 6);
}

TEST_F(DesktopServices, SaveDialogAppendsTheSuffixToATypedName)
{
    test::TestEnvironment env;
    SaveFileRequest request;
    request.title = QStringLiteral("Save report");
    request.folder = env.root();
    request.nameFilters = {QStringLiteral("Text (*.txt)")};
    request.defaultSuffix = QStringLiteral("txt");
    WhenModal<QFileDialog> type([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
        EXPECT_EQ(shownFilters(dialog), request.nameFilters);
        EXPECT_EQ(dialog->directory().absolutePath(), env.root());
        EXPECT_EQ(dialog->windowTitle(), request.title);
        typeName(dialog, QStringLiteral("report"));
        accept(dialog);
    });
    EXPECT_EQ(askSaveFileName(request), env.root() + "/report.txt");
    EXPECT_TRUE(type.ran());
}

TEST_F(DesktopServices, SaveDialogAsksBeforeReplacingAFile)
{
    test::TestEnvironment env;
    test::writeAll(env.root() + "/report.txt", "old");
    SaveFileRequest request;
    request.folder = env.root();
    request.fileName = QStringLiteral("report.txt");
    request.defaultSuffix = QStringLiteral("txt");
    bool keptOpen = false;
    WhenModal<QFileDialog> choose([&](QFileDialog *dialog) {
        {
            WhenModal<QMessageBox> decline([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
            accept(dialog);
            EXPECT_TRUE(decline.ran());
        }
        keptOpen = dialog->isVisible();
        WhenModal<QMessageBox> replace([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        accept(dialog);
        EXPECT_TRUE(replace.ran());
    });
    EXPECT_EQ(askSaveFileName(request), env.root() + "/report.txt");
    EXPECT_TRUE(keptOpen) << "declining the replacement keeps the dialog open";
}

TEST_F(DesktopServices, CancelledDialogsGiveTheEmptyText)
{
    test::TestEnvironment env;
    const std::function<QString()> asks[] = {
        [&] {
            return askSaveFileName({nullptr, {}, env.root(), QStringLiteral("a.txt"), {}, {}, {}, {}});
        },
        [&] {
            return askOpenFileName({nullptr, {}, env.root(), {}, {}, {}, {}, {}});
        },
        [&] { return askExistingFolder(nullptr, QString(), env.root()); },
        [&] { return askProgram(nullptr, QString(), env.root()); },
    };
    for (const auto &ask : asks) {
        WhenModal<QFileDialog> cancel([](QFileDialog *dialog) { dialog->reject(); });
        EXPECT_EQ(ask(), QString());
        EXPECT_TRUE(cancel.ran());
    }
}

TEST_F(DesktopServices, OpenDialogTakesOnlyAnExistingFile)
{
    test::TestEnvironment env;
    test::writeAll(env.root() + "/list.kfx", "data");
    OpenFileRequest request;
    request.title = QStringLiteral("Open");
    request.folder = env.root();
    request.nameFilters = {QStringLiteral("Export files (*.kfx)"), QStringLiteral("All files (*.*)")};
    request.defaultSuffix = QStringLiteral("kfx");
    bool keptOpen = false;
    bool openEnabled = false;
    WhenModal<QFileDialog> choose([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(shownFilters(dialog), request.nameFilters);
        EXPECT_EQ(dialog->windowTitle(), request.title);
        {
            WhenModal<QMessageBox> notFound([](QMessageBox *box) { box->accept(); });
            typeName(dialog, QStringLiteral("missing.kfx"));
            accept(dialog);
            EXPECT_TRUE(notFound.ran());
        }
        keptOpen = dialog->isVisible();
        typeName(dialog, QStringLiteral("list")); // the default suffix finds list.kfx
        openEnabled = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled();
        accept(dialog);
    });
    EXPECT_EQ(askOpenFileName(request), env.root() + "/list.kfx");
    EXPECT_TRUE(keptOpen) << "a missing file is not taken";
    EXPECT_TRUE(openEnabled) << "Open takes the name with the default suffix";
}

// "*.*" lists every file, also one without an extension, which the open dialog then takes as
// typed, although it adds the default suffix to a name that does not exist.
TEST_F(DesktopServices, AllFilesListsEveryFileAndAnExistingTypedNameIsTakenAsTyped)
{
    test::TestEnvironment env;
    const QStringList files = {"kfolddata", "kfolddata.kfx.old", "list.kfx"};
    for (const QString &name : files)
        test::writeAll(env.root() + "/" + name, "data");
    const QStringList filters = {"Keyfold 2008 export files (*.kfx)", "All files (*.*)"};
    const std::function<QString()> dialogs[] = {
        [&] {
            return askOpenFileName({nullptr, {}, env.root(), {}, filters, "kfx", {}, {}});
        },
        [&] {
            return askSaveFileName({nullptr, {}, env.root(), {}, filters, "kfx", {}, {}});
        },
    };
    for (const auto &ask : dialogs) {
        SCOPED_TRACE(&ask - dialogs);
        WhenModal<QFileDialog> choose([&](QFileDialog *dialog) {
            EXPECT_EQ(shownFilters(dialog), filters);
            EXPECT_EQ(listedNames(dialog, {"list.kfx"}), QStringList{"list.kfx"});
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentText(), "All files (*.*)");
            EXPECT_EQ(listedNames(dialog, files), files);
            dialog->reject();
        });
        EXPECT_EQ(ask(), QString());
        EXPECT_TRUE(choose.ran());
    }

    test::MessageBoxRecorder boxes;
    const struct
    {
        QString typed, chosen;
    } cases[] = {
        {"kfolddata", env.root() + "/kfolddata"},
        {env.root() + "/kfolddata", env.root() + "/kfolddata"},
        {"list", env.root() + "/list.kfx"},
        {"kfolddata.kfx.old", env.root() + "/kfolddata.kfx.old"},
    };
    for (const auto &c : cases) {
        WhenModal<QFileDialog> type([&](QFileDialog *dialog) {
            typeName(dialog, c.typed);
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled())
                << "Open takes it too, although the filter hides it";
            WhenModal<QMessageBox> notFound([](QMessageBox *box) {
                ADD_FAILURE() << box->text().toStdString();
                box->accept();
            });
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog did not take " << c.typed.toStdString();
                dialog->reject();
            }
        });
        EXPECT_EQ(askOpenFileName({nullptr, {}, env.root(), {}, filters, "kfx", {}, {}}), c.chosen)
            << c.typed.toStdString();
    }
}

// A name holding "*" or "?" is a pattern, as in the classic open dialog: Enter or Open lists the
// files that match it and keeps the dialog open; a real name typed afterwards is taken.
TEST_F(DesktopServices, OpenDialogListsTheFilesOfATypedPattern)
{
    test::TestEnvironment env;
    const QStringList kfx = {"list.kfx", "list1.kfx", "list[1].kfx"};
    const QStringList all = QStringList{"kfolddata", "kfolddata.kfx.old"} + kfx;
    for (const QString &name : all)
        test::writeAll(env.root() + "/" + name, "data");
    QDir().mkpath(env.root() + "/sub");
    test::writeAll(env.root() + "/sub/inner.kfx", "data");
    const QStringList filters = {"Keyfold 2008 export files (*.kfx)", "All files (*.*)"};
    const struct
    {
        QString typed;
        bool byOpenButton;
        QStringList listed;
    } cases[] = {
        {"*.kfx", false, kfx}, // as the dialog opens
        {"*", false, all},
        {"*.kfx", true, kfx},
        {"*.*", true, all},
        {"list?.kfx", false, {"list1.kfx"}},
        {"*[1]*", false, {"list[1].kfx"}},
        {env.root() + "/sub/*", false, {"inner.kfx"}},
    };
    WhenModal<QFileDialog> choose([&](QFileDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "*.kfx");
        QPushButton *open = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            WhenModal<QMessageBox> notFound([](QMessageBox *box) {
                ADD_FAILURE() << box->text().toStdString();
                box->accept();
            });
            typeName(dialog, c.typed);
            if (c.byOpenButton) {
                EXPECT_TRUE(open->isEnabled());
                open->click();
            } else {
                QTest::keyClick(field, Qt::Key_Return);
            }
            ASSERT_TRUE(dialog->isVisible());
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_EQ(listedNames(dialog, c.listed), c.listed);
        }
        typeName(dialog, env.root() + "/kfolddata");
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(askOpenFileName({nullptr, {}, env.root(), "*.kfx", filters, "kfx", {}, {}}),
              env.root() + "/kfolddata");
    EXPECT_TRUE(choose.ran());
}

// A file dialog writes its history when it closes, into Qt's settings folder, which Qt fixes once
// per run; a test's own folder, gone when the test ends, must not come back through it.
TEST_F(DesktopServices, FileDialogsLeaveNothingInTheFolderOfAFinishedTest)
{
    QString finished;
    for (int i = 0; i < 2; ++i) {
        test::TestEnvironment env;
        if (finished.isEmpty())
            finished = env.root();
        WhenModal<QFileDialog> cancel([](QFileDialog *dialog) { dialog->reject(); });
        EXPECT_EQ(askExistingFolder(nullptr, QString(), env.root()), QString());
        EXPECT_TRUE(cancel.ran());
    }
    EXPECT_FALSE(QFileInfo::exists(finished));
}

TEST_F(DesktopServices, FolderPickerStartsInTheGivenFolder)
{
    test::TestEnvironment env;
    const QString folder = env.root() + "/export here";
    QDir().mkpath(folder);
    WhenModal<QFileDialog> pick([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->directory().absolutePath(), folder);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export to"));
        accept(dialog);
    });
    EXPECT_EQ(askExistingFolder(nullptr, QStringLiteral("Export to"), folder), folder);
}

TEST_F(DesktopServices, ProgramChooserReturnsTheChosenExecutable)
{
    test::TestEnvironment env;
    const QString tool = env.root() + "/bin/tool";
    test::writeAll(tool, "#!/bin/true\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WhenModal<QFileDialog> pick([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->directory().absolutePath(), env.root() + "/bin");
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open With"));
        EXPECT_FALSE(listedType(dialog, tool).isEmpty()) << "the program is listed";
        typeName(dialog, QStringLiteral("tool"));
        accept(dialog);
    });
    EXPECT_EQ(askProgram(nullptr, QStringLiteral("Open With"), env.root() + "/bin"), tool);
}

TEST_F(DesktopServices, ClipboardHoldsTheTextMarkedAsSecret)
{
    const QString texts[] = {QStringLiteral(u"pässwörd 1"), QString()};
    for (const QString &text : texts) {
        setClipboardText(text);
        EXPECT_EQ(clipboardText(), text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArrayLiteral("secret"));
    }
}

TEST_F(DesktopServices, StartedProgramGetsEachArgumentAsOneWordInItsFolder)
{
    test::TestEnvironment env;
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    const QString name = QStringLiteral("a b;c $(touch x) 'd'.txt");
    ASSERT_EQ(startProgram(touch, {name}, env.root()), QString());
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(env.root() + "/" + name) && !clock.hasExpired(5000))
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/" + name));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/x"));
}

// A file's type is told by its name, never by its contents: here a PDF without a known extension.
TEST_F(DesktopServices, FileDialogsTypeFilesByTheirNameOnly)
{
    test::TestEnvironment env;
    const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n";
    const QString file = env.root() + "/statement";
    test::writeAll(file, pdf);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QMimeDatabase mimeTypes;
    const QString byName = mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension).comment();
    const QString byContents = mimeTypes.mimeTypeForData(pdf).comment();
    ASSERT_NE(byName, byContents);

    const std::function<QString()> dialogs[] = {
        [&] {
            return askSaveFileName({nullptr, {}, env.root(), {}, {}, {}, {}, {}});
        },
        [&] {
            return askOpenFileName({nullptr, {}, env.root(), {}, {}, {}, {}, {}});
        },
        [&] { return askProgram(nullptr, QString(), env.root()); },
    };
    for (const auto &ask : dialogs) {
        SCOPED_TRACE(&ask - dialogs);
        WhenModal<QFileDialog> look([&](QFileDialog *dialog) {
            EXPECT_EQ(listedType(dialog, file), byName);
            dialog->reject();
        });
        EXPECT_EQ(ask(), QString());
        EXPECT_TRUE(look.ran());
    }
}

// /proc/kmsg is a file whose read waits for the next kernel message; typing /proc/ must not
// make the dialog read it. Only root may open it, so elsewhere this shows less than the test of
// types by name above, which holds on any account.
TEST_F(DesktopServices, SaveDialogTypedIntoProcStaysResponsive)
{
    test::TestEnvironment env;
    if (!QFileInfo(QStringLiteral("/proc/kmsg")).isFile())
        GTEST_SKIP() << "no /proc/kmsg here";
    const Watchdog watchdog(std::chrono::seconds(60));
    const QString byName =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("kmsg"), QMimeDatabase::MatchExtension).comment();
    SaveFileRequest request;
    request.folder = env.root();
    request.defaultSuffix = QStringLiteral("txt");
    request.createQuestion = QStringLiteral("%1 does not exist.");
    WhenModal<QFileDialog> browse([&](QFileDialog *dialog) {
        typeName(dialog, QStringLiteral("/proc/"));
        accept(dialog); // a folder's name opens the folder
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog->directory().absolutePath() == QStringLiteral("/proc"); }, 5000));
        EXPECT_EQ(listedType(dialog, QStringLiteral("/proc/kmsg")), byName);
        bool ticked = false;
        QTimer::singleShot(0, dialog, [&] { ticked = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 5000)) << "the window thread still runs";
        dialog->reject();
    });
    EXPECT_EQ(askSaveFileName(request), QString());
    EXPECT_TRUE(browse.ran());
}

TEST_F(DesktopServices, SaveDialogAsksBeforeCreatingAFileAndNoKeepsItOpen)
{
    test::TestEnvironment env;
    test::MessageBoxRecorder boxes;
    boxes.answer(BoxAnswer::No);
    boxes.answer(BoxAnswer::Yes);
    SaveFileRequest request;
    request.folder = env.root();
    request.defaultSuffix = QStringLiteral("txt");
    request.createQuestion = QStringLiteral("%1 does not exist. Do you want to create the file?");
    request.boxCaption = QStringLiteral("Keyfold 2008");
    bool keptOpen = false;
    test::writeAll(env.root() + "/old report.txt", "old");
    test::writeAll(env.root() + "/notes", "old");
    WhenModal<QFileDialog> choose([&](QFileDialog *dialog) {
        // A pattern lists its files and is never a name to create.
        typeName(dialog, QStringLiteral("*.txt"));
        accept(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(listedNames(dialog, {"old report.txt"}), QStringList{"old report.txt"});
        typeName(dialog, QStringLiteral("*"));
        accept(dialog);
        EXPECT_EQ(listedNames(dialog, {"notes", "old report.txt"}), (QStringList{"notes", "old report.txt"}));
        // A pattern in a folder that does not exist is not found, as in the open dialog.
        {
            QString notFound;
            WhenModal<QMessageBox> box([&](QMessageBox *shown) {
                notFound = shown->text();
                shown->accept();
            });
            typeName(dialog, env.root() + "/missing/*.txt");
            accept(dialog);
            EXPECT_TRUE(box.ran());
            EXPECT_TRUE(notFound.startsWith("*.txt\nFile not found.")) << notFound.toStdString();
            EXPECT_TRUE(dialog->isVisible());
        }
        typeName(dialog, QStringLiteral("new report"));
        accept(dialog);
        keptOpen = dialog->isVisible();
        accept(dialog);
    });
    EXPECT_EQ(askSaveFileName(request), env.root() + "/new report.txt");
    EXPECT_TRUE(keptOpen) << "declining the creation keeps the dialog open";
    ASSERT_EQ(boxes.boxes().size(), 2u);
    for (const auto &box : boxes.boxes()) {
        EXPECT_EQ(box.kind, BoxKind::Question);
        EXPECT_EQ(box.text, env.root() + "/new report.txt does not exist. Do you want to create the file?");
        EXPECT_EQ(box.caption, QStringLiteral("Keyfold 2008"));
    }
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/new report.txt")) << "the dialog itself writes nothing";

    // An existing file is not asked about creating; a folder's name opens the folder.
    test::writeAll(env.root() + "/old.txt", "old");
    QDir().mkpath(env.root() + "/sub");
    boxes.clear();
    WhenModal<QFileDialog> existing([&](QFileDialog *dialog) {
        typeName(dialog, env.root() + "/sub");
        accept(dialog);
        EXPECT_EQ(dialog->directory().absolutePath(), env.root() + "/sub");
        typeName(dialog, env.root() + "/old.txt");
        WhenModal<QMessageBox> replace([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        accept(dialog);
        EXPECT_TRUE(replace.ran());
    });
    EXPECT_EQ(askSaveFileName(request), env.root() + "/old.txt");
    EXPECT_TRUE(boxes.boxes().empty());
}

// The opener's status tells whether no program handles the type: 3 and 4 do, within the window.
TEST_F(DesktopServices, OpenerStatusThreeOrFourMeansNoProgram)
{
    const FakeOpener opener;
    const QString file = opener.root() + "/my docs/a;b $(touch x) 'c'.odt";
    test::writeAll(file, "x");
    struct Case
    {
        int status;
        bool noProgram;
    };
    const Case cases[] = {{3, true}, {4, true}, {0, false}, {1, false}, {2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        opener.write("exit " + QByteArray::number(c.status));
        bool endedAtOnce = true;
        EXPECT_EQ(openAndWait(QUrl::fromLocalFile(file), &endedAtOnce), c.noProgram);
        EXPECT_FALSE(endedAtOnce) << "the window does not wait for the opener";
        EXPECT_EQ(opener.arguments(), QFile::encodeName(file) + "\n");
    }

    // An address goes as it is written, encoded.
    opener.write("exit 0");
    EXPECT_EQ(openAndWait(QUrl(QStringLiteral("https://example.com/a b?q=1&r=2"))), false);
    EXPECT_EQ(opener.arguments(), "https://example.com/a%20b?q=1&r=2\n");
    EXPECT_FALSE(QFileInfo::exists(opener.root() + "/x"));
}

// Some openers wait for the viewer and return its status: a status after the window means nothing.
TEST_F(DesktopServices, OpenerStatusAfterTheWindowMeansNothing)
{
    const FakeOpener opener;
    const QString file = opener.root() + "/a.odt";
    test::writeAll(file, "x");
    setNoProgramWindowForTests(50);
    opener.write("sleep 1; exit 3");
    EXPECT_EQ(openAndWait(QUrl::fromLocalFile(file)), false);
}

// An opener on the path that cannot run counts as no program for the type.
TEST_F(DesktopServices, OpenerThatCannotRunMeansNoProgram)
{
    const FakeOpener opener;
    opener.writeScript("#!/no/such/interpreter\n");
    EXPECT_EQ(openAndWait(QUrl::fromLocalFile(opener.root())), true);
}

TEST_F(DesktopServices, NoOpenerOnThePathOpensNothing)
{
    test::TestEnvironment env;
    const QByteArray old = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(env.root()));
    const std::optional<bool> result = openAndWait(QUrl::fromLocalFile(env.root()));
    qputenv("PATH", old);
    EXPECT_FALSE(result.has_value());
}

// A box belongs to the window on top: the window last active when a box has just closed, else
// the main window; with no window shown it stays above every other window. It opens in the
// middle of the screen.
TEST_F(DesktopServices, BoxBelongsToTheTopmostWindowAndOpensInTheMiddleOfTheScreen)
{
    QMainWindow main;
    QWidget tool;
    tool.setWindowTitle(QStringLiteral("tool"));
    main.show();
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));

    struct Seen
    {
        QWidget *owner;
        bool onTop;
        QPoint centre;
    };
    std::vector<Seen> seen;
    const auto answerNext = [&] {
        return std::make_unique<WhenModal<QMessageBox>>([&](QMessageBox *box) {
            seen.push_back({box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                            box->geometry().center()});
            box->button(QMessageBox::Ok)->click();
        });
    };
    // Two boxes one after the other, as an error box follows the box before it.
    for (int i = 0; i < 2; ++i) {
        const auto answer = answerNext();
        messageBox(BoxKind::Error, QStringLiteral("box %1").arg(i), QStringLiteral("Keyfold 2008"));
    }
    tool.hide();
    {
        const auto answer = answerNext();
        messageBox(BoxKind::Error, QStringLiteral("tool closed"), QStringLiteral("Keyfold 2008"));
    }
    main.hide();
    {
        const auto answer = answerNext();
        messageBox(BoxKind::Error, QStringLiteral("no window"), QStringLiteral("Keyfold 2008"));
    }

    ASSERT_EQ(seen.size(), 4u);
    const Seen expected[] = {{&tool, false, {}}, {&tool, false, {}}, {&main, false, {}}, {nullptr, true, {}}};
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].owner, expected[i].owner);
        EXPECT_EQ(seen[i].onTop, expected[i].onTop);
        EXPECT_LE((seen[i].centre - middle).manhattanLength(), 10);
    }
}

// Installed, the services make the owner of a closing modal window active again and remember
// which window was active last; removed, they do neither: with no window active, a box then
// belongs to the main window, not to the window that was active before the modal one.
TEST_F(DesktopServices, RemovedServicesLeaveWindowActivationAlone)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "removed");
        if (!installed)
            removeDesktopServices();
        QMainWindow owner;
        QWidget other;
        owner.show();
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QDialog modal(&owner);
        modal.setModal(true);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
        modal.hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), installed ? &owner : nullptr);
        EXPECT_EQ(topmostWindow(), &owner);
    }
}
