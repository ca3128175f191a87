// Bodies of ".pac" packages, from offset 880 (little-endian):
//
// Room (kind 1):    uint32 reserved; uint32 picture count c (images plus masks, even);
//                   8 bytes reserved; c/2 positions (int32 x, int32 y); c/2 images, each
//                   a uint32 byte count and a BMP file; c/2 masks in the same form.
// Snack (kind 2):   880 uint8 type; 881 uint16 portions left (0xFFFF unlimited);
//                   883 uint16 shelf life in days (0xFFFF never spoils); 885 uint32 effect;
//                   889 seven uint16: year, month, day, hour, minute, second, day of week
//                   (all zero until first served); 903 uint8 own-sound flag; 904 the image
//                   and the mask as BMP files, each as long as its file-size field.
// Treasure (kind 3): uint32 reserved; uint32 picture count c (even); 8 bytes reserved;
//                   c/2 records of 56 bytes; c/2 images, then c/2 masks (BMP files).
//   record: 0 uint32 number; 4 name (length byte n <= 31, then n bytes, in 32 bytes);
//           36 uint32 reserved; 40 uint32 value; 44 uint32 rarity numerator;
//           48 uint32 rarity denominator; 52 uint32 found mark (non-zero: found).
// Bytes after the last picture are ignored: nothing reads them.
#include "room/PackageBodies.h"

#include <algorithm>
#include <cstring>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {
namespace {

constexpr std::size_t kTreasureNameField = 32;

// Reads the opening of a room or treasure body and answers the picture count c, which
// must be even, with room left for c/2 records of recordBytes each.
Result<std::uint32_t> ReadPairedStart(ByteReader& r, PairedBodyStart& start,
                                      std::size_t recordBytes) {
    constexpr std::size_t base = kPackageHeaderBytes;
    start.reserved0 = MK_TRY(r.u32le("reserved"));
    const std::size_t at = base + r.position();
    const std::uint32_t c = MK_TRY(r.u32le("picture count"));
    if (c % 2 != 0)
        return Error::At("package: odd picture count (images and masks come in pairs)", at);
    start.reserved8 = MK_TRY(r.u32le("reserved"));
    start.reserved12 = MK_TRY(r.u32le("reserved"));
    if (c / 2 > r.remaining() / recordBytes)
        return Error::At("package: more pictures than the file holds", at);
    return c;
}

void WritePairedStart(ByteWriter& w, const PairedBodyStart& start, std::size_t pairs) {
    w.u32le(start.reserved0);
    w.u32le(static_cast<std::uint32_t>(pairs * 2));
    w.u32le(start.reserved8);
    w.u32le(start.reserved12);
}

void Start(PackageHeader& header, PackageKind kind, ByteWriter& w) {
    header.kind = static_cast<std::uint32_t>(kind);
    w.bytes(WritePackageHeader(header));
}

}  // namespace

Result<RoomBody> ParseRoomBody(std::span<const std::uint8_t> file) {
    if (file.size() < kPackageHeaderBytes)
        return Error::At("package: no body", file.size());
    const std::size_t base = kPackageHeaderBytes;
    ByteReader r(file.subspan(base));
    RoomBody body;
    const std::size_t n = MK_TRY(ReadPairedStart(r, body, 8)) / 2;
    body.items.resize(n);
    for (auto& item : body.items) {
        item.x = MK_TRY(r.i32le("picture x"));
        item.y = MK_TRY(r.i32le("picture y"));
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& item : body.items) {
            const std::uint32_t size = MK_TRY(r.u32le("picture size"));
            const std::size_t at = base + r.position();
            MK_TRY(r.bytes(size, "picture"));
            (pass == 0 ? item.image : item.mask) = PictureRef{at, size};
        }
    }
    return body;
}

Result<COyatsu> ParseSnackBody(std::span<const std::uint8_t> file) {
    if (file.size() < kPackageHeaderBytes)
        return Error::At("package: no body", file.size());
    const std::size_t base = kPackageHeaderBytes;
    ByteReader r(file.subspan(base));
    COyatsu s;
    s.type = MK_TRY(r.u8("snack type"));
    s.portionsLeft = MK_TRY(r.u16le("portions left"));
    s.shelfLifeDays = MK_TRY(r.u16le("shelf life"));
    s.effectValue = MK_TRY(r.u32le("effect value"));
    s.opened.year = MK_TRY(r.u16le("opened date"));
    s.opened.month = MK_TRY(r.u16le("opened date"));
    s.opened.day = MK_TRY(r.u16le("opened date"));
    s.opened.hour = MK_TRY(r.u16le("opened date"));
    s.opened.minute = MK_TRY(r.u16le("opened date"));
    s.opened.second = MK_TRY(r.u16le("opened date"));
    s.opened.dayOfWeek = MK_TRY(r.u16le("opened date"));
    s.ownSoundByte = MK_TRY(r.u8("own-sound flag"));
    s.ownSound = s.ownSoundByte != 0;
    auto run = MK_TRY(ReadBmpRun(r, base, 2));
    s.image = run[0];
    s.mask = run[1];
    auto header = MK_TRY(ParsePackageHeader(file));
    s.name = header.name;
    return s;
}

