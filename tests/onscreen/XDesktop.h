// A desktop of the tests' own: an X server without a screen, a window manager, and what they say
#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace kf::test {

// Xvfb on a display it finds free, with openbox managing its windows. Everything it started
// ends with the object (and with the test process, should that die first).
class XDesktop
{
public:
    XDesktop() = default;
    ~XDesktop();
    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    // Starts the server and the window manager and waits until the manager runs; false with the
    // reason in `why` when either cannot start.
    bool start(QString *why);
    void stop();
    // ":N", for DISPLAY.
    QString display() const { return m_display; }
    // Stops the window manager where it is, and lets it go on: what the programs do meanwhile
    // waits for it, as on a desktop whose manager comes late.
    void pauseManager();
    void resumeManager();

    // What the window manager says, read from the root window. Windows are the programs'
    // own (client) windows, as Qt's winId() gives them.
    std::uint32_t activeWindow() const;
    // The managed windows from the bottom to the top.
    std::vector<std::uint32_t> stackingOrder() const;
    // The process that made the window (_NET_WM_PID); 0 when unknown.
    qint64 windowProcess(std::uint32_t window) const;
    // The window's inside (without the manager's frame) in screen coordinates.
    QRect clientRect(std::uint32_t window) const;
    QString windowName(std::uint32_t window) const;
    // "active 0x..., bottom to top: 0x... (name), ...": for failure messages.
    QString describe() const;

private:
    std::uint32_t atom(const char *name) const;
    std::vector<std::uint32_t> rootWindows(const char *property) const;

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
};

// The desktop the test program runs on.
XDesktop &desktop();

} // namespace kf::test
