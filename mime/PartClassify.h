// What one MIME part is, decided from its header block alone: text of which character
// set, a file to save, a container, an Apple file, or the pet part.
#pragma once

#include <optional>
#include <string_view>

namespace mk::mime {

enum class PartKind : int {
    kTextIso2022Jp = 1,
    kTextUsAscii = 2,
    kTextIso8859_1 = 3,
    kTextOther = 4,  // another charset, or none named
    kFile = 5,       // listed non-text types and every type not recognised
    kMultipart = 6,  // other than AppleDouble
    kAppleDouble = 7,
    kAppleSingle = 8,
    kPet = 9,
    kTextGb2312 = 10,
    kTextBig5 = 11,
    kTextUtf8 = 12,
};

enum class TransferEncoding : int {
    kNone = 0,  // none given, or not recognised
    k7Bit = 1,
    k8Bit = 2,
    kQuotedPrintable = 3,
    kBase64 = 4,
};

struct PartClass {
    bool isText = false;
    PartKind kind = PartKind::kFile;
    TransferEncoding encoding = TransferEncoding::kNone;
    bool isAttachment = false;
    // The language of the sending program, when this is a pet part that names one.
    std::optional<int> senderLanguage;
};

// Classifies a part by substring tests on its unfolded header fields (Content-Type,
// Content-Transfer-Encoding, Content-Disposition, Content-Description). Never fails: a
// header without a Content-Type counts as text.
PartClass ClassifyPart(std::string_view header);

}  // namespace mk::mime
