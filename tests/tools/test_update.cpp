// Update check: reading the answer, the version comparison, the window against a local server
#include "EnglishProgram.h"
#include "LocalHttpServer.h"
#include "ShellRecorder.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"
#include "app/OpenToolWindows.h"
#include "mainwindow/ToolWindows.h"
#include "platform/CodePage.h"
#include "platform/desktop/Form.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "storage/AppGlobals.h"
#include "tools/UpdateCheck.h"
#include "tools/frmAutoUpd.h"
#include "tools/frmUpdate.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace kf {
namespace {

using platform::BoxAnswer;
using platform::BoxKind;

TEST(UpdateAnswer, SecondWordOfTheStatusLineMustBe200)
{
    struct Case
    {
        const char *header;
        bool fetched;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 4", true},
        {"HTTP/1.1 200", true},
        {"HTTP/1.1 200 OK", true},
        {"HTTP/1.1  200 OK", false}, // two spaces: the second word is empty
        {"HTTP/1.1 2000 OK", false},
        {"HTTP/1.1 404 Not Found\r\nX: 200", false},
        {"HTTP/1.1", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        QString body = QStringLiteral("untouched");
        EXPECT_EQ(Pobierz(QString::fromLatin1(c.header), "2.11", body), c.fetched);
        EXPECT_EQ(body, c.fetched ? QStringLiteral("2.11") : QStringLiteral("untouched"));
    }
}

TEST(UpdateAnswer, BodyIsTakenWholeOneCharacterPerByte)
{
    QString body;
    ASSERT_TRUE(Pobierz("HTTP/1.1 200 OK", QByteArray(" 2.10\r\n\xb9", 8), body));
    EXPECT_EQ(body, QStringLiteral(" 2.10\r\n") + platform::fromAnsi("\xb9"));
    EXPECT_EQ(body.size(), 8);
}

TEST(UpdateAnswer, VersionsCompareAsTexts)
{
    struct Case
    {
        const char *published;
        bool newer;
    };
    const Case cases[] = {{"2.11", true},  {"2.10", false}, {"2.10\r\n", true}, {"2.9", true},
                          {"10.0", false}, {"", false},     {"2.1", false},     {"3", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.published);
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.published), QStringLiteral("2.10")), c.newer);
    }
}

TEST(UpdateAnswer, VersionTextJoinsMinorAndRevision)
{
    EXPECT_EQ(ProgramVersion, QStringLiteral("2.10"));
    EXPECT_EQ(VersionText(2, 1, 0), QStringLiteral("2.10"));
    EXPECT_EQ(VersionText(10, 0, 12), QStringLiteral("10.012"));
    EXPECT_EQ(VersionFileAddress().section('/', 3), QStringLiteral("updates/orv-kfold-2008.txt"));
}

class UpdateWindow : public ::testing::Test
{
protected:
    UpdateWindow()
    {
        test::installEnglishProgram(env);
        qputenv("KEYFOLD_WEB_HOST", server.host());
    }
    ~UpdateWindow() override
    {
        Forms::resetForTests();
        qunsetenv("KEYFOLD_WEB_HOST");
        HttpTransfer::setDeadlineForTests(0);
        HttpTransfer::setTrustedCertificatesForTests({});
    }

    frmUpdate &open()
    {
        frmUpdate &form = Forms::get<frmUpdate>();
        server.restartClock();
        form.show();
        return form;
    }
    bool closes(int milliseconds = 5000)
    {
        return QTest::qWaitFor([] { return !Forms::isLoaded<frmUpdate>(); }, milliseconds);
    }
    QString updatePage() const { return "http://" + server.host() + "/en/products/keyfold-2008/update.html"; }

    test::TestEnvironment env;
    test::MessageBoxRecorder boxes;
    test::ShellRecorder shell;
    test::LocalHttpServer server;
};

