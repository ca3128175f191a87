// Classifying parts by their header: substring tests, in the order that decides between
// text, files, containers, Apple files and the pet part.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mime/PartClassify.h"

namespace mk::mime {
namespace {

// One expected classification. senderLanguage stays empty except for a pet part whose description
// carries a language tag.
struct ClassCase {
    const char* name;
    std::string header;
    bool isText;
    PartKind kind;
    TransferEncoding encoding;
    bool isAttachment;
    std::optional<int> senderLanguage;
};

// Short names keep the case table readable.
constexpr auto k7 = TransferEncoding::k7Bit;
constexpr auto k8 = TransferEncoding::k8Bit;
constexpr auto kQp = TransferEncoding::kQuotedPrintable;
constexpr auto kB64 = TransferEncoding::kBase64;
constexpr auto kNo = TransferEncoding::kNone;
// This type and encoding alone make an ordinary file. Only the matching Content-Description added
// after it turns the part into a pet part.
const std::string kPetType =
    "Content-Type: application/x-mosskit; name=\"temp.mkd\"\r\n"
    "Content-Transfer-Encoding: base64\r\n";

TEST(ClassifyPart, KindEncodingAndDisposition) {
    // Header names, types, charsets and encodings match regardless of case, and a folded value is
    // read whole. A missing Content-Type and message/rfc822 both count as text of the other kind.
    // With no Content-Transfer-Encoding the encoding is kNone.
    const ClassCase cases[] = {
        {"no Content-Type is text", "X-Other: 1\r\n", true, PartKind::kTextOther, kNo, false, {}},
        {"html in UTF-8 stays a text part of its own kind",
         "Content-Type: text/html; charset=UTF-8\r\n",
         true,
         PartKind::kTextUtf8,
         kNo,
         false,
         {}},
        {"charset tested in order: ISO-2022-JP first",
         "content-type: TEXT/plain; charset=\"iso-2022-jp\"\r\nContent-Transfer-Encoding: 7bit\r\n",
         true,
         PartKind::kTextIso2022Jp,
         k7,
         false,
         {}},
        {"US-ASCII",
         "Content-Type: text/plain; charset=us-ascii\r\n",
         true,
         PartKind::kTextUsAscii,
         kNo,
         false,
         {}},
        {"ISO-8859-1 quoted-printable",
         "Content-Type: text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: "
         "quoted-printable\r\n",
         true,
         PartKind::kTextIso8859_1,
         kQp,
         false,
         {}},
        {"GB2312",
         "Content-Type: text/plain; charset=gb2312\r\n",
         true,
         PartKind::kTextGb2312,
         kNo,
         false,
         {}},
        {"Big5 base64",
         "Content-Type: text/plain; charset=big5\r\nContent-Transfer-Encoding: Base64\r\n",
         true,
         PartKind::kTextBig5,
         kB64,
         false,
         {}},
        {"other charset",
         "Content-Type: text/plain; charset=EUC-JP\r\n",
         true,
         PartKind::kTextOther,
         kNo,
         false,
         {}},
        {"message/rfc822 is text",
         "Content-Type: message/rfc822\r\n",
         true,
         PartKind::kTextOther,
         kNo,
         false,
         {}},
        {"folded Content-Type value is read whole",
         "Content-Type: text/plain;\r\n charset=\"utf-8\"\r\nContent-Transfer-Encoding: 8bit\r\n",
         true,
         PartKind::kTextUtf8,
         k8,
         false,
         {}},
        {"text marked as attachment",
         "Content-Type: text/plain\r\nContent-Disposition: attachment; filename=\"a.txt\"\r\n",
         true,
         PartKind::kTextOther,
         kNo,
         true,
         {}},
        {"image is a file",
         "Content-Type: image/png; name=\"a.png\"\r\n",
         false,
         PartKind::kFile,
         kNo,
         false,
         {}},
        {"listed type wins over the text test",
         "Content-Type: application/rtf\r\n",
         false,
         PartKind::kFile,
         kNo,
         false,
         {}},
        {"unknown type is a file",
         "Content-Type: application/pdf\r\n",
         false,
         PartKind::kFile,
         kNo,
         false,
         {}},
        {"multipart",
         "Content-Type: multipart/mixed; boundary=x\r\n",
         false,
         PartKind::kMultipart,
         kNo,
         false,
         {}},
        {"appledouble",
         "Content-Type: multipart/appledouble; boundary=x\r\n",
         false,
         PartKind::kAppleDouble,
         kNo,
         false,
         {}},
        {"applefile",
         "Content-Type: application/applefile\r\n",
         false,
         PartKind::kAppleSingle,
         kNo,
         false,
         {}},
        {"pet part without description is an ordinary file",
         kPetType,
         false,
         PartKind::kFile,
         kB64,
         false,
         {}},
        {"pet part with the language of the sender",
         kPetType + "Content-Description: used by MossKit(tm) 0x404\r\n", false, PartKind::kPet,
         kB64, false, 1028},
        {"pet part tags tested in order: 0x411 before 0x804",
         kPetType + "Content-Description: used by MossKit(tm) 0x804 0x411\r\n", false,
         PartKind::kPet, kB64, false, 1041},
        {"pet part without a language tag",
         kPetType + "Content-Description: used by MossKit(tm)\r\n",
         false,
         PartKind::kPet,
         kB64,
         false,
         {}},
        {"no space after the colon still counts",
         "Content-Type:image/gif\r\nContent-Transfer-Encoding:base64\r\n",
         false,
         PartKind::kFile,
         kB64,
         false,
         {}},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PartClass got = ClassifyPart(c.header);
        EXPECT_EQ(got.isText, c.isText);
        // multipart/appledouble gets its own kind rather than kMultipart, and
        // application/applefile becomes kAppleSingle rather than a file.
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.encoding, c.encoding);
        // A text part marked as an attachment stays text but sets isAttachment.
        EXPECT_EQ(got.isAttachment, c.isAttachment);
        // senderLanguage is the tag's hex value as a number: 0x404 = 1028. With two tags, 0x411 =
        // 1041 wins over an earlier 0x804 because it is tested first.
        EXPECT_EQ(got.senderLanguage, c.senderLanguage);
    }
}

}  // namespace
}  // namespace mk::mime
