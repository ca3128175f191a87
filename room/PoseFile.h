// Pose files (".pmo") and the pose pieces they, and toys, are made of: one animation per
// piece, its pictures as BMP files. Layout comment in PoseFile.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/ByteWriter.h"
#include "base/Result.h"
#include "room/PackageHeader.h"
#include "room/PictureRun.h"

namespace mk {

// A piece header is four uint32 before the pictures.
inline constexpr std::size_t kPosePieceHeaderBytes = 16;
// Where a pose file keeps its piece count; the offsets follow it.
inline constexpr std::size_t kPoseCountAt = 872;

struct PosePiece {
    std::uint32_t motion = 0;  // 1 down, 2 up, 3 left, 4 right for walking poses
    std::uint32_t firstFrame = 0;
    std::uint32_t lastFrame = 0;       // as stored; see LastFrame()
    std::vector<PictureRef> pictures;  // images, then their masks

    std::size_t FrameCount() const { return pictures.size() / 2; }
    // First and last both 0 mean "every frame".
    std::uint32_t LastFrame() const {
        if (firstFrame == 0 && lastFrame == 0)
            return static_cast<std::uint32_t>(FrameCount() - 1);
        return lastFrame;
    }
    PictureRef Image(std::size_t frame) const { return pictures[frame]; }
    PictureRef Mask(std::size_t frame) const { return pictures[frame + FrameCount()]; }
};

// A piece to be written: its numbers and its frames as image/mask pairs.
struct PosePieceSource {
    std::uint32_t motion = 0;
    std::uint32_t firstFrame = 0;
    std::uint32_t lastFrame = 0;
    std::vector<PicturePair> frames;
};

// Reads the piece that occupies file[begin, end). The pictures must fit in the piece;
// there must be at least one frame, and the first and last frames must name frames the
// piece has, so that playing it never reaches past its pictures. Bytes after the last
// picture are ignored.
Result<PosePiece> ParsePosePiece(std::span<const std::uint8_t> file, std::size_t begin,
                                 std::size_t end);
void WritePosePiece(ByteWriter& w, const PosePieceSource& piece);
PosePieceSource SourceOf(std::span<const std::uint8_t> file, const PosePiece& piece);

// Reads piece offsets: count values from the reader, each at least `lowest`, strictly
// rising (each piece holds at least its header) and ending by `end`.
Result<std::vector<std::size_t>> ReadPieceOffsets(std::span<const std::uint8_t> file,
                                                  std::size_t at, std::size_t count,
                                                  std::size_t base, std::size_t lowest,
                                                  std::size_t end);

struct PoseFile {
    PackageHeader header;
    std::vector<PosePiece> pieces;
};

Result<PoseFile> ParsePoseFile(std::span<const std::uint8_t> file);

// Which piece plays each motion 1 to 4 (index 0 is motion 1): pieces are taken in file
// order, so a later piece with the same motion number replaces an earlier one, and pieces
// with other numbers are not used. lowest is the lowest motion present, 0 when none is.
struct PoseMotions {
    std::array<std::optional<std::size_t>, 4> piece;
    std::uint32_t lowest = 0;
};
PoseMotions MotionsOf(const std::vector<PosePiece>& pieces);
// The header's first 872 bytes, the piece count and offsets, then the pieces back to back.
std::vector<std::uint8_t> WritePoseFile(const PackageHeader& header,
                                        const std::vector<PosePieceSource>& pieces);

}  // namespace mk
