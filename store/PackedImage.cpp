// Packed image layout (all offsets in bytes):
//
//   0    4    signature 72 70 17 91
//   4    4    uncompressed length, big-endian
//   8    512  frequency table: 256 pairs; pair k holds the low byte of f((k + 11) mod 256)
//             and then the high byte of f((k + 128) mod 256), f(v) being the 16-bit count
//             of byte value v. The end symbol (256) counts 1 and is not stored.
//   520  ...  code bits, most significant bit of each byte first: every data byte, then
//             the end symbol, then 0 bits up to the byte boundary (a whole 0 byte when
//             the bits already end on one). Anything after that byte is ignored.
//
// The tree is rebuilt from the table on both sides (PackedTree.h), so the table and the
// tie-breaks must match bit for bit.
#include "store/PackedImage.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "store/PackedTree.h"

namespace mk {
namespace {

using packed::kEndSymbol;
using packed::kNoNode;
using packed::kSymbolCount;

constexpr std::array<std::uint8_t, 4> kMagic = {0x72, 0x70, 0x17, 0x91};
constexpr std::size_t kTableOffset = 8;
constexpr std::size_t kTableSize = 512;

std::size_t LowPairOf(int value) {
    return static_cast<std::size_t>((value + 256 - 11) % 256);
}
std::size_t HighPairOf(int value) {
    return static_cast<std::size_t>((value + 128) % 256);
}

void WriteTable(ByteWriter& out, const std::array<std::uint32_t, kSymbolCount>& counts) {
    for (int k = 0; k < 256; ++k) {
        out.u8(static_cast<std::uint8_t>(counts[static_cast<std::size_t>((k + 11) % 256)]));
        out.u8(static_cast<std::uint8_t>(counts[static_cast<std::size_t>((k + 128) % 256)] >> 8));
    }
}

std::array<std::uint32_t, kSymbolCount> ReadTable(std::span<const std::uint8_t> table) {
    std::array<std::uint32_t, kSymbolCount> counts{};
    for (int v = 0; v < 256; ++v) {
        counts[static_cast<std::size_t>(v)] =
            static_cast<std::uint32_t>(table[2 * HighPairOf(v) + 1]) << 8 | table[2 * LowPairOf(v)];
    }
    counts[kEndSymbol] = 1;
    return counts;
}

// Appends codes MSB first; codes are far shorter than the 56 bits that always fit.
class BitSink {
  public:
    explicit BitSink(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Put(packed::Code code) {
        assert(code.length > 0 && code.length <= 56);
        m_acc = (m_acc << code.length) | code.bits;
        m_pending += code.length;
        while (m_pending >= 8) {
            m_pending -= 8;
            m_out.push_back(static_cast<std::uint8_t>(m_acc >> m_pending));
        }
        m_acc &= (std::uint64_t{1} << m_pending) - 1;
    }
    // Position of the byte the next bit goes to.
    std::size_t BytePosition() const { return m_out.size(); }
    // Pads with 0 bits; a stream already on a byte boundary still gets one 0 byte.
    void Finish() {
        m_out.push_back(static_cast<std::uint8_t>(m_acc << (8 - m_pending)));
        m_acc = 0;
        m_pending = 0;
    }

  private:
    std::vector<std::uint8_t>& m_out;
    std::uint64_t m_acc = 0;
    int m_pending = 0;
};

// Table-driven decoding: the next kPeekBits bits select an entry that either names the
// leaf they lead to (and how many bits its code takes), marks a path that leaves the
// tree, or names the internal node reached after all kPeekBits bits, from which the
// rest of a longer code is walked bit by bit.
constexpr int kPeekBits = 11;

struct PeekEntry {
    std::int16_t node = kNoNode;  // leaf or internal node; kNoNode: invalid path
    std::uint8_t length = 0;      // bits consumed to get there
};

void FillPeek(const packed::Tree& tree, int node, int depth, std::uint32_t prefix,
              std::vector<PeekEntry>& table) {
    const int spare = kPeekBits - depth;
    const std::uint32_t begin = prefix << spare;
    const std::uint32_t end = (prefix + 1) << spare;
    const bool leaf = node != kNoNode && node < kSymbolCount;
    if (node == kNoNode || leaf || depth == kPeekBits) {
        const PeekEntry e{static_cast<std::int16_t>(node), static_cast<std::uint8_t>(depth)};
        std::fill(table.begin() + begin, table.begin() + end, e);
        return;
    }
    const auto& n = tree.nodes[static_cast<std::size_t>(node)];
    FillPeek(tree, n.first, depth + 1, prefix << 1 | 1, table);
    FillPeek(tree, n.second, depth + 1, prefix << 1, table);
}

// MSB-first bit source over the code bytes; counts consumed bits for error offsets.
class BitSource {
  public:
    explicit BitSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) { Refill(); }

