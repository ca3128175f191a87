// CpgAC: one ".pac" package held in memory — its header, its body by kind, the found
// marks and snack fields written back, and the image saved over the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "room/PackageBodies.h"
#include "room/PackageHeader.h"

namespace mk {

// No package the program makes comes near this; the bound keeps a hostile file from
// being loaded whole.
inline constexpr std::size_t kPackageMaxBytes = 64u << 20;

// Whether a package file may be written: a file without its owner's write permission is
// the read-only file of the program's world (checked on the permission bits, so that the
// answer is the same for every user, the administrator included).
bool IsReadOnlyFile(const std::string& path);

class CpgAC {
  public:
    // Loads the whole file into memory.
    Status Open(const std::string& path);
    // Takes the bytes of a package as if opened from path.
    void Load(std::vector<std::uint8_t> bytes, std::string path = {});

    // Reads and judges the header; fails when nothing is loaded, or the region or the
    // name's language tag refuses the package.
    Status ReadHeader(const PackageLanguages& languages);
    // Reads the body of the header's kind.
    Status ReadBody();
    // Writes the header's numbers back into the image (its texts are left as they are).
    void WriteHeaderBack();
    // Writes the body's changeable fields back into the image: the snack's fields, or
    // each treasure's found mark.
    Status WriteBodyBack();
    // Writes the image over the file.
    Status Save() const;

    const std::string& Path() const { return m_path; }
    const PackageHeader& Header() const { return m_header; }
    std::uint32_t Kind() const { return m_header.kind; }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

    std::size_t PictureCount() const { return m_room.items.size(); }
    std::optional<CRoomItem> PictureEntry(std::size_t index) const;
    const std::vector<CRoomItem>& RoomItems() const { return m_room.items; }
    const std::optional<COyatsu>& Snack() const { return m_snack; }
    std::vector<CTakara>& Treasures() { return m_treasures.treasures; }
    const std::vector<CTakara>& Treasures() const { return m_treasures.treasures; }

  private:
    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
    bool m_headerRead = false;
    PackageHeader m_header;
    RoomBody m_room;
    std::optional<COyatsu> m_snack;
    TreasureBody m_treasures;
};

}  // namespace mk
