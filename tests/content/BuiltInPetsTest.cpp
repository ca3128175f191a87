// The pets, the postman and the selector tiles the build draws: every pose file the
// program can ask for is beside it, reads back with the program's own readers, plays the
// facings the actions need with frames of one size, and carried things land on the pet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "pet/PetProperty.h"
#include "room/Bmp.h"
#include "room/PoseFile.h"
#include "room/Registry.h"

namespace mk {
namespace {

constexpr std::int32_t kPostman = 0x504D414E;  // "PMAN"
constexpr int kFrameSide = 64;

const std::string kBin = MK_BIN_DIR;

std::vector<std::uint8_t> ReadBuilt(const std::string& relative) {
    auto bytes = ReadWholeFile(kBin + "/" + relative, 16 << 20);
    EXPECT_TRUE(bytes.ok()) << relative << ": " << bytes.error().Describe();
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

std::vector<std::int32_t> PetCodes() {
    std::vector<std::int32_t> codes(PetKind::kAll.begin(), PetKind::kAll.end());
    codes.push_back(PetKind::kKing);
    codes.push_back(PetKind::kUma);
    return codes;
}

struct Frame {
    BmpPicture image;
    BmpPicture mask;
};

// Decodes a frame and checks what every pet frame must be: a 64 x 64 palette image and
// a mask of the same size that is neither empty nor full.
Frame DecodeFrame(std::span<const std::uint8_t> file, const PosePiece& piece, std::size_t k) {
    Frame f;
    auto image = ParseBmp(SliceOf(file, piece.Image(k)));
    auto mask = ParseBmp(SliceOf(file, piece.Mask(k)));
    EXPECT_TRUE(image.ok() && mask.ok());
    if (!image.ok() || !mask.ok())
        return f;
    f.image = *image;
    f.mask = *mask;
    EXPECT_EQ(f.image.bitsPerPixel, 8);
    EXPECT_EQ(f.mask.bitsPerPixel, 1);
    EXPECT_EQ(f.image.width, kFrameSide);
    EXPECT_EQ(f.image.height, kFrameSide);
    EXPECT_EQ(f.mask.width, kFrameSide);
    EXPECT_EQ(f.mask.height, kFrameSide);
    return f;
}

// Black mask entries are drawn. The mask's palette says which index is black.
bool Drawn(const BmpPicture& mask, int x, int y) {
    const BmpColour c = mask.palette.at(mask.At(x, y));
    return c.r == 0 && c.g == 0 && c.b == 0;
}

int DrawnCount(const BmpPicture& mask) {
    int n = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            n += Drawn(mask, x, y) ? 1 : 0;
    return n;
}

// Checks one pose file and returns it (pieces empty on failure).
PoseFile CheckPoseFile(std::int32_t code, int pose, const std::vector<std::uint32_t>& motions,
                       std::vector<std::uint8_t>& bytes) {
    const std::string name = PoseFileName(code, pose);
    SCOPED_TRACE(name);
    bytes = ReadBuilt("Plug-in/" + name);
    auto parsed = ParsePoseFile(bytes);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().Describe());
    if (!parsed.ok())
        return {};
    EXPECT_EQ(parsed->header.number, static_cast<std::uint32_t>(pose));
    EXPECT_FALSE(parsed->header.name.empty());
    const PoseMotions playable = MotionsOf(parsed->pieces);
    for (std::uint32_t m : motions) {
        SCOPED_TRACE("motion " + std::to_string(m));
        const auto& index = playable.piece[m - 1];
        EXPECT_TRUE(index.has_value());
        if (!index)
            continue;
        const PosePiece& piece = parsed->pieces[*index];
        // Several frames, so that the action reads as movement and not as a still.
        EXPECT_GE(piece.FrameCount(), 3u);
        EXPECT_EQ(piece.LastFrame(), piece.FrameCount() - 1);
        for (std::size_t k = 0; k < piece.FrameCount(); ++k) {
            const Frame f = DecodeFrame(bytes, piece, k);
            const int drawn = DrawnCount(f.mask);
            EXPECT_GT(drawn, 200) << "frame " << k << " is nearly empty";
            EXPECT_LT(drawn, kFrameSide * kFrameSide / 2) << "frame " << k << " has no outline";
        }
    }
    return *parsed;
}

TEST(BuiltInPets, EveryKindHasEveryPoseInEveryFacing) {
    for (std::int32_t code : PetCodes())
        for (int pose = 1; pose <= 31; ++pose) {
            std::vector<std::uint8_t> bytes;
            CheckPoseFile(code, pose, {1, 2, 3, 4}, bytes);
        }
}

TEST(BuiltInPets, PostmanWalksInRightAndHandsTheMailOverFacingDown) {
    std::vector<std::uint8_t> bytes;
    CheckPoseFile(kPostman, 2, {4}, bytes);
    CheckPoseFile(kPostman, 24, {1}, bytes);
}

// Where a carried toy's centre goes on each kind, by facing 1 to 4 (from the pet's
// top-left); KING and UMA hold things as the bear does.
struct HandPoints {
    std::int32_t code;
    std::array<std::array<int, 2>, 4> at;
};
const HandPoints kHands[] = {
    {PetKind::kBear, {{{30, 27}, {30, 15}, {14, 23}, {48, 24}}}},
    {PetKind::kCat, {{{33, 38}, {36, 29}, {13, 36}, {50, 36}}}},
    {PetKind::kDogy, {{{31, 38}, {31, 38}, {5, 30}, {57, 30}}}},
    {PetKind::kHam, {{{32, 45}, {32, 45}, {22, 43}, {40, 43}}}},
    {PetKind::kKame, {{{34, 24}, {33, 25}, {39, 24}, {22, 24}}}},
    {PetKind::kMeca, {{{32, 51}, {32, 51}, {7, 46}, {55, 46}}}},
    {PetKind::kPeng, {{{32, 32}, {32, 32}, {17, 30}, {45, 30}}}},
    {PetKind::kRabi, {{{32, 39}, {32, 39}, {18, 40}, {41, 41}}}},
    {PetKind::kKing, {{{30, 27}, {30, 15}, {14, 23}, {48, 24}}}},
    {PetKind::kUma, {{{30, 27}, {30, 15}, {14, 23}, {48, 24}}}},
};

// In the carrying pose the pet is drawn close around each hand point: a toy centred there
// sits on the pet rather than floating beside it.
TEST(BuiltInPets, CarriedThingsSitOnThePet) {
    constexpr int kNear = 6;
    for (const HandPoints& h : kHands) {
        std::vector<std::uint8_t> bytes;
        const PoseFile carry = CheckPoseFile(h.code, 8, {1, 2, 3, 4}, bytes);
        if (carry.pieces.empty())
            continue;
        const PoseMotions playable = MotionsOf(carry.pieces);
        for (int facing = 1; facing <= 4; ++facing) {
            const PosePiece& piece = carry.pieces[*playable.piece[facing - 1]];
            const auto [hx, hy] = h.at[facing - 1];
            SCOPED_TRACE(PoseFileName(h.code, 8) + " facing " + std::to_string(facing));
            for (std::size_t k = 0; k < piece.FrameCount(); ++k) {
                const Frame f = DecodeFrame(bytes, piece, k);
                bool near = false;
                for (int y = std::max(0, hy - kNear); y <= std::min(63, hy + kNear); ++y)
                    for (int x = std::max(0, hx - kNear); x <= std::min(63, hx + kNear); ++x)
                        near = near || Drawn(f.mask, x, y);
                EXPECT_TRUE(near) << "frame " << k;
            }
        }
    }
}

// Selector tiles (six frames per kind), the kind status pictures, and the ones for the
// dog and for any other kind: opaque 64 x 64 palette pictures, frames of a kind differing.
TEST(BuiltInPets, SelectorTilesAndStatusPictures) {
    const int firsts[] = {301, 311, 321, 331, 511, 521, 531, 541};
    std::vector<int> singles = {547, 341};
    for (int first : firsts) {
        std::vector<std::vector<std::uint8_t>> pixels;
        for (int id = first; id < first + 6; ++id) {
            SCOPED_TRACE("picture " + std::to_string(id));
            auto picture = ParseBmp(ReadBuilt("Pictures/" + std::to_string(id) + ".bmp"));
            ASSERT_TRUE(picture.ok());
            EXPECT_EQ(picture->width, kFrameSide);
            EXPECT_EQ(picture->height, kFrameSide);
            EXPECT_EQ(picture->bitsPerPixel, 8);
            pixels.push_back(picture->pixels);
        }
        std::sort(pixels.begin(), pixels.end());
        EXPECT_GE(std::unique(pixels.begin(), pixels.end()) - pixels.begin(), 4)
            << "tiles from " << first << " barely move";
    }
    for (int id : singles) {
        SCOPED_TRACE("picture " + std::to_string(id));
        auto picture = ParseBmp(ReadBuilt("Pictures/" + std::to_string(id) + ".bmp"));
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture->width, kFrameSide);
        EXPECT_EQ(picture->height, kFrameSide);
    }
}

}  // namespace
}  // namespace mk
