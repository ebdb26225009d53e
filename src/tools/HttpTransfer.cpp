// HTTP client of the update windows: a GET and its redirects, bounded in time and size
#include "tools/HttpTransfer.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace kf {
namespace {

int &deadlineOverride()
{
    static int milliseconds = 0;
    return milliseconds;
}

QList<QSslCertificate> &trustedForTests()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

// The values of the header lines `name` (any case) in a head, trimmed, in their order.
QList<QByteArray> headerValues(const QByteArray &head, QByteArrayView name)
{
    QList<QByteArray> values;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            values << lines[i].mid(colon + 1).trimmed();
    }
    return values;
}

// A redirect status: the second word of the status line, split at single spaces as the answer's
// status is read.
bool isRedirect(const QByteArray &head)
{
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    return words.size() >= 2 && QByteArrayList{"301", "302", "303", "307", "308"}.contains(words[1]);
}

bool fetchable(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

} // namespace

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false); });
    m_report.setSingleShot(true);
    m_report.setInterval(0);
    connect(&m_report, &QTimer::timeout, this, &HttpTransfer::report);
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

void HttpTransfer::setTrustedCertificatesForTests(const QList<QSslCertificate> &certificates)
{
    trustedForTests() = certificates;
}

void HttpTransfer::Execute(const QString &address)
{
    Cancel();
    m_redirects = 0;
    m_headBytesLeft = maxHeadBytes;
    const QUrl url(address);
    if (!fetchable(url))
        return finish(false); // nothing to connect to
    // One deadline for the request and all its redirects.
    m_deadline.start(deadline());
    open(url);
}

// Opens a connection for `url` and sends the GET once it is up (after the handshake for https).
void HttpTransfer::open(const QUrl &url)
{
    m_url = url;
    m_head.clear();
    m_headRead = false;
    m_next.clear();
    m_length = -1;
    m_header.clear();
    m_body.clear();

    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // The Host line names host and port only: a user name or password in an address stays out.
    QUrl host = url;
    host.setUserInfo(QString());
    // Asked as HTTP/1.0, the answer comes in one piece, ended by its length or by the close.
    m_request = "GET " + target + " HTTP/1.0\r\nHost: " + host.authority(QUrl::FullyEncoded).toLatin1() +
                "\r\nConnection: close\r\n\r\n";

    const bool secure = url.scheme() == QStringLiteral("https");
    QSslSocket *tls = secure ? new QSslSocket(this) : nullptr;
    QTcpSocket *socket = tls ? tls : new QTcpSocket(this);
    m_socket = socket;
    // Each read takes at most this much, so a limit is checked before much more is held.
    socket->setReadBufferSize(maxHeadBytes);
    if (tls) {
        // A certificate that does not verify fails the handshake, which fails the request.
        if (!trustedForTests().isEmpty()) {
            QSslConfiguration configuration = tls->sslConfiguration();
            configuration.addCaCertificates(trustedForTests());
            tls->setSslConfiguration(configuration);
        }
        connect(tls, &QSslSocket::encrypted, this, &HttpTransfer::connected);
    } else {
        connect(socket, &QTcpSocket::connected, this, &HttpTransfer::connected);
    }
    connect(socket, &QTcpSocket::readyRead, this, &HttpTransfer::bytesArrived);
    connect(socket, &QTcpSocket::disconnected, this, &HttpTransfer::closedByServer);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closedByServer();
        else
            finish(false);
    });
    if (tls)
        tls->connectToHostEncrypted(url.host(), url.port(443));
    else
        socket->connectToHost(url.host(), url.port(80));
}

void HttpTransfer::Cancel()
{
    m_deadline.stop();
    m_report.stop();
    closeConnection();
}

void HttpTransfer::closeConnection()
{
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
        if (!m_next.isEmpty())
            return follow();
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
// what arrived of the body, or notes where a redirect leads. False when the heads are over their
// limit or this one announces a body that cannot be read: one in another transfer coding, of two
// different lengths, or longer than the limit.
bool HttpTransfer::readHead()
{
    const qsizetype end = m_head.indexOf("\r\n\r\n");
    if (end < 0)
        return m_head.size() < m_headBytesLeft;
    if (end + 4 > m_headBytesLeft)
        return false;
    m_headBytesLeft -= end + 4;
    m_headRead = true;
    m_body = m_head.mid(end + 4);
    m_head.truncate(end);
    m_header = QString::fromLatin1(m_head);
    if (isRedirect(m_head)) {
        // Without a Location the redirect is an answer like any other that is not 200.
        const QByteArray location = headerValues(m_head, "Location").value(0);
        if (!location.isEmpty()) {
            m_next = m_url.resolved(QUrl::fromEncoded(location));
            return true;
        }
    }
    if (!headerValues(m_head, "Transfer-Encoding").isEmpty())
        return false;
    // Two lengths that differ leave none to trust; equal ones are one.
    for (const QByteArray &text : headerValues(m_head, "Content-Length")) {
        bool ok = false;
        const qint64 length = text.toLongLong(&ok);
        if (!ok || length < 0 || length > maxBodyBytes || (m_length >= 0 && length != m_length))
            return false;
        m_length = length;
    }
    return true;
}

// Asks the redirect's address on a new connection, once the old one is closed; a redirect too
// many, to an address that cannot be fetched or from https to http fails the request.
void HttpTransfer::follow()
{
    const QUrl next = m_next;
    const bool downgrade =
        m_url.scheme() == QStringLiteral("https") && next.scheme() != QStringLiteral("https");
    if (++m_redirects > maxRedirects || !fetchable(next) || downgrade)
        return finish(false);
    closeConnection();
    open(next);
}

// The server closed the connection: the answer is complete when its body was to end so.
void HttpTransfer::closedByServer()
{
    const QTcpSocket *socket = m_socket;
    bytesArrived();
    // Still the same connection: no end or redirect came with the last bytes.
    if (m_socket && m_socket == socket)
        finish(m_headRead && m_length < 0);
}

// Ends the request, closing its connection, and has it reported from the event loop: with the
// header text and the body when an answer came, with neither otherwise. This runs inside the
// socket's signals, where a caller that deleted the transfer would delete the socket under them.
void HttpTransfer::finish(bool answered)
{
    if (!answered) {
        m_header.clear();
        m_body.clear();
    }
    m_deadline.stop();
    closeConnection();
    m_report.start();
}

void HttpTransfer::report()
{
    // A copy: it lives on when onDone deletes the transfer.
    if (const std::function<void()> done = onDone)
        done();
}

} // namespace kf
