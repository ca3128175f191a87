// Comic symbols: the marks that blink or play over a pet (a question mark, sweat, notes,
// ...). This file holds what each symbol type shows and for how long, and what a symbol
// needs of the room; the thread that plays one is ComicSymbolThread.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace mk {

inline constexpr std::int32_t kOwnPetSymbolKey = 516;
inline constexpr std::int32_t kGuestSymbolKey = 520;
// Every symbol picture has its mask this many numbers higher.
inline constexpr int kSymbolMaskOffset = 12;
// A static symbol only checks on its pet this often.
inline constexpr std::uint32_t kStaticSymbolCheckMs = 800;

enum class SymbolMode { Static = 0, Blinking = 1, Animated = 2 };

struct SymbolSpec {
    SymbolMode mode = SymbolMode::Static;
    std::array<int, 2> images{};  // program picture numbers; the second is 0 when unused
    int imageCount = 1;
    std::uint32_t onMs = 0, offMs = 0;  // blinking
    std::uint32_t frameMs = 0;          // animated
    int rounds = -1;                    // -1: until ended
};

// Types 1 to 10; nullopt for any other.
std::optional<SymbolSpec> ComicSymbolSpec(int type);
// The picture's mask: its number plus 12, except for the last symbol's pictures, whose
// masks follow them (425, 426 have 427, 428).
int SymbolMaskOf(int image);

// The sprite key a pet's symbol is drawn under.
inline constexpr std::int32_t SymbolKeyFor(std::int32_t petKey) {
    return petKey == 517 ? kGuestSymbolKey : kOwnPetSymbolKey;
}

// What a symbol touches, always on the user-interface thread.
class SymbolStage {
  public:
    virtual ~SymbolStage() = default;
    // Whether the pet drawn under petKey is in the room now.
    virtual bool PetExists(std::int32_t petKey) const = 0;
    // The pet's current symbol type, 0 for none.
    virtual int PetSymbol(std::int32_t petKey) const = 0;
    virtual void SetPetSymbol(std::int32_t petKey, int type) = 0;
    // Creates or re-pictures the symbol's sprite under key (program pictures).
    virtual void ShowSymbol(std::int32_t key, int imageId, int maskId) = 0;
    virtual void SetSymbolVisible(std::int32_t key, bool visible) = 0;
    // Draws the symbol again over where the pet stands now.
    virtual void RedrawSymbol(std::int32_t key, std::int32_t petKey) = 0;
    // Takes the sprite out of the room and frees it.
    virtual void RemoveSymbol(std::int32_t key) = 0;
};

}  // namespace mk
