// Sandbox for the windows on the tests' desktop: the real boxes, steps that wait on the desktop
#pragma once

#include "EnglishProgram.h"
#include "TestEnvironment.h"
#include "XDesktop.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kf::test {

// Steps that run one after the other from inside whatever event loop runs, a modal window's
// own included: each waits until the desktop shows what it needs, then acts. A step that is
// not ready in time fails the run; every modal window left open is then closed, so that the
// test ends instead of hanging on a box nobody sees.
class Steps
{
public:
    // `missing` says what the step still waits for, "" when it is ready. `act` runs from the
    // event loop, so it may open a modal window of its own.
    void then(const QString &name, std::function<QString()> missing, std::function<void()> act = {})
    {
        m_steps.push_back({name, std::move(missing), std::move(act)});
    }

    // Runs `start` (which may stay in a modal window's loop) with the steps; returns when every
    // step has acted, or when one failed and the modal windows are closed.
    void run(const std::function<void()> &start = {})
    {
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, &tick, [this] { step(); });
        m_clock.start();
        tick.start();
        if (start)
            start();
        QEventLoop idle;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &idle, [&] {
            if (!m_failure.isEmpty() || m_acted == m_steps.size())
                idle.quit();
        });
        poll.start(20);
        if (m_failure.isEmpty() && m_acted < m_steps.size())
            idle.exec();
        // Whatever a failed run left open is closed before the next test.
        for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i)
            QApplication::activeModalWidget()->close();
    }

    // "step: what it waited for", or "" when every step ran.
    QString failure() const { return m_failure; }

private:
    struct Step
    {
        QString name;
        std::function<QString()> missing;
        std::function<void()> act;
    };

    void step()
    {
        if (!m_failure.isEmpty()) {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (m_next == m_steps.size())
            return;
        const Step &current = m_steps[m_next];
        const QString missing = current.missing();
        if (missing.isEmpty()) {
            ++m_next;
            m_clock.restart();
            QTimer::singleShot(0, [this, act = current.act] {
                ++m_acted;
                if (act)
                    act();
            });
        } else if (m_clock.elapsed() > kStepTime) {
            m_failure = current.name + QStringLiteral(": ") + missing;
        }
    }

    static constexpr int kStepTime = 10000;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::size_t m_acted = 0;
    QElapsedTimer m_clock;
    QString m_failure;
};

// "" when the window is the active one and the top one of the desktop; else what is.
inline QString onTopAndActive(QWidget *window)
{
    if (!window || !window->isVisible())
        return QStringLiteral("not shown");
    const auto id = static_cast<std::uint32_t>(window->winId());
    const std::vector<std::uint32_t> stack = desktop().stackingOrder();
    if (desktop().activeWindow() == id && !stack.empty() && stack.back() == id)
        return {};
    return QStringLiteral("0x%1 is not the active top window; %2").arg(id, 0, 16).arg(desktop().describe());
}

// What a step waits for: the form's window shown and managed by the desktop.
template <class F> QString formShown()
{
    if (!Forms::isLoaded<F>() || !Forms::get<F>().window()->isVisible())
        return QStringLiteral("not shown");
    const auto id = static_cast<std::uint32_t>(Forms::get<F>().window()->winId());
    const std::vector<std::uint32_t> managed = desktop().stackingOrder();
    if (std::find(managed.begin(), managed.end(), id) == managed.end())
        return QStringLiteral("not on the desktop yet");
    return {};
}

// What a step waits for: the form's window shown, active and on top of the desktop.
template <class F> QString formOnTop()
{
    return Forms::isLoaded<F>() ? onTopAndActive(Forms::get<F>().window()) : QStringLiteral("not loaded");
}

// "" when the window's inside stands in the middle of the screen; a frame of the window
// manager may shift it a little.
inline QString centredOnScreen(std::uint32_t window)
{
    const QRect inside = desktop().clientRect(window);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint off = inside.center() - centre;
    if (inside.isValid() && std::abs(off.x()) <= 32 && std::abs(off.y()) <= 32)
        return {};
    return QStringLiteral("0x%1 stands at %2,%3 %4x%5, not in the middle of the screen")
        .arg(window, 0, 16)
        .arg(inside.x())
        .arg(inside.y())
        .arg(inside.width())
        .arg(inside.height());
}

// The box on screen whose text holds `text`.
inline QMessageBox *shownBox(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (box && box->isVisible() && box->text().contains(text))
            return box;
    }
    return nullptr;
}

// Acts on the desktop as a person would, through xdotool's keyboard and window commands.
inline void xdotool(const QStringList &arguments)
{
    const int status = QProcess::execute(QStringLiteral("xdotool"), arguments);
    EXPECT_EQ(status, 0) << "xdotool " << arguments.join(u' ').toStdString();
}

// Presses keys, which go to the active window: "Return", "alt+p", "y".
inline void pressKeys(const QString &keys)
{
    xdotool({QStringLiteral("key"), keys});
}

// The step that waits for the box with `text` to stand in the middle of the screen, active
// and on top of every window, then answers it with `keys` (Return: its default button).
inline void thenBox(Steps &steps, const QString &text, const QString &keys = QStringLiteral("Return"))
{
    steps.then(
        QStringLiteral("box \"%1\"").arg(text),
        [text] {
            QMessageBox *box = shownBox(text);
            if (!box)
                return QStringLiteral("no such box");
            const QString onTop = onTopAndActive(box);
            return onTop.isEmpty() ? centredOnScreen(static_cast<std::uint32_t>(box->winId())) : onTop;
        },
        [keys] { pressKeys(keys); });
}

// A sandbox with the English language table and the real boxes of the desktop.
class OnscreenTest : public ::testing::Test
{
protected:
    OnscreenTest()
    {
        installEnglishProgram(env);
        Entries.clear();
    }
    ~OnscreenTest() override
    {
        Forms::resetForTests();
        Entries.clear();
    }

    // A profile with its folder and marker; a password when one is given.
    void makeProfile(const QString &name, const QString &password = QString()) const
    {
        ASSERT_TRUE(CreateFolderPath(DataFolder() + name));
        writeAll(DataFolder() + name + "/dummy.dat", {});
        if (!password.isEmpty())
            WriteIniValue("settings", "password", MD5Hex(password), DataFolder() + name + "/settings.txt");
    }

    TestEnvironment env;
};

} // namespace kf::test
