// Toy file (".pty", little-endian; doubles IEEE 754):
//     0  package header (880 bytes)
//   880  body, 128 bytes: 880 int32 x, 884 int32 y, 888 double width scale, 896 double
//        height scale, 948 uint32 (low half: fixed flag), 972 uint32 listens flag,
//        980 uint32 behaviour type, 1000 uint32 picture section offset, 1004 uint32 sound
//        section offset; every other body byte is carried as it is
//  1008  message table: uint32 count n; uint32 carried; n messages; uint32 trailing
//        message:  an API call, then an action sequence
//        sequence: uint32 carried; uint32 carried; uint32 call count k; k calls; uint32
//        call:     uint32 number; uint32 argument count a; a arguments (uint32 type tag,
//                  then the value: CHAR and NONE 1 byte, WORD 2, LONG 4, DBLE 8, CSTR up
//                  to and including a 0 byte, PSTR a length byte and that many bytes)
//  P     picture section: uint32 piece count p; p uint32 offsets from P; pose pieces, the
//        last ending where the sound section begins
//  S     sound section: uint32 count m; m uint32 offsets; kept, never played
//  end-4 uint32 checksum of every byte before it
#include "room/ToyFile.h"

#include <cstring>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {
namespace {

// Builds 256 32-bit entries, each stored as four little-endian bytes, using the reflected
// polynomial 0xEDB88320 shifted bit by bit. The three extra zero bytes are never written by this
// loop.
std::array<std::uint8_t, 1024 + 3> BuildTableBytes() {
    std::array<std::uint8_t, 1024 + 3> bytes{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + static_cast<std::uint32_t>(b)] = static_cast<std::uint8_t>(c >> (8 * b));
    }
    return bytes;
}

Result<ToyApiCall> ReadCall(ByteReader& r) {
    ToyApiCall call;
    // MK_TRY returns the reader's error when fewer than four bytes are left.
    call.number = MK_TRY(r.u32le("call number"));
    const std::uint32_t a = MK_TRY(r.u32le("argument count"));
    // Each argument takes at least five bytes, so the count is bounded by what is left.
    if (a > r.remaining() / 5)
        return Error::At("toy: more arguments than the file holds", r.position() - 4);
    for (std::uint32_t i = 0; i < a; ++i) {
        ToyArgument arg;
        // The tag's own position is kept so an unknown tag is reported where it starts.
        const std::size_t at = r.position();
        arg.tag = MK_TRY(r.u32le("argument type"));
        std::size_t n;
        switch (arg.tag) {
            case kTagChar:
            case kTagNone:
                n = 1;
                break;
            case kTagWord:
                n = 2;
                break;
            case kTagLong:
                n = 4;
                break;
            case kTagDble:
                n = 8;
                break;
            case kTagCstr: {
                // Scans a copy of the reader so the length is known before reading. The count
                // includes the terminating 0; for example, "ab" followed by 0 gives n = 3. A
                // missing terminator fails at the end of the data.
                ByteReader peek = r;
                std::size_t len = 0;
                for (;;) {
                    const std::uint8_t b = MK_TRY(peek.u8("CSTR argument"));
                    ++len;
                    if (b == 0)
                        break;
                }
                n = len;
                break;
            }
            case kTagPstr: {
                ByteReader peek = r;
                // The length byte itself is part of the value; for example, a length of 5 gives n
                // = 6. This lets WriteCall write the value back as it was read.
                n = 1 + static_cast<std::size_t>(MK_TRY(peek.u8("PSTR argument")));
                break;
            }
            default:
                return Error::At("toy: unknown argument type", at);
        }
        auto value = MK_TRY(r.bytes(n, "argument value"));
        // The value keeps its raw bytes, including any terminator or length byte, exactly as
        // stored in the file.
        arg.value.assign(value.begin(), value.end());
        call.args.push_back(std::move(arg));
    }
    return call;
}

