// The room in the main window: the room itself, the clock and program pictures it draws
// with, and the view that puts its redrawn rectangles on screen, maps its cursors to the
// cursor pictures and hands it the pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/PictureView.h"
#include "room/ComicSymbolStage.h"
#include "room/ComicSymbolThread.h"
#include "room/Room.h"
#include "room/RoomClock.h"
#include "room/SnackPlate.h"
#include "room/Sprite.h"

class QWidget;

namespace mk {

class RoomPanel : public RoomHost {
  public:
    // The view sits at (x, y) of parent; pictures and cursors come from the program folder.
    RoomPanel(QWidget* parent, int x, int y, const std::string& programFolder);

    CRoom& Room() { return m_room; }
    platform::PictureView& View() { return m_view; }
    RoomClock& Clock() { return m_clock; }
    // The snack on the table and the comic symbols over the pets live and die with the
    // room: the symbols are ended (each one's last step included) before the room goes.
    SnackPlate& Plate() { return m_plate; }
    SymbolBoard& Symbols() { return m_symbols; }

    // Windows and sounds the room asks for; unset ones do nothing.
    std::function<void()> onOpenReceivedMail;
    std::function<void()> onOpenTreasures;
    std::function<void(std::int32_t petKey, int event)> onPetEvent;
    std::function<void(int id)> onSound;

    void Present(const RasterImage& back, const RoomRect& area) override;
    void SetCursor(const RoomCursor& cursor) override;
    RoomInput Input() const override;
    void PlaySound(int id) override;
    void OpenReceivedMail() override;
    void OpenTreasures() override;
    void PetEvent(std::int32_t petKey, int event) override;

  private:
    SystemRoomClock m_clock;
    FolderPictures m_pictures;
    platform::PictureView m_view;
    CRoom m_room;
    SnackPlate m_plate;
    RoomSymbolStage m_stage;
    SymbolBoard m_symbols;  // after the room and stage: freed, and so ended, first
};

}  // namespace mk
