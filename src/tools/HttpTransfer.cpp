// HTTP client of the update windows: a plain-http GET on a socket of its own, bounded in time and size
#include "tools/HttpTransfer.h"

#include <QList>
#include <QTcpSocket>
#include <QUrl>
#include <optional>

namespace kf {
namespace {

int &deadlineOverride()
{
    static int milliseconds = 0;
    return milliseconds;
}

// The value of the header line `name` (any case) in a head, trimmed; nothing when absent.
std::optional<QByteArray> headerValue(const QByteArray &head, QByteArrayView name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return lines[i].mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false); });
}

HttpTransfer::~HttpTransfer()
{
    Cancel();
}

int HttpTransfer::deadline()
{
    return deadlineOverride() > 0 ? deadlineOverride() : 30000;
}

void HttpTransfer::setDeadlineForTests(int milliseconds)
{
    deadlineOverride() = milliseconds;
}

void HttpTransfer::Execute(const QString &address)
{
    Cancel();
    m_head.clear();
    m_headRead = false;
    m_length = -1;
    m_header.clear();
    m_body.clear();
    const QUrl url(address);
    if (url.scheme() != QStringLiteral("http") || url.host().isEmpty()) {
        // Nothing to connect to: the request fails once the caller is back in the event loop.
        m_deadline.start(0);
        return;
    }
    m_deadline.start(deadline());

    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // Asked as HTTP/1.0, the answer comes in one piece, ended by its length or by the close.
    m_request = "GET " + target + " HTTP/1.0\r\nHost: " + url.authority(QUrl::FullyEncoded).toLatin1() +
                "\r\nConnection: close\r\n\r\n";

    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    // Each read takes at most this much, so a limit is checked before much more is held.
    socket->setReadBufferSize(maxHeadBytes);
    connect(socket, &QTcpSocket::connected, this, &HttpTransfer::connected);
    connect(socket, &QTcpSocket::readyRead, this, &HttpTransfer::bytesArrived);
    connect(socket, &QTcpSocket::disconnected, this, &HttpTransfer::closedByServer);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closedByServer();
        else
            finish(false);
    });
    socket->connectToHost(url.host(), url.port(80));
}

void HttpTransfer::Cancel()
{
    m_deadline.stop();
    QTcpSocket *socket = m_socket;
    if (!socket)
        return;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HttpTransfer::connected()
{
    m_socket->write(m_request);
}

void HttpTransfer::bytesArrived()
{
    const QByteArray data = m_socket->readAll();
    if (!m_headRead) {
        m_head += data;
        if (!readHead())
            return finish(false);
        if (!m_headRead)
            return;
    } else {
        m_body += data;
    }
    if (m_length >= 0 && m_body.size() >= m_length) {
        m_body.truncate(m_length);
        finish(true);
    } else if (m_body.size() > maxBodyBytes) {
        finish(false);
    }
}

// Looks for the empty line that ends the head; once it has come, splits off the header text and
// what arrived of the body. False when the head is over its limit or announces a body that cannot
// be read: one in another transfer coding, or longer than the limit.
bool HttpTransfer::readHead()
{
    const qsizetype end = m_head.indexOf("\r\n\r\n");
    if (end < 0)
        return m_head.size() < maxHeadBytes;
    if (end + 4 > maxHeadBytes)
        return false;
    m_headRead = true;
    m_body = m_head.mid(end + 4);
    m_head.truncate(end);
    m_header = QString::fromLatin1(m_head);
    if (headerValue(m_head, "Transfer-Encoding"))
        return false;
    if (const std::optional<QByteArray> length = headerValue(m_head, "Content-Length")) {
        bool ok = false;
        m_length = length->toLongLong(&ok);
        if (!ok || m_length < 0 || m_length > maxBodyBytes)
            return false;
    }
    return true;
}

// The server closed the connection: the answer is complete when its body was to end so.
void HttpTransfer::closedByServer()
{
    bytesArrived();
    if (m_socket)
        finish(m_headRead && m_length < 0);
}

// Ends the request, closing its connection, and reports: with the header text and the body when
// an answer came, with neither otherwise.
void HttpTransfer::finish(bool answered)
{
    if (!answered) {
        m_header.clear();
        m_body.clear();
    }
    Cancel();
    if (onDone)
        onDone();
}

} // namespace kf
