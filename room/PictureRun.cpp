/*
 * Finds, pairs and writes runs of BMP files stored back to back. ReadBmpRun lets each picture's
 * own length decide where the next one starts and records positions in the whole file. PairsOf
 * splits such a run in halves into image/mask pairs. WriteBmpRun writes images then masks, the
 * same order PairsOf splits.
 */
#include "room/PictureRun.h"

#include "room/Bmp.h"

namespace mk {

Result<std::vector<PictureRef>> ReadBmpRun(ByteReader& r, std::size_t base, std::size_t count) {
    // Every picture takes at least a header, so a count the bytes cannot hold is refused
    // before anything is reserved for it.
    if (count > r.remaining() / kBmpHeaderBytes)
        return Error::At("package: more pictures than the file can hold", base + r.position());
    std::vector<PictureRef> run;
    run.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = r.position();
        // A copy of the reader lets BmpFileLength see every remaining byte without moving r; only
        // the measured length is then taken from r, which fails if it exceeds what remains.
        ByteReader peek = r;
        auto rest = MK_TRY(peek.bytes(r.remaining(), "picture"));
        auto length = BmpFileLength(rest);
        if (!length)
            return Error::At(length.error().message, base + at);
        MK_TRY(r.bytes(*length, "picture"));
        run.push_back({base + at, *length});
    }
    return run;
}

std::vector<PicturePair> PairsOf(std::span<const std::uint8_t> file,
                                 const std::vector<PictureRef>& run) {
    // An odd run drops its last reference: 5 references give n = 2, pairing 0 with 2 and 1 with 3.
    const std::size_t n = run.size() / 2;
    std::vector<PicturePair> pairs(n);
    for (std::size_t i = 0; i < n; ++i) {
        pairs[i].image = SliceOf(file, run[i]);
        pairs[i].mask = SliceOf(file, run[i + n]);
    }
    return pairs;
}

void WriteBmpRun(ByteWriter& w, const std::vector<PicturePair>& pairs) {
    for (const auto& p : pairs)
        w.bytes(p.image);
    for (const auto& p : pairs)
        w.bytes(p.mask);
}

}  // namespace mk
