// Comic symbols drawn in the room: the symbol's sprite is a room sprite under 516 (own
// pet) or 520 (guest) with program pictures, and a pet is there while its sprite is.
#pragma once

#include <map>

#include "room/ComicSymbol.h"
#include "room/Room.h"

namespace mk {

class RoomSymbolStage : public SymbolStage {
  public:
    // Room and pictures must outlive the stage.
    RoomSymbolStage(CRoom& room, const ProgramPictures& pictures)
        : m_room(room), m_pictures(pictures) {}

    bool PetExists(std::int32_t petKey) const override;
    // The symbol a pet shows is forgotten with the pet: a pet that comes back shows none.
    int PetSymbol(std::int32_t petKey) const override;
    void SetPetSymbol(std::int32_t petKey, int type) override;
    void ShowSymbol(std::int32_t key, int imageId, int maskId) override;
    void SetSymbolVisible(std::int32_t key, bool visible) override;
    void RedrawSymbol(std::int32_t key, std::int32_t petKey) override;
    void RemoveSymbol(std::int32_t key) override { m_room.RemoveSprite(key); }

  private:
    CRoom& m_room;
    const ProgramPictures& m_pictures;
    std::map<std::int32_t, int> m_symbols;
};

}  // namespace mk
