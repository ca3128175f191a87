/*
 * Runs CSockStream and MailLink over real loopback connections to ScriptedServer, pumping the Qt
 * event loop through WaitFor until a condition holds. The first tests drive the stream alone
 * through its handlers: line framing across chunks, SetTarget locked once open, the inactivity
 * timeout, and a refused port. The later tests put the POP3 and SMTP clients behind MailLink. In
 * those tests, the report hook posts the next command on a later loop turn, the way the receiving
 * or sending window would.
 */
#include "platform/SockStream.h"

#include <gtest/gtest.h>

#include "platform/MailLink.h"
#include "tests/platform/QtTestApp.h"
#include "tests/transport/ScriptedServer.h"
#include "transport/Pop3.h"
#include "transport/Smtp.h"

namespace mk::transport {
namespace {

using platform::CSockStream;
using platform::MailLink;
using test::ScriptedServer;
using test::Step;
using test::WaitFor;

TEST(SockStream, GreetingInThreeChunksArrivesAsOneLine) {
    mk::test::QtApp();
    // The greeting arrives in three chunks sent 5 ms apart. It must reach the handler as one line
    // with its CR LF.
    ScriptedServer server({{"", {"+O", "K rea", "dy\r\n"}}, {"QUIT", {"+OK bye\r\n"}, true}});
    CSockStream stream;
    std::vector<std::string> lines;
    std::vector<std::string> events;
    // The handler answers the first line with QUIT, and the server replies and then closes, which
    // ends the wait.
    stream.SetLineHandler([&](CSockStream& s, std::string_view line, bool) {
        lines.emplace_back(line);
        if (lines.size() == 1)
            s.SendLine("QUIT");
    });
    stream.SetConnectHandler([&](CSockStream&) { events.push_back("connect"); });
    stream.SetDisconnectHandler([&](CSockStream&, int) { events.push_back("disconnect"); });
    ASSERT_TRUE(stream.SetTarget("127.0.0.1", server.Port()));
    // SendLine fails before Open.
    EXPECT_FALSE(stream.SendLine("too early"));
    ASSERT_TRUE(stream.Open());
    // The target cannot be changed while the stream is open.
    EXPECT_FALSE(stream.SetTarget("127.0.0.1", 1));
    ASSERT_TRUE(WaitFor([&] { return !stream.Opened(); }));
    EXPECT_EQ(lines, (std::vector<std::string>{"+OK ready\r\n", "+OK bye\r\n"}));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "disconnect"}));
    EXPECT_EQ(stream.LocalAddress(), "127.0.0.1");
    EXPECT_EQ(server.Received(), std::vector<std::string>{"QUIT"});
}

