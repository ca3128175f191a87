/*
 * Works out a snack's freshness by comparing its opened date with now in whole seconds. Serving a
 * portion edits the package bytes in place: the portion count and, on first serving, the opened
 * date. Each value is written as a 16-bit number, low byte first. The file variant reads the
 * package, serves from the bytes and writes them back only when a portion was served. A snack type
 * also maps to an optional pet pose.
 */
#include "room/Snack.h"

#include "base/ByteReader.h"
#include "base/FileIO.h"
#include "pet/PetTime.h"
#include "room/PackageFile.h"

namespace mk {
namespace {

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

Freshness SnackFreshness(const COyatsu& snack, const SystemTime& now) {
    if (snack.shelfLifeDays == kNeverSpoils || snack.opened.IsZero())
        return Freshness::Fresh;
    // Whole 64-bit seconds: a 32-bit count wraps every 136 years and would call a snack
    // opened before a wrap spoiled or fresh at random. A date that is no date at all
    // counts as spoiled, since nothing can say how old the snack is.
    const SnackDate& o = snack.opened;
    // Both dates are turned into record counts; milliseconds are zeroed so that only whole seconds
    // are compared.
    SystemTime openedTime;
    openedTime.year = o.year;
    openedTime.month = o.month;
    openedTime.day = o.day;
    openedTime.hour = o.hour;
    openedTime.minute = o.minute;
    openedTime.second = o.second;
    SystemTime nowTime = now;
    nowTime.milliseconds = 0;
    const auto openedCount = DateRecordCount(openedTime);
    const auto nowCount = DateRecordCount(nowTime);
    if (!openedCount || !nowCount)
        return Freshness::Spoiled;
    // Dividing by 10,000,000 brings each count to whole seconds.
    const auto opened = static_cast<std::int64_t>(*openedCount / 10'000'000);
    const auto t = static_cast<std::int64_t>(*nowCount / 10'000'000);
    const std::int64_t life = static_cast<std::int64_t>(snack.shelfLifeDays) * 86400;
    // Example: a 3-day life is 259200 s. Up to 172800 s (two days) after opening the snack is
    // Fresh, then GettingOld up to and including 259200 s, then Spoiled. A now earlier than the
    // opened time fails the first test and is Spoiled.
    if (t >= opened && t <= opened + life)
        return t > opened + (2 * life) / 3 ? Freshness::GettingOld : Freshness::Fresh;
    return Freshness::Spoiled;
}

Result<ServeResult> ServePortion(std::vector<std::uint8_t>& package, const SystemTime& now) {
    const auto header = MK_TRY(ParsePackageHeader(package));
    if (header.kind != static_cast<std::uint32_t>(PackageKind::Snack))
        return Error::At("snack: not a snack package", 808);
    const auto snack = MK_TRY(ParseSnackBody(package));
    ServeResult result;
    result.portionsLeft = snack.portionsLeft;
    // With no portion left the outcome stays NoneLeft and the bytes are untouched.
    if (snack.portionsLeft == 0)
        return result;
    if (snack.portionsLeft != kUnlimitedPortions)
        --result.portionsLeft;
    // An unlimited snack keeps its count, written back unchanged.
    PutU16(package, kSnackPortionsAt, result.portionsLeft);
    // The opened date is only set on the first serving, as seven 16-bit fields in the order year,
    // month, day, hour, minute, second, day of week.
    if (snack.opened.IsZero()) {
        const std::uint16_t date[7] = {now.year,   now.month,  now.day,      now.hour,
                                       now.minute, now.second, now.dayOfWeek};
        for (std::size_t i = 0; i < 7; ++i)
            PutU16(package, kSnackOpenedAt + 2 * i, date[i]);
    }
    result.outcome = ServeOutcome::Served;
    return result;
}

Result<ServeResult> ServePortionOfFile(const std::string& path, const SystemTime& now) {
    // The read-only check comes before reading, so such a file is neither read nor parsed.
    if (IsReadOnlyFile(path))
        return ServeResult{ServeOutcome::ReadOnly, 0};
    auto bytes = MK_TRY(ReadWholeFile(path, kPackageMaxBytes));
    const ServeResult result = MK_TRY(ServePortion(bytes, now));
    // Only a served portion rewrites the file; a NoneLeft result leaves it as it was.
    if (result.outcome == ServeOutcome::Served)
        MK_TRY(WriteFileAtomically(path, bytes));
    return result;
}

}  // namespace mk

namespace mk {

std::optional<int> SnackSpecialPose(std::uint8_t type) {
    if (type < 101 || type > 131)
        return std::nullopt;
    return type - 100;
}

}  // namespace mk
