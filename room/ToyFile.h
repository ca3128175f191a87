// Toy files (".pty"): header, body, message table, picture and sound sections, and the
// checksum over all of it. Layout comment in ToyFile.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "room/PackageHeader.h"
#include "room/PoseFile.h"

namespace mk {

// CRC-32 but for its table look-up, which reads the four bytes at byte offset i of the
// table (stored as little-endian words) instead of word i. "abc" gives 0x932BC606.
std::uint32_t ToyChecksum(std::span<const std::uint8_t> data);

// Argument type tags: four letters, most significant byte first.
inline constexpr std::uint32_t kTagChar = 0x43484152, kTagNone = 0x4E4F4E45, kTagWord = 0x574F5244,
                               kTagLong = 0x4C4F4E47, kTagDble = 0x44424C45, kTagCstr = 0x43535452,
                               kTagPstr = 0x50535452;
// The one call a toy acts upon: its argument 1 names an animation.
inline constexpr std::uint32_t kCallShowAnimation = 1801;

struct ToyArgument {
    std::uint32_t tag = kTagNone;
    std::vector<std::uint8_t>
        value;  // the bytes as stored (a CSTR with its 0, a PSTR with its length)
    bool operator==(const ToyArgument&) const = default;
};

struct ToyApiCall {
    std::uint32_t number = 0;
    std::vector<ToyArgument> args;
    bool operator==(const ToyApiCall&) const = default;
};

struct ToyActionSequence {
    std::uint32_t carried1 = 0, carried2 = 0;
    std::vector<ToyApiCall> calls;
    std::uint32_t trailing = 0;
    bool operator==(const ToyActionSequence&) const = default;
};

struct ToyMessage {
    ToyApiCall call;
    ToyActionSequence sequence;
    bool operator==(const ToyMessage&) const = default;
};

struct ToyMessageTable {
    std::uint32_t carried = 0;
    std::vector<ToyMessage> messages;  // addressed from 1
    std::uint32_t trailing = 0;
    bool operator==(const ToyMessageTable&) const = default;
};

inline constexpr std::size_t kToyBodyAt = 880, kToyBodyBytes = 128, kToyMessagesAt = 1008;

struct ToyBody {
    std::int32_t x = 0, y = 0;
    double widthScale = 1.0, heightScale = 1.0;
    std::uint32_t fixedWord = 0;  // low 16 bits: the fixed flag
    std::uint32_t listens = 0;
    std::uint32_t behaviourType = 0;  // 0 kick, 1 listen, 2 play and carry
    std::uint32_t pictureOffset = 0, soundOffset = 0;
    // The 128 body bytes as read, carried fields included; writing lays the fields over them.
    std::array<std::uint8_t, kToyBodyBytes> raw{};

    bool Fixed() const { return (fixedWord & 0xFFFF) != 0; }
};

struct ToyFile {
    PackageHeader header;
    ToyBody body;
    ToyMessageTable messages;
    std::vector<std::uint8_t> gap;  // bytes between the message table and the picture section
    std::vector<PosePiece> pieces;  // animation i is piece i
    std::vector<std::uint32_t> soundOffsets;
    PictureRef soundSection;  // from its offset to the checksum
    std::uint32_t checksum = 0;
};

// Reads a toy file; fails on a checksum mismatch, an unknown argument type or anything
// that does not fit the file.
Result<ToyFile> ParseToyFile(std::span<const std::uint8_t> file);

struct ToySource {
    PackageHeader header;
    ToyBody body;  // the section offsets are computed
    ToyMessageTable messages;
    std::vector<std::uint8_t> gap;
    std::vector<PosePieceSource> pieces;
    std::vector<std::uint8_t> soundSection;  // count, offsets and whatever follows them
};
std::vector<std::uint8_t> WriteToyFile(const ToySource& toy);
// The body's raw bytes with every field zeroed: what a source carries besides the fields.
std::array<std::uint8_t, kToyBodyBytes> ToyBodyFillBeyondFields(const ToyBody& body);

// The number an argument carries when it is a CHAR, WORD or LONG; nothing otherwise.
std::optional<std::uint32_t> ArgumentNumber(const ToyArgument& arg);
// The animation a toy shows first: argument 1 of call 2 of message 1's sequence.
std::optional<std::uint32_t> FirstAnimation(const ToyMessageTable& table);

}  // namespace mk
