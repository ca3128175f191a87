/*
 * Implements the symbol stage on a room's sprites, found there by key, with pictures taken from
 * m_pictures. A per-pet map holds each pet's current symbol type.
 */
#include "room/ComicSymbolStage.h"

namespace mk {

bool RoomSymbolStage::PetExists(std::int32_t petKey) const {
    return m_room.FindSprite(petKey) != nullptr;
}

int RoomSymbolStage::PetSymbol(std::int32_t petKey) const {
    const auto it = m_symbols.find(petKey);
    // A recorded type counts only while the pet's sprite exists, so a pet that left reads 0 even
    // though its entry stays.
    return it == m_symbols.end() || !PetExists(petKey) ? 0 : it->second;
}

void RoomSymbolStage::SetPetSymbol(std::int32_t petKey, int type) {
    m_symbols[petKey] = type;
}

void RoomSymbolStage::ShowSymbol(std::int32_t key, int imageId, int maskId) {
    CSprite* sprite = m_room.FindSprite(key);
    // A symbol without a sprite yet gets a new one under its key before the picture is set.
    if (!sprite)
        sprite = &m_room.AddSprite(std::make_unique<CSprite>(key), false);
    // A missing or broken picture leaves the symbol as it was; the room goes on.
    (void)sprite->SetPictureFromResources(m_pictures, imageId, maskId);
}

void RoomSymbolStage::SetSymbolVisible(std::int32_t key, bool visible) {
    if (CSprite* sprite = m_room.FindSprite(key))
        sprite->SetVisible(visible);
}

void RoomSymbolStage::RedrawSymbol(std::int32_t key, std::int32_t petKey) {
    CSprite* sprite = m_room.FindSprite(key);
    const CSprite* pet = m_room.FindSprite(petKey);
    // Moves only when the position differs; nothing happens if either sprite is missing.
    if (sprite && pet && (sprite->Left() != pet->Left() || sprite->Top() != pet->Top()))
        sprite->MoveTo(pet->Left(), pet->Top());
}

}  // namespace mk
