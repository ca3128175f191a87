/*
 * Tests the configuration stream format directly: the byte-exact default layout, round trips of
 * every setting, password storage, parsing of the older layout and refusal of damaged or truncated
 * streams with the offset of the fault. DefaultData takes the defaults through CCfgFile, and
 * Unusual moves every field off its default so that no field can be silently dropped. TextsLength
 * counts the six leading NUL-terminated texts, which lets tests compute the offsets of later
 * fields. The Put helpers from ConfigStreams build expected bytes field by field.
 */
#include "app/CfgFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "tests/app/config/ConfigStreams.h"

namespace mk {
namespace {

using namespace test;

CfgData DefaultData(CfgHeadlessHost& host) {
    // Only defaults are taken, and nothing is loaded from or saved to this folder.
    CCfgFile cfg(host, CfgPaths::InFolder("/nonexistent"));
    cfg.SetDefaults();
    return cfg.Data();
}

// A configuration with every setting away from its default.
CfgData Unusual() {
    CfgData d;
    d.smtpServer = "smtp.example.org";
    d.popServer = "pop.example.org";
    d.popAccount = "ann";
    d.mailLocalPart = "ann.b";
    d.mailDomain = "example.org";
    d.userName = "Ann B";
    d.passwordSaved = true;
    d.password = std::string("p\0ss Quibrel", 12);  // scrambles to 0 bytes in places
    d.leaveMailOnServer = true;
    d.periodicCheck = true;
    // 65535 is the largest value the two-byte interval field holds.
    d.checkIntervalMinutes = 65535;
    d.reserved13 = 0xDEADBEEF;
    d.keepSentMail = false;
    d.postmanSignature = "--\r\nAnn\r\n";
    d.petSignature = std::string(5000, 's');
    d.popServerState = "1 <uid-4711@example.org>";
    d.fontCharset = 128;
    d.useApop = true;
    d.smtpPort = 587;
    d.pop3Port = 995;
    d.reserved22 = 7;
    d.unreadOnly = true;
    d.autoRegisterFriends = false;
    d.roomPackage = "Room.pac";
    d.fontName = "Mono";
    d.fontSize = 0;
    d.foreignLanguage = 4;
    d.foreignForAscii = true;
    d.soundOn = false;
    d.reserved30 = 9;
    d.warnBeforePetSend = false;
    // Negative coordinates check that positions keep their sign.
    d.mainWindowPos = {-20, -1};
    d.rxListPaneHeight = 1;
    d.txListPaneHeight = 2;
    d.rxWindowPos = {3, 4};
    d.rxWindowSize = {5, 6};
    d.txWindowPos = {7, 8};
    d.txWindowSize = {9, 10};
    d.composeWindowPos = {11, 12};
    d.composeWindowSize = {13, 14};
    d.closeness = 99;
    d.birthdayMonth = 12;
    d.birthdayDay = 31;
    d.panelStyle = 14;
    d.presentsReceived = 1234;
    d.pet.SetPetName("Momo");
    d.pet.SetKind(PetKind::kDogy);
    d.pet.SetHunger(12.5);
    d.mind = BuildDefaultMind(2);
    d.mind.cells[0].conditions[0].weightPercent = 29;
    d.mind.cells[5].enabled = false;
    d.mind.weights[29].weights[58] = -3;
    d.mind.preferences[3].preferences[0] = {5, 0};
    d.sleep = {1, 2, 3, 4};
    return d;
}

std::size_t TextsLength(const CfgData& d) {
    std::size_t n = 0;
    for (const std::string* s :
         {&d.smtpServer, &d.popServer, &d.popAccount, &d.mailLocalPart, &d.mailDomain, &d.userName})
        n += s->size() + 1;
    return n;
}

TEST(CfgFormatTest, DefaultStreamIsByteExact) {
    CfgHeadlessHost host;
    host.random = [] { return 0; };  // closeness 30, first personality
    const CfgData d = DefaultData(host);
    const Bytes stream = SerializeConfigStream(d);

    Bytes head;
    Put(head, {'W', '2', '1', '0'});
    PutCStr(head, "SMTP server");
    PutCStr(head, "POP server");
    PutCStr(head, "POP account");
    PutCStr(head, "mail address");
    // Here the domain is the only empty text among the six.
    PutCStr(head, "");  // domain
    PutCStr(head, "user name");
    PutU32(head, 0);    // password not saved
    PutU32(head, 0);    // ... so no password
    PutU32(head, 0);    // leave mail on server
    PutU16(head, 0);    // periodic check
    PutU16(head, 0);    // interval
    PutU32(head, 1);    // reserved
    PutU32(head, 1);    // keep sent mail
    PutU32(head, 0);    // postman signature, empty
    PutU32(head, 0);    // pet signature, empty
    PutCStr(head, "");  // POP3 state
    PutU32(head, 0);    // font charset of the icon font
    PutU32(head, 0);    // APOP
    PutU32(head, 25);
    PutU32(head, 110);
    PutU32(head, 0);    // reserved
    PutU32(head, 0);    // unread only
    PutU32(head, 1);    // register visitors
    PutCStr(head, "");  // room
    PutCStr(head, "Sans");
    PutU32(head, 9);
    PutU32(head, 0);  // foreign language for a system language of 1033
    PutU16(head, 0);
    PutU32(head, 1);  // sound
    PutU32(head, 1);  // reserved
    PutU32(head, 1);  // warn before pet send
    // Twenty-one values follow in the order Unusual sets them, from mainWindowPos through
    // presentsReceived, with closeness 30 as the seventeenth value.
    for (std::uint32_t v :
         {50, 50, 100, 100, 80, 80, 460, 450, 100, 100, 490, 450, 70, 70, 460, 400, 30, 0, 0, 0, 0})
        PutU32(head, v);

    ASSERT_GT(stream.size(), head.size());
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + static_cast<long>(head.size())), head);

