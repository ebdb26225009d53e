// HTTP client of the update windows (the Inet control): one GET at a time and its redirects
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QTcpSocket;

namespace kf {

// Starts a GET on a connection of its own and reports once when it ends. A redirect (301, 302,
// 303, 307 or 308 with a Location) is followed with a new GET, at most `maxRedirects` times and
// never from https to http; https certificates are verified as the system trusts them. All that
// the servers send is bounded: the request ends at a deadline counted from its start whatever
// arrives meanwhile, the heads (status line and header lines) of all answers together and the
// body each have a size limit; passing one is a failed request. Each connection is closed before
// the next one opens, and however the request ends (an answer, a failure, the deadline, Cancel,
// the object's end) the open one is closed at once and nothing reads on. The report comes from
// the event loop once the connection is closed, never from inside a socket's signal, so onDone
// may delete the transfer. A request that is cancelled never reports.
class HttpTransfer : public QObject
{
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // Starts the request (a running one is cancelled first) and returns at once. Only "http://"
    // and "https://" addresses can be fetched; any other fails.
    void Execute(const QString &address);
    // True from Execute until the report: also once the request has ended and its report waits
    // for the event loop, so that a caller that starts the next request only when this is false
    // loses no report. False in onDone and after Cancel.
    bool StillExecuting() const { return m_deadline.isActive() || m_report.isActive(); }
    // Ends a running request, or drops the report of one that has ended and not yet reported;
    // onDone is not called for it. Execute and the object's end do the same.
    void Cancel();

    // After the end: the status line and the header lines of the last answer as the server sent
    // them, separated by CR LF; empty when no complete answer came (no connection, the deadline,
    // a broken transfer, a head or a body over its limit, a redirect that may not be followed).
    const QString &GetHeader() const { return m_header; }
    const QByteArray &body() const { return m_body; }

    // Runs once when the request ends by itself; it may delete the transfer.
    std::function<void()> onDone;

    // The status lines, the header lines and the empty lines that end them, with their line
    // ends, of all answers of one request together.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;
    static constexpr qsizetype maxBodyBytes = 1000000;
    static constexpr int maxRedirects = 10;

    // Milliseconds from the start after which a request is given up (30 s).
    static int deadline();
    // Test hook: another deadline in milliseconds; 0 restores 30 s.
    static void setDeadlineForTests(int milliseconds);
    // Test hook: certificates trusted besides the system's; an empty list restores the system's.
    static void setTrustedCertificatesForTests(const QList<QSslCertificate> &certificates);

private:
    void open(const QUrl &url);
    void connected();
    void bytesArrived();
    bool readHead();
    void follow();
    void closedByServer();
    void closeConnection();
    void finish(bool answered);
    void report();

    QTimer m_deadline;
    QTimer m_report; // a zero timer: the report waits for the event loop
    QPointer<QTcpSocket> m_socket;
    QUrl m_url;          // the address the open connection asks for
    int m_redirects = 0; // redirects followed so far
    qsizetype m_headBytesLeft = maxHeadBytes;
    QByteArray m_request;
    QByteArray m_head; // what arrived until the head was complete
    bool m_headRead = false;
    QUrl m_next;          // where a redirect answer sends the request
    qint64 m_length = -1; // the body's announced length; -1: the body ends when the server closes
    QString m_header;
    QByteArray m_body;
};

} // namespace kf