TEST_F(UpdateWindow, AnswerGivesQuestionOrInformationThenCloses)
{
    // 144: a newer version (question), 146: none newer, 346: the check failed.
    struct Case
    {
        QByteArray status;
        QByteArray body;
        int text;
        QByteArray extraHeader = {};
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK", "2.11", 144},
        {"HTTP/1.1 200 OK", "2.10", 146},
        {"HTTP/1.1 200 OK", "2.10\r\n", 144},
        {"HTTP/1.1 200 OK", "2.9", 144},
        {"HTTP/1.1 200 OK", "10.0", 146},
        {"HTTP/1.1 200 OK", "", 146},
        {"HTTP/1.1 404 Not Found", "9.99", 346},
        {"HTTP/1.1 500 Server Error", "3.0", 346},
        // A body in pieces with their lengths in between cannot be taken as the version text.
        {"HTTP/1.1 200 OK", "2.11", 346, "Transfer-Encoding: chunked\r\n"},
        // After the server's own "Content-Length: 4": a second length that differs fails the
        // answer, an equal one is the same length.
        {"HTTP/1.1 200 OK", "2.11", 346, "content-length: 3\r\n"},
        {"HTTP/1.1 200 OK", "2.11", 144, "Content-Length:  4\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.status + " / " + c.body + " / " + c.extraHeader).toStdString());
        server.statusLine = c.status;
        server.body = c.body;
        server.extraHeader = c.extraHeader;
        server.requests.clear();
        boxes.clear();
        shell.opened.clear();
        boxes.answer(BoxAnswer::Yes);

        frmUpdate &form = open();
        EXPECT_EQ(form.window()->windowTitle(), AppTitle);
        EXPECT_EQ(form.lblInfo->text(), LanguageText(145));
        EXPECT_EQ(form.cmdCanc->text(), LanguageText(147));
        ASSERT_TRUE(closes());

        ASSERT_EQ(server.requests.size(), 1u);
        EXPECT_GE(server.requests[0].atMs, 900);
        EXPECT_TRUE(server.requests[0].head.startsWith("GET /updates/orv-kfold-2008.txt HTTP/1.0\r\n"));
        EXPECT_TRUE(server.requests[0].head.contains("\r\nHost: " + server.host() + "\r\n"));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        const auto &box = boxes.boxes()[0];
        EXPECT_EQ(box.caption, AppTitle);
        EXPECT_EQ(box.text, LanguageText(c.text));
        if (c.text == 144) {
            EXPECT_EQ(box.kind, BoxKind::Question);
            ASSERT_EQ(shell.opened.size(), 1u);
            EXPECT_EQ(shell.opened[0].toString(), updatePage());
        } else {
            EXPECT_EQ(box.kind, BoxKind::Information);
            EXPECT_TRUE(shell.opened.empty());
        }
    }
}

TEST_F(UpdateWindow, FailedFetchSaysTheCheckFailed)
{
    // A server that never answers (given up at the deadline, shortened here to seconds, long
    // enough for the request to reach the server however slowly the machine runs), no server at
    // all, a host that does not exist.
    HttpTransfer::setDeadlineForTests(3000);
    server.silent = true;
    for (const QByteArray &host :
         {server.host(), QByteArray("127.0.0.1:1"), QByteArray("nonexistent.invalid")}) {
        SCOPED_TRACE(host.toStdString());
        boxes.clear();
        qputenv("KEYFOLD_WEB_HOST", host);
        open();
        ASSERT_TRUE(closes(15000));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.boxes()[0].text, LanguageText(346));
        EXPECT_EQ(boxes.boxes()[0].caption, AppTitle);
    }
    EXPECT_EQ(server.requests.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedByClient == 1; }, 3000));
}

TEST_F(UpdateWindow, BodyLongerThanOneChunkEndsTheTransferAsAFailedCheck)
{
    // 200 with a body of '9's that would go on for 64 MB: greater than the local version, so a
    // client that took it whole would ask about an update.
    server.endlessBodyBytes = 64 * 1024 * 1024;
    const qint64 bound = 16 * 1024 * 1024;
    open();
    // The client stops reading soon after the limit; what the server gets out beyond it sits in
    // the sockets' buffers.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Forms::isLoaded<frmUpdate>() || server.bodyBytesSent >= bound; }, 10000));
    ASSERT_LT(server.bodyBytesSent, bound) << "the client read on past the limit";
    EXPECT_GT(server.bodyBytesSent, HttpTransfer::maxBodyBytes);
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(346)});
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionsClosed == 1; }, 5000));
    EXPECT_LT(server.bodyBytesSent, bound);
}

TEST_F(UpdateWindow, BodyOfExactlyOneChunkIsTheAnswer)
{
    // The largest body that is still taken.
    server.body = "3" + QByteArray(HttpTransfer::maxBodyBytes - 1, ' ');
    boxes.answer(BoxAnswer::No);
    open();
    ASSERT_TRUE(closes(10000));
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(144)});
    server.body += ' ';
    boxes.clear();
    open();
    ASSERT_TRUE(closes(10000));
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(346)});
}

