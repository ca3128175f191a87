// The list of everything the program expects in its folder (content/world-list.txt, one
// entry a line), and the check of a data folder against it. The format is described at
// the top of that file and in docs/world.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk::tool {

enum class WorldEntryKind {
    Picture,
    Cursor,
    Sound,
    Pose,
    Room,
    Treasures,
    Letters,
    Snack,
    Toy,
    Guest,
    Language,
};

struct WorldEntry {
    WorldEntryKind kind = WorldEntryKind::Picture;
    std::string text;                    // the line as written, which is how problems name it
    std::uint32_t id = 0;                // picture, cursor, sound
    int width = 0, height = 0;           // a picture's size, 0 when any size will do
    std::string file;                    // pose, room, treasures, letters
    std::string lang;                    // letters, language
    std::vector<std::uint32_t> motions;  // pose
    std::uint32_t first = 0, last = 0;   // treasures
    bool special = false;                // letters
    std::uint32_t span = 0;              // ordinary letters
    // snack type (kAnyFrom101 for "101+"), toy type, guest class; kGuestPath for a
    // guest walking a path.
    std::int64_t value = 0;
};

inline constexpr std::int64_t kAnyFrom101 = -101;
inline constexpr std::int64_t kGuestPath = -1000;
// A list is a few thousand lines at most.
inline constexpr std::size_t kMaxWorldListBytes = 1u << 20;

// Parses a list; a line that does not read fails with its number.
Result<std::vector<WorldEntry>> ParseWorldList(const std::string& text);

// One problem: the entry's line and what is wrong, as "ENTRY: reason".
struct WorldProblem {
    std::string entry;
    std::string reason;
};

// Checks every entry against the data folder; the problems in list order. Packages in
// the folders that snacks, toys and guests are looked for in, and that cannot be read,
// are problems too (named "file FOLDER/NAME").
std::vector<WorldProblem> CheckWorld(const std::filesystem::path& data,
                                     const std::vector<WorldEntry>& entries);

}  // namespace mk::tool