// The script is empty, so the server accepts the connection but never writes. After 200 ms of
// silence the timeout handler fires, then the disconnect handler, and the error handler never
// does.
TEST(SockStream, SilentServerTimesOutThenCloses) {
    mk::test::QtApp();
    ScriptedServer server({});
    CSockStream stream;
    stream.SetInactivityInterval(200);
    std::vector<std::string> events;
    stream.SetTimeoutHandler([&](CSockStream&) { events.push_back("timeout"); });
    stream.SetDisconnectHandler([&](CSockStream&, int) { events.push_back("disconnect"); });
    stream.SetErrorHandler([&](CSockStream&) { events.push_back("error"); });
    ASSERT_TRUE(stream.SetTarget("127.0.0.1", server.Port()));
    ASSERT_TRUE(stream.Open());
    ASSERT_TRUE(WaitFor([&] { return !events.empty() && !stream.Opened(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"timeout", "disconnect"}));
    // Close returns false once the stream is already closed.
    EXPECT_FALSE(stream.Close());
}

TEST(SockStream, RefusedConnectionIsAnError) {
    mk::test::QtApp();
    std::uint16_t port = 0;
    {
        // Listening on port 0 takes a free port, and leaving the block releases it, so the
        // connection attempt is refused.
        QTcpServer probe;  // a port that was free a moment ago and has no listener now
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    CSockStream stream;
    int errors = 0;
    stream.SetErrorHandler([&](CSockStream&) { ++errors; });
    ASSERT_TRUE(stream.SetTarget("127.0.0.1", port));
    ASSERT_TRUE(stream.Open());
    ASSERT_TRUE(WaitFor([&] { return errors > 0; }));
    EXPECT_FALSE(stream.Opened());
    EXPECT_FALSE(stream.Connected());
}

// A POP3 run over a real connection, playing the receiving window in the report hook.
struct PopRun {
    // pop is declared before link, so it exists when link is constructed with it.
    CPOP3 pop;
    MailLink<CPOP3> link{pop, nullptr};
    std::vector<std::uint32_t> reports;
    std::vector<std::string> filed;
    bool ended = false;
    explicit PopRun(Pop3Settings s) : pop(std::move(s)) {
        // Only a disconnect or a socket error ends the run here, so a test waiting on ended also
        // waits for the connection to close.
        link.SetReportHook([this](const Report& r) {
            reports.push_back(r.message);
            if (r.message == kPopMessageReady) {
                // The window files the message on its next turn, as a posted command.
                QTimer::singleShot(0, [this] {
                    filed.push_back(pop.TakeMessage());
                    link.Do([&](Output& out) { pop.NextMessage(out); });
                });
            }
            if (r.message == kPopDisconnected || r.message == kPopSocketError)
                ended = true;
        });
    }
};

TEST(SockStream, Pop3RunAgainstAScriptedServer) {
    mk::test::QtApp();
    std::string body;
    // Every seventh line starts with "..dotted". The expected text removes one dot from each of
    // those lines.
    for (int i = 0; i < 3000; ++i)
        body += (i % 7 == 0 ? "..dotted " : "line ") + std::to_string(i) + "\r\n";
    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += (i % 7 == 0 ? ".dotted " : "line ") + std::to_string(i) + "\r\n";
    std::vector<std::string> bodyChunks;
    const std::string retr = "+OK\r\n" + body + ".\r\n";
    // The RETR answer is cut into 997-byte chunks, so lines and the final ".\r\n" can straddle
    // chunk boundaries.
    for (std::size_t at = 0; at < retr.size(); at += 997)
        bodyChunks.push_back(retr.substr(at, 997));
    ScriptedServer server({
        {"", {"+OK POP3 server ready <1.2@host>\r\n"}},
        {"APOP moss ", {"+OK\r\n"}},
        {"STAT", {"+OK 1 5\r\n"}},
        {"UIDL", {"+OK\r\n1 u1\r\n", ".\r\n"}},
        {"LIST 1", {"+OK 1 5\r\n"}},  // a lying size
        {"RETR 1", bodyChunks},
        {"QUIT", {"+OK bye\r\n"}, true},
    });
    Pop3Settings s;
    s.user = "moss";
    s.password = "pw";
    s.port = server.Port();
    s.useApop = true;
    s.deleteAfterFetch = false;
    PopRun run(s);
    ASSERT_TRUE(run.link.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    ASSERT_EQ(run.filed.size(), 1u);
    EXPECT_EQ(run.filed[0], expected);
    EXPECT_EQ(run.pop.LastUniqueIdFetched(), "u1");
    // The first received line is the APOP command. Its digest is built from the timestamp in the
    // greeting and the password.
    EXPECT_EQ(server.Received()[0], "APOP moss " + ApopDigest("<1.2@host>", "pw"));
    EXPECT_EQ(run.reports.front(), kPopConnected);
    EXPECT_EQ(run.reports.back(), kPopDisconnected);
}

TEST(SockStream, Pop3ServerClosingMidMessageFilesNothing) {
    mk::test::QtApp();
    // UIDL is refused. The RETR answer then stops mid-line, in a line holding a NUL byte, and the
    // server closes the connection.
    ScriptedServer server({
        {"", {"+OK POP3 ready\r\n"}},
        {"USER", {"+OK\r\n"}},
        {"PASS", {"+OK\r\n"}},
        {"STAT", {"+OK 1 5\r\n"}},
        {"UIDL", {"-ERR\r\n"}},
        {"LIST 1", {"+OK 1 500\r\n"}},
        {"RETR 1", {"+OK\r\nSubject: cut\r\n", std::string("half \0 a line", 13)}, true},
    });
    Pop3Settings s;
    s.user = "moss";
    s.port = server.Port();
    PopRun run(s);
    ASSERT_TRUE(run.link.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    // A cut message is never filed, and the client is no longer logged in after the disconnect.
    EXPECT_TRUE(run.filed.empty());
    EXPECT_EQ(run.reports.back(), kPopDisconnected);
    EXPECT_FALSE(run.pop.LoggedIn());
}

TEST(SockStream, SmtpOverAScriptedServer) {
    mk::test::QtApp();
    std::string message;
    for (int i = 0; i < 5000; ++i)
        message += "line " + std::to_string(i) + "\r";  // lone CRs end lines too
    std::string sentData;
    for (int i = 0; i < 5000; ++i)
        sentData += "line " + std::to_string(i) + "\r\n";
    // The "." step matches only the end-of-data line, because no body line starts with a dot. The
    // second mail's second recipient is refused.
    ScriptedServer server({
        {"", {"220-mail.test\r\n", "220 ESMTP ready\r\n"}},
        {"HELO 127.0.0.1", {"250-mail.test\r\n250 hello\r\n"}},
        {"MAIL FROM:<me@test>", {"250 ok\r\n"}},
        {"RCPT TO:<a@test>", {"250 ok\r\n"}},
        {"RCPT TO:<b@test>", {"250 ok\r\n"}},
        {"DATA", {"354 go ahead\r\n"}},
        {".", {"250 queued\r\n"}},
        {"MAIL FROM:<me@test>", {"250 ok\r\n"}},
        {"RCPT TO:<a@test>", {"250 ok\r\n"}},
        {"RCPT TO:<c@test>", {"550 5.1.1 no such user\r\n"}},
    });
    CSMTP smtp({"me@test", server.Port()});
    MailLink<CSMTP> link(smtp, nullptr);
    std::vector<std::uint32_t> reports;
    int mails = 0;
    link.SetReportHook([&](const Report& r) {
        reports.push_back(r.message);
        // Both ready and accepted post the next SendMail. The counter picks the first mail, then
        // the second.
        if (r.message == kSmtpReady || r.message == kSmtpAccepted) {
            QTimer::singleShot(0, [&] {
                link.Do([&](Output& out) {
                    if (mails++ == 0)
                        smtp.SendMail("A <a@test>", "b@test (Bee)", message, out);
                    else
                        smtp.SendMail("a@test, c@test", "", "x\r\n", out);
                });
            });
        }
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(WaitFor([&] { return !reports.empty() && reports.back() == kSmtpDisconnected; }));
    // The refusal closes the connection, whose end is reported after it.
    EXPECT_EQ(reports[reports.size() - 2], kSmtpRecipientRefused);
    EXPECT_EQ(smtp.LastError(), "550 5.1.1 no such user");
    EXPECT_EQ(std::count(reports.begin(), reports.end(), kSmtpAccepted), 1);
    // The DATA command, the normalised body and the terminator must appear contiguously in the
    // bytes the server received.
    EXPECT_NE(server.Raw().find("DATA\r\n" + sentData + ".\r\n"), std::string::npos);
}

}  // namespace
}  // namespace mk::transport
