// HTTP client of the update windows over QNetworkAccessManager
#include "tools/HttpTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kf {
namespace {

int &timeoutOverride()
{
    static int milliseconds = 0;
    return milliseconds;
}

// The status line as the classic client gave it, then the header lines.
QString headerText(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return QString();
    QString text = QStringLiteral("HTTP/1.1 ") + QString::number(status.toInt()) + u' ' +
                   reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const QNetworkReply::RawHeaderPair &pair : reply.rawHeaderPairs())
        text += QStringLiteral("\r\n") + QString::fromLatin1(pair.first) + QStringLiteral(": ") +
                QString::fromLatin1(pair.second);
    return text;
}

// Errors below 200 are failures of the transfer itself (connection, time-out, a broken body);
// the higher ones come with an HTTP answer whose status line tells.
bool transferFailed(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

HttpTransfer::~HttpTransfer()
{
    Cancel();
}

int HttpTransfer::transferTimeout()
{
    return timeoutOverride() > 0 ? timeoutOverride() : 30000;
}

void HttpTransfer::setTransferTimeoutForTests(int milliseconds)
{
    timeoutOverride() = milliseconds;
}

void HttpTransfer::Execute(const QString &address)
{
    Cancel();
    m_header.clear();
    m_body.clear();
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(transferTimeout());
    // Redirects are followed unless they lead from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    // The body is taken as it arrives, so that an endless one is stopped at the limit; the
    // buffer bound keeps the reply from reading far ahead of us.
    reply->setReadBufferSize(maxBodyBytes + 1);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { bodyArrived(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void HttpTransfer::Cancel()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    // An aborted reply still signals that it finished: it must not count as an answer.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// Appends what has arrived of the body; false once the body is longer than the limit.
bool HttpTransfer::takeBody(QNetworkReply &reply)
{
    m_body += reply.read(maxBodyBytes + 1 - m_body.size());
    return m_body.size() <= maxBodyBytes;
}

void HttpTransfer::bodyArrived(QNetworkReply *reply)
{
    if (reply == m_reply && !takeBody(*reply))
        end(false);
}

void HttpTransfer::finished(QNetworkReply *reply)
{
    if (reply == m_reply)
        end(!transferFailed(reply->error()) && takeBody(*reply));
}

// Ends the request (aborting it when it still runs) and reports: with the header and body when
// an answer came, with neither otherwise.
void HttpTransfer::end(bool answered)
{
    m_header = answered ? headerText(*m_reply) : QString();
    if (!answered)
        m_body.clear();
    Cancel();
    if (onDone)
        onDone();
}

} // namespace kf
