// Pictures as packages store them: complete BMP files back to back, each as long as its
// own file-size field, images first and masks second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Result.h"

namespace mk {

// Where one picture lies in the bytes of its file.
struct PictureRef {
    std::size_t offset = 0;
    std::size_t size = 0;
    bool operator==(const PictureRef&) const = default;
};

// One image with its mask, as bytes to be written.
struct PicturePair {
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> mask;
    bool operator==(const PicturePair&) const = default;
};

// Reads `count` BMP files back to back from the reader's position, which `base` is in the
// whole file; each length comes from the picture's file-size field and must fit.
Result<std::vector<PictureRef>> ReadBmpRun(ByteReader& r, std::size_t base, std::size_t count);

// The bytes a reference points at; the reference was checked when it was read.
inline std::vector<std::uint8_t> SliceOf(std::span<const std::uint8_t> file, PictureRef ref) {
    const auto s = file.subspan(ref.offset, ref.size);
    return {s.begin(), s.end()};
}

// Splits a run of 2n references into n pairs (image i with mask i + n).
std::vector<PicturePair> PairsOf(std::span<const std::uint8_t> file,
                                 const std::vector<PictureRef>& run);
// Writes the images of all pairs, then their masks.
void WriteBmpRun(ByteWriter& w, const std::vector<PicturePair>& pairs);

}  // namespace mk
