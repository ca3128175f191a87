/*
 * Parses JSON into JsonValue trees by recursive descent, keeping every text as bytes, one per
 * character, so characters above U+00FF are refused. Parser walks a string_view with one cursor:
 * each reading method starts at the cursor, leaves it just past what it read, and reports errors
 * at the cursor position. Document reads one value and then lets only whitespace follow. Object
 * and Array pass a depth one higher to each Value they read, which bounds the recursion.
 */
#include "tools/mkutil/JsonReader.h"

#include <cstdint>
#include <cstdlib>

namespace mk::tool {

namespace {

// Deep enough for any input file of the tool; keeps the recursion bounded.
constexpr int kMaxDepth = 64;

class Parser {
  public:
    explicit Parser(std::string_view s) : m_s(s) {}

    Result<JsonValue> Document() {
        auto value = Value(0);
        if (!value)
            return value;
        SkipSpace();
        if (m_pos != m_s.size())
            return Fail("json: trailing data");
        return value;
    }

  private:
    Error Fail(const char* what) const { return Error::At(what, m_pos); }

    void SkipSpace() {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' ||
                                      m_s[m_pos] == '\n' || m_s[m_pos] == '\r'))
            ++m_pos;
    }

    bool Literal(std::string_view word) {
        if (m_s.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    Result<JsonValue> Value(int depth) {
        // The top value is read at depth 0 and each enclosing array or object adds one, so nesting
        // much deeper than kMaxDepth fails here.
        if (depth > kMaxDepth)
            return Fail("json: nested too deeply");
        SkipSpace();
        if (m_pos >= m_s.size())
            return Fail("json: value expected");
        JsonValue v;
        const char c = m_s[m_pos];
        if (c == '{')
            return Object(depth);
        if (c == '[')
            return Array(depth);
        if (c == '"') {
            v.kind = JsonValue::Kind::Text;
            v.text = MK_TRY(Text());
            return v;
        }
        if (Literal("true") || Literal("false")) {
            v.kind = JsonValue::Kind::Bool;
            // Once matched, the cursor is past the word; in "false" the character four back is the
            // "a", so only "true" passes.
            v.boolean = m_s[m_pos - 1] == 'e' && m_s[m_pos - 4] == 't';  // "true", not "false"
            return v;
        }
        if (Literal("null"))
            return v;
        return Number();
    }

    Result<JsonValue> Number() {
        const std::size_t start = m_pos;
        // Any run of these characters is taken and strtod has to use all of it, so "1.2.3" stops
        // at the second dot and fails.
        while (m_pos < m_s.size() &&
               (std::string_view("+-0123456789.eE").find(m_s[m_pos]) != std::string_view::npos))
            ++m_pos;
        if (start == m_pos)
            return Fail("json: value expected");
        const std::string digits(m_s.substr(start, m_pos - start));
        char* end = nullptr;
        JsonValue v;
        v.kind = JsonValue::Kind::Number;
        v.number = std::strtod(digits.c_str(), &end);
        // The error points at the start of the number, not at where strtod stopped.
        if (*end != '\0')
            return Error::At("json: bad number", start);
        return v;
    }

    Result<JsonValue> Array(int depth) {
        ++m_pos;
        JsonValue v;
        v.kind = JsonValue::Kind::Array;
        SkipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == ']') {
            ++m_pos;
            return v;
        }
        // After a comma a value must follow, so "[1,]" fails in Number with "value expected".
        while (true) {
            v.items.push_back(MK_TRY(Value(depth + 1)));
            SkipSpace();
            if (m_pos < m_s.size() && m_s[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_s.size() && m_s[m_pos] == ']') {
                ++m_pos;
                return v;
            }
            return Fail("json: , or ] expected");
        }
    }

    Result<JsonValue> Object(int depth) {
        ++m_pos;
        JsonValue v;
        v.kind = JsonValue::Kind::Object;
        SkipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == '}') {
            ++m_pos;
            return v;
        }
        while (true) {
            SkipSpace();
            if (m_pos >= m_s.size() || m_s[m_pos] != '"')
                return Fail("json: member name expected");
            std::string name = MK_TRY(Text());
            SkipSpace();
            if (m_pos >= m_s.size() || m_s[m_pos] != ':')
                return Fail("json: : expected");
            ++m_pos;
            // A repeated member name gives its later value in place of the earlier one.
            v.members[std::move(name)] = MK_TRY(Value(depth + 1));
            SkipSpace();
            if (m_pos < m_s.size() && m_s[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_s.size() && m_s[m_pos] == '}') {
                ++m_pos;
                return v;
            }
            return Fail("json: , or } expected");
        }
    }

    Result<std::uint32_t> Hex4() {
        if (m_s.size() - m_pos < 4)
            return Fail("json: short \\u escape");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_s[m_pos++];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return Fail("json: bad \\u escape");
            // The four digits build the code from left to right: "00E9" gives 0xE9.
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return v;
    }

    // One UTF-8 encoded character at the cursor.
    Result<std::uint32_t> Utf8Char() {
        const auto lead = static_cast<std::uint8_t>(m_s[m_pos]);
        // The lead byte sets the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four; a continuation byte or 0xF8 and above cannot lead.
        const int n = lead < 0x80             ? 1
                      : (lead & 0xE0) == 0xC0 ? 2
                      : (lead & 0xF0) == 0xE0 ? 3
                      : (lead & 0xF8) == 0xF0 ? 4
                                              : 0;
        if (n == 0 || m_s.size() - m_pos < static_cast<std::size_t>(n))
            return Fail("json: bad UTF-8");
        // 0x7F >> n keeps the lead's payload bits, 0x1F for two bytes; so 0xC3 0xA9 gives (0x03 <<
        // 6) | 0x29 = 0xE9.
        std::uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (int i = 1; i < n; ++i) {
            const auto b = static_cast<std::uint8_t>(m_s[m_pos + static_cast<std::size_t>(i)]);
            if ((b & 0xC0) != 0x80)
                return Fail("json: bad UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        m_pos += static_cast<std::size_t>(n);
        return cp;
    }

    Result<std::string> Text() {
        ++m_pos;  // the opening quote
        std::string out;
        while (true) {
            if (m_pos >= m_s.size())
                return Fail("json: unterminated text");
            const char c = m_s[m_pos];
            if (c == '"') {
                ++m_pos;
                return out;
            }
            std::uint32_t cp;
            if (c == '\\') {
                if (++m_pos >= m_s.size())
                    return Fail("json: unterminated text");
                const char e = m_s[m_pos++];
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        cp = static_cast<std::uint8_t>(e);
                        break;
                    case 'b':
                        cp = '\b';
                        break;
                    case 'f':
                        cp = '\f';
                        break;
                    case 'n':
                        cp = '\n';
                        break;
                    case 'r':
                        cp = '\r';
                        break;
                    case 't':
                        cp = '\t';
                        break;
                    case 'u':
                        cp = MK_TRY(Hex4());
                        break;
                    default:
                        return Fail("json: bad escape");
                }
            } else if (static_cast<std::uint8_t>(c) < 0x20) {
                return Fail("json: control character in text");
            } else {
                cp = MK_TRY(Utf8Char());
            }
            if (cp > 0xFF)
                return Fail("json: text character above U+00FF (one byte each)");
            out.push_back(static_cast<char>(cp));
        }
    }

    std::string_view m_s;
    std::size_t m_pos = 0;
};

}  // namespace

Result<JsonValue> ParseJson(std::string_view document) {
    return Parser(document).Document();
}

}  // namespace mk::tool
