/*
 * Tests for composing outgoing mail. Each test starts from BaseMail, changes some fields, and
 * composes through CMakeMailBody2 with the fixed stamp and, for attachments, a MemoryHost. The
 * result is compared whole or searched for pieces. The tests cover single-part and Japanese mail,
 * pet and attachment multipart layouts, the questions about missing or unusable attachment names,
 * optional header lines, charset labels chosen from markers, header values with line breaks, and
 * the Date and Message-ID forms.
 */
#include "mime/Composer.h"

#include <gtest/gtest.h>

#include <string>

#include "ComposeTestSupport.h"
#include "mime/CharsetMarker.h"
#include "mime/MailObject.h"

namespace mk::mime {
namespace {

using testing::FixedStamp;
using testing::MemoryHost;

// The three charset markers. A marker in the body or signature selects the charset that
// ChooseCharsetLabel reports.
const std::string kF80(kMarkerShiftJis);
const std::string kF86(kMarkerGb2312);
const std::string kF88(kMarkerBig5);
const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";  // "テスト"
// The expected JIS form of kTestSjis in a body, and its expected encoded word in a header.
const std::string kTestJis = "\x1B$B%F%9%H\x1B(B";
const std::string kTestWord = "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=";

CMailObject BaseMail() {
    CMailObject mail(SenderSettings{"Taro", ""});
    mail.senderAddress = "taro@example.org";
    mail.to = "hana@example.net";
    mail.subject = "Hello";
    return mail;
}

// A failed composition is recorded by EXPECT_TRUE and returns an empty string, so the comparison
// that follows fails instead of dereferencing an error. The host defaults to null for mails that
// have no attachments.
std::string Compose(const CMailObject& mail, int language, ComposeHost* host = nullptr) {
    ComposeEnvironment env;
    env.systemLanguage = language;
    env.host = host;
    env.stamp = FixedStamp();
    auto text = CMakeMailBody2(mail).Compose(env);
    EXPECT_TRUE(text.ok()) << text.error().Describe();
    return text.ok() ? *text : std::string();
}

// The header block of this mailer from the Subject line down, for the given labels.
std::string HeaderTail(const std::string& contentType, const std::string& encoding) {
    // The Message-ID takes its domain from the sender address after "@", as the MailStamp test
    // below shows.
    return "Date: Sat, 12 Dec 2026 13:49:51 +0900\r\n"
           "Message-ID: <20261212134951.0123456789abcdef@example.org>\r\n"
           "Mime-Version: 1.0\r\n"
           "Content-Type: " +
           contentType + "\r\nContent-Transfer-Encoding: " + encoding +
           "\r\nX-Mailer: MossKit for Windows ver. 2.11\r\n\r\n";
}

TEST(Composer, PlainSinglePartMessage) {
    CMailObject mail = BaseMail();
    mail.body = "Hi there\r\n.hidden line\r\n";
    mail.signature = "-- \r\nTaro";
    // A body line starting with "." goes out as "..". An empty line separates the body from the
    // signature. The empty Cc still gets its header line. With no markers the label is US-ASCII
    // 7bit.
    const std::string expected =
        "From: taro@example.org (Taro)\r\n"
        "To: hana@example.net\r\n"
        "Cc: \r\n"
        "Subject: Hello\r\n" +
        HeaderTail("text/plain; charset=US-ASCII", "7bit") +
        "Hi there\r\n"
        "..hidden line\r\n"
        "\r\n"
        "-- \r\n"
        "Taro\r\n";
    EXPECT_EQ(Compose(mail, 1033), expected);
}

TEST(Composer, PlainJapaneseMessage) {
    CMailObject mail = BaseMail();
    mail.senderName = kTestSjis;
    mail.subject = kTestSjis;
    mail.body = kF80 + kTestSjis + "\r\n";
    // On 1041 with the F80 marker, the marker is dropped and the text becomes JIS. The name and
    // subject become encoded words. The three CR LF at the end are the body's own line end, the
    // separator and the empty signature line.
    const std::string expected = "From: taro@example.org (" + kTestWord +
                                 ")\r\n"
                                 "To: hana@example.net\r\n"
                                 "Cc: \r\n"
                                 "Subject: " +
                                 kTestWord + "\r\n" +
                                 HeaderTail("text/plain; charset=ISO-2022-JP", "7bit") + kTestJis +
                                 "\r\n\r\n\r\n";
    EXPECT_EQ(Compose(mail, 1041), expected);
}

// 37 two-byte characters make 74 bytes, so wrapping at 72 leaves 36 characters on the first line
// and 1 on the second. The wrap happens before the JIS conversion, so each line gets its own
// escape in and out. The marker, not the 1033 language, causes the conversion.
TEST(Composer, JapaneseBodyLinesAreWrappedBeforeTheyBecomeJis) {
    CMailObject mail = BaseMail();
    std::string kanji;
    for (int i = 0; i < 37; ++i)
        kanji += "\x83\x65";
    mail.body = kF80 + kanji;
    std::string firstLine = "\x1B$B";
    for (int i = 0; i < 36; ++i)
        firstLine += "%F";
    firstLine += "\x1B(B\r\n";
    const std::string text = Compose(mail, 1033);
    EXPECT_NE(text.find("\r\n\r\n" + firstLine + "\x1B$B%F\x1B(B\r\n\r\n"), std::string::npos);
}

TEST(Composer, MultipartWithThePet) {
    CMailObject mail = BaseMail();
    mail.body = "Hi";
    mail.signature = "sig";
    mail.carriesPet = true;
    mail.petRecord = "QUJD\rREVG\r";
    const std::string delimiter = "--***kiritorisen***\r\n";
    const std::string textHeader = delimiter +
                                   "Content-Type: text/plain; charset=US-ASCII\r\n"
                                   "Content-Transfer-Encoding: 7bit\r\n\r\n";
    // The pet record already ends its lines with CR and is copied as is, followed by CR LF. The
    // signature gets a text part of its own, placed after the pet part. The 0x407 tag is 1031 in
    // hex.
    const std::string expectedBody =
        textHeader + "Hi\r\n\r\n" + delimiter +
        "Content-Type: application/x-mosskit; name=\"temp.mkd\"; x-mac-type=\"70444154\"; "
        "x-mac-creator=\"74417441\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: inline\r\n"
        "Content-Description: Following data is used by MossKit(tm) mailer for its "
        "PetData.0x407\r\n\r\n"
        "QUJD\rREVG\r\r\n" +
        textHeader + "sig\r\n\r\n--***kiritorisen***--\r\n";
    const std::string expected =
        "From: taro@example.org (Taro)\r\nTo: hana@example.net\r\nCc: \r\nSubject: Hello\r\n" +
        HeaderTail("multipart/mixed; charset=US-ASCII; boundary=\"***kiritorisen***\"", "7bit") +
        expectedBody;
    EXPECT_EQ(Compose(mail, 1031), expected);
}

TEST(Composer, PetPartLanguageTag) {
    struct Row {
        int language;
        std::string ending;
    };
    // For 1041, 1028, 2052 and 1031 the tag is the language number in hex; for 1033 nothing
    // follows "PetData.".
    const Row rows[] = {{1041, "PetData.0x411\r\n"},
                        {1028, "PetData.0x404\r\n"},
                        {2052, "PetData.0x804\r\n"},
                        {1031, "PetData.0x407\r\n"},
                        {1033, "PetData.\r\n"}};
    CMailObject mail = BaseMail();
    mail.carriesPet = true;
    mail.petRecord = "QUJD\r";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        EXPECT_NE(Compose(mail, row.language).find("for its " + row.ending), std::string::npos);
    }
}

TEST(Composer, AttachmentPartsInListOrder) {
    MemoryHost host;
    host.files["/in/a.txt"] = "abc";
    host.files["/in/empty.bin"] = "";
    CMailObject mail = BaseMail();
    mail.body = "See files.\r\n";
    mail.hasAttachments = true;
    mail.attachmentPaths = {"/in/a.txt", "/in/empty.bin"};
    mail.attachmentNames = {"a.txt", "empty.bin"};
    const std::string text = Compose(mail, 1033, &host);
    // "abc" encodes to "YWJj" with the encoder's lone CR, followed by the part's CR LF. The empty
    // file leaves only CR LF. Attachments follow the order of attachmentPaths, and the last text
    // part holds the empty signature.
    const std::string parts =
        "--***kiritorisen***\r\n"
        "Content-Type: text/plain; charset=US-ASCII\r\n"
        "Content-Transfer-Encoding: 7bit\r\n\r\n"
        "See files.\r\n\r\n"
        "--***kiritorisen***\r\n"
        "Content-Type: application/octet-stream; name=\"a.txt\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment\r\n\r\n"
        "YWJj\r\r\n"
        "--***kiritorisen***\r\n"
        "Content-Type: application/octet-stream; name=\"empty.bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment\r\n\r\n"
        "\r\n"
        "--***kiritorisen***\r\n"
        "Content-Type: text/plain; charset=US-ASCII\r\n"
        "Content-Transfer-Encoding: 7bit\r\n\r\n"
        "\r\n\r\n"
        "--***kiritorisen***--\r\n";
    ASSERT_GE(text.size(), parts.size());
    EXPECT_EQ(text.substr(text.size() - parts.size()), parts);
    // The files exist and the names are plain ASCII, so the host is never asked anything.
    EXPECT_TRUE(host.askedPaths.empty());
    EXPECT_TRUE(host.askedNames.empty());
}

TEST(Composer, PetPartTakesThePlaceOfAttachments) {
    MemoryHost host;
    host.files["/in/a.txt"] = "abc";
    CMailObject mail = BaseMail();
    mail.carriesPet = true;
    mail.petRecord = "QUJD\r";
    mail.hasAttachments = true;
    mail.attachmentPaths = {"/in/a.txt"};
    mail.attachmentNames = {"a.txt"};
    const std::string text = Compose(mail, 1033, &host);
    // When a pet record is sent, the attachments are not.
    EXPECT_NE(text.find("application/x-mosskit"), std::string::npos);
    EXPECT_EQ(text.find("application/octet-stream"), std::string::npos);

    // Without a record the pet flag still makes the mail multipart: text and signature.
    mail.petRecord.reset();
    mail.hasAttachments = false;
    const std::string bare = Compose(mail, 1033, &host);
    EXPECT_NE(bare.find("multipart/mixed"), std::string::npos);
    EXPECT_EQ(bare.find("x-mosskit"), std::string::npos);
    // The pattern needs CR LF on both sides, so the closing "--...--" delimiter is not counted.
    // Searching again from at + 1 moves past each match. Two matches mean a text part and a
    // signature part, with no pet part.
    std::size_t delimiters = 0;
    for (std::size_t at = bare.find("\r\n--***kiritorisen***\r\n"); at != std::string::npos;
         at = bare.find("\r\n--***kiritorisen***\r\n", at + 1))
        ++delimiters;
    EXPECT_EQ(delimiters, 2u);
}

TEST(Composer, AttachmentQuestions) {
    struct Row {
        const char* name;
        std::string path;
        std::vector<std::optional<std::string>> pathAnswers;
        std::vector<std::optional<std::string>> nameAnswers;
        bool ok;
        std::string sentName;
        std::size_t namesAsked;
    };
    // A missing path is asked about again until an answer names an existing file or is nullopt. A
    // name with non-ASCII bytes, CR LF or a quote leads to a name question, and every answer is
    // examined from its start. namesAsked counts these questions.
    const Row rows[] = {
        {"missing file replaced by the user", "/gone/x.txt", {"/in/a.txt"}, {}, true, "a.txt", 0},
        {"missing file, user cancels", "/gone/x.txt", {std::nullopt}, {}, false, "", 0},
        {"asked again while the new path is missing too",
         "/gone/x.txt",
         {"/gone/y.txt", "/in/a.txt"},
         {},
         true,
         "a.txt",
         0},
        {"non-ASCII name renamed", "/in/\xE9t\xE9.txt", {}, {"ete.txt"}, true, "ete.txt", 1},
        {"new name examined from its start",
         "/in/\xE9t\xE9.txt",
         {},
         {"\xE9t.txt", "et.txt"},
         true,
         "et.txt",
         2},
        {"line end in a name is never sent", "/in/a\r\nX: y.txt", {}, {"a.txt"}, true, "a.txt", 1},
        {"quote in a name is never sent", "/in/a\".txt", {}, {"a.txt"}, true, "a.txt", 1},
        {"non-ASCII name, user cancels", "/in/\xE9t\xE9.txt", {}, {std::nullopt}, false, "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryHost host;
        host.files["/in/a.txt"] = "abc";
        // Paths under "/in/" are added as existing files, so only name questions arise for them.
        // Other rows store a spare key instead, leaving their path missing.
        host.files[row.path.starts_with("/in/") ? row.path : "/unused"] = "abc";
        host.pathAnswers.assign(row.pathAnswers.begin(), row.pathAnswers.end());
        host.nameAnswers.assign(row.nameAnswers.begin(), row.nameAnswers.end());
        CMailObject mail = BaseMail();
        mail.hasAttachments = true;
        mail.attachmentPaths = {row.path};
        mail.attachmentNames = {FileNameOfPath(row.path)};
        ComposeEnvironment env{1033, &host, FixedStamp()};
        auto text = CMakeMailBody2(mail).Compose(env);
        EXPECT_EQ(text.ok(), row.ok);
        EXPECT_EQ(host.askedNames.size(), row.namesAsked);
        if (text.ok()) {
            // Searching for the quoted name followed by CR LF shows the exact name that was sent.
            EXPECT_NE(text->find("name=\"" + row.sentName + "\"\r\n"), std::string::npos);
        }
    }
}

TEST(Composer, UnreadableAttachmentFailsTheComposition) {
    // The file is listed, so no path question is asked, but reading it fails, and the whole
    // composition fails with it.
    struct BrokenHost : MemoryHost {
        Result<std::vector<std::uint8_t>> ReadFile(const std::string&) override {
            return Error{"cannot read", std::nullopt};
        }
    } host;
    host.files["/in/a.txt"] = "abc";
    CMailObject mail = BaseMail();
    mail.hasAttachments = true;
    mail.attachmentPaths = {"/in/a.txt"};
    mail.attachmentNames = {"a.txt"};
    EXPECT_FALSE(CMakeMailBody2(mail).Compose({1033, &host, FixedStamp()}).ok());
}

TEST(Composer, OptionalHeaderLines) {
    struct Row {
        const char* name;
        int priority;
        int kind;
        std::string present;
        std::string absent;
    };
    // Priority 3 and kind 3 are the values that add no line. Priority 5 adds X-Priority just
    // before Mime-Version. Kind 1 adds the message-kind line as the last header line, right after
    // X-Mailer.
    const Row rows[] = {
        {"priority 3 writes nothing", 3, 0, "Mime-Version", "X-Priority"},
        {"priority 5", 5, 0, "\r\nX-Priority: 5\r\nMime-Version: 1.0\r\n", "X-MossKit-Message"},
        {"kind 3 writes nothing", 3, 3, "X-Mailer", "X-MossKit-Message"},
        {"kind 1", 3, 1, "ver. 2.11\r\nX-MossKit-Message: 1\r\n\r\n", "X-Priority"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMailObject mail = BaseMail();
        mail.priority = row.priority;
        mail.messageKind = row.kind;
        const std::string text = Compose(mail, 1033);
        EXPECT_NE(text.find(row.present), std::string::npos);
        EXPECT_EQ(text.find(row.absent), std::string::npos);
    }
}

TEST(Composer, MixedCharacterSetsKeepTheirMarkers) {
    CMailObject mail = BaseMail();
    // The body holds both the F80 and the F88 marker, so it is mixed: it is labelled ISO-8859-1
    // 7bit and sent unchanged, markers included. The signature gets the F80 marker of system
    // language 1041.
    mail.body = kF80 + kTestSjis + "\r\n" + kF88 + "\xA4\xA4\r\n";
    mail.signature = "sig";
    const std::string text = Compose(mail, 1041);
    EXPECT_NE(text.find("charset=ISO-8859-1\r\nContent-Transfer-Encoding: 7bit\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n" + mail.body + "\r\n" + kF80 + "sig\r\n"), std::string::npos);
}

TEST(Composer, HeaderValuesCannotAddHeaderLines) {
    CMailObject mail = BaseMail();
    mail.subject = "Re: a\r\nBcc: x@evil.example";
    mail.to = "b@example.net\nX-Injected: 1";
    mail.cc = "c@example.net\r";
    mail.senderName = "T\r\naro";
    const std::string text = Compose(mail, 1033);
    const std::string header = text.substr(0, text.find("\r\n\r\n") + 2);
    // Each CR and each LF becomes a space: CR LF gives two spaces, a lone LF gives one, and a
    // trailing CR gives one. As a result no line of the header starts with the added names.
    EXPECT_NE(header.find("\r\nSubject: Re: a  Bcc: x@evil.example\r\n"), std::string::npos);
    EXPECT_NE(header.find("\r\nTo: b@example.net X-Injected: 1\r\n"), std::string::npos);
    EXPECT_NE(header.find("\r\nCc: c@example.net \r\n"), std::string::npos);
    EXPECT_EQ(header.find("From: taro@example.org (T  aro)\r\n"), 0u);
    EXPECT_EQ(header.find("\nBcc"), std::string::npos);
    EXPECT_EQ(header.find("\nX-Injected"), std::string::npos);
}

TEST(Composer, SubjectAndNameKatakanaIsWidenedOnJapaneseSystems) {
    CMailObject mail = BaseMail();
    mail.subject = "\xB1";
    mail.senderName = "\xB1";
    // On 1041 the single byte \xB1 in the subject and in the sender name is sent as this encoded
    // word.
    const std::string word = "=?ISO-2022-JP?B?GyRCJSIbKEI=?=";
    const std::string text = Compose(mail, 1041);
    EXPECT_NE(text.find("\r\nSubject: " + word + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("From: taro@example.org (" + word + ")\r\n"), 0u);
}

TEST(ChooseCharsetLabel, MarkersDecideTheLabel) {
    struct Row {
        const char* name;
        std::string body;
        std::string signature;
        int language;
        CharsetLabel label;
    };
    // One marker chooses its own charset, and two or more give ISO-8859-1 7bit marked as mixed. A
    // non-empty signature adds the system language's marker, so 1028 gives BIG5, and an F88 body
    // on 1041 becomes mixed. High bytes without a marker give ISO-8859-1 8bit on 1033 and 1031,
    // but double-byte text on 1041 stays US-ASCII.
    const Row rows[] = {
        {"no markers, ASCII", "Hi", "", 1033, {"US-ASCII", "7bit", false}},
        {"only F80", kF80 + "x", "", 1033, {"ISO-2022-JP", "7bit", false}},
        {"only F86", kF86 + "x", "", 1033, {"GB2312", "8bit", false}},
        {"only F88", kF88 + "x", "", 1033, {"BIG5", "8bit", false}},
        {"F80 and F88 are mixed", kF80 + "x" + kF88 + "y", "", 1041, {"ISO-8859-1", "7bit", true}},
        {"all three are mixed", kF80 + kF86 + kF88, "", 1033, {"ISO-8859-1", "7bit", true}},
        {"signature adds the system marker", "Hi", "sig", 1028, {"BIG5", "8bit", false}},
        {"empty signature adds nothing", "Hi", "", 1028, {"US-ASCII", "7bit", false}},
        {"signature marker makes a Japanese body mixed",
         kF88 + "x",
         "sig",
         1041,
         {"ISO-8859-1", "7bit", true}},
        {"accented letters on a single-byte page",
         "caf\xE9",
         "",
         1033,
         {"ISO-8859-1", "8bit", false}},
        {"accented letters in the signature only",
         "Hi",
         "Ren\xE9",
         1031,
         {"ISO-8859-1", "8bit", false}},
        {"unmarked double-byte text keeps its row",
         kTestSjis,
         "",
         1041,
         {"US-ASCII", "7bit", false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CharsetLabel label = ChooseCharsetLabel(row.body, row.signature, row.language);
        EXPECT_EQ(label.charset, row.label.charset);
        EXPECT_EQ(label.transferEncoding, row.label.transferEncoding);
        EXPECT_EQ(label.mixed, row.label.mixed);
    }
}

TEST(MailStamp, DateAndMessageIdForms) {
    MailStamp stamp = FixedStamp();
    EXPECT_EQ(FormatDateValue(stamp), "Sat, 12 Dec 2026 13:49:51 +0900");
    stamp.utcOffsetMinutes = -(3 * 60 + 30);
    stamp.day = 5;
    // The day is not zero-padded, and an offset of -210 minutes prints as "-0330".
    EXPECT_EQ(FormatDateValue(stamp), "Sat, 5 Dec 2026 13:49:51 -0330");
    EXPECT_EQ(FormatMessageId(stamp, "a@mail.example.org"),
              "<20261205134951.0123456789abcdef@mail.example.org>");
    // Only the text after "@" is used, and the ">" and the line-break characters are dropped from
    // it. An address without "@" gets "localhost".
    EXPECT_EQ(FormatMessageId(stamp, "a@ex>ample\r\n.org"),
              "<20261205134951.0123456789abcdef@example.org>");
    EXPECT_EQ(FormatMessageId(stamp, "nobody"), "<20261205134951.0123456789abcdef@localhost>");

    const MailStamp a = MailStamp::Now();
    const MailStamp b = MailStamp::Now();
    // Two stamps taken in quick succession still differ in their unique part, which is 16
    // characters long.
    EXPECT_NE(a.unique, b.unique);
    EXPECT_EQ(a.unique.size(), 16u);
}

}  // namespace
}  // namespace mk::mime
