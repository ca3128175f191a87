/*
 * Checks quoted-printable decoding against a table of inputs and outputs. Only upper-case hex
 * escapes decode, and only = followed by CR LF is a soft break. Any other = is copied as it
 * stands, and underscores are left alone.
 */
#include "mime/QuotedPrintable.h"

#include <gtest/gtest.h>

namespace mk::mime {
namespace {

TEST(QuotedPrintableDecode, UpperCaseEscapesAndCrLfSoftBreaksOnly) {
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {"escape of =", "a=3Db", "a=b"},
        {"high byte", "Caf=E9", "Caf\xE9"},
        {"lower-case digits are copied", "a=3db", "a=3db"},
        {"soft line break CR LF is dropped", "ab=\r\ncd", "abcd"},
        {"soft break at the very end", "ab=\r\n", "ab"},
        {"bare LF after = is no soft break", "ab=\ncd", "ab=\ncd"},
        {"= with one byte after it is copied", "ab=4", "ab=4"},
        {"= at the end is copied", "ab=", "ab="},
        {"a copied = lets the next one escape", "==41", "=A"},
        {"underscore is never a space", "a_b", "a_b"},
        {"plain text passes", "Hello, world.\r\n", "Hello, world.\r\n"},
    };
    // In the "==41" row, the first = is not followed by two hex digits, so it is copied. Scanning
    // resumes at the second =, which decodes 41 to A.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuotedPrintableDecode(row.in), row.out);
    }
}

}  // namespace
}  // namespace mk::mime
