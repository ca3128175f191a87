// CRoom: the 320 x 240 picture the pet lives in. It owns the back buffer, the keyed
// sprites with the furniture of the room package, the depth group, the droppings and
// flowers, the day and night switch, the mailer view, cursor and mouse rules, and the
// tick that redraws only the union of what changed and hands that rectangle to the
// screen. Qt-free: the screen, cursors, sounds and windows are the host's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/Result.h"
#include "room/EntityRoom.h"
#include "room/PackageFile.h"
#include "room/Raster.h"
#include "room/RoomClock.h"
#include "room/Sprite.h"

namespace mk {

class CMovingEntity;

// Sprite keys of the room.
namespace room_key {
inline constexpr std::int32_t kWindowView = 500;
inline constexpr std::int32_t kOutside = 501;
inline constexpr std::int32_t kExtraGuest = 502;
inline constexpr std::int32_t kRoom = 503;
inline constexpr std::int32_t kNewMailSign = 504;
inline constexpr std::int32_t kBed = 505;
inline constexpr std::int32_t kTreasureBox = 506;
inline constexpr std::int32_t kDoor = kDoorKey;  // 507
inline constexpr std::int32_t kTable = 508;
inline constexpr std::int32_t kLetters = 509;
inline constexpr std::int32_t kSnack = 510;
inline constexpr std::int32_t kMailbox = 511;
inline constexpr std::int32_t kOutgoingLetter = 512;
inline constexpr std::int32_t kWashTub = 513;
inline constexpr std::int32_t kFoam = 514;
inline constexpr std::int32_t kPet = kOwnPetKey;  // 515
inline constexpr std::int32_t kPetMark = 516;
inline constexpr std::int32_t kGuest = kGuestPetKey;  // 517
inline constexpr std::int32_t kGuestMark = 520;
inline constexpr std::int32_t kFirstDropping = 600;
inline constexpr std::int32_t kLastDropping = 699;
inline constexpr std::int32_t kToy = kToyKey;  // 1000
}  // namespace room_key

// Room package picture numbers.
namespace room_picture {
inline constexpr int kViewDay = 0, kViewNight = 1, kViewMailer = 2;
inline constexpr int kOutsideDay = 3, kOutsideNight = 19;
inline constexpr int kRoom = 4;
inline constexpr int kDoorClosed = 5, kDoorHalf = 6, kDoorOpen = 7;
inline constexpr int kBedEmpty = 8, kBedSleeping = 9;
inline constexpr int kBoxClosed = 10, kBoxOpen = 11;
inline constexpr int kTable = 12, kMailbox = 13, kFoam = 14, kWashTub = 15;
inline constexpr int kOutgoingLetter = 16, kLetters = 17, kNewMailSign = 18;
}  // namespace room_picture

// Program picture and sound numbers the room uses.
inline constexpr int kDirtPicture = 103;
inline constexpr int kSoundBoxOpen = 204, kSoundBoxClose = 205;
inline constexpr int kSoundDoorOpen = 206, kSoundDoorClose = 207;
// Pet events the room sends.
inline constexpr int kPetEventPressed = 1000, kPetEventLeft = 1001;

inline constexpr int kRoomWidth = 320;
inline constexpr int kRoomHeight = 240;
inline constexpr std::size_t kMaxFlowers = 15;
inline constexpr RoomPoint kSnackPosition{168, 128};

enum class RoomView { Day = 0, Night = 1, Mailer = 2 };

// Day is 8:00 to 19:59 local time.
bool IsDaytime(const SystemTime& t);

// The cursor the room asks for: the default one, the arrow, the hourglass, or a slot of
// the cursor table (1 to 7).
struct RoomCursor {
    enum Kind { Default, Arrow, Hourglass, Slot } kind = Default;
    int slot = 0;
    bool operator==(const RoomCursor&) const = default;
};

// The cursor resource of a slot of the cursor table for a pet kind (slots 4 to 7 depend
// on the kind); 0 for a slot outside 1 to 7.
int CursorResource(int slot, std::int32_t kindCode);

// What the room reads of the keyboard, the pointer and its window on every tick.
struct RoomInput {
    bool active = false;     // the main window is the active window
    bool minimised = false;  // the application is minimised
    bool shift = false;
    bool control = false;
    RoomPoint pointer;  // room coordinates
};

// Everything outside the room that it talks to. The defaults do nothing, so that a room
// can be drawn without a screen (mkutil, tests).
class RoomHost {
  public:
    virtual ~RoomHost() = default;
    // Copies area of the back buffer to the screen.
    virtual void Present(const RasterImage& /*back*/, const RoomRect& /*area*/) {}
    virtual void SetCursor(const RoomCursor& /*cursor*/) {}
    virtual RoomInput Input() const { return {}; }
    virtual void PlaySound(int /*id*/) {}
    virtual void Beep() {}
    virtual void OpenReceivedMail() {}
    virtual void OpenTreasures() {}
    virtual void PetEvent(std::int32_t /*petKey*/, int /*event*/) {}
};

class CRoom : public EntityRoom {
  public:
    // The room draws with the clock's time, the program pictures (droppings, dirt) and
    // the host; all must outlive it. seed makes dirt spots repeatable.
    CRoom(RoomClock& clock, const ProgramPictures& pictures, RoomHost& host,
          std::uint32_t seed = 1);
    ~CRoom() override;
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Clears snack, wash tub, droppings, flowers and door; day view; droppings from 600.
    void Initialise();
    // The snack's own state (what it is, its name) lives with whoever put it on the table;
    // that holder hears here when the room takes the snack away. Empty: nobody listens.
    void SetSnackHolder(std::function<void()> snackCleared) {
        m_snackCleared = std::move(snackCleared);
    }
    // Takes the snack off the table, sprite and holder's state alike.
    void ClearSnack();
    // Tidying up: the snack and every dropping go, and the whole room is drawn again.
    void CleanUp();
    // Replaces the room package and rebuilds the furniture (pet, guest, droppings, snack
    // and flowers stay). A picture that is missing or bad leaves its sprite out; a
    // package that does not read at all fails and keeps the old room.
    Status LoadRoomPackage(const std::string& path, const PackageLanguages& languages);
    Status LoadRoomPackageBytes(std::vector<std::uint8_t> bytes, const PackageLanguages& languages);
    const CpgAC* Package() const { return m_package.get(); }

