// A scripted HTTP server on 127.0.0.1 for the update check's tests
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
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

    std::vector<Request> requests;
    int closedByClient = 0;

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, head] {
                if (!head->isEmpty() && !socket->property("answered").toBool())
                    ++closedByClient;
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
        socket.write(statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
    QElapsedTimer m_clock;
};

} // namespace kf::test
