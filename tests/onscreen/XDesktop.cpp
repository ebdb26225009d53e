// A desktop of the tests' own: an X server without a screen, a window manager, and what they say
#include "XDesktop.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kf::test {
namespace {

// Milliseconds allowed for each start wait and each deadline below.
constexpr int kStartTime = 15000;

// A helper process that ends with the test process, also when that one is killed.
void endWithParent(QProcess &process)
{
    // Runs in the child before exec: the kernel sends SIGKILL to the helper when its parent dies,
    // so a crashed test leaves no Xvfb or openbox behind.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Sends SIGTERM and allows 5 s, then SIGKILL and waits again with QProcess's default timeout. A
// process that never ran is skipped.
void end(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

// xcb replies are malloc'd and the caller must free them; this frees them on every return path,
// and a null reply is allowed.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

XDesktop::~XDesktop()
{
    // stop can run twice (main calls it, then this destructor), because each of its parts checks
    // state first.
    stop();
}

bool XDesktop::start(QString *why)
{
    // The server picks a free display itself and writes its number to standard output once it
    // accepts connections.
    endWithParent(m_server);
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kStartTime)) {
        *why = QStringLiteral("Xvfb does not start: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer serverDeadline(kStartTime);
    // The number may come in pieces, so output is gathered until a newline arrives. The loop also
    // stops when the deadline passes or no more output comes, for example when the server exits.
    while (!number.contains('\n') && !serverDeadline.hasExpired() &&
           m_server.waitForReadyRead(int(serverDeadline.remainingTime())))
        number += m_server.readAllStandardOutput();
    if (!number.contains('\n')) {
        *why = QStringLiteral("Xvfb names no display");
        return false;
    }
    // trimmed drops the newline: "99\n" becomes ":99".
    m_display = u':' + QString::fromLatin1(number.trimmed());

    // On failure xcb_connect still returns an object in an error state, so the error is checked
    // instead of null. stop disconnects it either way.
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection)) {
        *why = QStringLiteral("no connection to the X server on ") + m_display;
        return false;
    }
    // Root window of the first screen, where the manager publishes its _NET_ properties.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    // The manager keeps its settings and logs in a folder of its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // HOME and the XDG folders all point to the temporary folder, so openbox reads and writes no
    // settings of the user.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(name), m_home.path());
    endWithParent(m_manager);
    m_manager.setProcessEnvironment(environment);
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"), {});
    if (!m_manager.waitForStarted(kStartTime)) {
        *why = QStringLiteral("openbox does not start: ") + m_manager.errorString();
        return false;
    }
    const QDeadlineTimer managerDeadline(kStartTime);
    // openbox sets _NET_SUPPORTING_WM_CHECK on the root once it manages the display. This polls
    // every 20 ms and fails early if openbox has exited.
    while (rootWindows("_NET_SUPPORTING_WM_CHECK").empty()) {
        if (managerDeadline.hasExpired() || m_manager.state() == QProcess::NotRunning) {
            *why = QStringLiteral("openbox does not manage the display");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void XDesktop::pauseManager()
{
    // SIGSTOP freezes the manager; requests that need it stay pending until SIGCONT.
    if (m_manager.state() == QProcess::Running)
        ::kill(pid_t(m_manager.processId()), SIGSTOP);
}

void XDesktop::resumeManager()
{
    if (m_manager.state() == QProcess::Running)
        ::kill(pid_t(m_manager.processId()), SIGCONT);
}

void XDesktop::stop()
{
    // A stopped manager would not act on SIGTERM, so end would wait the full 5 s and then kill it.
    // Resuming it first avoids that.
    resumeManager();
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    end(m_manager);
    end(m_server);
}

std::uint32_t XDesktop::atom(const char *name) const
{
    // only_if_exists is 0, so a missing atom is created. XCB_ATOM_NONE is returned when there is
    // no reply.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> XDesktop::rootWindows(const char *property) const
{
    std::vector<std::uint32_t> windows;
    if (!m_connection)
        return windows;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, atom(property), XCB_ATOM_WINDOW, 0, 4096),
            nullptr),
        &std::free);
    // An absent property comes back with format 0, which gives an empty list.
    if (!reply || reply->format != 32)
        return windows;
    const auto *ids = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so three window ids (12 bytes) give 3 entries.
    windows.assign(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
    return windows;
}

std::uint32_t XDesktop::activeWindow() const
{
    const std::vector<std::uint32_t> active = rootWindows("_NET_ACTIVE_WINDOW");
    // 0 when the manager names no active window.
    return active.empty() ? 0 : active.front();
}

std::vector<std::uint32_t> XDesktop::stackingOrder() const
{
    return rootWindows("_NET_CLIENT_LIST_STACKING");
}

qint64 XDesktop::windowProcess(std::uint32_t window) const
{
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    // A window without _NET_WM_PID, or with a value shorter than 4 bytes, gives 0.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
}

QRect XDesktop::clientRect(std::uint32_t window) const
{
    // The geometry gives the client's own size. Translating its 0,0 to the root gives its screen
    // position, for example 110,130 for a client at 10,30 inside a frame at 100,100.
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr), &std::free);
    const Owned<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr),
        &std::free);
    // If either request fails, the result is an empty, invalid QRect, which centredOnScreen
    // reports as not centred.
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QString XDesktop::windowName(std::uint32_t window) const
{
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256),
            nullptr),
        &std::free);
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

QString XDesktop::describe() const
{
    QStringList stack;
    // Lists each managed window from bottom to top as its hex id with its name.
    for (std::uint32_t window : stackingOrder())
        stack << QStringLiteral("0x%1 \"%2\"").arg(window, 0, 16).arg(windowName(window));
    return QStringLiteral("active 0x%1; bottom to top: %2").arg(activeWindow(), 0, 16).arg(stack.join(", "));
}

} // namespace kf::test
