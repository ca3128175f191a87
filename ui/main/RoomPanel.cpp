/*
 * Adapts the room to the platform picture view. Drawing and cursor requests go to the view,
 * pointer presses and releases go to the room, and the remaining host requests go to optional
 * hooks that do nothing when unset.
 */
#include "ui/main/RoomPanel.h"

#include <random>

namespace mk {

// Members are built in declaration order: clock, pictures, view, room, plate, stage, symbols. The
// room gets a new random seed on each run.
RoomPanel::RoomPanel(QWidget* parent, int x, int y, const std::string& programFolder)
    : m_pictures(programFolder + "/Pictures"),
      m_view(parent, x, y, kRoomWidth, kRoomHeight),
      m_room(m_clock, m_pictures, *this, std::random_device{}()),
      m_plate(m_room),
      m_stage(m_room, m_pictures),
      m_symbols(m_stage, m_clock) {
    m_view.SetCursorFolder(programFolder + "/Cursors");
    m_view.onPress = [this](int px, int py) { m_room.MouseDown({px, py}); };
    m_view.onRelease = [this] { m_room.MouseUp(); };
}

void RoomPanel::Present(const RasterImage& back, const RoomRect& area) {
    // Hands the view the back image's first row and its width, together with the rectangle's
    // corner and size.
    m_view.Copy(back.Row(0), back.Width(), area.left, area.top, area.Width(), area.Height());
}

void RoomPanel::SetCursor(const RoomCursor& cursor) {
    using Shape = platform::PictureView::CursorShape;
    switch (cursor.kind) {
        case RoomCursor::Default:
            m_view.SetCursor(Shape::Default);
            break;
        case RoomCursor::Arrow:
            m_view.SetCursor(Shape::Arrow);
            break;
        case RoomCursor::Hourglass:
            m_view.SetCursor(Shape::Wait);
            break;
        case RoomCursor::Slot:
            // A slot cursor comes from a file chosen by the slot and the room's current pet kind.
            m_view.SetCursor(Shape::FromFile, CursorResource(cursor.slot, m_room.PetKind()));
            break;
    }
}

RoomInput RoomPanel::Input() const {
    const auto s = m_view.Input();
    // Flattens the view's input state into RoomInput, with the pointer as a point.
    return {s.active, s.minimised, s.shift, s.control, {s.x, s.y}};
}

void RoomPanel::PlaySound(int id) {
    if (onSound)
        onSound(id);
}

void RoomPanel::OpenReceivedMail() {
    if (onOpenReceivedMail)
        onOpenReceivedMail();
}

void RoomPanel::OpenTreasures() {
    if (onOpenTreasures)
        onOpenTreasures();
}

void RoomPanel::PetEvent(std::int32_t petKey, int event) {
    if (onPetEvent)
        onPetEvent(petKey, event);
}

}  // namespace mk
