// A scripted HTTP server on 127.0.0.1 for the update check's tests
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace kf::test {

// Answers every request with the scripted status line, header lines and body, after `delayMs`;
// with `silent` it never answers. Records when each request arrived and when a connection
// closed, measured from the server's creation or the last restartClock(). Given a certificate and
// its key, it speaks https instead of http.
class LocalHttpServer
{
public:
    struct Request
    {
        QByteArray head;
        qint64 atMs;
    };

    explicit LocalHttpServer(const QSslCertificate &certificate = QSslCertificate(),
                             const QSslKey &key = QSslKey())
    {
        m_clock.start();
        m_server.certificate = certificate;
        m_server.key = key;
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    // The value for KEYFOLD_WEB_HOST.
    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server.serverPort()); }
    // The address of `path` on this server.
    QByteArray address(const QByteArray &path) const
    {
        return (m_server.certificate.isNull() ? "http://" : "https://") + host() + path;
    }
    void restartClock() { m_clock.restart(); }

    // A request for one of these paths is answered with the status line (after `delayMs`), the
    // Location header given and the usual other headers, `extraHeader` among them, and no body.
    struct Redirect
    {
        QByteArray statusLine;
        QByteArray location;
    };
    std::map<QByteArray, Redirect> redirects;

    QByteArray statusLine = "HTTP/1.1 200 OK";
    // Header lines after the usual ones, each ending in CR LF.
    QByteArray extraHeader;
    QByteArray body;
    int delayMs = 0;
    bool silent = false;
    // When set, the answer is the status line and a body of '9's without a length, sent piece by
    // piece as the client takes it, until this many body bytes have gone out; then the server
    // closes the connection. bodyBytesSent counts what went out.
    qint64 endlessBodyBytes = 0;
    qint64 bodyBytesSent = 0;
    // When set, the status line is followed by header lines that never end, sent as the client
    // takes them. headerBytesSent counts what went out after the status line.
    bool endlessHeader = false;
    qint64 headerBytesSent = 0;
    // With an endless header or body: one small piece every this many milliseconds instead.
    int trickleMs = 0;

    std::vector<Request> requests;
    int closedByClient = 0;
    int connectionsOpened = 0;
    int connectionsClosed = 0;
    qint64 lastClosedAtMs = -1;

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connectionsOpened;
            socket->setParent(&m_server);
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, head] {
                if (!head->isEmpty() && !socket->property("answered").toBool())
                    ++closedByClient;
                ++connectionsClosed;
                lastClosedAtMs = m_clock.elapsed();
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                const bool complete = head->contains("\r\n\r\n");
                *head += socket->readAll();
                if (complete || !head->contains("\r\n\r\n"))
                    return;
                requests.push_back({*head, m_clock.elapsed()});
                if (silent)
                    return;
                QPointer<QTcpSocket> guard(socket);
                QTimer::singleShot(delayMs, socket, [this, guard, head] {
                    if (guard)
                        answer(*guard, *head);
                });
            });
        }
    }

    // Over https, each connection's socket starts its handshake as it is accepted.
    struct Listener : QTcpServer
    {
        QSslCertificate certificate;
        QSslKey key;

        void incomingConnection(qintptr descriptor) override
        {
            if (certificate.isNull())
                return QTcpServer::incomingConnection(descriptor);
            auto *socket = new QSslSocket(this);
            socket->setSocketDescriptor(descriptor);
            socket->setLocalCertificate(certificate);
            socket->setPrivateKey(key);
            addPendingConnection(socket);
            socket->startServerEncryption();
        }
    };

    void answer(QTcpSocket &socket, const QByteArray &requestHead)
    {
        socket.setProperty("answered", true);
        const auto redirect = redirects.find(requestHead.split(' ').value(1));
        if (redirect != redirects.end()) {
            socket.write(redirect->second.statusLine + "\r\nLocation: " + redirect->second.location +
                         "\r\nContent-Length: 0\r\nConnection: close\r\n" + extraHeader + "\r\n");
            socket.disconnectFromHost();
            return;
        }
        if (endlessBodyBytes > 0 || endlessHeader) {
            answerEndlessly(socket);
            return;
        }
        socket.write(statusLine +
                     "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n" + extraHeader + "\r\n" + body);
        socket.disconnectFromHost();
    }

    void answerEndlessly(QTcpSocket &socket)
    {
        const QByteArray head =
            endlessHeader ? statusLine + "\r\n"
                          : statusLine + "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        const qint64 total = endlessHeader ? std::numeric_limits<qint64>::max() : endlessBodyBytes;
        qint64 *sent = endlessHeader ? &headerBytesSent : &bodyBytesSent;
        const QByteArray unit = endlessHeader ? QByteArray("X-Filler: 9999\r\n") : QByteArray(16, '9');
        const QByteArray piece = trickleMs > 0 ? unit : unit.repeated(4096);
        auto headLeft = std::make_shared<qint64>(head.size());
        auto queued = std::make_shared<qint64>(0);
        auto more = [&socket, piece, queued, total] {
            if (*queued >= total) {
                socket.disconnectFromHost();
                return;
            }
            const qint64 size = std::min<qint64>(piece.size(), total - *queued);
            *queued += size;
            socket.write(piece.constData(), size);
        };
        // Fast, the next piece goes once the last one has gone to the network, so that what is
        // counted is what the client could read.
        const bool fast = trickleMs <= 0;
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket,
                         [&socket, headLeft, sent, more, fast](qint64 n) {
                             const qint64 ofHead = std::min(n, *headLeft);
                             *headLeft -= ofHead;
                             *sent += n - ofHead;
                             if (fast && socket.bytesToWrite() == 0)
                                 more();
                         });
        if (!fast) {
            auto *timer = new QTimer(&socket);
            QObject::connect(timer, &QTimer::timeout, &socket, more);
            timer->start(trickleMs);
        }
        socket.write(head);
    }

    Listener m_server;
    QElapsedTimer m_clock;
};

} // namespace kf::test
