// The packed image: the compressed form in which the configuration container is stored
// on disk (a static Huffman code with an end symbol; layout in PackedImage.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace mk {

// Largest uncompressed length we pack or expand. A configuration is a few hundred
// kilobytes; the stored length is untrusted, so it is checked against this before
// anything is allocated.
inline constexpr std::size_t kMaxPackedDataSize = 64u * 1024u * 1024u;

// Size of the fixed header: magic, big-endian length, 512-byte frequency table.
inline constexpr std::size_t kPackedHeaderSize = 520;

// Packs data into an image. Fails on empty data, on data above kMaxPackedDataSize, and
// when the code bits would reach the image's capacity (1.2 x size + 520 bytes).
Result<std::vector<std::uint8_t>> CompressPacked(std::span<const std::uint8_t> data);

// True when the bytes begin with the packed image's 4-byte signature.
bool IsPackedImage(std::span<const std::uint8_t> bytes);

// Expands an image. Bytes without the signature are plain content and come back
// unchanged. A damaged image (short header, length above the limit, a table that codes
// none of the stored bytes, an invalid code, bits ending before the end symbol, or a
// symbol count that disagrees with the stored length) is an error with the byte offset
// where it showed. Bytes after the end symbol are ignored: an image written over a
// longer old file leaves that file's tail behind.
Result<std::vector<std::uint8_t>> ExpandPacked(std::span<const std::uint8_t> bytes);

}  // namespace mk