    // Sprites. Adding replaces any sprite with the same key.
    CSprite& AddSprite(std::unique_ptr<CSprite> sprite, bool depthGroup);
    EntitySprite& AddLivingSprite(std::int32_t key, int left, int top) override;
    void RemoveSprite(std::int32_t key) override;
    CSprite* FindSprite(std::int32_t key);
    const CSprite* FindSprite(std::int32_t key) const;
    std::vector<RoomSpriteView> Sprites() const override;
    bool InDepthGroup(std::int32_t key) const;
    const std::vector<std::int32_t>& HoverList() const { return m_hover; }
    // The entity drawn as a pet sprite, asked for its motion while drawing; cleared when
    // the sprite is removed.
    void SetEntity(std::int32_t petKey, const CMovingEntity* entity);

    bool DoorOpen() const override { return m_doorFrame == room_picture::kDoorOpen; }
    std::uint32_t Ticks() const override { return m_clock.Ticks(); }

    void Invalidate(const RoomRect& r);
    // Redraws what changed (everything under the room itself when full) and presents it.
    void Redraw(bool full);
    // One tick: day and night, cursor, redraw.
    void Tick();
    const RasterImage& BackBuffer() const { return m_back; }
    // The rectangle handed to the screen by the last redraw that drew something.
    RoomRect LastPresented() const { return m_lastPresented; }

    RoomView View() const { return m_view; }
    void MailerStarted();
    void MailerEnded();
    bool MailerRunning() const { return m_mailerRunning; }

    // One step of the door; true once it is fully open / closed.
    bool OpenDoorStep();
    bool CloseDoorStep();
    int DoorFrame() const { return m_doorFrame; }

    void OpenTreasureBox();
    void CloseTreasureBox();
    bool TreasureBoxOpen() const { return m_boxOpen; }
    void SetPetInBed(bool inBed);
    bool PetInBed() const { return m_petInBed; }
    void WashTubEnter();
    void WashTubLeave();
    int WashTubOccupants() const { return m_tubOccupants; }
    void SetOutgoingLetter(bool on);
    void SetLettersOnTable(bool on);
    void SetNewMailSign(bool on);

    // Droppings from program pictures at (x, y); after 699 every new one takes 699.
    void AddDropping(int imageId, int maskId, int x, int y);
    void ClearDroppings();
    std::size_t DroppingCount() const { return m_droppings.size(); }
    std::int32_t NextDroppingKey() const { return m_nextDropping; }
    const CSprite* Dropping(std::int32_t key) const;

