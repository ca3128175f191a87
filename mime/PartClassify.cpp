/*
 * Decides what a part is from its header alone: four fields are looked up in the unfolded header,
 * and the bare media type from Content-Type is tested by substring in a fixed order, the first
 * match deciding the kind. Text then takes a charset kind, while the encoding and the attachment
 * flag are set apart from the kind.
 */
#include "mime/PartClassify.h"

#include <string>

#include "mime/AsciiCase.h"
#include "mime/HeaderFields.h"

namespace mk::mime {

namespace {

// Types saved as files even though a later test might take them for text or a container.
constexpr std::string_view kFileTypes[] = {
    "IMAGE/",
    "AUDIO/",
    "VIDEO/",
    "APPLICATION/OCTET-STREAM",
    "APPLICATION/MAC-BINHEX40",
    "APPLICATION/X-STUFFIT",
    "APPLICATION/X-ZIP",
    "APPLICATION/X-GZIP",
    "APPLICATION/X-COMPRESS",
    "APPLICATION/X-TAR",
    "APPLICATION/MSWORD",
    "APPLICATION/X-EXCEL",
    "APPLICATION/POSTSCRIPT",
    "APPLICATION/RTF",
};

struct Charset {
    std::string_view name;
    PartKind kind;
};
// Tested in this order against the whole Content-Type value.
constexpr Charset kCharsets[] = {
    {"ISO-2022-JP", PartKind::kTextIso2022Jp},
    {"US-ASCII", PartKind::kTextUsAscii},
    {"ISO-8859-1", PartKind::kTextIso8859_1},
    {"GB2312", PartKind::kTextGb2312},
    {"BIG5", PartKind::kTextBig5},
    {"UTF-8", PartKind::kTextUtf8},
};

struct SenderTag {
    std::string_view tag;
    int language;
};
constexpr SenderTag kSenderTags[] = {
    {"0x411", 1041}, {"0x404", 1028}, {"0x804", 2052}, {"0x407", 1031}};

constexpr std::string_view kPetDescription = "used by MossKit(tm)";

bool Contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}

std::string MediaType(std::string_view contentType) {
    // Leading spaces are skipped and the type ends at the first ';' or space, so " text/plain;
    // charset=utf-8" yields "TEXT/PLAIN"; a value of only spaces yields an empty type.
    const std::size_t start = contentType.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = contentType.substr(start);
    return UpperAscii(rest.substr(0, rest.find_first_of("; ")));
}

}  // namespace

PartClass ClassifyPart(std::string_view header) {
    const HeaderFieldFinder fields(UnfoldHeader(header));
    const std::string contentType = fields.Find("Content-Type:");
    const std::string encoding = fields.Find("Content-Transfer-Encoding:");
    const std::string disposition = fields.Find("Content-Disposition:");
    const std::string description = fields.Find("Content-Description:");

    PartClass result;
    const std::string media = MediaType(contentType);
    bool isFileType = false;
    for (std::string_view type : kFileTypes)
        isFileType = isFileType || Contains(media, type);

    // File types are tested before the text and container tests, so a listed type never reaches
    // them; a Content-Type of only spaces is not empty, finds no media type and ends as kFile.
    if (isFileType) {
        result.kind = PartKind::kFile;
    } else if (Contains(media, "TEXT") || Contains(media, "MESSAGE") || contentType.empty()) {
        result.isText = true;
        result.kind = PartKind::kTextOther;
        // Charsets are sought in the whole value, not just a charset parameter, and the first
        // table row found wins: "text/plain; charset=utf-8" becomes kTextUtf8, and a value naming
        // none stays kTextOther.
        const std::string wholeValue = UpperAscii(contentType);
        for (const Charset& charset : kCharsets) {
            if (Contains(wholeValue, charset.name)) {
                result.kind = charset.kind;
                break;
            }
        }
    } else if (Contains(media, "MULTIPART/APPLEDOUBLE")) {
        result.kind = PartKind::kAppleDouble;
    } else if (Contains(media, "MULTIPART")) {
        result.kind = PartKind::kMultipart;
    } else if (Contains(media, "APPLICATION/X-MOSSKIT") && Contains(description, kPetDescription)) {
        // Both the media type and the description must match, the description with its case as it
        // stands; the first sender tag found gives the language, left unset when none is.
        result.kind = PartKind::kPet;
        for (const SenderTag& tag : kSenderTags) {
            if (Contains(description, tag.tag)) {
                result.senderLanguage = tag.language;
                break;
            }
        }
    } else if (Contains(media, "APPLICATION/APPLEFILE")) {
        result.kind = PartKind::kAppleSingle;
    } else {
        result.kind = PartKind::kFile;
    }

    const std::string upperEncoding = UpperAscii(encoding);
    // Tested in this order on the upper-cased value; a value matching none keeps kNone.
    if (Contains(upperEncoding, "7BIT"))
        result.encoding = TransferEncoding::k7Bit;
    else if (Contains(upperEncoding, "8BIT"))
        result.encoding = TransferEncoding::k8Bit;
    else if (Contains(upperEncoding, "QUOTED-PRINTABLE"))
        result.encoding = TransferEncoding::kQuotedPrintable;
    else if (Contains(upperEncoding, "BASE64"))
        result.encoding = TransferEncoding::kBase64;

    // Set from the disposition alone, for any kind, text included.
    result.isAttachment = Contains(UpperAscii(disposition), "ATTACHMENT");
    return result;
}

}  // namespace mk::mime
