// The bodies of ".pac" packages after their header: room pictures, the snack, the
// treasures. Readers take the whole file and point into it; writers take the pieces and
// give the whole file. Layout comment in PackageBodies.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "room/PackageHeader.h"
#include "room/PictureRun.h"

namespace mk {

// One room picture: x in main-window coordinates plus one, y; its image and mask.
struct CRoomItem {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PictureRef image;
    PictureRef mask;
};

// The 16 bytes that open room and treasure bodies around their picture count.
struct PairedBodyStart {
    std::uint32_t reserved0 = 0;
    std::uint32_t reserved8 = 0, reserved12 = 0;
};

struct RoomBody : PairedBodyStart {
    std::vector<CRoomItem> items;
};

struct RoomPicture {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PicturePair pictures;
};

// The opened date of a snack: seven words in the order the file keeps them.
struct SnackDate {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, dayOfWeek = 0;
    bool IsZero() const {
        return year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0 && second == 0 &&
               dayOfWeek == 0;
    }
    bool operator==(const SnackDate&) const = default;
};

inline constexpr std::uint16_t kUnlimitedPortions = 0xFFFF;
inline constexpr std::uint16_t kNeverSpoils = 0xFFFF;
inline constexpr std::size_t kSnackPortionsAt = 881;
inline constexpr std::size_t kSnackOpenedAt = 889;

// A snack as the room holds it.
struct COyatsu {
    std::string name = "<undefined>";
    std::uint8_t type = 0;
    std::uint16_t portionsLeft = 0;
    std::uint16_t shelfLifeDays = 0;
    std::uint32_t effectValue = 0;
    SnackDate opened;
    bool ownSound = true;
    std::uint8_t ownSoundByte = 1;  // as stored, so that writing back keeps it
    PictureRef image;
    PictureRef mask;
};

// One treasure record of 56 bytes and where its pictures lie.
struct CTakara {
    std::uint32_t number = 0;
    std::string name = "<undefined>";
    std::uint32_t reserved36 = 0;
    std::uint32_t value = 0;
    std::uint32_t rarityNumerator = 0, rarityDenominator = 0;
    bool found = false;
    std::uint32_t foundWord = 0;  // as stored
    bool second = false;
    std::array<std::uint8_t, 56> fill{};  // bytes of the record no field covers (name padding)
    PictureRef image;
    PictureRef mask;

    double Rarity() const {
        return rarityDenominator == 0 ? 0.0
                                      : static_cast<double>(rarityNumerator) / rarityDenominator;
    }
};
inline constexpr std::size_t kTreasureRecordBytes = 56;

struct TreasureBody : PairedBodyStart {
    std::vector<CTakara> treasures;
};

// Readers: file is the whole package, header included. Every count, length and offset is
// checked against the file before it is used.
Result<RoomBody> ParseRoomBody(std::span<const std::uint8_t> file);
Result<COyatsu> ParseSnackBody(std::span<const std::uint8_t> file);
Result<TreasureBody> ParseTreasureBody(std::span<const std::uint8_t> file);

// Writers: the whole package, the header's kind set to match.
std::vector<std::uint8_t> WriteRoomPackage(PackageHeader header, const RoomBody& body,
                                           const std::vector<RoomPicture>& pictures);
std::vector<std::uint8_t> WriteSnackPackage(PackageHeader header, const COyatsu& snack,
                                            const PicturePair& pictures);
std::vector<std::uint8_t> WriteTreasurePackage(PackageHeader header, const TreasureBody& body,
                                               const std::vector<PicturePair>& pictures);

// The treasure record's 56 bytes: its fill, then every field over it.
std::array<std::uint8_t, kTreasureRecordBytes> WriteTreasureRecord(const CTakara& t);
// The record's fill with every field's bytes zeroed.
std::array<std::uint8_t, kTreasureRecordBytes> TreasureFillBeyondFields(const CTakara& t);

}  // namespace mk