    // Flowers: at most 15; a sixteenth is refused (false) and freed.
    bool AddFlower(std::unique_ptr<CSprite> flower);
    void ClearFlowers();
    const std::vector<std::unique_ptr<CSprite>>& Flowers() const { return m_flowers; }
    // The flower a pet carries (null for none); it must be one of Flowers().
    void SetCarriedFlower(std::int32_t petKey, const CSprite* flower);

    // The toy is sprite 1000; carried means a pet holds it (drawn again over the pet).
    void SetToyCarried(bool carried);
    bool ToyPresent() const { return FindSprite(room_key::kToy) != nullptr; }

    void SetPetShown(bool shown);
    bool PetShown() const { return m_petShown; }
    void SetExtraGuestPresent(bool present);
    bool ExtraGuestPresent() const { return m_extraGuest; }
    // Droppings, a snack or a toy.
    bool SomethingToClean() const;

    // Pointer and buttons, room coordinates.
    void MouseDown(RoomPoint p);
    void MouseUp();
    void UpdateCursor();
    bool PointerOverPet() const { return m_overPet; }
    bool ButtonOnPet() const { return m_heldPet; }
    void SetPetKind(std::int32_t kindCode);
    std::int32_t PetKind() const { return m_petKind; }

    // Drawing ends for good.
    void Stop() { m_stopping = true; }
    bool Stopping() const { return m_stopping; }

  private:
    struct PackagePicture {
        int left = 0, top = 0;
        std::shared_ptr<const RasterImage> image, mask;
    };
    const PackagePicture* Picture(int picture) const;
    Status UsePackage(std::unique_ptr<CpgAC> package, const PackageLanguages& languages);
    void ConvertPictures();
    void SetDepth(CSprite& sprite, bool member);
    void FollowPets();
    void ShowDoor(int frame);
    bool CloseDoorStepQuiet();
    // Shows a package picture in the sprite of key, creating the sprite when it is
    // missing; a missing or bad picture takes the sprite out. Null when out.
    CSprite* SetFurniturePicture(std::int32_t key, int picture, bool depthGroup = false);
    void SetView(RoomView view);
    void DrawKey(std::int32_t key, const RoomRect& clip);
    void DrawMember(CSprite& sprite, const RoomRect& clip);
    void AddHover(std::int32_t key, bool front = false);
    void RemoveHover(std::int32_t key);
    void SetPresent(std::int32_t key, int picture, bool on, bool blinking, bool hover);
    std::uint32_t MotionOf(std::int32_t petKey) const;
    void SetRoomCursor(const RoomCursor& c);
    void LeavePet(bool guest);

    RoomClock& m_clock;
    const ProgramPictures& m_pictures;
    RoomHost& m_host;
    Random m_random;
    RasterImage m_back;
    RasterImage m_dirt;
    SpriteCanvas m_canvas;
    std::unique_ptr<CpgAC> m_package;
    std::vector<std::optional<PackagePicture>> m_packagePictures;
    std::vector<std::unique_ptr<CSprite>> m_sprites;  // insertion order
    std::vector<CSprite*> m_depth;
    std::vector<CSprite*> m_sortScratch;
    std::vector<std::int32_t> m_hover;
    std::vector<std::unique_ptr<CSprite>> m_droppings;
    std::int32_t m_nextDropping = room_key::kFirstDropping;
    std::vector<std::unique_ptr<CSprite>> m_flowers;
    const CSprite* m_carriedFlower[2] = {nullptr, nullptr};
    const CMovingEntity* m_entity[2] = {nullptr, nullptr};
    RoomView m_view = RoomView::Day;
    int m_doorFrame = room_picture::kDoorClosed;
    bool m_boxOpen = false;
    bool m_petInBed = false;
    int m_tubOccupants = 0;
    bool m_extraGuest = false;
    bool m_petShown = true;
    bool m_mailerRunning = false;
    bool m_toyCarried = false;
    RoomRect m_invalid;
    RoomRect m_lastPresented;
    std::uint32_t m_cursorToggle = 0;
    bool m_cursorPhase = false;
    int m_plainCursors[2] = {4, 5};
    std::optional<RoomCursor> m_cursor;
    bool m_overPet = false, m_overGuest = false;
    bool m_heldPet = false, m_heldGuest = false;
    std::int32_t m_petKind = 0;
    bool m_stopping = false;
    std::function<void()> m_snackCleared;
};

}  // namespace mk