    // Then the pet record, the thirty cells, weight and preference tables, and field 50.
    std::size_t cells = 0;
    for (const CagnT& c : d.mind.cells)
        cells += 10 + 12 * c.conditions.size();
    // After the head come the 379-byte pet record, the cells, thirty 236-byte weight tables,
    // thirty 472-byte preference tables and 16 bytes holding the four sleep values, which default
    // to 0, 0, 0 and 36000.
    EXPECT_EQ(stream.size(), head.size() + 379 + cells + 30 * 236 + 30 * 472 + 16);
    Bytes tail;
    for (std::uint32_t v : {0, 0, 0, 36000})
        PutU32(tail, v);
    EXPECT_EQ(Bytes(stream.end() - 16, stream.end()), tail);
}

// Reserializing the parsed data must reproduce the stream exactly, so parsing normalizes nothing,
// not even the 29 % weight.
TEST(CfgFormatTest, EverySettingRoundTripsAndRewritesIdentically) {
    const CfgData d = Unusual();
    const Bytes stream = SerializeConfigStream(d);
    auto parsed = ParseConfigStream(stream);
    ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
    EXPECT_EQ(parsed->layout, CfgLayout::kCurrent);
    EXPECT_EQ(parsed->data, d);
    EXPECT_EQ(parsed->data.mind.cells[0].conditions[0].weightPercent, 29u);
    EXPECT_EQ(SerializeConfigStream(parsed->data), stream);
}

// Field 8 is a uint32 flag; when it is set, field 9 is a two-byte count followed by the scrambled
// bytes, otherwise it is a uint32 zero. The scrambled bytes XOR the password with a seven-byte
// key, and the eighth byte reuses the first key byte.
TEST(CfgFormatTest, PasswordIsStoredAsTheSettingSays) {
    const struct {
        const char* name;
        bool saved;
        std::string password;
        Bytes stored;  // fields 8 and 9
        std::string readBack;
    } rows[] = {
        {"saved empty password: count 0, no bytes", true, "", {1, 0, 0, 0, 0, 0}, ""},
        {"not saved: uint32 0, reads empty", false, "secret", {0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"saved: scrambled with the key, wrapping after 7",
         true,
         "abcdefgh",
         {1, 0, 0, 0, 8, 0, 'a' ^ 'Q', 'b' ^ 'u', 'c' ^ 'i', 'd' ^ 'b', 'e' ^ 'r', 'f' ^ 'e',
          'g' ^ 'l', 'h' ^ 'Q'},
         "abcdefgh"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CfgData d;
        d.passwordSaved = row.saved;
        d.password = row.password;
        const Bytes stream = SerializeConfigStream(d);
        // Field 8 starts after the four-byte marker and the six texts.
        const std::size_t at = 4 + TextsLength(d);
        ASSERT_GE(stream.size(), at + row.stored.size());
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(at),
                        stream.begin() + static_cast<long>(at + row.stored.size())),
                  row.stored);
        auto parsed = ParseConfigStream(stream);
        ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
        EXPECT_EQ(parsed->data.password, row.readBack);
    }
    // Scrambling is a plain XOR, so applying it twice gives back the original.
    EXPECT_EQ(ScramblePassword(ScramblePassword("round trip")), "round trip");
}