void WriteCall(ByteWriter& w, const ToyApiCall& call) {
    w.u32le(call.number);
    w.u32le(static_cast<std::uint32_t>(call.args.size()));
    for (const auto& a : call.args) {
        w.u32le(a.tag);
        // Writes the raw value bytes as they are; the tag is not checked against the value's
        // length here.
        w.bytes(a.value);
    }
}

Result<ToyMessageTable> ReadMessages(ByteReader& r) {
    ToyMessageTable table;
    const std::uint32_t n = MK_TRY(r.u32le("message count"));
    table.carried = MK_TRY(r.u32le("message table"));
    // A message takes at least 24 bytes (an empty call and an empty sequence).
    if (n > r.remaining() / 24)
        return Error::At("toy: more messages than the file holds", kToyMessagesAt);
    for (std::uint32_t i = 0; i < n; ++i) {
        ToyMessage m;
        m.call = MK_TRY(ReadCall(r));
        m.sequence.carried1 = MK_TRY(r.u32le("sequence"));
        m.sequence.carried2 = MK_TRY(r.u32le("sequence"));
        const std::uint32_t k = MK_TRY(r.u32le("call count"));
        // Each call needs at least 8 bytes: its number and its argument count.
        if (k > r.remaining() / 8)
            return Error::At("toy: more calls than the file holds", r.position() - 4);
        for (std::uint32_t j = 0; j < k; ++j)
            m.sequence.calls.push_back(MK_TRY(ReadCall(r)));
        m.sequence.trailing = MK_TRY(r.u32le("sequence end"));
        table.messages.push_back(std::move(m));
    }
    table.trailing = MK_TRY(r.u32le("message table end"));
    return table;
}

void PutWord(std::uint8_t* at, std::uint32_t v) {
    // Stores v little-endian into the four bytes at at; the caller must provide room for four
    // bytes.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t DoubleBits(double d) {
    std::uint64_t bits;
    // memcpy reinterprets the double's bits without aliasing problems.
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

}  // namespace

std::uint32_t ToyChecksum(std::span<const std::uint8_t> data) {
    static const auto table = BuildTableBytes();
    // The register starts at all ones and is inverted at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : data) {
        const std::size_t i = (crc ^ b) & 0xFF;
        // Each entry is assembled from four consecutive table bytes starting at byte index i.
        const std::uint32_t entry = static_cast<std::uint32_t>(table[i]) |
                                    static_cast<std::uint32_t>(table[i + 1]) << 8 |
                                    static_cast<std::uint32_t>(table[i + 2]) << 16 |
                                    static_cast<std::uint32_t>(table[i + 3]) << 24;
        crc = (crc >> 8) ^ entry;
    }
    return ~crc;
}

