/*
 * Builds the shared 256-colour palette once, on the first call, as a function-local static.
 * Matches any colour to its nearest entry by a linear scan of all 256.
 */
#include "room/SharedPalette.h"

namespace mk {
namespace {

std::array<BmpColour, 256> BuildPalette() {
    std::array<BmpColour, 256> p{};
    static constexpr std::uint8_t kClassic[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 16; ++i)
        p[static_cast<std::size_t>(i)] = {kClassic[i][0], kClassic[i][1], kClassic[i][2]};
    // Example: r 2, g 3, b 4 lands at 16 + 72 + 18 + 4 = 110 with colour (102, 153, 204).
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[static_cast<std::size_t>(16 + 36 * r + 6 * g + b)] = {
                    static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                    static_cast<std::uint8_t>(b * 51)};
    // The last grey, i = 23, is 8 + 230 = 238.
    for (int i = 0; i < 24; ++i) {
        const auto v = static_cast<std::uint8_t>(8 + 10 * i);
        p[static_cast<std::size_t>(232 + i)] = {v, v, v};
    }
    return p;
}

}  // namespace

const std::array<BmpColour, 256>& SharedPalette() {
    static const std::array<BmpColour, 256> palette = BuildPalette();
    return palette;
}

std::uint8_t NearestSharedIndex(BmpColour colour) {
    const auto& palette = SharedPalette();
    int best = 0;
    // Larger than the biggest possible distance, 3 * 255 * 255 = 195075, so entry 0 always sets
    // the first best.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const BmpColour& p = palette[static_cast<std::size_t>(i)];
        const int dr = p.r - colour.r, dg = p.g - colour.g, db = p.b - colour.b;
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower index on a tie. Black, for example, sits at 0 and
        // at 16 of the cube and maps to 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace mk
