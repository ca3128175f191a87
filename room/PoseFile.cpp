// Pose file (".pmo", little-endian):
//     0  the package header's first 872 bytes
//   872  uint32 piece count n
//   876  n uint32 piece offsets from the start of the file (with n = 0 the four bytes
//        at 876 stay header bytes, so the file is never shorter than a header)
//   ...  the pieces; piece i runs to the next piece's offset, the last to the file's end
// Pose piece (also the pieces of a toy's picture section):
//     0  uint32 motion number
//     4  uint32 picture count c (images plus masks, even, at least 2)
//     8  uint32 first frame
//    12  uint32 last frame (first and last 0: the last frame is c/2 - 1)
//    16  c BMP files back to back, each as long as its file-size field; frame k is image
//        k with mask k + c/2
#include "room/PoseFile.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace mk {

Result<PosePiece> ParsePosePiece(std::span<const std::uint8_t> file, std::size_t begin,
                                 std::size_t end) {
    if (begin > end || end > file.size())
        return Error::At("pose piece: outside the file", begin);
    ByteReader r(file.subspan(begin, end - begin));
    PosePiece piece;
    piece.motion = MK_TRY(r.u32le("motion number"));
    const std::uint32_t c = MK_TRY(r.u32le("picture count"));
    piece.firstFrame = MK_TRY(r.u32le("first frame"));
    piece.lastFrame = MK_TRY(r.u32le("last frame"));
    if (c == 0 || c % 2 != 0)
        return Error::At("pose piece: picture count must be even and not 0", begin + 4);
    piece.pictures = MK_TRY(ReadBmpRun(r, begin, c));
    const std::size_t frames = piece.FrameCount();
    if (piece.firstFrame >= frames || piece.LastFrame() >= frames)
        return Error::At("pose piece: frames beyond its pictures", begin + 8);
    return piece;
}

void WritePosePiece(ByteWriter& w, const PosePieceSource& piece) {
    w.u32le(piece.motion);
    w.u32le(static_cast<std::uint32_t>(piece.frames.size() * 2));
    w.u32le(piece.firstFrame);
    w.u32le(piece.lastFrame);
    WriteBmpRun(w, piece.frames);
}

PosePieceSource SourceOf(std::span<const std::uint8_t> file, const PosePiece& piece) {
    return {piece.motion, piece.firstFrame, piece.lastFrame, PairsOf(file, piece.pictures)};
}

Result<std::vector<std::size_t>> ReadPieceOffsets(std::span<const std::uint8_t> file,
                                                  std::size_t at, std::size_t count,
                                                  std::size_t base, std::size_t lowest,
                                                  std::size_t end) {
    if (at > file.size() || count > (file.size() - at) / 4)
        return Error::At("pieces: more offsets than the file holds", at);
    ByteReader r(file.subspan(at, count * 4));
    std::vector<std::size_t> offsets;
    offsets.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t o = base + MK_TRY(r.u32le("piece offset"));
        const std::size_t lower = offsets.empty() ? lowest : offsets.back() + kPosePieceHeaderBytes;
        if (o < lower || o > end)
            return Error::At("pieces: offset out of order or outside", at + 4 * i);
        offsets.push_back(o);
    }
    return offsets;
}

Result<PoseFile> ParsePoseFile(std::span<const std::uint8_t> file) {
    PoseFile pose;
    pose.header = MK_TRY(ParsePackageHeader(file));
    ByteReader r(file.subspan(kPoseCountAt, 4));
    const std::uint32_t n = MK_TRY(r.u32le("piece count"));
    const std::size_t tableEnd = std::max<std::size_t>(
        kPoseCountAt + 4 + std::size_t{4} * std::min<std::uint32_t>(n, 1u << 28),
        kPackageHeaderBytes);
    const auto offsets =
        MK_TRY(ReadPieceOffsets(file, kPoseCountAt + 4, n, 0, tableEnd, file.size()));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : file.size();
        pose.pieces.push_back(MK_TRY(ParsePosePiece(file, offsets[i], end)));
    }
    return pose;
}

PoseMotions MotionsOf(const std::vector<PosePiece>& pieces) {
    PoseMotions motions;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::uint32_t m = pieces[i].motion;
        if (m >= 1 && m <= 4)
            motions.piece[m - 1] = i;
    }
    for (std::uint32_t m = 4; m >= 1; --m)
        if (motions.piece[m - 1])
            motions.lowest = m;
    return motions;
}

std::vector<std::uint8_t> WritePoseFile(const PackageHeader& header,
                                        const std::vector<PosePieceSource>& pieces) {
    const auto head = WritePackageHeader(header);
    ByteWriter body;
    std::vector<std::size_t> offsets;
    const std::size_t start =
        std::max<std::size_t>(kPoseCountAt + 4 + 4 * pieces.size(), kPackageHeaderBytes);
    for (const auto& p : pieces) {
        offsets.push_back(start + body.data().size());
        WritePosePiece(body, p);
    }
    ByteWriter w;
    w.bytes(std::span(head).first(kPoseCountAt));
    w.u32le(static_cast<std::uint32_t>(pieces.size()));
    for (std::size_t o : offsets)
        w.u32le(static_cast<std::uint32_t>(o));
    if (pieces.empty())
        w.bytes(std::span(head).subspan(kPoseCountAt + 4));
    w.bytes(body.data());
    return w.take();
}

}  // namespace mk