Result<ToyFile> ParseToyFile(std::span<const std::uint8_t> file) {
    // The smallest accepted file runs up to the message table and adds the 4-byte checksum.
    if (file.size() < kToyMessagesAt + 4)
        return Error::At("toy: file too short", file.size());
    const std::size_t end = file.size() - 4;
    ToyFile toy;
    {
        ByteReader r(file.subspan(end));
        toy.checksum = MK_TRY(r.u32le("checksum"));
    }
    // The checksum covers every byte before the last four, including the header and body.
    if (ToyChecksum(file.first(end)) != toy.checksum)
        return Error::At("toy: checksum does not match", end);
    toy.header = MK_TRY(ParsePackageHeader(file));

    ToyBody& b = toy.body;
    const auto body = file.subspan(kToyBodyAt, kToyBodyBytes);
    // The whole body is kept raw, so bytes without a named field survive a rewrite.
    std::copy(body.begin(), body.end(), b.raw.begin());
    auto word = [&](std::size_t at) -> Result<std::uint32_t> {
        ByteReader r(file.subspan(at, 4));
        return r.u32le("toy body");
    };
    // The reads below use absolute file offsets, so body offset = file offset - 880.
    b.x = static_cast<std::int32_t>(MK_TRY(word(880)));
    b.y = static_cast<std::int32_t>(MK_TRY(word(884)));
    {
        ByteReader r(file.subspan(888, 16));
        b.widthScale = MK_TRY(r.f64le("width scale"));
        b.heightScale = MK_TRY(r.f64le("height scale"));
    }
    b.fixedWord = MK_TRY(word(948));
    b.listens = MK_TRY(word(972));
    b.behaviourType = MK_TRY(word(980));
    b.pictureOffset = MK_TRY(word(1000));
    b.soundOffset = MK_TRY(word(1004));

    ByteReader r(file.first(end));
    // Skips the header and body; the reader stops before the checksum, so the message table cannot
    // run into it.
    MK_TRY(r.bytes(kToyMessagesAt, "toy header"));
    toy.messages = MK_TRY(ReadMessages(r));
    const std::size_t tableEnd = r.position();
    const std::size_t pictures = b.pictureOffset, sounds = b.soundOffset;
    // The sections must follow in order: message table end <= pictures <= sounds <= checksum.
    if (pictures < tableEnd || pictures > end)
        return Error::At("toy: picture section outside the file", 1000);
    if (sounds < pictures || sounds > end)
        return Error::At("toy: sound section outside the file", 1004);
    // Bytes between the message table and the picture section are kept as-is and written back.
    toy.gap.assign(file.begin() + static_cast<std::ptrdiff_t>(tableEnd),
                   file.begin() + static_cast<std::ptrdiff_t>(pictures));

    ByteReader pr(file.subspan(pictures, sounds - pictures));
    const std::uint32_t p = MK_TRY(pr.u32le("piece count"));
    // Capping the count at 2^28 keeps 4 + 4 * p within 32 bits.
    const std::size_t tableBytes = 4 + std::size_t{4} * std::min<std::uint32_t>(p, 1u << 28);
    const auto offsets =
        MK_TRY(ReadPieceOffsets(file, pictures + 4, p, pictures, pictures + tableBytes, sounds));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Each piece runs to the next piece's offset; the last one runs to the sound section.
        const std::size_t pieceEnd = i + 1 < offsets.size() ? offsets[i + 1] : sounds;
        toy.pieces.push_back(MK_TRY(ParsePosePiece(file, offsets[i], pieceEnd)));
    }

    ByteReader sr(file.subspan(sounds, end - sounds));
    const std::uint32_t m = MK_TRY(sr.u32le("sound count"));
    // Four bytes per offset must be left in the sound section.
    if (m > sr.remaining() / 4)
        return Error::At("toy: more sounds than the file holds", sounds);
    for (std::uint32_t i = 0; i < m; ++i)
        toy.soundOffsets.push_back(MK_TRY(sr.u32le("sound offset")));
    // The whole sound section is recorded by position and length; its sounds are not parsed
    // further.
    toy.soundSection = PictureRef{sounds, end - sounds};
    return toy;
}

std::array<std::uint8_t, kToyBodyBytes> ToyBodyFillBeyondFields(const ToyBody& body) {
    auto out = body.raw;
    // Zeroes the named 32-bit fields, using positions relative to the body start.
    for (std::size_t at : {880, 884, 948, 972, 980, 1000, 1004})
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at - kToyBodyAt), 4, 0);
    // Body bytes 8-23 hold the two scale doubles, file offsets 888-903.
    std::fill_n(out.begin() + 8, 16, 0);
    return out;
}

