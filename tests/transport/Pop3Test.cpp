/*
 * Drives CPOP3, the client side of a POP3 session, through scripted server replies using the
 * Driven helper. The helper feeds reply text and collects what the client sends, the reports it
 * posts and whether it asks to close. The tests cover USER/PASS and APOP login, then the STAT,
 * UIDL, LIST, RETR, DELE and QUIT sequence, and picking the first message from a stored unique id.
 * The window's part is required too: after each kPopMessageReady it must call TakeMessage and then
 * NextMessage, which issues the following command. Every hostile or failed reply must leave the
 * client idle, closing, and holding a LastError.
 */
#include "transport/Pop3.h"

#include <gtest/gtest.h>

#include "tests/transport/TransportTestSupport.h"

namespace mk::transport {
namespace {

using test::Driven;
using test::Messages;

// Defaults: port 110, USER/PASS login, all mail fetched, and each filed message deleted.
Pop3Settings Settings(bool apop = false, bool unreadOnly = false, bool deleteAfter = true,
                      std::uint32_t port = 110) {
    Pop3Settings s;
    s.user = "moss";
    s.password = "secret";
    s.port = port;
    s.useApop = apop;
    s.unreadOnly = unreadOnly;
    s.deleteAfterFetch = deleteAfter;
    return s;
}

TEST(Pop3, ApopDigestIsLowerCaseMd5OfTimestampAndPassword) {
    // The example exchange of the POP3 standard.
    EXPECT_EQ(ApopDigest("<1896.697170952@dbc.mtview.ca.us>", "tanstaaf"),
              "c4c9334bac560ecc979e58001b3e22fb");
}

// On port 110 any positive greeting is accepted; on other ports the greeting must contain "pop" in
// any case. APOP takes the <...> timestamp from the greeting and goes straight to kPassSent, while
// a missing or unclosed timestamp is refused.
TEST(Pop3, LoginCommands) {
    struct Row {
        const char* name;
        Pop3Settings settings;
        std::string greeting;
        std::string sent;  // what the client answers
        std::vector<std::uint32_t> reports;
        CPOP3::State state;
    } rows[] = {
        {"USER on port 110 without POP in the greeting",
         Settings(),
         "+OK hello\r\n",
         "USER moss\r\n",
         {},
         CPOP3::kUserSent},
        {"other port needs POP",
         Settings(false, false, true, 995),
         "+OK hello\r\n",
         "",
         {kPopProtocolError},
         CPOP3::kIdle},
        {"other port with pop in any case",
         Settings(false, false, true, 1100),
         "+OK pop3 ready\r\n",
         "USER moss\r\n",
         {},
         CPOP3::kUserSent},
        {"APOP",
         Settings(true),
         "+OK ready <12.34>\r\n",
         "APOP moss " + ApopDigest("<12.34>", "secret") + "\r\n",
         {},
         CPOP3::kPassSent},
        {"APOP without timestamp",
         Settings(true),
         "+OK ready\r\n",
         "",
         {kPopProtocolError},
         CPOP3::kIdle},
        {"APOP with unclosed timestamp",
         Settings(true),
         "+OK ready <12.34\r\n",
         "",
         {kPopProtocolError},
         CPOP3::kIdle},
        {"negative greeting", Settings(), "-ERR busy\r\n", "", {kPopProtocolError}, CPOP3::kIdle},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPOP3 pop(row.settings);
        ASSERT_TRUE(pop.Connect());
        Driven<CPOP3> d(pop);
        Output out = d.Feed(row.greeting);
        EXPECT_EQ(out.send, row.sent);
        EXPECT_EQ(Messages(out), row.reports);
        EXPECT_EQ(pop.state(), row.state);
        if (row.state == CPOP3::kIdle) {
            EXPECT_TRUE(out.close);
            // LastError holds the offending server line without its CRLF, so adding one back gives
            // the greeting.
            EXPECT_EQ(pop.LastError() + "\r\n", row.greeting);
        }
    }
}

TEST(Pop3, RefusedPasswordIsLoginRefusal) {
    CPOP3 pop(Settings());
    ASSERT_TRUE(pop.Connect());
    Driven<CPOP3> d(pop);
    // Replies to the greeting and to USER arrive in one feed; the refusal of PASS comes
    // separately.
    d.Feed("+OK POP3\r\n+OK\r\n");
    Output out = d.Feed("-ERR [AUTH] wrong\r\n");
    EXPECT_EQ(Messages(out), std::vector<std::uint32_t>{kPopLoginRefused});
    EXPECT_TRUE(out.close);
    EXPECT_EQ(pop.LastError(), "-ERR [AUTH] wrong");
    EXPECT_EQ(d.all.send, "USER moss\r\nPASS secret\r\n");
}

TEST(Pop3, EmptyMailboxQuitsWithoutUidl) {
    CPOP3 pop(Settings());
    ASSERT_TRUE(pop.Connect());
    Driven<CPOP3> d(pop);
    // STAT answers 0 messages, so QUIT follows STAT directly and UIDL is never sent.
    Output out = d.Feed("+OK POP3\r\n+OK\r\n+OK\r\n+OK 0 0\r\n");
    EXPECT_EQ(d.all.send, "USER moss\r\nPASS secret\r\nSTAT\r\nQUIT\r\n");
    EXPECT_EQ(Messages(out), std::vector<std::uint32_t>{kPopNoMoreMail});
    d.Feed("+OK bye\r\n");
    EXPECT_EQ(pop.state(), CPOP3::kIdle);
    EXPECT_TRUE(d.all.close);  // a server that keeps the line after QUIT is not waited for
}

// A whole run against a scripted server: the client's commands and the server's replies
// in order, fed whole and one byte at a time.
struct Session {
    // Declared before d because members are built in declaration order, and d binds to pop.
    CPOP3 pop;
    Driven<CPOP3> d{pop};
    // Each message the window took, in order.
    std::vector<std::string> filed;
    explicit Session(Pop3Settings s) : pop(std::move(s)) { EXPECT_TRUE(pop.Connect()); }

