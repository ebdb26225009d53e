// A scripted HTTP server on 127.0.0.1 for the update check's tests
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace kf::test {

// Answers every request with the scripted status line and body, after `delayMs`; with `silent`
// it never answers. Records when each request arrived, measured from the server's creation or
// the last restartClock().
class LocalHttpServer
{
public:
    struct Request
    {
        QByteArray head;
        qint64 atMs;
    };

    LocalHttpServer()
    {
        m_clock.start();
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    // The value for KEYFOLD_WEB_HOST.
    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server.serverPort()); }
    void restartClock() { m_clock.restart(); }

    QByteArray statusLine = "HTTP/1.1 200 OK";
    QByteArray body;
    int delayMs = 0;
    bool silent = false;
    // When set, the answer is the status line and a body of '9's without a length, sent piece by
    // piece as the client takes it, until this many body bytes have gone out; then the server
    // closes the connection. bodyBytesSent counts what went out.
    qint64 endlessBodyBytes = 0;
    qint64 bodyBytesSent = 0;

    std::vector<Request> requests;
    int closedByClient = 0;
    int connectionsClosed = 0;

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, head] {
                if (!head->isEmpty() && !socket->property("answered").toBool())
                    ++closedByClient;
                ++connectionsClosed;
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
                QTimer::singleShot(delayMs, socket, [this, guard] {
                    if (guard)
                        answer(*guard);
                });
            });
        }
    }

    void answer(QTcpSocket &socket)
    {
        socket.setProperty("answered", true);
        if (endlessBodyBytes > 0) {
            answerEndlessly(socket);
            return;
        }
        socket.write(statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    void answerEndlessly(QTcpSocket &socket)
    {
        const QByteArray head = statusLine + "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        const QByteArray piece(64 * 1024, '9');
        auto headLeft = std::make_shared<qint64>(head.size());
        auto queued = std::make_shared<qint64>(0);
        // Writes the next piece only when the last one has gone to the network, so that what
        // is counted is what the client could read.
        auto more = [this, &socket, piece, queued] {
            if (socket.bytesToWrite() > 0)
                return;
            if (*queued >= endlessBodyBytes) {
                socket.disconnectFromHost();
                return;
            }
            const qint64 size = std::min<qint64>(piece.size(), endlessBodyBytes - *queued);
            *queued += size;
            socket.write(piece.constData(), size);
        };
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [this, headLeft, more](qint64 n) {
            const qint64 ofHead = std::min(n, *headLeft);
            *headLeft -= ofHead;
            bodyBytesSent += n - ofHead;
            more();
        });
        socket.write(head);
    }

    QTcpServer m_server;
    QElapsedTimer m_clock;
};

} // namespace kf::test
