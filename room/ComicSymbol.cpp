/*
 * Looks up a symbol type's spec in a fixed ten-entry table, indexed by type minus one, and derives
 * a picture's mask number.
 */
#include "room/ComicSymbol.h"

namespace mk {

std::optional<SymbolSpec> ComicSymbolSpec(int type) {
    using M = SymbolMode;
    // type: mode, pictures, on/off, frame time, rounds
    static const SymbolSpec kSpecs[10] = {
        {M::Blinking, {401, 0}, 1, 1000, 500, 0, 3}, {M::Blinking, {402, 0}, 1, 400, 200, 0, 1},
        {M::Static, {403, 0}, 1, 0, 0, 0, -1},       {M::Blinking, {404, 0}, 1, 1000, 200, 0, 1},
        {M::Animated, {405, 406}, 2, 0, 0, 400, -1}, {M::Animated, {407, 408}, 2, 0, 0, 400, 2},
        {M::Animated, {409, 410}, 2, 0, 0, 60, -1},  {M::Animated, {411, 412}, 2, 0, 0, 400, 2},
        {M::Animated, {409, 410}, 2, 0, 0, 60, 5},   {M::Animated, {425, 426}, 2, 0, 0, 400, -1},
    };
    if (type < 1 || type > 10)
        return std::nullopt;
    // Type 3, for instance, reads kSpecs[2]: static picture 403, shown until ended.
    return kSpecs[type - 1];
}

int SymbolMaskOf(int image) {
    // These two would otherwise get 437 and 438; their masks are 427 and 428.
    if (image == 425 || image == 426)
        return image + 2;
    return image + kSymbolMaskOffset;
}

}  // namespace mk
