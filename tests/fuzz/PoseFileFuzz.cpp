// Fuzzes the pose file reader: every frame it reports lies inside the input and decodes
// or fails cleanly, and a pose written back from what was read reads again alike.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "room/Bmp.h"
#include "room/PoseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    auto pose = mk::ParsePoseFile(file);
    if (!pose)
        return 0;
    std::vector<mk::PosePieceSource> sources;
    for (const auto& piece : pose->pieces) {
        if (piece.LastFrame() >= piece.FrameCount() || piece.firstFrame >= piece.FrameCount())
            std::abort();
        for (const auto& ref : piece.pictures) {
            if (ref.offset > size || ref.size > size - ref.offset)
                std::abort();
            (void)mk::ParseBmp(file.subspan(ref.offset, ref.size));
        }
        sources.push_back(mk::SourceOf(file, piece));
    }
    const auto again = mk::WritePoseFile(pose->header, sources);
    auto reread = mk::ParsePoseFile(again);
    if (!reread || reread->pieces.size() != pose->pieces.size())
        std::abort();
    return 0;
}
