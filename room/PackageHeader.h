// The 880-byte header shared by every package file (rooms, snacks, treasures, pose
// files, toys, letter packages): numbers, three texts, the kind. Layout comment in
// PackageHeader.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

inline constexpr std::size_t kPackageHeaderBytes = 880;

enum class PackageKind : std::uint32_t { Room = 1, Snack = 2, Treasure = 3 };

struct PackageHeader {
    std::uint32_t valueA = 0, valueB = 0, valueC = 0;
    std::uint32_t number = 0;  // number / 10000 is the region
    std::uint32_t valueD = 0, reserved20 = 0, valueE = 0, valueF = 0;
    std::string name;    // bytes as stored, a language tag included
    std::string second;  // shown by the toy window
    std::string info;    // shown by the room pattern window
    std::uint32_t valueG = 0, reserved804 = 0;
    std::uint32_t kind = 0;
    // Every header byte no field covers (text padding, the reserved tail), kept as read
    // so that writing a header back changes nothing its fields do not say.
    std::array<std::uint8_t, kPackageHeaderBytes> fill{};
};

// The languages a package is judged against: the system's default language decides the
// region, the interface language decides tagged names.
struct PackageLanguages {
    int systemLang = 1033;
    int interfaceLang = 1033;
};

// Reads the header from the first 880 bytes; fails when fewer are there.
Result<PackageHeader> ParsePackageHeader(std::span<const std::uint8_t> data);
// Writes the header's 880 bytes: the fill first, then every field over it.
std::array<std::uint8_t, kPackageHeaderBytes> WritePackageHeader(const PackageHeader& header);
// The header's fill with every field's bytes (the texts' used bytes included) zeroed:
// what a source folder has to carry besides the fields to rebuild the header exactly.
std::array<std::uint8_t, kPackageHeaderBytes> HeaderFillBeyondFields(const PackageHeader& header);

// Whether a package number's region allows the system language: region 1 needs 1041,
// 3 needs 1031, 4 needs 1028, every other region is open to all.
bool RegionAllows(std::uint32_t number, int systemLang);
// The name as the interface shows it: a name tagged ESC "F" + two digits loses its tag
// when the interface language allows the tag, and is refused (nullopt) otherwise; names
// without a tag always pass. A name too short to hold a whole tag is refused.
std::optional<std::string> AcceptName(const std::string& name, int interfaceLang);
// Region and name together; on success the header's name is the shown one.
Status AcceptPackage(PackageHeader& header, const PackageLanguages& languages);

}  // namespace mk
