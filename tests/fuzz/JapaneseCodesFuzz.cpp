// Fuzzes the Japanese conversions with arbitrary bytes: every one must finish within its
// size bound, and widened Shift_JIS must survive the trip through ISO-2022-JP.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mime/JapaneseCodes.h"

namespace {

// Plain Shift_JIS of the kinds the header encoder sees: ASCII and well-formed pairs.
std::string WellFormedSjis(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<std::uint8_t>(bytes[i]);
        const auto b = static_cast<std::uint8_t>(bytes[i + 1]);
        if (a < 0x80) {
            if (a != 0x1B)
                out.push_back(static_cast<char>(a));
            continue;
        }
        const std::uint8_t lead = static_cast<std::uint8_t>(0x81 + a % 0x1F);  // 0x81-0x9F
        std::uint8_t trail = static_cast<std::uint8_t>(0x40 + b % 0xBD);       // 0x40-0xFC
        if (trail == 0x7F)
            trail = 0x80;
        out.push_back(static_cast<char>(lead));
        out.push_back(static_cast<char>(trail));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mk::mime;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (JisToSjis(input).size() > size)
        std::abort();
    if (EucToSjis(input).size() > size)
        std::abort();
    if (WidenHalfwidthKana(input).size() > 2 * size)
        std::abort();
    const std::size_t capacity = size % 97;
    if (SjisToJis(input, capacity).size() > capacity + 5)
        std::abort();
    (void)DetectJapaneseEncoding(input);
    (void)ToSjisByDetection(input);

    const std::string sjis = WidenHalfwidthKana(WellFormedSjis(input));
    if (JisToSjis(SjisToJis(sjis, static_cast<std::size_t>(-1))) != sjis)
        std::abort();
    return 0;
}
