// HTTP client of the update windows (the Inet control): one GET at a time, its header text and body
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace kf {

// Starts a GET and reports once when it ends. A request that is cancelled never reports.
class HttpTransfer : public QObject
{
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // Starts the request (a running one is cancelled first) and returns at once.
    void Execute(const QString &address);
    bool StillExecuting() const { return m_reply != nullptr; }
    // Ends a running request; onDone is not called for it.
    void Cancel();

    // After the end: the status line "HTTP/1.1 <code> <reason>" and the header lines, separated
    // by CR LF; empty when no complete answer came (no connection, time-out, a broken transfer,
    // a body longer than maxBodyBytes).
    const QString &GetHeader() const { return m_header; }
    const QByteArray &body() const { return m_body; }

    // Runs when the request ends by itself.
    std::function<void()> onDone;

    // A longer body ends the transfer as soon as it has arrived, as a failed one.
    static constexpr qsizetype maxBodyBytes = 1000000;

    // A request that transfers nothing for this long is given up (30 s).
    static int transferTimeout();
    // Test hook: another time-out in milliseconds; 0 restores 30 s.
    static void setTransferTimeoutForTests(int milliseconds);

private:
    void bodyArrived(QNetworkReply *reply);
    void finished(QNetworkReply *reply);
    bool takeBody(QNetworkReply &reply);
    void end(bool answered);

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    QString m_header;
    QByteArray m_body;
};

} // namespace kf