TEST_F(UpdateWindow, HeadOfUpTo64KiBIsRead)
{
    // The status line, the header lines and the empty line after them, padded to a size.
    server.body = "2.11";
    const qsizetype usual =
        QByteArray(
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4\r\nConnection: close\r\n\r\n")
            .size();
    for (const qsizetype size : {HttpTransfer::maxHeadBytes, HttpTransfer::maxHeadBytes + 1}) {
        SCOPED_TRACE(size);
        server.extraHeader = "X-Pad: " + QByteArray(size - usual - 9, 'p') + "\r\n";
        HttpTransfer transfer;
        bool done = false;
        transfer.onDone = [&] { done = true; };
        transfer.Execute(VersionFileAddress());
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        if (size <= HttpTransfer::maxHeadBytes) {
            EXPECT_EQ(transfer.GetHeader().size(), size - 4);
            EXPECT_TRUE(transfer.GetHeader().endsWith(QByteArray(20, 'p')));
            EXPECT_EQ(transfer.body(), "2.11");
        } else {
            EXPECT_TRUE(transfer.GetHeader().isEmpty());
            EXPECT_TRUE(transfer.body().isEmpty());
        }
    }
}

TEST_F(UpdateWindow, EndlessHeaderEndsAtItsLimitAsAFailedCheck)
{
    server.endlessHeader = true;
    const qint64 bound = 16 * 1024 * 1024;
    open();
    // Long before the deadline; what the server gets out beyond the limit sits in the sockets'
    // buffers.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Forms::isLoaded<frmUpdate>() || server.headerBytesSent >= bound; }, 10000));
    ASSERT_FALSE(Forms::isLoaded<frmUpdate>()) << "the client read on past the limit";
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(346)});
    EXPECT_GT(server.headerBytesSent, HttpTransfer::maxHeadBytes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionsClosed == 1; }, 5000));
    EXPECT_LT(server.lastClosedAtMs, 900 + HttpTransfer::deadline());
    EXPECT_LT(server.headerBytesSent, bound);
}

TEST_F(UpdateWindow, EndlessAnswerEndsAtTheDeadlineOrOnCancelWithItsConnectionClosed)
{
    // A piece of header or body every 20 ms: the transfer is never silent, yet the request ends
    // at the deadline counted from its start (900 ms after the window opened) with the failure
    // box, or on Cancel with no box. The deadline leaves seconds for the first piece to come.
    server.trickleMs = 20;
    const int deadline = 3000;
    for (const bool cancel : {false, true}) {
        for (const bool header : {true, false}) {
            SCOPED_TRACE(std::string(cancel ? "Cancel" : "deadline") + (header ? ", header" : ", body"));
            HttpTransfer::setDeadlineForTests(cancel ? 0 : deadline);
            server.endlessHeader = header;
            server.endlessBodyBytes = header ? 0 : HttpTransfer::maxBodyBytes;
            server.headerBytesSent = server.bodyBytesSent = 0;
            server.connectionsClosed = 0;
            boxes.clear();
            frmUpdate &form = open();
            const qint64 &sent = header ? server.headerBytesSent : server.bodyBytesSent;
            ASSERT_TRUE(QTest::qWaitFor([&] { return sent > 0; }, 3000));
            if (cancel) {
                QTest::mouseClick(form.cmdCanc, Qt::LeftButton);
                EXPECT_FALSE(Forms::isLoaded<frmUpdate>());
                EXPECT_TRUE(boxes.boxes().empty());
            } else {
                ASSERT_TRUE(closes(15000));
                EXPECT_EQ(boxes.texts(), QStringList{LanguageText(346)});
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionsClosed == 1; }, 3000));
            if (!cancel) {
                EXPECT_GE(server.lastClosedAtMs, 900 + deadline);
            }
        }
    }
}