    // Feeds the reply and plays the window: takes a ready message and asks for the next.
    void Reply(std::string_view text, std::size_t chunk) {
        // Callers pass 0 for a whole reply and 1 for a byte-at-a-time feed.
        Output out = d.Feed(text, chunk);
        for (const auto& r : out.reports) {
            if (r.message == kPopMessageReady) {
                filed.push_back(pop.TakeMessage());
                Output next;
                pop.NextMessage(next);
                // Keep merges the commands of NextMessage into d.all, so the full command log
                // includes them.
                d.Keep(next);
            }
        }
    }
};

// Stored forms after dot-unstuffing: "....dot" on the wire becomes "...dot", and ".." becomes ".";
// the terminating ".\r\n" is dropped.
const char* kMessage1 = "Subject: one\r\n\r\nbody\r\n...dot\r\n";
const char* kMessage2 = "Subject: two\r\n\r\n.\r\n";

TEST(Pop3, FetchRunWithUidlUnreadOnlyAndDelete) {
    for (std::size_t chunk : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(chunk);
        Session s(Settings(false, true, true));
        // With unread-only, the UIDL listing must contain this id exactly; it is message 2 here,
        // so fetching starts at 3.
        s.pop.SetLastUniqueId("abc");
        s.Reply("+OK POP3 ready\r\n", chunk);
        s.Reply("+OK\r\n", chunk);
        s.Reply("+OK\r\n", chunk);
        s.Reply("+OK 4 900\r\n", chunk);
        // "abc" is message 2; "xabcx" must not count as a match.
        s.Reply("+OK\r\n1 xabcx\r\n2 abc\r\n3 def\r\n4 ghi\r\n.\r\n", chunk);
        s.Reply("+OK 3 120\r\n", chunk);
        s.Reply(std::string("+OK\r\n") + "Subject: one\r\n\r\nbody\r\n....dot\r\n.\r\n", chunk);
        s.Reply("+OK deleted\r\n", chunk);
        s.Reply("+OK 4 20\r\n", chunk);
        s.Reply("+OK\r\nSubject: two\r\n\r\n..\r\n.\r\n", chunk);
        s.Reply("+OK deleted\r\n", chunk);
        s.Reply("+OK bye\r\n", chunk);
        EXPECT_EQ(s.d.all.send,
                  "USER moss\r\nPASS secret\r\nSTAT\r\nUIDL\r\nLIST 3\r\nRETR 3\r\nDELE 3\r\n"
                  "LIST 4\r\nRETR 4\r\nDELE 4\r\nQUIT\r\n");
        ASSERT_EQ(s.filed.size(), 2u);
        EXPECT_EQ(s.filed[0], kMessage1);
        EXPECT_EQ(s.filed[1], kMessage2);
        // After the run the stored id is that of the last filed message: "ghi" for message 4.
        EXPECT_EQ(s.pop.LastUniqueIdFetched(), "ghi");
        EXPECT_EQ(s.pop.state(), CPOP3::kIdle);
        const auto reports = Messages(s.d.all);
        EXPECT_EQ(reports.front(), kPopMessageCount);
        // The first report announces the STAT count, 4, in its lParam.
        EXPECT_EQ(s.d.all.reports.front().lParam, 4);
        EXPECT_EQ(std::count(reports.begin(), reports.end(), kPopMessageReady), 2);
        EXPECT_EQ(reports.back(), kPopNoMoreMail);
    }
}

TEST(Pop3, MessageIsDeletedOnlyOnceFiled) {
    // The window could not file message 1: it stays on the server and does not count.
    CPOP3 pop(Settings(false, false, true));
    ASSERT_TRUE(pop.Connect());
    Driven<CPOP3> d{pop};
    // One feed carries login, STAT 2, the UIDL listing, LIST 1 and RETR 1 of "x".
    d.Feed(
        "+OK POP3\r\n+OK\r\n+OK\r\n+OK 2 10\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n+OK 1 "
        "3\r\n+OK\r\nx\r\n.\r\n");
    EXPECT_EQ(pop.TakeMessage(), "x\r\n");
    Output skip;
    // Passing false says the message was not filed: no DELE is sent, the next command asks for
    // message 2, and id "a" does not count as fetched.
    EXPECT_TRUE(pop.NextMessage(skip, false));
    EXPECT_EQ(skip.send, "LIST 2\r\n");
    d.Feed("+OK 2 3\r\n+OK\r\ny\r\n.\r\n");
    EXPECT_EQ(pop.TakeMessage(), "y\r\n");
    Output keep;
    // The default marks message 2 as filed, so DELE 2 goes out first and QUIT follows its +OK.
    EXPECT_TRUE(pop.NextMessage(keep));
    EXPECT_EQ(keep.send, "DELE 2\r\n");
    Output end = d.Feed("+OK\r\n");
    EXPECT_EQ(end.send, "QUIT\r\n");
    EXPECT_EQ(pop.LastUniqueIdFetched(), "b");
}

TEST(Pop3, StartingMessageFromTheLastUniqueId) {
    struct Row {
        const char* name;
        bool unreadOnly;
        std::string lastUid;
        std::string firstCommand;
    } rows[] = {
        {"unread only continues after the stored id", true, "abc", "LIST 3\r\n"},
        {"all mail starts at 1", false, "abc", "LIST 1\r\n"},
        {"unknown id starts at 1", true, "zzz", "LIST 1\r\n"},
        {"last message fetched: nothing new", true, "def", "QUIT\r\n"},
    };
    // The listing has ids xyz, abc and def for messages 1 to 3. A stored "def" is the last
    // message, so only QUIT follows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(Settings(false, row.unreadOnly, true));
        s.pop.SetLastUniqueId(row.lastUid);
        s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 3 300\r\n", 0);
        const std::size_t before = s.d.all.send.size();
        s.Reply("+OK\r\n1 xyz\r\n2 abc\r\n3 def\r\n.\r\n", 0);
        EXPECT_EQ(s.d.all.send.substr(before), row.firstCommand);
    }
}

TEST(Pop3, WithoutUidlUnreadOnlyPeeksWithTopAndSkipsReadMail) {
    // UIDL is refused below and mail is left on the server (delete off), so unread mail must be
    // found by peeking at headers.
    Session s(Settings(false, true, false));
    s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 2 300\r\n", 0);
    s.Reply("-ERR no UIDL\r\n", 0);
    s.Reply("+OK 1 100\r\n", 0);
    // TOP 1 1 shows "status: RO": the header name is matched in any case, and the message is
    // skipped with no RETR.
    s.Reply("+OK\r\nFrom: a\r\nstatus: RO\r\n\r\nbody\r\n.\r\n", 0);  // read: skipped
    s.Reply("+OK 2 100\r\n", 0);
    // "Status: U" passes the check, so RETR 2 follows and its reply is the filed message.
    s.Reply("+OK\r\nFrom: b\r\nStatus: U\r\n\r\nbody\r\n.\r\n", 0);
    s.Reply("+OK\r\nFrom: b\r\n\r\nbody\r\n.\r\n", 0);
    s.Reply("+OK bye\r\n", 0);
    EXPECT_EQ(s.d.all.send,
              "USER moss\r\nPASS secret\r\nSTAT\r\nUIDL\r\nLIST 1\r\nTOP 1 1\r\nLIST 2\r\n"
              "TOP 2 1\r\nRETR 2\r\nQUIT\r\n");  // leaves mail on the server: no DELE
    ASSERT_EQ(s.filed.size(), 1u);
    EXPECT_EQ(s.filed[0], "From: b\r\n\r\nbody\r\n");
    // Without UIDL there is no id to remember, so the stored id stays empty.
    EXPECT_EQ(s.pop.LastUniqueIdFetched(), "");
}

TEST(Pop3, LyingListSizeNeitherCutsNorInflates) {
    // The announced size says 10 bytes; the message is far larger. All of it is kept.
    Session s(Settings(false, false, false));
    // UIDL is refused and LIST announces 10 bytes; the 2000-line body that follows is far larger
    // and is kept whole.
    s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 10\r\n-ERR\r\n+OK 1 10\r\n+OK\r\n", 0);
    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += "line " + std::to_string(i) + "\r\n";
    s.Reply(body + ".\r\n", 0);
    ASSERT_EQ(s.filed.size(), 1u);
    EXPECT_EQ(s.filed[0], body);
    // A size of terabytes reserves nothing either.
    Session huge(Settings(false, false, false));
    // A LIST size of 99999999999999 neither fails the fetch nor changes the one-line message
    // delivered.
    huge.Reply(
        "+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 99999999999999\r\n-ERR\r\n+OK 1 "
        "99999999999999\r\n+OK\r\nx\r\n.\r\n",
        0);
    ASSERT_EQ(huge.filed.size(), 1u);
    EXPECT_EQ(huge.filed[0], "x\r\n");
}

TEST(Pop3, ProgressStaysBelowHundredUntilTheEnd) {
    Session s(Settings(false, false, false));
    // LIST announces 6000 bytes, but the body is 600 lines of 12 bytes, 7200 in all, more than
    // announced.
    s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 10\r\n-ERR\r\n+OK 1 6000\r\n+OK\r\n", 0);
    std::string body;
    for (int i = 0; i < 600; ++i)
        body += "0123456789\r\n";
    Output out = s.d.Feed(body + ".\r\n");
    std::vector<std::intptr_t> values;
    for (const auto& r : out.reports)
        if (r.message == kPopProgress)
            values.push_back(r.lParam);
    // Many progress reports must arrive, never decreasing. Every one but the last stays under 100
    // despite the excess bytes, and the last is exactly 100.
    ASSERT_GT(values.size(), 50u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values[values.size() - 2], 100);
    EXPECT_EQ(values.back(), 100);
}

TEST(Pop3, OversizeMessageIsReportedAndLeftOnTheServer) {
    Session s(Settings(false, false, true));
    s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 2 10\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n+OK 1 10\r\n+OK\r\n",
            0);
    // Each chunk is 1000 lines of 1002 bytes. The loop sends chunks until more than
    // kMaxMessageBytes has gone for message 1.
    const std::string line(1000, 'z');
    std::string chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += line + "\r\n";
    Output out;
    for (std::size_t sent = 0; sent <= CPOP3::kMaxMessageBytes; sent += chunk.size())
        s.Reply(chunk, 0);
    s.Reply(".\r\n", 0);
    // No DELE for message 1: the next command asks for message 2.
    EXPECT_TRUE(s.d.all.send.ends_with("RETR 1\r\nLIST 2\r\n"))
        << s.d.all.send.substr(s.d.all.send.size() - 40);
    // Replies to LIST 2, RETR 2, DELE 2 and QUIT: only message 2 is filed, while message 1 stays
    // listed as oversize.
    s.Reply("+OK 2 3\r\n+OK\r\nok\r\n.\r\n+OK\r\n+OK\r\n", 0);
    ASSERT_EQ(s.filed.size(), 1u);
    EXPECT_EQ(s.filed[0], "ok\r\n");
    EXPECT_EQ(s.pop.OversizeMessages(), std::vector<int>{1});
    const auto reports = Messages(s.d.all);
    EXPECT_NE(std::find(reports.begin(), reports.end(), kPopMessageTooLarge), reports.end());
    // The oversize message 1 is not counted; the stored id is "b", from message 2.
    EXPECT_EQ(s.pop.LastUniqueIdFetched(), "b");
}