// The older layout stores account and server as one text split at the first '@': with no '@'
// everything is the account, and a leading '@' leaves the account empty.
TEST(CfgFormatTest, OlderLayoutSplitsTheAccountAtTheFirstAt) {
    const struct {
        const char* joined;
        const char* account;
        const char* server;
    } rows[] = {{"ann@pop.example.org", "ann", "pop.example.org"},
                {"ann@pop@odd", "ann", "pop@odd"},
                {"justaccount", "justaccount", ""},
                {"@server", "", "server"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.joined);
        CfgData d = Unusual();
        // These fields are set to what the older layout parses back as here, so the whole record
        // can be compared.
        d.passwordSaved = false;
        d.password.clear();
        d.foreignLanguage = 0;
        d.foreignForAscii = false;
        auto parsed = ParseConfigStream(OlderStream(d, row.joined));
        ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
        EXPECT_EQ(parsed->layout, CfgLayout::kOlder);
        EXPECT_EQ(parsed->data.popAccount, row.account);
        EXPECT_EQ(parsed->data.popServer, row.server);
        d.popAccount = row.account;
        d.popServer = row.server;
        EXPECT_EQ(parsed->data, d);
    }
}

TEST(CfgFormatTest, DamagedStreamsAreRefusedWithTheirOffset) {
    const CfgData d = Unusual();
    const Bytes good = SerializeConfigStream(d);
    // Offsets of a few counted fields in this stream.
    const std::size_t passwordCountAt = 4 + TextsLength(d) + 4;
    // The two-byte count and the password bytes come next, followed by four-byte, two-byte,
    // two-byte, four-byte and four-byte fields, up to the postman signature's count.
    const std::size_t postmanAt = passwordCountAt + 2 + d.password.size() + 4 + 2 + 2 + 4 + 4;

    struct Row {
        const char* name;
        Bytes bytes;
        std::size_t offset;
    };
    std::vector<Row> rows;
    {
        Bytes b = good;
        b.push_back(0);
        // Trailing junk is reported at the end of the valid stream, not at the last byte.
        rows.push_back({"one byte of trailing junk", b, good.size()});
    }
    {
        Bytes b = good;
        b[0] = 'X';
        rows.push_back({"unknown marker", b, 0});
    }
    rows.push_back({"empty", {}, 0});
    {
        Bytes b = good;
        b[passwordCountAt] = 0xFF;
        b[passwordCountAt + 1] = 0xFF;
        rows.push_back({"password count beyond the data", b, passwordCountAt});
    }
    {
        Bytes b = good;
        // All four bytes set to 0xFF give a count of 4294967295.
        b[postmanAt] = b[postmanAt + 1] = b[postmanAt + 2] = b[postmanAt + 3] = 0xFF;
        rows.push_back({"signature count of 4 GiB", b, postmanAt});
    }
    {
        CfgData big = d;
        big.smtpServer.clear();
        Bytes b = SerializeConfigStream(big);
        // The bytes go in right after the marker, ahead of the empty server's NUL, so the first
        // text becomes 256 bytes long and the error points at its start, offset 4.
        b.insert(b.begin() + 4, 256, 'x');  // a 256-byte server name
        rows.push_back({"text above its limit", b, 4});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto parsed = ParseConfigStream(row.bytes);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().offset, row.offset) << parsed.error().Describe();
    }
}

TEST(CfgFormatTest, StreamsCutShortAnywhereAreRefused) {
    const Bytes good = SerializeConfigStream(Unusual());
    // Every cut inside the settings and the pet, then a spread through the tables.
    for (std::size_t n = 0; n < good.size(); n += (n < 6000 ? 1 : 37)) {
        SCOPED_TRACE(n);
        auto parsed = ParseConfigStream(std::span(good).first(n));
        ASSERT_FALSE(parsed.ok());
        ASSERT_TRUE(parsed.error().offset.has_value());
        EXPECT_LE(*parsed.error().offset, n);
    }
    // The loop's step of 37 can skip the length one byte short, so it is checked on its own.
    EXPECT_FALSE(ParseConfigStream(std::span(good).first(good.size() - 1)).ok());
}

// The writer clips texts to their limits and cuts them at an embedded NUL, since texts end at NUL;
// "ab\0cd" therefore reads back as "ab".
TEST(CfgFormatTest, WriterKeepsTextsWithinWhatTheReaderAccepts) {
    CfgData d;
    d.smtpServer = std::string(300, 'a');
    d.userName = std::string("ab\0cd", 5);
    d.popServerState = std::string(5000, 'u');
    d.postmanSignature = std::string(kMaxCfgSignatureBytes + 10, 's');
    d.passwordSaved = true;
    d.password = std::string(400, 'p');
    auto parsed = ParseConfigStream(SerializeConfigStream(d));
    ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
    EXPECT_EQ(parsed->data.smtpServer, std::string(kMaxCfgTextBytes, 'a'));
    EXPECT_EQ(parsed->data.userName, "ab");
    EXPECT_EQ(parsed->data.popServerState.size(), kMaxCfgServerStateBytes);
    EXPECT_EQ(parsed->data.postmanSignature.size(), kMaxCfgSignatureBytes);
    EXPECT_EQ(parsed->data.password.size(), kMaxCfgPasswordBytes);
}

}  // namespace
}  // namespace mk