TEST_F(UpdateWindow, TransferClosesItsConnectionHoweverItEnds)
{
    // One transfer that lives on after each end: its connection must be closed all the same.
    enum class End { Cancel, Deadline, HeadLimit };
    server.endlessHeader = true;
    HttpTransfer transfer;
    bool done = false;
    transfer.onDone = [&] { done = true; };
    for (const End end : {End::Cancel, End::Deadline, End::HeadLimit}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Seconds: the first byte comes long before it, however slowly the machine runs.
        HttpTransfer::setDeadlineForTests(end == End::Deadline ? 3000 : 0);
        server.trickleMs = end == End::HeadLimit ? 0 : 20;
        server.headerBytesSent = 0;
        server.connectionsClosed = 0;
        done = false;
        transfer.Execute(VersionFileAddress());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.headerBytesSent > 0; }, 3000));
        if (end == End::Cancel)
            transfer.Cancel();
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15000));
        EXPECT_FALSE(transfer.StillExecuting());
        EXPECT_EQ(done, end != End::Cancel);
        EXPECT_TRUE(transfer.GetHeader().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.connectionsClosed == 1; }, 3000));
    }
}

TEST_F(UpdateWindow, TransferMayBeDeletedInItsReport)
{
    // However the request ends, the report comes once the connection is closed and no socket
    // signal is running, so deleting the transfer there takes nothing away under anybody's feet.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QByteArray address;
        QByteArray body; // empty: the request failed
    };
    const QByteArray file = "/updates/orv-kfold-2008.txt";
    const Case cases[] = {
        {"200 without a length, ended by the close", [&] { server.endlessBodyBytes = 10; },
         server.address(file), "9999999999"},
        {"200 of its length", [] {}, server.address(file), "2.11"},
        {"redirect",
         [&] {
             server.redirects[file] = {"HTTP/1.1 302 Found", "/v.txt"};
         },
         server.address(file), "2.11"},
        {"answer that cannot be read",
         [&] { server.extraHeader = "Transfer-Encoding: chunked\r\n"; },
         server.address(file),
         {}},
        {"no server", [] {}, "http://127.0.0.1:1/", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.body = "2.11";
        server.endlessBodyBytes = 0;
        server.extraHeader.clear();
        server.redirects.clear();
        server.requests.clear();
        server.connectionsOpened = server.connectionsClosed = 0;
        c.arrange();
        auto *transfer = new HttpTransfer;
        const auto leftOver = qScopeGuard([&] { delete transfer; });
        bool reported = false;
        QByteArray body;
        transfer->onDone = [&] {
            reported = true;
            body = transfer->body();
            delete transfer;
            transfer = nullptr;
        };
        transfer->Execute(QString::fromLatin1(c.address));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported; }, 5000));
        EXPECT_EQ(body, c.body);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return server.connectionsClosed == server.connectionsOpened; }, 3000));
    }
}

TEST_F(UpdateWindow, EndedRequestIsNotReportedAfterCancelOrANewRequest)
{
    // The caller acts in the same socket signal in which the answer's last byte ended the request,
    // right after the transfer: its report has not come yet, and Cancel drops it; a new request
    // replaces it with its own.
    server.body = "2.11";
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "new request" : "Cancel");
        server.requests.clear();
        HttpTransfer transfer;
        QByteArrayList reports;
        transfer.onDone = [&] {
            EXPECT_FALSE(transfer.StillExecuting());
            reports << transfer.body();
        };
        transfer.Execute(server.address("/first"));
        auto *socket = transfer.findChild<QTcpSocket *>();
        ASSERT_NE(socket, nullptr);
        bool ended = false;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&] {
            // A transfer that has ended has closed its connection.
            if (ended || socket->state() != QAbstractSocket::UnconnectedState)
                return;
            ended = true;
            EXPECT_TRUE(reports.isEmpty());
            EXPECT_TRUE(transfer.StillExecuting());
            EXPECT_EQ(transfer.body(), "2.11");
            server.body = "2.12";
            if (again)
                transfer.Execute(server.address("/second"));
            else
                transfer.Cancel();
            EXPECT_EQ(transfer.StillExecuting(), again);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
        if (again) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000));
            ASSERT_EQ(server.requests.size(), 2u);
            EXPECT_TRUE(server.requests[1].head.startsWith("GET /second "));
        }
        // A zero timer started now runs after a report that was still due, as timers run in the
        // order they fall due.
        QTimer later;
        later.setSingleShot(true);
        later.start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !later.isActive(); }, 5000));
        EXPECT_EQ(reports, again ? QByteArrayList{"2.12"} : QByteArrayList{});
        server.body = "2.11";
    }
}