TEST(Pop3, HostileRepliesEndInTheErrorPath) {
    struct Row {
        const char* name;
        std::string replies;
        std::uint32_t report;
    } rows[] = {
        {"negative LIST", "+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 1\r\n-ERR\r\n-ERR no such message\r\n",
         kPopProtocolError},
        {"negative RETR", "+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 1\r\n-ERR\r\n+OK 1 5\r\n-ERR gone\r\n",
         kPopProtocolError},
        {"overlong reply line", "+OK POP3\r\n" + std::string(3 * LineAssembler::kMaxLineBytes, '+'),
         kPopProtocolError},
        {"UIDL listing without end grows past its bound",
         "+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 1\r\n+OK\r\n" +
             [] {
                 std::string s;
                 // UIDL lines of about 1000 bytes are appended until the listing passes
                 // kMaxListingBytes, with no terminating "." ever sent.
                 while (s.size() <= CPOP3::kMaxListingBytes)
                     s += "1 " + std::string(1000, 'u') + "\r\n";
                 return s;
             }(),
         kPopProtocolError},
        {"STAT count beyond 32 bits", "+OK POP3\r\n+OK\r\n+OK\r\n+OK 99999999999 1\r\n",
         kPopProtocolError},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session s(Settings());
        // Every script must end in a posted kPopProtocolError, a close request and kIdle, with a
        // non-empty LastError of at most 512 bytes, even when the offending reply is far longer.
        s.Reply(row.replies, 0);
        const auto reports = Messages(s.d.all);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), row.report);
        EXPECT_TRUE(s.d.all.reports.back().posted);
        EXPECT_TRUE(s.d.all.close);
        EXPECT_EQ(s.pop.state(), CPOP3::kIdle);
        EXPECT_FALSE(s.pop.LastError().empty());
        EXPECT_LE(s.pop.LastError().size(), 512u);
    }
}

