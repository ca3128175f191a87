/*
 * Keeps the snack that stands on the room's plate. It registers a callback so the room can make it
 * forget the snack, and removes that callback when it goes. Placing clears the old snack, keeps a
 * copy of the snack record and, when the package holds a readable picture, adds a snack sprite to
 * the room at the plate's position.
 */
#include "room/SnackPlate.h"

namespace mk {

std::span<const std::uint8_t> PictureIn(std::span<const std::uint8_t> file, PictureRef ref) {
    // Comparing size against the bytes after offset avoids overflowing offset + size. Example: in
    // a 100-byte file, offset 90 with size 20 gives 20 > 10 and returns empty.
    if (ref.size == 0 || ref.offset > file.size() || ref.size > file.size() - ref.offset)
        return {};
    return file.subspan(ref.offset, ref.size);
}

SnackPlate::SnackPlate(CRoom& room) : m_room(room) {
    m_room.SetSnackHolder([this] { Forget(); });
}

SnackPlate::~SnackPlate() {
    // Clearing the callback keeps the room from calling Forget on a plate that no longer exists.
    m_room.SetSnackHolder({});
}

void SnackPlate::Forget() {
    m_snack.reset();
    m_name.clear();
}

Status SnackPlate::Place(const CpgAC& package) {
    // The previous snack goes first, so a package without a snack still leaves the plate empty.
    Remove();
    const std::optional<COyatsu>& snack = package.Snack();
    if (!snack)
        return Error{"snack: the package holds no snack", std::nullopt};
    COyatsu copy = *snack;
    // The picture references are offsets into the package's bytes, which the plate does not keep.
    copy.image = {};
    copy.mask = {};
    m_snack = std::move(copy);
    m_name = m_snack->name;

    const auto image = PictureIn(package.Bytes(), snack->image);
    const auto mask = PictureIn(package.Bytes(), snack->mask);
    // A missing or unreadable picture still counts as success: the snack is placed, only without a
    // sprite.
    if (image.empty())
        return Ok{};
    auto sprite = std::make_unique<CSprite>(room_key::kSnack);
    if (!sprite->SetPictureFromBmp(image, mask).ok())
        return Ok{};
    sprite->MoveTo(kSnackPosition.x, kSnackPosition.y);
    m_room.AddSprite(std::move(sprite), false);
    return Ok{};
}

void SnackPlate::Remove() {
    m_room.ClearSnack();
}

}  // namespace mk