    // Tops the buffer up to at least 56 bits while input lasts.
    void Refill() {
        if (m_have >= 32)
            return;
        if (m_bytes.size() - m_next >= 8) {
            // Eight bytes at once. Bits of a byte only partly taken also land below the
            // buffered ones; the next load ORs the same values over them.
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | m_bytes[m_next + static_cast<std::size_t>(i)];
            m_acc |= word >> m_have;
            const int take = (63 - m_have) >> 3;
            m_next += static_cast<std::size_t>(take);
            m_have += take * 8;
            return;
        }
        while (m_have <= 56 && m_next < m_bytes.size()) {
            m_acc |= std::uint64_t{m_bytes[m_next++]} << (56 - m_have);
            m_have += 8;
        }
    }
    int Available() const { return m_have; }
    std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(m_acc >> (64 - n)); }
    void Skip(int n) {
        m_acc <<= n;
        m_have -= n;
    }
    std::size_t ConsumedBits() const { return m_next * 8 - static_cast<std::size_t>(m_have); }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_next = 0;
    std::uint64_t m_acc = 0;  // left-aligned: the next bit is the top bit
    int m_have = 0;
};

Error OutOfBits(std::size_t at) {
    return Error::At("packed image: code bits end before the end symbol", at);
}

}  // namespace

bool IsPackedImage(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

Result<std::vector<std::uint8_t>> CompressPacked(std::span<const std::uint8_t> data) {
    if (data.empty())
        return Error{"packed image: nothing to pack", std::nullopt};
    if (data.size() > kMaxPackedDataSize)
        return Error{"packed image: data too large", std::nullopt};

    std::array<std::uint64_t, kSymbolCount> raw{};
    for (std::uint8_t b : data)
        ++raw[b];
    raw[kEndSymbol] = 1;
    // Counts are stored in 16 bits; halving keeps every non-zero count non-zero.
    while (*std::max_element(raw.begin(), raw.end()) > 0xFFFF) {
        for (auto& c : raw)
            c = (c >> 1) | (c & 1);
    }
    std::array<std::uint32_t, kSymbolCount> counts{};
    std::copy(raw.begin(), raw.end(), counts.begin());

    // 1.2 x n + 520, truncated; n is bounded, so this cannot overflow.
    const std::size_t capacity = data.size() * 6 / 5 + kPackedHeaderSize;

    ByteWriter header;
    for (std::uint8_t b : kMagic)
        header.u8(b);
    header.u32be(static_cast<std::uint32_t>(data.size()));
    WriteTable(header, counts);
    std::vector<std::uint8_t> out = header.take();
    out.reserve(capacity + 16);

    const auto codes = packed::CodesOf(packed::BuildTree(counts));
    BitSink sink(out);
    for (std::uint8_t b : data) {
        if (sink.BytePosition() >= capacity)
            return Error{"packed image: data does not shrink", std::nullopt};
        sink.Put(codes[b]);
    }
    if (sink.BytePosition() >= capacity)
        return Error{"packed image: data does not shrink", std::nullopt};
    sink.Put(codes[kEndSymbol]);
    sink.Finish();
    return out;
}

Result<std::vector<std::uint8_t>> ExpandPacked(std::span<const std::uint8_t> bytes) {
    if (!IsPackedImage(bytes))
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());

    ByteReader reader(bytes);
    MK_TRY(reader.bytes(kMagic.size(), "packed image signature"));
    const std::uint32_t length = MK_TRY(reader.u32be("packed image length"));
    if (length > kMaxPackedDataSize)
        return Error::At("packed image: stored length too large", 4);
    const auto table = MK_TRY(reader.bytes(kTableSize, "packed image frequency table"));
    const auto code_bytes = MK_TRY(reader.bytes(reader.remaining(), "packed image code bits"));

    // Every byte takes at least one bit, so a length the code bits cannot hold is
    // refused before the output is allocated.
    if (length > code_bytes.size() * 8)
        return OutOfBits(bytes.size());
    const auto counts = ReadTable(table);
    if (length > 0 &&
        std::all_of(counts.begin(), counts.begin() + 256, [](auto c) { return c == 0; })) {
        return Error::At("packed image: frequency table codes no bytes", kTableOffset);
    }
    const packed::Tree tree = packed::BuildTree(counts);
    std::vector<PeekEntry> peek(std::size_t{1} << kPeekBits);
    FillPeek(tree, tree.root, 0, 0, peek);

    std::vector<std::uint8_t> out(length);
    std::size_t written = 0;
    BitSource bits(code_bytes);
    auto here = [&] { return kPackedHeaderSize + bits.ConsumedBits() / 8; };
    const Error ran_out = OutOfBits(bytes.size());
    for (;;) {
        bits.Refill();
        // Bits past those buffered are not trusted; the length check below catches a code
        // that would need them.
        const PeekEntry e = peek[bits.Peek(kPeekBits)];
        if (e.length > bits.Available())
            return ran_out;
        if (e.node == kNoNode)
            return Error::At("packed image: invalid code", here());
        bits.Skip(e.length);
        int node = e.node;
        while (node >= kSymbolCount) {
            if (bits.Available() == 0)
                bits.Refill();
            if (bits.Available() == 0)
                return ran_out;
            const auto& n = tree.nodes[static_cast<std::size_t>(node)];
            node = bits.Peek(1) ? n.first : n.second;
            bits.Skip(1);
            if (node == kNoNode)
                return Error::At("packed image: invalid code", here());
        }
        if (node == kEndSymbol)
            break;
        if (written == length)
            return Error::At("packed image: more data than its stored length", here());
        out[written++] = static_cast<std::uint8_t>(node);
    }
    if (written != length)
        return Error::At("packed image: less data than its stored length", here());
    return out;
}

}  // namespace mk
