// What time does to a snack, and serving one portion of a snack package.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Result.h"
#include "base/SystemTime.h"
#include "room/PackageBodies.h"

namespace mk {

enum class Freshness { Fresh = 0, GettingOld = 1, Spoiled = 2 };

// Fresh until two thirds of the shelf life have passed since opening, then getting old
// until the whole shelf life has passed, then spoiled; a snack that never spoils or was
// never opened is fresh, and one opened "in the future" counts as spoiled.
Freshness SnackFreshness(const COyatsu& snack, const SystemTime& now);

enum class ServeOutcome {
    Served,    // one portion taken (none for an unlimited snack), the file updated
    NoneLeft,  // no portion left: nothing changed
    ReadOnly,  // the file may not be written: nothing changed
};

struct ServeResult {
    ServeOutcome outcome = ServeOutcome::NoneLeft;
    std::uint16_t portionsLeft = 0;  // after serving
};

// Serves one portion from the bytes of a snack package: takes a portion unless the snack
// is unlimited and, on first serving, writes `now` as the opened date. Fails on bytes that
// are not a snack package.
Result<ServeResult> ServePortion(std::vector<std::uint8_t>& package, const SystemTime& now);
// The same on a package file, written back whole so that a failure part-way leaves the
// old file; a read-only file is not touched.
Result<ServeResult> ServePortionOfFile(const std::string& path, const SystemTime& now);

}  // namespace mk

namespace mk {

// The pose a snack of type 101 or above makes the pet play: type - 100, as long as that
// names one of the pet poses 1 to 31. Any other type has no pose (nullopt), so a type
// beyond 131 is eaten like a plain snack instead of asking for a pose file that cannot
// exist.
std::optional<int> SnackSpecialPose(std::uint8_t type);

}  // namespace mk