Result<TreasureBody> ParseTreasureBody(std::span<const std::uint8_t> file) {
    if (file.size() < kPackageHeaderBytes)
        return Error::At("package: no body", file.size());
    const std::size_t base = kPackageHeaderBytes;
    ByteReader r(file.subspan(base));
    TreasureBody body;
    const std::uint32_t c = MK_TRY(ReadPairedStart(r, body, kTreasureRecordBytes));
    const std::size_t n = c / 2;
    body.treasures.resize(n);
    for (auto& t : body.treasures) {
        const std::size_t at = r.position();
        auto record = MK_TRY(r.bytes(kTreasureRecordBytes, "treasure record"));
        std::copy(record.begin(), record.end(), t.fill.begin());
        ByteReader rr(record);
        t.number = MK_TRY(rr.u32le("treasure number"));
        if (record[4] >= kTreasureNameField)
            return Error::At("treasure: name longer than its field", base + at + 4);
        t.name = MK_TRY(rr.pstr("treasure name"));
        MK_TRY(rr.bytes(kTreasureNameField - 1 - t.name.size(), "treasure name"));
        t.reserved36 = MK_TRY(rr.u32le("reserved"));
        t.value = MK_TRY(rr.u32le("treasure value"));
        t.rarityNumerator = MK_TRY(rr.u32le("rarity"));
        t.rarityDenominator = MK_TRY(rr.u32le("rarity"));
        t.foundWord = MK_TRY(rr.u32le("found mark"));
        t.found = t.foundWord != 0;
        t.second = false;
    }
    const auto run = MK_TRY(ReadBmpRun(r, base, c));
    for (std::size_t i = 0; i < n; ++i) {
        body.treasures[i].image = run[i];
        body.treasures[i].mask = run[i + n];
    }
    return body;
}

std::array<std::uint8_t, kTreasureRecordBytes> WriteTreasureRecord(const CTakara& t) {
    ByteWriter w;
    w.u32le(t.number);
    const std::size_t n = std::min(t.name.size(), kTreasureNameField - 1);
    w.pstr(std::string_view(t.name).substr(0, n));
    auto out = t.fill;
    std::memcpy(out.data(), w.data().data(), w.data().size());
    ByteWriter tail;
    tail.u32le(t.reserved36);
    tail.u32le(t.value);
    tail.u32le(t.rarityNumerator);
    tail.u32le(t.rarityDenominator);
    tail.u32le(t.foundWord);
    std::memcpy(out.data() + 36, tail.data().data(), tail.data().size());
    return out;
}

std::array<std::uint8_t, kTreasureRecordBytes> TreasureFillBeyondFields(const CTakara& t) {
    auto out = t.fill;
    const std::size_t n = std::min(t.name.size(), kTreasureNameField - 1);
    std::fill_n(out.begin(), 4 + 1 + n, 0);
    std::fill(out.begin() + 36, out.end(), 0);
    return out;
}

std::vector<std::uint8_t> WriteRoomPackage(PackageHeader header, const RoomBody& body,
                                           const std::vector<RoomPicture>& pictures) {
    ByteWriter w;
    Start(header, PackageKind::Room, w);
    WritePairedStart(w, body, pictures.size());
    for (const auto& p : pictures) {
        w.i32le(p.x);
        w.i32le(p.y);
    }
    for (const auto& p : pictures) {
        w.u32le(static_cast<std::uint32_t>(p.pictures.image.size()));
        w.bytes(p.pictures.image);
    }
    for (const auto& p : pictures) {
        w.u32le(static_cast<std::uint32_t>(p.pictures.mask.size()));
        w.bytes(p.pictures.mask);
    }
    return w.take();
}

std::vector<std::uint8_t> WriteSnackPackage(PackageHeader header, const COyatsu& s,
                                            const PicturePair& pictures) {
    ByteWriter w;
    Start(header, PackageKind::Snack, w);
    w.u8(s.type);
    w.u16le(s.portionsLeft);
    w.u16le(s.shelfLifeDays);
    w.u32le(s.effectValue);
    for (std::uint16_t v : {s.opened.year, s.opened.month, s.opened.day, s.opened.hour,
                            s.opened.minute, s.opened.second, s.opened.dayOfWeek})
        w.u16le(v);
    w.u8(s.ownSoundByte);
    w.bytes(pictures.image);
    w.bytes(pictures.mask);
    return w.take();
}

std::vector<std::uint8_t> WriteTreasurePackage(PackageHeader header, const TreasureBody& body,
                                               const std::vector<PicturePair>& pictures) {
    ByteWriter w;
    Start(header, PackageKind::Treasure, w);
    WritePairedStart(w, body, body.treasures.size());
    for (const auto& t : body.treasures)
        w.bytes(WriteTreasureRecord(t));
    WriteBmpRun(w, pictures);
    return w.take();
}

}  // namespace mk