TEST_F(UpdateWindow, RedirectsAreFollowedWithinTheirBounds)
{
    // 146: the answer "2.10" came through the redirects; 346: the check failed. `tls` speaks
    // https with a certificate that only the cases marked trusted add to the trusted ones.
    const QSslCertificate certificate(QByteArray(test::localhostCertificatePem));
    test::LocalHttpServer tls(certificate, QSslKey(QByteArray(test::localhostKeyPem), QSsl::Ec));
    const QByteArray file = "/updates/orv-kfold-2008.txt";
    const QByteArray found = "HTTP/1.1 302 Found";
    // `length` redirects from the version file to /v.txt through /r1, /r2, ...
    const auto chain = [&](int length) {
        QByteArray from = file;
        for (int i = 1; i <= length; ++i) {
            const QByteArray to = i == length ? "/v.txt" : "/r" + QByteArray::number(i);
            server.redirects[from] = {found, to};
            from = to;
        }
    };
    const auto toHttps = [&] { server.redirects[file] = {found, tls.address("/v.txt")}; };
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        int text;
        size_t httpRequests;
        QByteArray lastHttpPath = "/v.txt";
        int httpsConnections = 0; // each carries a request when trusted, none otherwise
        bool trusted = false;
    };
    const Case cases[] = {
        {"relative",
         [&] {
             server.redirects[file] = {found, "../moved/v.txt"};
         },
         146, 2, "/moved/v.txt"},
        {"absolute",
         [&] {
             server.redirects[file] = {"HTTP/1.1 301 Moved Permanently", server.address("/v.txt")};
         },
         146, 2},
        {"user name and password in the address",
         [&] {
             server.redirects[file] = {found, "http://user:secret@" + server.host() + "/v.txt"};
         },
         146, 2},
        {"303, 307, 308",
         [&] {
             server.redirects[file] = {"HTTP/1.1 303 See Other", "/a"};
             server.redirects["/a"] = {"HTTP/1.1 307 Temporary Redirect", "/b"};
             server.redirects["/b"] = {"HTTP/1.1 308 Permanent Redirect", "/v.txt"};
         },
         146, 4},
        {"10 redirects", [&] { chain(10); }, 146, 11},
        {"11 redirects", [&] { chain(11); }, 346, 11, "/r10"},
        {"no Location", [&] { server.statusLine = found; }, 346, 1, file},
        {"heads over the limit together",
         [&] {
             chain(1);
             server.extraHeader = "X-Pad: " + QByteArray(HttpTransfer::maxHeadBytes / 2, 'p') + "\r\n";
         },
         346, 2},
        {"https not trusted", toHttps, 346, 1, file, 1},
        {"https", toHttps, 146, 1, file, 1, true},
        {"https to http",
         [&] {
             toHttps();
             tls.redirects["/v.txt"] = {found, server.address("/plain.txt")};
         },
         346, 1, file, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trusted && !QSslSocket::supportsSsl())
            continue; // no TLS backend: nothing can be trusted
        for (test::LocalHttpServer *s : {&server, &tls}) {
            s->redirects.clear();
            s->statusLine = "HTTP/1.1 200 OK";
            s->extraHeader.clear();
            s->body = "2.10";
            s->requests.clear();
            s->connectionsOpened = s->connectionsClosed = 0;
        }
        HttpTransfer::setDeadlineForTests(0);
        HttpTransfer::setTrustedCertificatesForTests(c.trusted ? QList{certificate}
                                                               : QList<QSslCertificate>{});
        c.arrange();
        boxes.clear();
        open();
        ASSERT_TRUE(closes());
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(c.text)});
        ASSERT_EQ(server.requests.size(), c.httpRequests);
        EXPECT_TRUE(server.requests.back().head.startsWith("GET " + c.lastHttpPath + " HTTP/1.0\r\n"));
        EXPECT_TRUE(server.requests.back().head.contains("\r\nHost: " + server.host() + "\r\n"));
        EXPECT_EQ(tls.connectionsOpened, c.httpsConnections);
        EXPECT_EQ(tls.requests.size(), c.trusted ? size_t(c.httpsConnections) : 0u);
        // Whatever connection the check opened is closed, the refused https one included.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tls.connectionsClosed == tls.connectionsOpened; }, 3000));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return server.connectionsClosed == server.connectionsOpened; }, 3000));
    }
}

