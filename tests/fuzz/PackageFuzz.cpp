// Fuzzes the ".pac" readers: the header with its language judgement and every body kind.
// Whatever reads must point only inside the input, a body written back from what was read
// must read again, and writing an unchanged package back into its image changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "room/PackageBodies.h"
#include "room/PackageFile.h"

namespace {

void Inside(std::span<const std::uint8_t> file, mk::PictureRef ref) {
    if (ref.offset > file.size() || ref.size > file.size() - ref.offset)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    auto header = mk::ParsePackageHeader(file);
    if (!header)
        return 0;
    const auto written = mk::WritePackageHeader(*header);
    if (!std::equal(written.begin(), written.end(), file.begin()))
        std::abort();
    if (auto room = mk::ParseRoomBody(file)) {
        std::vector<mk::RoomPicture> pictures;
        for (const auto& item : room->items) {
            Inside(file, item.image);
            Inside(file, item.mask);
            pictures.push_back(
                {item.x, item.y, {mk::SliceOf(file, item.image), mk::SliceOf(file, item.mask)}});
        }
        if (!mk::ParseRoomBody(mk::WriteRoomPackage(*header, *room, pictures)))
            std::abort();
    }
    if (auto snack = mk::ParseSnackBody(file)) {
        Inside(file, snack->image);
        Inside(file, snack->mask);
        const auto again = mk::WriteSnackPackage(
            *header, *snack, {mk::SliceOf(file, snack->image), mk::SliceOf(file, snack->mask)});
        if (!mk::ParseSnackBody(again))
            std::abort();
    }
    if (auto treasures = mk::ParseTreasureBody(file)) {
        std::vector<mk::PicturePair> pictures;
        for (const auto& t : treasures->treasures) {
            Inside(file, t.image);
            Inside(file, t.mask);
            pictures.push_back({mk::SliceOf(file, t.image), mk::SliceOf(file, t.mask)});
        }
        if (!mk::ParseTreasureBody(mk::WriteTreasurePackage(*header, *treasures, pictures)))
            std::abort();
    }
    mk::CpgAC package;
    package.Load(std::vector<std::uint8_t>(file.begin(), file.end()));
    if (package.ReadHeader({1041, 1041}) && package.ReadBody()) {
        package.WriteHeaderBack();
        // Nothing changed, so writing back must leave every byte as it was.
        if (!package.WriteBodyBack())
            std::abort();
        if (!std::equal(file.begin(), file.end(), package.Bytes().begin(), package.Bytes().end()))
            std::abort();
    }
    return 0;
}
