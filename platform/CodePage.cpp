/*
 * Converts between code-page bytes and QString through iconv, with UTF-16LE on the QString side,
 * and keeps the process-wide default code page. Each conversion opens its own converter and calls
 * iconv into a fixed buffer in a loop. On a bad step it writes a replacement, skips the input and
 * resets the converter before going on.
 */
#include "platform/CodePage.h"

#include "base/CodePages.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace mk::platform {
namespace {

// Atomic so that any thread can read the default set at start-up; it is 1252 until
// SetProcessCodePage runs.
std::atomic<std::uint32_t> g_processCodePage{1252};

// Owns one iconv descriptor. iconv_open reports failure as (iconv_t)-1, which ok() checks, and
// only a valid descriptor is closed.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

  private:
    iconv_t m_cd;
};

}  // namespace

QString TextFromCodePage(std::string_view bytes, std::uint32_t codePage) {
    QString out;
    Converter conv("UTF-16LE", IconvCodePageName(codePage));
    if (!conv.ok())
        return out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char16_t buffer[512];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof(buffer);
        const std::size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
        // UTF-16 code units are two bytes each, so the bytes written are halved: a full 1024-byte
        // buffer gives 512 QChars.
        const auto produced = static_cast<qsizetype>((sizeof(buffer) - outLeft) / 2);
        out.append(reinterpret_cast<const QChar*>(buffer), produced);
        // A non-error return means all input was consumed. E2BIG only means the buffer filled, so
        // the loop keeps what came out and calls again.
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // Invalid or truncated sequence: mark it and resynchronise on the next byte.
        out.append(QChar(0xFFFD));
        ++in;
        --inLeft;
        // Resets the shift state so the next byte is read as the start of a new sequence.
        iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string TextToCodePage(const QString& text, std::uint32_t codePage) {
    std::string out;
    Converter conv(IconvCodePageName(codePage), "UTF-16LE");
    if (!conv.ok())
        return out;
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    std::size_t inLeft = static_cast<std::size_t>(text.size()) * 2;
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        const std::size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof(buffer) - outLeft);
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // Unrepresentable character (or a lone surrogate): skip its code unit(s).
        out.push_back('?');
        // A high surrogate with at least four bytes of input left is skipped with its partner as
        // one character. Otherwise two bytes are skipped, capped by what is left.
        const bool highSurrogate =
            inLeft >= 4 && QChar(static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                       (static_cast<unsigned char>(in[1]) << 8)))
                               .isHighSurrogate();
        const std::size_t skip = highSurrogate ? 4 : 2;
        in += std::min(skip, inLeft);
        inLeft -= std::min(skip, inLeft);
        iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

void SetProcessCodePage(std::uint32_t codePage) {
    g_processCodePage = codePage;
}
std::uint32_t ProcessCodePage() {
    return g_processCodePage;
}

}  // namespace mk::platform
