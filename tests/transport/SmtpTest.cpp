/*
 * Tests CSMTP with no socket. A Driven helper pushes server replies through the line framing and
 * collects what the client sends, reports and asks to close. Session connects first, and the tests
 * then feed greetings and replies in order. SendMail, Transmit, Abort and Quit are called between
 * feeds, the way a window would call them. The checks cover recipient cleaning, greeting
 * acceptance per port, the exact command transcript, refusals, abort during DATA and the
 * connection events.
 */
#include "transport/Smtp.h"

#include <gtest/gtest.h>

#include "tests/transport/TransportTestSupport.h"

namespace mk::transport {
namespace {

using test::Driven;
using test::Messages;

SmtpSettings Settings(std::uint32_t port = 25) {
    SmtpSettings s;
    s.sender = "moss@example.org";
    s.port = port;
    s.localAddress = "192.0.2.7";
    return s;
}

TEST(Smtp, RecipientCleaning) {
    struct Row {
        const char* name;
        std::string to, cc;
        std::vector<std::string> out;
    } rows[] = {
        {"display name and comment",
         "Moss Owner <owner@example.org>",
         "friend@example.net (Friend)",
         {"owner@example.org", "friend@example.net"}},
        {"several, with spaces", " a@x.org , b@y.org", "", {"a@x.org", "b@y.org"}},
        {"double-byte space",
         "\x81\x40"
         "a@x.org",
         "",
         {"a@x.org"}},
        {"unclosed comment", "a@x.org (oops", "", {"a@x.orgoops"}},
        {"stray close before open", "a)@x.org (c)", "", {"a)@x.org"}},
        {"empty items dropped", ",,a@x.org,,", "", {"a@x.org"}},
        {"nothing", "", "", {}},
        {"comment holding a comma", "a@x.org (b, c)", "", {"a@x.org"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CleanRecipients(row.to, row.cc), row.out);
    }
}

// Runs the dialogue up to "ready" and returns the driver.
struct Session {
    // smtp is declared before d, so it is constructed first, and d holds a reference to it.
    CSMTP smtp;
    Driven<CSMTP> d{smtp};
    explicit Session(SmtpSettings s = Settings()) : smtp(std::move(s)) {
        EXPECT_TRUE(smtp.Connect());
    }
    // Transmit is called with 7 each time, so the data goes out over many calls. The loop runs
    // until the client stops transmitting.
    void TransmitAll() {
        while (smtp.Transmitting()) {
            Output out;
            smtp.Transmit(7, out);
            d.Keep(out);
        }
    }
};

// On port 587 the greeting must carry ESMTP, while on port 25 a positive reply is enough. When a
// greeting is refused, LastError holds the last greeting line without its CR LF.
TEST(Smtp, GreetingCheck) {
    struct Row {
        const char* name;
        std::uint32_t port;
        std::string greeting;
        bool accepted;
    } rows[] = {
        {"ESMTP on 587", 587, "220 mail ESMTP ready\r\n", true},
        {"no SMTP on 587", 587, "220 hello\r\n", false},
        {"anything positive on 25", 25, "220 hello\r\n", true},
        {"negative on 25", 25, "554 go away\r\n", false},
        {"multi-line greeting decides on its last line", 587,
         "220-first\r\n220-smtp\r\n220 ESMTP\r\n", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(Settings(row.port));
        // A chunk size of 1 feeds the greeting one byte at a time, which checks that a line split
        // across reads is still framed whole.
        Output out = s.d.Feed(row.greeting, 1);
        if (row.accepted) {
            EXPECT_EQ(out.send, "HELO 192.0.2.7\r\n");
            EXPECT_EQ(s.smtp.state(), CSMTP::kHeloSent);
        } else {
            EXPECT_EQ(Messages(out), std::vector<std::uint32_t>{kSmtpFailed});
            EXPECT_TRUE(out.close);
            EXPECT_EQ(s.smtp.LastError() + "\r\n", row.greeting);
        }
    }
}

// The string passed to SendMail keeps every byte after the NUL, because sizeof minus 1 drops only
// the terminator. The transcript still ends the body at "b\r\n", so SendMail stops at the first
// NUL.
TEST(Smtp, TwoMailsOverOneConnection) {
    // The text ends at its NUL byte; what follows is not sent.
    static constexpr char kSecond[] = "Subject: 2\r\n\r\nb\r\n\0junk";
    Session s;
    // A two-line greeting and a two-line HELO reply fed together give a single ready report.
    s.d.Feed("220-welcome\r\n220 ESMTP\r\n250-first\r\n250 last\r\n");
    EXPECT_EQ(Messages(s.d.all), std::vector<std::uint32_t>{kSmtpReady});
    Output out;
    // Both a lone CR and a lone LF become CR LF in the transcript. "..dot" goes out unchanged, so
    // stuffing is left to the caller. The to and cc values give one RCPT each.
    ASSERT_TRUE(s.smtp.SendMail("Owner <owner@example.org>", "friend@example.net (Friend)",
                                "Subject: hi\r\n\r\nline one\rline two\nline three\r\n..dot\r\n",
                                out));
    s.d.Keep(out);
    // These are the replies to MAIL FROM, the two RCPT commands and DATA, in that order.
    s.d.Feed("250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n");
    s.TransmitAll();
    s.d.Feed("250 queued\r\n");
    EXPECT_EQ(s.smtp.state(), CSMTP::kAccepted);
    Output second;
    ASSERT_TRUE(s.smtp.SendMail("b@x.org", "", std::string(kSecond, sizeof kSecond - 1), second));
    s.d.Keep(second);
    s.d.Feed("250 ok\r\n250 ok\r\n354 go\r\n");
    s.TransmitAll();
    s.d.Feed("250 queued\r\n");
    Output quit;
    ASSERT_TRUE(s.smtp.Quit(quit));
    s.d.Keep(quit);
    s.d.Feed("221 bye\r\n");
    // Each body is followed by ".\r\n", and the second MAIL FROM reuses the same connection with
    // no new HELO.
    EXPECT_EQ(s.d.all.send,
              "HELO 192.0.2.7\r\nMAIL FROM:<moss@example.org>\r\nRCPT TO:<owner@example.org>\r\n"
              "RCPT TO:<friend@example.net>\r\nDATA\r\n"
              "Subject: hi\r\n\r\nline one\r\nline two\r\nline three\r\n..dot\r\n.\r\n"
              "MAIL FROM:<moss@example.org>\r\nRCPT TO:<b@x.org>\r\nDATA\r\n"
              "Subject: 2\r\n\r\nb\r\n.\r\nQUIT\r\n");
    const auto reports = Messages(s.d.all);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), kSmtpAccepted), 2);
    EXPECT_EQ(s.smtp.state(), CSMTP::kIdle);
    EXPECT_TRUE(s.d.all.close);
}

// The replies start after MAIL FROM, and every mail has two recipients. Only a refusal of the last
// recipient reports kSmtpRecipientRefused, and every other refusal reports kSmtpFailed. The
// overlong row sends twice the framing limit with no CR LF. Every row must end with close
// requested, the client idle and LastError set.
TEST(Smtp, RefusalsAndTheirReports) {
    struct Row {
        const char* name;
        std::string replies;  // after MAIL FROM for two recipients
        std::uint32_t report;
    } rows[] = {
        {"sender refused", "550 no\r\n", kSmtpFailed},
        {"first of two recipients refused", "250 ok\r\n550 unknown\r\n", kSmtpFailed},
        {"last recipient refused", "250 ok\r\n250 ok\r\n550 5.1.1 unknown user\r\n",
         kSmtpRecipientRefused},
        {"DATA refused", "250 ok\r\n250 ok\r\n250 ok\r\n554 no data\r\n", kSmtpFailed},
        {"overlong reply", "250 ok\r\n" + std::string(2 * LineAssembler::kMaxLineBytes, '2'),
         kSmtpFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.d.Feed("220 ESMTP\r\n250 hi\r\n");
        Output out;
        ASSERT_TRUE(s.smtp.SendMail("a@x.org, b@x.org", "", "body\r\n", out));
        s.d.Keep(out);
        Output got = s.d.Feed(row.replies);
        ASSERT_FALSE(got.reports.empty());
        EXPECT_EQ(got.reports.back().message, row.report);
        EXPECT_TRUE(got.close);
        EXPECT_EQ(s.smtp.state(), CSMTP::kIdle);
        EXPECT_FALSE(s.smtp.LastError().empty());
    }
}

// After Abort, the next Transmit sends nothing at all, not even the "." terminator, and reports
// only the abort.
TEST(Smtp, AbortDuringDataSendsNoEndOfData) {
    Session s;
    s.d.Feed("220 ESMTP\r\n250 hi\r\n");
    std::string message;
    for (int i = 0; i < 100; ++i)
        message += "line\r\n";
    Output out;
    ASSERT_TRUE(s.smtp.SendMail("a@x.org", "", message, out));
    s.d.Keep(out);
    s.d.Feed("250 ok\r\n250 ok\r\n354 go\r\n");
    Output first;
    s.smtp.Transmit(40, first);
    EXPECT_EQ(Messages(first), std::vector<std::uint32_t>{kSmtpProgress});
    EXPECT_EQ(first.reports[0].lParam, 33);
    s.smtp.Abort();
    Output aborted;
    s.smtp.Transmit(40, aborted);
    EXPECT_EQ(aborted.send, "");
    ASSERT_EQ(aborted.reports.size(), 1u);
    EXPECT_EQ(aborted.reports[0], (Report{kSmtpAborted, 0, 10, false}));
    EXPECT_TRUE(aborted.close);
    EXPECT_EQ(s.smtp.state(), CSMTP::kIdle);
}

// SendMail returns false before the dialogue is ready, for empty recipients and for a recipient
// holding CR LF. Nothing is sent in any of these cases, and the state stays ready.
TEST(Smtp, SendMailRefusals) {
    Session s;
    Output out;
    EXPECT_FALSE(s.smtp.SendMail("a@x.org", "", "x", out));  // not ready yet
    s.d.Feed("220 ESMTP\r\n250 hi\r\n");
    EXPECT_FALSE(s.smtp.SendMail("", "", "x", out));
    EXPECT_FALSE(s.smtp.SendMail("a@x.org\r\nDATA", "", "x", out));
    EXPECT_TRUE(out.send.empty());
    EXPECT_EQ(s.smtp.state(), CSMTP::kReady);
}

// A timeout reports failure and uses the timeout text from the settings as the error. Connect
// works again afterwards, and a disconnect followed by a socket error gives one report each, in
// call order.
TEST(Smtp, ConnectionEvents) {
    Session s;
    Output out;
    s.smtp.OnTimeout(out);
    EXPECT_EQ(Messages(out), std::vector<std::uint32_t>{kSmtpFailed});
    EXPECT_EQ(s.smtp.LastError(), Settings().timeoutText);
    EXPECT_TRUE(s.smtp.Connect());
    Output down;
    s.smtp.OnDisconnected(down);
    s.smtp.OnSocketError(down);
    EXPECT_EQ(Messages(down), (std::vector<std::uint32_t>{kSmtpDisconnected, kSmtpSocketError}));
}

}  // namespace
}  // namespace mk::transport