TEST(Pop3, ConnectionEvents) {
    CPOP3 pop(Settings());
    Output out;
    // Close before Connect reports false, and a second Connect while one is active is refused.
    EXPECT_FALSE(pop.Close(out));
    ASSERT_TRUE(pop.Connect());
    EXPECT_FALSE(pop.Connect());
    pop.OnConnected(out);
    // A timeout ends the session as a protocol error, with the timeout text from the settings as
    // LastError.
    pop.OnTimeout(out);
    EXPECT_EQ(Messages(out), (std::vector<std::uint32_t>{kPopConnected, kPopProtocolError}));
    EXPECT_EQ(pop.LastError(), Settings().timeoutText);
    EXPECT_EQ(pop.state(), CPOP3::kIdle);
    // A server closing mid-message: the half message is not handed over.
    Session s(Settings());
    // RETR has begun and only part of the message body has arrived when the line drops.
    s.Reply("+OK POP3\r\n+OK\r\n+OK\r\n+OK 1 1\r\n-ERR\r\n+OK 1 5\r\n+OK\r\nhalf a mess", 0);
    Output closed;
    // A disconnect mid-message posts only kPopDisconnected: the partial message is never
    // delivered, and the client is no longer logged in.
    s.pop.OnDisconnected(closed);
    EXPECT_EQ(Messages(closed), std::vector<std::uint32_t>{kPopDisconnected});
    EXPECT_TRUE(s.filed.empty());
    EXPECT_FALSE(s.pop.LoggedIn());
}

}  // namespace
}  // namespace mk::transport