std::vector<std::uint8_t> WriteToyFile(const ToySource& toy) {
    ByteWriter messages;
    const ToyMessageTable& t = toy.messages;
    messages.u32le(static_cast<std::uint32_t>(t.messages.size()));
    messages.u32le(t.carried);
    for (const auto& m : t.messages) {
        WriteCall(messages, m.call);
        messages.u32le(m.sequence.carried1);
        messages.u32le(m.sequence.carried2);
        messages.u32le(static_cast<std::uint32_t>(m.sequence.calls.size()));
        for (const auto& c : m.sequence.calls)
            WriteCall(messages, c);
        messages.u32le(m.sequence.trailing);
    }
    messages.u32le(t.trailing);

    // The picture section follows the message table and the kept gap.
    const std::size_t pictureOffset = kToyMessagesAt + messages.data().size() + toy.gap.size();
    ByteWriter section;
    section.u32le(static_cast<std::uint32_t>(toy.pieces.size()));
    ByteWriter pieces;
    // Piece offsets are relative to the section start and begin after the count and the offset
    // table. For example, with three pieces the first piece is at 16, and the second at 16 plus
    // the first piece's size.
    const std::size_t first = 4 + 4 * toy.pieces.size();
    for (const auto& p : toy.pieces) {
        section.u32le(static_cast<std::uint32_t>(first + pieces.data().size()));
        WritePosePiece(pieces, p);
    }
    section.bytes(pieces.data());
    const std::size_t soundOffset = pictureOffset + section.data().size();

    auto body = toy.body.raw;
    // Body-relative offsets: 0, 4, 8-23 for the doubles, 68 (948), 92 (972), 100 (980), 120 (1000)
    // and 124 (1004).
    PutWord(body.data() + 0, static_cast<std::uint32_t>(toy.body.x));
    PutWord(body.data() + 4, static_cast<std::uint32_t>(toy.body.y));
    const std::uint64_t ws = DoubleBits(toy.body.widthScale), hs = DoubleBits(toy.body.heightScale);
    // Each double is written low word first, matching the little-endian f64 read.
    PutWord(body.data() + 8, static_cast<std::uint32_t>(ws));
    PutWord(body.data() + 12, static_cast<std::uint32_t>(ws >> 32));
    PutWord(body.data() + 16, static_cast<std::uint32_t>(hs));
    PutWord(body.data() + 20, static_cast<std::uint32_t>(hs >> 32));
    PutWord(body.data() + 68, toy.body.fixedWord);
    PutWord(body.data() + 92, toy.body.listens);
    PutWord(body.data() + 100, toy.body.behaviourType);
    PutWord(body.data() + 120, static_cast<std::uint32_t>(pictureOffset));
    PutWord(body.data() + 124, static_cast<std::uint32_t>(soundOffset));

    ByteWriter w;
    w.bytes(WritePackageHeader(toy.header));
    w.bytes(body);
    w.bytes(messages.data());
    w.bytes(toy.gap);
    w.bytes(section.data());
    w.bytes(toy.soundSection);
    // The checksum is computed over everything written before it, matching what ParseToyFile
    // checks.
    w.u32le(ToyChecksum(w.data()));
    return w.take();
}

std::optional<std::uint32_t> ArgumentNumber(const ToyArgument& arg) {
    const auto& v = arg.value;
    switch (arg.tag) {
        case kTagChar:
            // A value whose size does not match its tag gives none. NONE, DBLE and string tags
            // never give a number.
            return v.size() == 1 ? std::optional<std::uint32_t>(v[0]) : std::nullopt;
        case kTagWord:
            // Little-endian; for example, the bytes 0x34, 0x12 give 0x1234.
            return v.size() == 2 ? std::optional<std::uint32_t>(v[0] | v[1] << 8) : std::nullopt;
        case kTagLong:
            if (v.size() != 4)
                return std::nullopt;
            return static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
                   static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
        default:
            return std::nullopt;
    }
}

std::optional<std::uint32_t> FirstAnimation(const ToyMessageTable& table) {
    if (table.messages.empty())
        return std::nullopt;
    const auto& calls = table.messages[0].sequence.calls;
    // Takes the first argument of the second call in the first message's sequence; none if any of
    // these is missing or is not an integer argument.
    if (calls.size() < 2 || calls[1].args.empty())
        return std::nullopt;
    return ArgumentNumber(calls[1].args[0]);
}

}  // namespace mk