TEST_F(UpdateWindow, DeadlineCountsOverTheWholeRedirectChain)
{
    // Ten redirects and then the answer, each 400 ms after its request: every one of them comes
    // far inside the 4 s deadline, all of them together do not. Timers run in the order they fall
    // due, so however late the machine runs them the deadline comes before the answer; and the
    // first redirect has 3.6 s to spare.
    QByteArray from = "/updates/orv-kfold-2008.txt";
    for (int i = 1; i <= HttpTransfer::maxRedirects; ++i) {
        const QByteArray to = i == HttpTransfer::maxRedirects ? "/v.txt" : "/r" + QByteArray::number(i);
        server.redirects[from] = {"HTTP/1.1 302 Found", to};
        from = to;
    }
    server.body = "2.10";
    server.delayMs = 400;
    HttpTransfer::setDeadlineForTests(4000);
    open();
    ASSERT_TRUE(closes(60000));
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(346)});
    EXPECT_GE(server.requests.size(), 2u) << "the deadline ended the request before its first redirect";
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.connectionsClosed == server.connectionsOpened; }, 3000));
}

TEST_F(UpdateWindow, NoAnswerToTheQuestionOpensNothing)
{
    server.body = "2.11";
    open();
    ASSERT_TRUE(closes());
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(144)});
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(UpdateWindow, CancelOrEscapeBeforeTheCheckMakesNoRequest)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        frmUpdate &form = open();
        // At once: no event loop runs before the click, so the check's timer cannot have fired,
        // however slowly the machine runs.
        ASSERT_TRUE(form.Timer1->isActive());
        if (escape)
            QTest::keyClick(form.window(), Qt::Key_Escape);
        else
            QTest::mouseClick(form.cmdCanc, Qt::LeftButton);
        EXPECT_FALSE(Forms::isLoaded<frmUpdate>());
        QTest::qWait(1000);
        EXPECT_TRUE(server.requests.empty());
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(UpdateWindow, SlowAnswerKeepsTheBarMovingAndCancelDuringItShowsNoBox)
{
    server.delayMs = 4000;
    frmUpdate &form = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.empty(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.PB1->value() >= 20; }, 3000));
    EXPECT_TRUE(form.Inet->StillExecuting());
    QTest::mouseClick(form.cmdCanc, Qt::LeftButton);
    EXPECT_FALSE(Forms::isLoaded<frmUpdate>());
    // The request is dropped: the server sees the connection closed before it answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedByClient == 1; }, 3000));
    QTest::qWait(200);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(UpdateWindow, BarFillsInTenTicksAndStops)
{
    EXPECT_EQ(NextProgress(0), 10);
    EXPECT_EQ(NextProgress(90), 100);
    EXPECT_EQ(NextProgress(100), -1);
    frmUpdate &form = Forms::get<frmUpdate>();
    form.load();
    form.Timer1->stop();
    for (int tick = 1; tick <= 10; ++tick) {
        form.Timer2_Timer();
        EXPECT_EQ(form.PB1->value(), tick * 10);
    }
    EXPECT_TRUE(form.Timer2->isActive());
    form.Timer2_Timer();
    EXPECT_EQ(form.PB1->value(), 100);
    EXPECT_FALSE(form.Timer2->isActive());
    form.unload();
}

TEST_F(UpdateWindow, AutomaticWindowStaysHiddenAndNeverChecks)
{
    installToolWindows();
    LoadAutoUpdateWindow();
    ASSERT_TRUE(Forms::isLoaded<frmAutoUpd>());
    frmAutoUpd &form = Forms::get<frmAutoUpd>();
    EXPECT_FALSE(form.window()->isVisible());
    EXPECT_EQ(form.window()->x(), -40000);
    EXPECT_EQ(form.window()->size(), QSize(0, 0));
    EXPECT_TRUE(form.Timer1->isActive());
    QTest::qWait(1400);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_TRUE(boxes.boxes().empty());
    setToolWindowOpener({});
}

TEST_F(UpdateWindow, HelpCommandShowsTheWindowModal)
{
    installToolWindows();
    server.body = "2.10";
    bool wasModal = false;
    QTimer::singleShot(100, [&] { wasModal = Forms::get<frmUpdate>().window()->isModal(); });
    ShowUpdateWindow();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(Forms::isLoaded<frmUpdate>());
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(146)});
    setToolWindowOpener({});
}

} // namespace
} // namespace kf
