// Extra-guest package (".pxr", little-endian):
//   name: length byte n, then n bytes
//   13 uint32: kind code, guest class, three carried, duration (ms), motion type, x, y,
//              two carried, width, height
//   uint32 path point count p
//   only with motion type 4: p points of 20 bytes (uint32 carried, x, y, width, height)
//   12 bytes: uint32 reserved, uint32 picture count c (even), two uint32 reserved
//   c/2 images, then c/2 masks: BMP files back to back, each as long as its file-size field
// Bytes after the last picture are ignored.
#include "room/ExtraGuest.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {

Result<ExtraGuest> ParseExtraGuest(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    ExtraGuest g;
    g.name = MK_TRY(r.pstr("guest name"));
    g.kindCode = MK_TRY(r.u32le("kind code"));
    g.guestClass = MK_TRY(r.i32le("guest class"));
    for (auto& v : g.carried1)
        v = MK_TRY(r.u32le("carried"));
    g.durationMs = MK_TRY(r.u32le("duration"));
    g.motionType = MK_TRY(r.u32le("motion type"));
    g.x = MK_TRY(r.i32le("x"));
    g.y = MK_TRY(r.i32le("y"));
    for (auto& v : g.carried2)
        v = MK_TRY(r.u32le("carried"));
    g.width = MK_TRY(r.u32le("width"));
    g.height = MK_TRY(r.u32le("height"));
    const std::size_t countAt = r.position();
    g.pathCount = MK_TRY(r.u32le("path point count"));
    if (g.motionType == kMotionFollowsPath) {
        if (g.pathCount > r.remaining() / 20)
            return Error::At("extra guest: more path points than the file holds", countAt);
        for (std::uint32_t i = 0; i < g.pathCount; ++i) {
            ExtraGuestPathPoint p;
            p.carried = MK_TRY(r.u32le("path point"));
            p.x = MK_TRY(r.u32le("path point"));
            p.y = MK_TRY(r.u32le("path point"));
            p.width = MK_TRY(r.u32le("path point"));
            p.height = MK_TRY(r.u32le("path point"));
            g.path.push_back(p);
        }
    }
    g.reserved0 = MK_TRY(r.u32le("reserved"));
    const std::size_t picturesAt = r.position();
    const std::uint32_t c = MK_TRY(r.u32le("picture count"));
    if (c % 2 != 0)
        return Error::At("extra guest: odd picture count", picturesAt);
    g.reserved8 = MK_TRY(r.u32le("reserved"));
    g.reserved12 = MK_TRY(r.u32le("reserved"));
    g.pictures = MK_TRY(ReadBmpRun(r, 0, c));
    return g;
}

std::vector<std::uint8_t> WriteExtraGuest(const ExtraGuest& g,
                                          const std::vector<PicturePair>& frames) {
    ByteWriter w;
    w.pstr(g.name.size() > 255 ? std::string_view(g.name).substr(0, 255)
                               : std::string_view(g.name));
    w.u32le(g.kindCode);
    w.i32le(g.guestClass);
    for (auto v : g.carried1)
        w.u32le(v);
    w.u32le(g.durationMs);
    w.u32le(g.motionType);
    w.i32le(g.x);
    w.i32le(g.y);
    for (auto v : g.carried2)
        w.u32le(v);
    w.u32le(g.width);
    w.u32le(g.height);
    const bool path = g.motionType == kMotionFollowsPath;
    w.u32le(path ? static_cast<std::uint32_t>(g.path.size()) : g.pathCount);
    if (path) {
        for (const auto& p : g.path) {
            w.u32le(p.carried);
            w.u32le(p.x);
            w.u32le(p.y);
            w.u32le(p.width);
            w.u32le(p.height);
        }
    }
    w.u32le(g.reserved0);
    w.u32le(static_cast<std::uint32_t>(frames.size() * 2));
    w.u32le(g.reserved8);
    w.u32le(g.reserved12);
    WriteBmpRun(w, frames);
    return w.take();
}

}  // namespace mk
