// The reader's text of whole messages: decoding of text parts, attachments saved and
// replaced by notice lines, Apple files, the pet part and the sender language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/ByteWriter.h"
#include "mime/Base64.h"
#include "mime/Parser.h"
#include "tests/store/TempFolder.h"

namespace mk::mime {
namespace {

namespace fs = std::filesystem;

// Top-level header whose body is split into parts on the boundary BB.
const std::string kTop =
    "From: a@example.org\r\nMIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"BB\"\r\n\r\n";

// One part: the BB delimiter line, its header, a blank line, then the body and CR LF.
std::string Part(const std::string& header, const std::string& body) {
    return "--BB\r\n" + header + "\r\n" + body + "\r\n";
}
std::string Multipart(const std::string& parts) {
    // Closes the message with the final --BB-- delimiter.
    return kTop + parts + "--BB--\r\n";
}

// Base64 as other mailers send it: CR LF line ends.
std::string B64(const std::string& bytes) {
    std::string text = Base64Encode(bytes);
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

class ParseDisplay : public test::TempFolder {
  protected:
    ParserSettings Settings(int interfaceLanguage = 1033) {
        ParserSettings s;
        s.interfaceLanguage = interfaceLanguage;
        // The three notice pieces go before the saved name, after it, and after the folder path.
        s.notice = {" [", "] saved", " <- folder"};
        s.attachmentsFolder = PathOf("Attach");
        return s;
    }
    std::string Notice(const std::string& name, const std::string& marker = "") {
        // Expected notice for one saved attachment: a leading CR LF, then two lines that each
        // start with the marker and the fixed prefix. The first line holds the name between the
        // first two pieces; the second holds the folder path and the third piece.
        return "\r\n" + marker + "MossKit>>>>> [" + name + "] saved\r\n" + marker + "MossKit>>>>>" +
               PathOf("Attach") + " <- folder\r\n";
    }
    // Reads a saved attachment back as text.
    std::string Saved(const std::string& name) {
        const auto bytes = Get(PathOf("Attach/" + name));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ParseDisplay, TextPartsDecodedAndConverted) {
    struct Case {
        const char* name;
        std::string header;
        std::string body;
        std::string shown;
    };
    // Quoted-printable decodes only upper-case hex, so =E9 becomes one byte while =3d stays as
    // written, and the soft break =CRLF joins the lines. Each text part is shown with CR LF after
    // it.
    const Case cases[] = {
        {"quoted-printable, upper-case digits only",
         "Content-Type: text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: "
         "quoted-printable\r\n",
         "Caf=E9 =3d=\r\nx", "Caf\xE9 =3dx\r\n"},
        {"base64 whose last line has no line end",
         "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n",
         "aGVsbG8gd29y\r\nbGQ=", "hello world\r\n"},
        {"html in UTF-8 left in its charset", "Content-Type: text/html; charset=UTF-8\r\n",
         "<p>\xC3\xA9</p>", "<p>\xC3\xA9</p>\r\n"},
        {"ISO-2022-JP 7bit to Shift_JIS",
         "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n",
         "\x1B$B%F%9%H\x1B(B", "\x83\x65\x83\x58\x83\x67\r\n"},
        {"no charset: EUC-JP detected and converted", "Content-Type: text/plain\r\n",
         "\xA5\xC6\xA5\xB9\xA5\xC8", "\x83\x65\x83\x58\x83\x67\r\n"},
        {"broken base64 is shown as received",
         "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n", "!!!!\r\n",
         "!!!!\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProcMailBody2 parser(Settings());
        parser.Parse(c.header + "\r\n" + c.body);
        // Text without a charset is checked for EUC-JP and ends as the same bytes as the
        // ISO-2022-JP case. Base64 that fails to decode is shown as received, with CR LF added.
        EXPECT_EQ(parser.DisplayText(), c.shown);
        // Text parts alone leave attachmentsSaved false.
        EXPECT_FALSE(parser.attachmentsSaved);
    }
}

TEST_F(ParseDisplay, AttachmentsSavedAndNoticed) {
    // The NUL and 0xFF bytes check that the base64 file is saved unchanged.
    const std::string pdf = std::string("%PDF\0\x01\xFF", 7) + std::string(300, 'z');
    CProcMailBody2 parser(Settings());
    parser.Parse(
        Multipart(Part("Content-Type: text/plain\r\n", "Hello") +
                  Part("Content-Type: application/pdf; "
                       "name=\"r.pdf\"\r\nContent-Transfer-Encoding: base64\r\n",
                       "\r\n" + B64(pdf) + "\r\n") +
                  Part("Content-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n"
                       "Content-Disposition: attachment; filename=\"n.txt\"\r\n",
                       "a=3Db") +
                  Part("Content-Type: application/x-mosskit; name=\"pet.mkd\"\r\n", "not a pet") +
                  Part("Content-Type: image/png; name=\"a/b.png\"\r\n", "PNG")));
    // The text part is shown. The file, the text marked as an attachment, the untagged pet type
    // and the bad name are each replaced by a notice, in order.
    EXPECT_EQ(parser.DisplayText(), "Hello\r\n" + Notice("r.pdf") + Notice("n.txt") +
                                        Notice("pet.mkd") + Notice("invalid_filename"));
    EXPECT_TRUE(parser.attachmentsSaved);
    EXPECT_EQ(parser.savedAttachments,
              (std::vector<std::string>{"r.pdf", "n.txt", "pet.mkd", "invalid_filename"}));
    EXPECT_EQ(Saved("r.pdf"), pdf);
    // The part marked as an attachment is saved after its quoted-printable decoding.
    EXPECT_EQ(Saved("n.txt"), "a=b");
    EXPECT_EQ(Saved("pet.mkd"), "not a pet");
    // Without the description, a pet-typed part is only a file.
    EXPECT_FALSE(parser.petPartFound);
}

TEST_F(ParseDisplay, EmptyAttachmentAndInterfaceMarker) {
    // Interface language 1041 puts the marker in front of each notice line.
    CProcMailBody2 parser(Settings(1041));
    parser.Parse(Multipart(
        Part("Content-Type: application/octet-stream; name=\"empty\"\r\nContent-Transfer-Encoding: "
             "base64\r\n",
             "")));
    EXPECT_EQ(parser.DisplayText(), Notice("empty",
                                           "\x1B"
                                           "F80"));
    // An empty base64 body still produces an empty file and a notice.
    EXPECT_EQ(Saved("empty"), "");
}

TEST_F(ParseDisplay, UnwritableAttachmentShowsItsBodyAsReceived) {
    ParserSettings settings = Settings();
    settings.attachmentsFolder = PathOf("missing/parent/Attach");
    CProcMailBody2 parser(settings);
    parser.Parse(
        Multipart(Part("Content-Type: image/gif; name=\"x.gif\"\r\n"
                       "Content-Transfer-Encoding: base64\r\n",
                       "R0lGODlh")));
    // When the folder can't be created, the body appears exactly as received, still in base64,
    // with no notice and no CR LF added.
    EXPECT_EQ(parser.DisplayText(), "R0lGODlh");
    EXPECT_FALSE(parser.attachmentsSaved);
}

TEST_F(ParseDisplay, PetPartsAndSenderLanguage) {
    const std::string pet = "Content-Type: application/x-mosskit; name=\"temp.mkd\"\r\n";
    CProcMailBody2 parser(Settings());
    parser.Parse(Multipart(
        Part("Content-Type: text/plain\r\n", "Hi") +
        Part(pet + "Content-Description: used by MossKit(tm) 0x411\r\n", "FIRSTPET\r\nLINE2") +
        Part(pet + "Content-Description: used by MossKit(tm) 0x404\r\n", "SECONDPET")));
    // Pet parts are not shown in the text.
    EXPECT_EQ(parser.DisplayText(), "Hi\r\n");
    EXPECT_TRUE(parser.petPartFound);
    // The first pet part's text is kept, line break included, and later pet parts do not replace
    // it.
    EXPECT_EQ(parser.petPartText, "FIRSTPET\r\nLINE2");
    // Every pet part classified names the sender; the last one read stands.
    EXPECT_EQ(parser.senderLanguage, 1028);
    EXPECT_FALSE(parser.attachmentsSaved);
}

std::vector<std::uint8_t> AppleHeader(const std::string& name, const std::string& dataFork) {
    ByteWriter w;
    // Header: magic, version, 16 filler bytes and the entry count, 26 bytes in all.
    w.u32be(0x00051607);
    w.u32be(0x00020000);
    w.text(std::string(16, '\0'));
    const bool withData = !dataFork.empty();
    // There is always an id 3 name entry. An id 1 data fork entry is added only when there are
    // data bytes.
    w.u16be(withData ? 2 : 1);
    // Data starts after the table: 26 + 2 * 12 = 50 with the fork entry, or 26 + 12 = 38 without
    // it.
    const std::uint32_t first = withData ? 50 : 38;
    w.u32be(3);
    w.u32be(first);
    w.u32be(static_cast<std::uint32_t>(name.size()));
    if (withData) {
        w.u32be(1);
        // The fork's bytes follow the name directly.
        w.u32be(first + static_cast<std::uint32_t>(name.size()));
        w.u32be(static_cast<std::uint32_t>(dataFork.size()));
    }
    w.text(name);
    w.text(dataFork);
    return w.take();
}

std::string B64(const std::vector<std::uint8_t>& bytes) {
    // Sends AppleHeader output through the same CR LF base64 helper.
    return B64(std::string(bytes.begin(), bytes.end()));
}

TEST_F(ParseDisplay, AppleDoubleSavesTheDataForkUnderTheHeaderName) {
    // An AppleDouble container: an applefile child that holds only the name, then the data as
    // image/jpeg.
    const std::string inner =
        "Content-Type: multipart/appledouble; boundary=\"AD\"\r\n\r\n"
        "--AD\r\nContent-Type: application/applefile\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
        B64(AppleHeader("Picture 1.jpg", "")) +
        "\r\n--AD\r\nContent-Type: image/jpeg\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n" +
        B64(std::string("JPEGDATA")) + "\r\n--AD--";
    const std::string lone =
        "Content-Type: multipart/appledouble; boundary=\"AE\"\r\n\r\n--AE\r\n\r\nonly\r\n--AE--";
    CProcMailBody2 parser(Settings());
    parser.Parse(Multipart("--BB\r\n" + inner + "\r\n" + "--BB\r\n" + lone + "\r\n"));
    // The lone child is not shown: an AppleDouble container's children are never walked.
    EXPECT_EQ(parser.DisplayText(), Notice("Picture 1.jpg"));
    EXPECT_EQ(Saved("Picture 1.jpg"), "JPEGDATA");
}

TEST_F(ParseDisplay, AppleSingleSavesItsDataFork) {
    CProcMailBody2 parser(Settings());
    parser.Parse(Multipart(
        Part("Content-Type: application/applefile\r\nContent-Transfer-Encoding: base64\r\n",
             B64(AppleHeader("notes.txt", "fork bytes"))) +
        Part("Content-Type: application/applefile\r\n", B64(AppleHeader("", "x")))));
    // The second part has no Content-Transfer-Encoding, yet its body is still read as base64. Its
    // name entry is empty, so the data is saved as UNTITLED.
    EXPECT_EQ(parser.DisplayText(), Notice("notes.txt") + Notice("UNTITLED"));
    EXPECT_EQ(Saved("notes.txt"), "fork bytes");
    EXPECT_EQ(Saved("UNTITLED"), "x");
}

TEST_F(ParseDisplay, DecodedHeaderBlock) {
    CProcMailBody2 parser(Settings());
    parser.Parse("Subject: =?ISO-8859-1?Q?Caf=E9?=\r\nTo: a,\r\n b\r\n\r\nbody");
    // The encoded word is decoded, and the folded To line is joined with its CR LF and leading
    // space removed. The body is not part of the block.
    EXPECT_EQ(parser.DecodedHeaderBlock(), "Subject: Caf\xE9\r\nTo: a,b\r\n");
}

}  // namespace
}  // namespace mk::mime
