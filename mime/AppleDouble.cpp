// AppleSingle / AppleDouble layout (all numbers big-endian):
//
//   offset  width  field
//   0       4      magic (0x00051600 single, 0x00051607 double; not checked)
//   4       4      version
//   8       16     filler
//   24      2      number of entries N
//   26      12*N   entries: id (4), offset from the start of the file (4), length (4)
//
// Entry 3 is the file's real name, entry 1 its data fork. Bytes after the last entry's
// data are ignored: senders pad the container.
#include "mime/AppleDouble.h"

#include "base/ByteReader.h"

namespace mk::mime {

namespace {

constexpr std::size_t kEntryCountOffset = 24;

}  // namespace

Result<AppleFileEntries> ReadAppleFile(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    MK_TRY(reader.bytes(kEntryCountOffset, "apple file header"));
    const std::uint16_t count = MK_TRY(reader.u16be("apple file entry count"));
    if (count > kMaxAppleEntries)
        return Error::At("apple file: too many entries", kEntryCountOffset);

    AppleFileEntries entries;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t entryAt = reader.position();
        const std::uint32_t id = MK_TRY(reader.u32be("apple file entry id"));
        const std::uint32_t offset = MK_TRY(reader.u32be("apple file entry offset"));
        const std::uint32_t length = MK_TRY(reader.u32be("apple file entry length"));
        if (offset > bytes.size() || length > bytes.size() - offset)
            return Error::At("apple file: entry lies outside the file", entryAt);
        const auto data = bytes.subspan(offset, length);
        if (id == kAppleEntryRealName && !entries.realName)
            entries.realName = std::string(data.begin(), data.end());
        else if (id == kAppleEntryDataFork && !entries.dataFork)
            entries.dataFork = data;
    }
    return entries;
}

}  // namespace mk::mime
