// HTTP client of the update windows (the Inet control): one plain-http GET at a time, header and body
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace kf {

// Starts a GET on a connection of its own and reports once when it ends. All that the server
// sends is bounded: the request ends at a deadline counted from its start whatever arrives
// meanwhile, and the head (status line and header lines) and the body each have a size limit;
// passing one is a failed request. However the request ends (an answer, a failure, the deadline,
// Cancel, the object's end), its connection is closed at once and nothing reads on. A request
// that is cancelled never reports.
class HttpTransfer : public QObject
{
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // Starts the request (a running one is cancelled first) and returns at once. Only "http://"
    // addresses can be fetched; any other fails.
    void Execute(const QString &address);
    bool StillExecuting() const { return m_deadline.isActive(); }
    // Ends a running request; onDone is not called for it.
    void Cancel();

    // After the end: the status line and the header lines as the server sent them, separated by
    // CR LF; empty when no complete answer came (no connection, the deadline, a broken transfer,
    // a head or a body over its limit).
    const QString &GetHeader() const { return m_header; }
    const QByteArray &body() const { return m_body; }

    // Runs when the request ends by itself.
    std::function<void()> onDone;

    // The status line, the header lines and the empty line that ends them, with their line ends.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;
    static constexpr qsizetype maxBodyBytes = 1000000;

    // Milliseconds from the start after which a request is given up (30 s).
    static int deadline();
    // Test hook: another deadline in milliseconds; 0 restores 30 s.
    static void setDeadlineForTests(int milliseconds);

private:
    void connected();
    void bytesArrived();
    bool readHead();
    void closedByServer();
    void finish(bool answered);

    QTimer m_deadline;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_request;
    QByteArray m_head; // what arrived until the head was complete
    bool m_headRead = false;
    qint64 m_length = -1; // the body's announced length; -1: the body ends when the server closes
    QString m_header;
    QByteArray m_body;
};

} // namespace kf
