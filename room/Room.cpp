/*
 * Keeps the pet's room picture and everything drawn on it, and turns clock, pointer and package
 * changes into partial redraws. A room package is read, checked and cut into per-picture rasters,
 * and the furniture sprites are rebuilt from them. Sprites live in m_sprites by key, some also in
 * the depth group, sorted by footprint bottom when drawn. Droppings and flowers are kept apart
 * from the keyed sprites. Every change only widens m_invalid or a sprite's dirty rect; Tick or
 * Redraw then repaints the union, clipped to the buffer, and hands it to the host.
 */
#include "room/Room.h"

#include <algorithm>

#include "room/MovingEntity.h"

namespace mk {

namespace k = room_key;
namespace pic = room_picture;

bool IsDaytime(const SystemTime& t) {
    return t.hour >= 8 && t.hour <= 19;
}

// Slots 1 to 3 are the same for every kind: slot 2 gives 102. Slots 4 to 7 index a row by slot -
// 4, so slot 5 of a kind missing from the table gives kOther[1], 135.
int CursorResource(int slot, std::int32_t kindCode) {
    struct KindCursors {
        std::int32_t kind;
        int slots[4];
    };
    static constexpr KindCursors kTable[] = {
        {0x43415420, {131, 132, 153, 155}},  // "CAT "
        {0x444F4759, {140, 140, 141, 141}},  // DOGY
        {0x48414D20, {154, 154, 149, 150}},  // "HAM "
        {0x4B414D45, {129, 130, 158, 159}},  // KAME
        {0x4D454341, {144, 145, 142, 143}},  // MECA
        {0x50454E47, {146, 146, 147, 147}},  // PENG
        {0x52414249, {133, 133, 156, 157}},  // RABI
    };
    static constexpr int kOther[4] = {134, 135, 151, 152};  // BEAR and any other kind
    if (slot >= 1 && slot <= 3)
        return 100 + slot;
    // Zero and negative slots land here as well as slots above 7.
    if (slot < 4 || slot > 7)
        return 0;
    for (const auto& row : kTable)
        if (row.kind == kindCode)
            return row.slots[slot - 4];
    return kOther[slot - 4];
}

// m_canvas holds raw pointers to this room's own members, and every sprite is attached to it; this
// is one reason the room cannot be copied.
CRoom::CRoom(RoomClock& clock, const ProgramPictures& pictures, RoomHost& host, std::uint32_t seed)
    : m_clock(clock),
      m_pictures(pictures),
      m_host(host),
      m_random(seed),
      m_back(kRoomWidth, kRoomHeight) {
    // A dirt picture that fails to read leaves m_dirt as default-constructed; the room still
    // works.
    if (auto dirt = RasterFromBmp(pictures.Bmp(kDirtPicture)); dirt.ok())
        m_dirt = std::move(*dirt);
    m_canvas.buffer = &m_back;
    m_canvas.clock = &m_clock;
    m_canvas.random = &m_random;
    m_canvas.dirt = &m_dirt;
    // Starting the toggle at the current tick means the first shift-cursor swap waits a full 100
    // ticks.
    m_cursorToggle = m_clock.Ticks();
}

CRoom::~CRoom() {
    // Redraw and Tick test this flag and return at once once it is set.
    m_stopping = true;
}

void CRoom::Initialise() {
    ClearSnack();
    m_tubOccupants = 0;
    RemoveSprite(k::kFoam);
    ClearDroppings();
    ClearFlowers();
    // Forcing the open frame and then closing quietly runs exactly two steps, open to half to
    // closed, with no door sound, whatever frame the door had before.
    m_doorFrame = pic::kDoorOpen;
    while (!CloseDoorStepQuiet()) {
    }
    m_view = RoomView::Day;
    m_nextDropping = k::kFirstDropping;
}

void CRoom::ClearSnack() {
    RemoveSprite(k::kSnack);
    if (m_snackCleared)
        m_snackCleared();
}

void CRoom::CleanUp() {
    ClearSnack();
    ClearDroppings();
    Redraw(true);
}

// ---- the package and its furniture ----

Status CRoom::LoadRoomPackage(const std::string& path, const PackageLanguages& languages) {
    // A file that does not open returns before UsePackage, so neither the cursor nor the current
    // room is touched.
    auto package = std::make_unique<CpgAC>();
    if (auto opened = package->Open(path); !opened.ok())
        return opened.error();
    return UsePackage(std::move(package), languages);
}

Status CRoom::LoadRoomPackageBytes(std::vector<std::uint8_t> bytes,
                                   const PackageLanguages& languages) {
    auto package = std::make_unique<CpgAC>();
    package->Load(std::move(bytes));
    return UsePackage(std::move(package), languages);
}

Status CRoom::UsePackage(std::unique_ptr<CpgAC> package, const PackageLanguages& languages) {
    // The hourglass is sent straight to the host, so the remembered cursor is dropped; otherwise
    // SetRoomCursor could skip sending a cursor equal to the one it last sent and the hourglass
    // would stay.
    m_host.SetCursor({RoomCursor::Hourglass, 0});
    m_cursor.reset();
    if (auto h = package->ReadHeader(languages); !h.ok())
        return h.error();
    // Only kind 1 is a room package; any other kind fails with 808 and the old package stays.
    if (package->Kind() != 1)
        return Error{"room: not a room package", 808};
    if (auto b = package->ReadBody(); !b.ok())
        return b.error();
    // The old package is replaced only after header and body have both read.
    m_package = std::move(package);
    ConvertPictures();

    const bool day = IsDaytime(m_clock.LocalTime());
    SetFurniturePicture(k::kWindowView, day ? pic::kViewDay : pic::kViewNight);
    SetFurniturePicture(k::kOutside, day ? pic::kOutsideDay : pic::kOutsideNight);
    // The view follows the clock, but a running mailer overrides it, so a package loaded during
    // mail shows the mailer view.
    m_view = day ? RoomView::Day : RoomView::Night;
    if (m_mailerRunning)
        SetView(RoomView::Mailer);
    // The room hover is removed and re-added at the front, so UpdateCursor, which scans from the
    // back, checks it last and any other hovered sprite wins over it.
    RemoveHover(k::kRoom);
    if (SetFurniturePicture(k::kRoom, pic::kRoom))
        AddHover(k::kRoom, true);
    SetFurniturePicture(k::kBed, m_petInBed ? pic::kBedSleeping : pic::kBedEmpty);
    if (SetFurniturePicture(k::kTreasureBox, m_boxOpen ? pic::kBoxOpen : pic::kBoxClosed))
        AddHover(k::kTreasureBox);
    // The door joins the depth group only when its frame is the open one; a closed or half door is
    // drawn in fixed order by Redraw.
    if (CSprite* door = SetFurniturePicture(k::kDoor, m_doorFrame, DoorOpen()))
        door->SetFootprint({48, 32, 56, 92});
    if (CSprite* table = SetFurniturePicture(k::kTable, pic::kTable, true))
        table->SetFootprint({4, 16, 60, 48});
    if (CSprite* box = SetFurniturePicture(k::kMailbox, pic::kMailbox, true))
        box->SetFootprint({0, 44, 52, 76});
    if (CSprite* tub = SetFurniturePicture(k::kWashTub, pic::kWashTub, true))
        tub->SetFootprint({4, 20, 52, 48});
    // The signs, letters and foam that are showing take the new room's pictures.
    const std::pair<std::int32_t, int> shown[] = {{k::kNewMailSign, pic::kNewMailSign},
                                                  {k::kLetters, pic::kLetters},
                                                  {k::kOutgoingLetter, pic::kOutgoingLetter},
                                                  {k::kFoam, pic::kFoam}};
    for (const auto& [key, picture] : shown)
        if (FindSprite(key))
            SetFurniturePicture(key, picture);
    for (std::int32_t key : {k::kPet, k::kGuest})
        if (FindSprite(key))
            AddHover(key);
    // The whole room is repainted on the next redraw, since every picture may have changed.
    Invalidate({0, 0, kRoomWidth, kRoomHeight});
    m_host.SetCursor({RoomCursor::Default, 0});
    return Ok{};
}

void CRoom::ConvertPictures() {
    m_packagePictures.clear();
    const auto bytes = m_package->Bytes();
    // Exactly one entry per room item, so a picture number is an index into m_packagePictures; a
    // bad item keeps its slot as an empty optional and the later numbers keep their meaning.
    for (const CRoomItem& item : m_package->RoomItems()) {
        std::optional<PackagePicture> out;
        auto image = RasterFromBmp(bytes.subspan(item.image.offset, item.image.size));
        auto mask = RasterFromBmp(bytes.subspan(item.mask.offset, item.mask.size));
        // A picture that is bad, or would not fit in the room, is left out whole.
        if (image.ok() && mask.ok() && image->Width() <= kRoomWidth &&
            image->Height() <= kRoomHeight && !image->Empty()) {
            // Item x is shifted 65 to the left into room coordinates, so an item at x = 100 is
            // placed at 35.
            out = PackagePicture{item.x - 65, item.y,
                                 std::make_shared<const RasterImage>(std::move(*image)),
                                 std::make_shared<const RasterImage>(std::move(*mask))};
        }
        m_packagePictures.push_back(std::move(out));
    }
}

const CRoom::PackagePicture* CRoom::Picture(int picture) const {
    if (picture < 0 || static_cast<std::size_t>(picture) >= m_packagePictures.size())
        return nullptr;
    const auto& p = m_packagePictures[static_cast<std::size_t>(picture)];
    // Null both for a number out of range and for a picture that was left out.
    return p ? &*p : nullptr;
}

CSprite* CRoom::SetFurniturePicture(std::int32_t key, int picture, bool depthGroup) {
    const PackagePicture* p = Picture(picture);
    // With no usable picture the sprite is taken out; with no package loaded every number lands
    // here.
    if (!p) {
        RemoveSprite(key);
        return nullptr;
    }
    CSprite* sprite = FindSprite(key);
    if (!sprite)
        sprite = &AddSprite(std::make_unique<CSprite>(key), depthGroup);
    sprite->SetRasters(p->image, p->mask);
    sprite->MoveTo(p->left, p->top);
    // Passing false never takes a sprite out of the depth group: membership it already has is
    // kept. ShowDoor calls SetDepth itself to take the door out.
    SetDepth(*sprite, depthGroup || InDepthGroup(key));
    return sprite;
}

void CRoom::SetDepth(CSprite& sprite, bool member) {
    const auto it = std::find(m_depth.begin(), m_depth.end(), &sprite);
    // Adding and removing are both idempotent, so the depth group never holds a sprite twice.
    if (member && it == m_depth.end())
        m_depth.push_back(&sprite);
    if (!member && it != m_depth.end())
        m_depth.erase(it);
}

// ---- sprites ----

CSprite& CRoom::AddSprite(std::unique_ptr<CSprite> sprite, bool depthGroup) {
    // Removing first keeps keys unique in m_sprites, which FindSprite relies on; it also
    // invalidates the old sprite's area and clears pet state for pet keys.
    RemoveSprite(sprite->Key());
    sprite->Attach(&m_canvas);
    m_sprites.push_back(std::move(sprite));
    CSprite& added = *m_sprites.back();
    if (depthGroup)
        m_depth.push_back(&added);
    return added;
}

EntitySprite& CRoom::AddLivingSprite(std::int32_t key, int left, int top) {
    auto sprite = std::make_unique<CSprite>(key);
    sprite->MoveTo(left, top);
    CSprite& added = AddSprite(std::move(sprite), true);
    // Living sprites are hovered at the back of the list, so UpdateCursor checks them first.
    AddHover(key);
    return added;
}

void CRoom::RemoveSprite(std::int32_t key) {
    const auto it = std::find_if(m_sprites.begin(), m_sprites.end(),
                                 [key](const auto& s) { return s->Key() == key; });
    if (it == m_sprites.end())
        return;
    CSprite* sprite = it->get();
    // Both where the sprite is and where it was last drawn are repainted, so no trace of it stays
    // on the picture.
    Invalidate(Union(sprite->VisibleBounds(), sprite->DirtyRect()));
    std::erase(m_depth, sprite);
    // Index 0 is the own pet and 1 the guest; their entity and carried flower pointers must not
    // outlive the sprite. Hover entries of other keys are left and skipped by UpdateCursor.
    if (key == k::kPet || key == k::kGuest) {
        const int i = key == k::kPet ? 0 : 1;
        (i == 0 ? m_overPet : m_overGuest) = false;
        (i == 0 ? m_heldPet : m_heldGuest) = false;
        m_entity[i] = nullptr;
        m_carriedFlower[i] = nullptr;
        RemoveHover(key);
    }
    m_sprites.erase(it);
}

CSprite* CRoom::FindSprite(std::int32_t key) {
    for (auto& s : m_sprites)
        if (s->Key() == key)
            return s.get();
    return nullptr;
}

const CSprite* CRoom::FindSprite(std::int32_t key) const {
    for (const auto& s : m_sprites)
        if (s->Key() == key)
            return s.get();
    return nullptr;
}

std::vector<RoomSpriteView> CRoom::Sprites() const {
    std::vector<RoomSpriteView> views;
    views.reserve(m_sprites.size());
    for (const auto& s : m_sprites)
        views.push_back({s->Key(), s->Footprint()});
    return views;
}

bool CRoom::InDepthGroup(std::int32_t key) const {
    return std::any_of(m_depth.begin(), m_depth.end(),
                       [key](const CSprite* s) { return s->Key() == key; });
}

void CRoom::SetEntity(std::int32_t petKey, const CMovingEntity* entity) {
    if (petKey == k::kPet)
        m_entity[0] = entity;
    if (petKey == k::kGuest)
        m_entity[1] = entity;
}

std::uint32_t CRoom::MotionOf(std::int32_t petKey) const {
    const CMovingEntity* e = m_entity[petKey == k::kPet ? 0 : 1];
    // Any key other than the pet reads the guest slot. Without an entity the motion is 1, which
    // lets a carried toy be drawn.
    return e ? e->CurrentMotion() : 1;
}

void CRoom::AddHover(std::int32_t key, bool front) {
    // A key already listed keeps its place even when front is asked for.
    if (std::find(m_hover.begin(), m_hover.end(), key) != m_hover.end())
        return;
    if (front)
        m_hover.insert(m_hover.begin(), key);
    else
        m_hover.push_back(key);
}

void CRoom::RemoveHover(std::int32_t key) {
    std::erase(m_hover, key);
}

// ---- drawing ----

void CRoom::Invalidate(const RoomRect& r) {
    // Changes pile up here until the next Redraw clears it.
    m_invalid = Union(m_invalid, r);
}

void CRoom::FollowPets() {
    const std::pair<std::int32_t, std::int32_t> marks[] = {{k::kPet, k::kPetMark},
                                                           {k::kGuest, k::kGuestMark}};
    for (const auto& [petKey, markKey] : marks) {
        const CSprite* pet = FindSprite(petKey);
        CSprite* mark = FindSprite(markKey);
        // Each mark follows its pet's top-left corner before drawing, so it is never drawn a frame
        // behind.
        if (pet && mark && (mark->Left() != pet->Left() || mark->Top() != pet->Top()))
            mark->MoveTo(pet->Left(), pet->Top());
    }
}

void CRoom::Redraw(bool full) {
    // Nothing can be drawn without a package, and nothing at all once stopping.
    if (!m_package || m_stopping)
        return;
    FollowPets();
    RoomRect d;
    if (full) {
        const CSprite* room = FindSprite(k::kRoom);
        // A full redraw covers the room picture's bounds, or the whole buffer when there is no
        // room sprite.
        d = room ? room->VisibleBounds() : m_back.Rect();
    } else {
        for (const auto& s : m_sprites)
            d = Union(d, s->DirtyRect());
        for (const auto& s : m_droppings)
            d = Union(d, s->DirtyRect());
        for (const auto& s : m_flowers)
            d = Union(d, s->DirtyRect());
    }
    // Clipping to the buffer keeps drawing inside 320 x 240: an invalid {300, 0, 340, 20} becomes
    // {300, 0, 320, 20}.
    d = Intersect(Union(d, m_invalid), m_back.Rect());
    m_invalid = {};
    if (d.Empty())
        return;

    // Painted back to front: outside and window view, then the extra guest, the room, the sign, a
    // closed door, droppings, bed and box, then the depth group.
    DrawKey(k::kOutside, d);
    DrawKey(k::kWindowView, d);
    if (m_extraGuest)
        if (CSprite* guest = FindSprite(k::kExtraGuest))
            guest->Draw(guest->Bounds());
    DrawKey(k::kRoom, d);
    DrawKey(k::kNewMailSign, d);
    if (!DoorOpen())
        DrawKey(k::kDoor, d);
    for (auto& s : m_droppings)
        s->Draw(d);
    DrawKey(k::kBed, d);
    DrawKey(k::kTreasureBox, d);

    m_sortScratch.assign(m_depth.begin(), m_depth.end());
    // A smaller footprint bottom is drawn first, so what stands lower in the room covers what
    // stands behind; the stable sort keeps insertion order for equal bottoms.
    std::stable_sort(m_sortScratch.begin(), m_sortScratch.end(),
                     [](const CSprite* a, const CSprite* b) {
                         return a->Footprint().bottom < b->Footprint().bottom;
                     });
    for (CSprite* s : m_sortScratch)
        DrawMember(*s, d);

    // What was not drawn this time is not on the picture, and the picture is right
    // without it: it must not keep the room redrawing.
    for (auto& s : m_sprites)
        s->MarkDrawn();
    for (auto& s : m_droppings)
        s->MarkDrawn();
    for (auto& s : m_flowers)
        s->MarkDrawn();

    // Kept only when something was drawn; the early return above leaves the last value.
    m_lastPresented = d;
    m_host.Present(m_back, d);
}

void CRoom::DrawKey(std::int32_t key, const RoomRect& clip) {
    if (CSprite* s = FindSprite(key))
        s->Draw(clip);
}

void CRoom::DrawMember(CSprite& sprite, const RoomRect& d) {
    const std::int32_t key = sprite.Key();
    // A hidden pet skips its mark, toy and flower as well.
    if (key == k::kPet && !m_petShown)
        return;
    sprite.Draw(d);
    switch (key) {
        // Letters, snack and flowers are drawn right after the table, so they share its depth.
        case k::kTable:
            DrawKey(k::kLetters, d);
            DrawKey(k::kSnack, d);
            for (auto& f : m_flowers)
                f->Draw(d);
            break;
        case k::kMailbox:
            DrawKey(k::kOutgoingLetter, d);
            break;
        case k::kWashTub:
            // An occupied tub draws its bathers and foam again over itself, so they appear inside
            // it.
            if (m_tubOccupants > 0) {
                if (m_petShown)
                    DrawKey(k::kPet, d);
                DrawKey(k::kGuest, d);
                DrawKey(k::kFoam, d);
            }
            break;
        case k::kPet:
        case k::kGuest: {
            const bool pet = key == k::kPet;
            if (!sprite.Visible())
                break;
            const std::uint32_t motion = MotionOf(key);
            // The toy is drawn over the pet only while carried and while the pet's motion is 1.
            if (pet && m_toyCarried && motion == 1)
                DrawKey(k::kToy, d);
            // A carried flower is drawn over its carrier unless the motion is 2.
            if (const CSprite* carried = m_carriedFlower[pet ? 0 : 1]; carried && motion != 2) {
                for (auto& f : m_flowers)
                    if (f.get() == carried)
                        f->Draw(d);
            }
            // The bed is drawn again over a pet lying in it.
            if (pet && m_petInBed)
                DrawKey(k::kBed, d);
            DrawKey(pet ? k::kPetMark : k::kGuestMark, d);
            break;
        }
        default:
            break;
    }
}

// ---- the tick ----

void CRoom::SetView(RoomView view) {
    if (view == RoomView::Mailer) {
        // The mailer view changes only the window; the outside keeps its last picture.
        SetFurniturePicture(k::kWindowView, pic::kViewMailer);
    } else {
        const bool day = view == RoomView::Day;
        SetFurniturePicture(k::kWindowView, day ? pic::kViewDay : pic::kViewNight);
        SetFurniturePicture(k::kOutside, day ? pic::kOutsideDay : pic::kOutsideNight);
    }
    // Both areas are invalidated so the next redraw repaints them even when the sprite was created
    // or removed.
    for (std::int32_t key : {k::kWindowView, k::kOutside})
        if (CSprite* s = FindSprite(key))
            Invalidate(s->Bounds());
    m_view = view;
}

void CRoom::Tick() {
    if (m_stopping)
        return;
    // Views switch only when day and night disagree with the current view, so SetView is not
    // called on every tick; while the mailer runs the view is left alone.
    if (!m_mailerRunning && m_package) {
        const bool day = IsDaytime(m_clock.LocalTime());
        if (m_view == RoomView::Mailer) {
            SetView(day ? RoomView::Day : RoomView::Night);
        } else if (m_view == RoomView::Night && day) {
            SetView(RoomView::Day);
        } else if (m_view == RoomView::Day && !day) {
            SetView(RoomView::Night);
        }
    }
    UpdateCursor();
    Redraw(false);
}

void CRoom::MailerStarted() {
    // The flag is set even without a package so a later UsePackage opens on the mailer view.
    m_mailerRunning = true;
    if (!m_package)
        return;
    SetView(RoomView::Mailer);
    if (CSprite* view = FindSprite(k::kWindowView))
        view->SetScrolling(true);
}

void CRoom::MailerEnded() {
    // The view stays Mailer here; the next Tick sets day or night.
    m_mailerRunning = false;
    if (CSprite* view = FindSprite(k::kWindowView)) {
        view->SetScrolling(false);
        Invalidate(view->Bounds());
    }
}

// ---- door, box, bed, tub, signs ----

bool CRoom::OpenDoorStep() {
    // From closed it takes two steps: closed to half with the sound (false), half to open (true).
    // An open door, or any other frame, counts as done.
    switch (m_doorFrame) {
        case pic::kDoorClosed:
            m_host.PlaySound(kSoundDoorOpen);
            ShowDoor(pic::kDoorHalf);
            return false;
        case pic::kDoorHalf:
            ShowDoor(pic::kDoorOpen);
            return true;
        default:
            return true;
    }
}

bool CRoom::CloseDoorStep() {
    // The sound plays only on the first step, from fully open.
    if (m_doorFrame == pic::kDoorOpen)
        m_host.PlaySound(kSoundDoorClose);
    return CloseDoorStepQuiet();
}

bool CRoom::CloseDoorStepQuiet() {
    switch (m_doorFrame) {
        case pic::kDoorOpen:
            ShowDoor(pic::kDoorHalf);
            return false;
        case pic::kDoorHalf:
            ShowDoor(pic::kDoorClosed);
            return true;
        default:
            return true;
    }
}

void CRoom::ShowDoor(int frame) {
    // The frame is recorded even without a package, so UsePackage shows the door as it is.
    m_doorFrame = frame;
    if (!m_package)
        return;
    const bool hadDoor = FindSprite(k::kDoor) != nullptr;
    if (CSprite* door = SetFurniturePicture(k::kDoor, frame, false)) {
        // Only the open door joins the depth group; the others are drawn in fixed order in Redraw.
        SetDepth(*door, frame == pic::kDoorOpen);
        // Footprint only for a door created here; an existing door keeps its own.
        if (!hadDoor)
            door->SetFootprint({48, 32, 56, 92});
        door->RequestFullRedraw();
    }
}

void CRoom::OpenTreasureBox() {
    m_boxOpen = true;
    // The sound plays even with no package loaded.
    m_host.PlaySound(kSoundBoxOpen);
    if (m_package && SetFurniturePicture(k::kTreasureBox, pic::kBoxOpen))
        AddHover(k::kTreasureBox);
}

void CRoom::CloseTreasureBox() {
    m_boxOpen = false;
    m_host.PlaySound(kSoundBoxClose);
    if (m_package && SetFurniturePicture(k::kTreasureBox, pic::kBoxClosed))
        AddHover(k::kTreasureBox);
}

void CRoom::SetPetInBed(bool inBed) {
    m_petInBed = inBed;
    if (m_package)
        SetFurniturePicture(k::kBed, inBed ? pic::kBedSleeping : pic::kBedEmpty);
}

void CRoom::WashTubEnter() {
    ++m_tubOccupants;
    // Who is in the tub is drawn over it from now on.
    if (const CSprite* tub = FindSprite(k::kWashTub))
        Invalidate(tub->Bounds());
    // Foam is created, blinking, only by the first bather; later ones find it already there.
    if (!FindSprite(k::kFoam) && m_package)
        if (CSprite* foam = SetFurniturePicture(k::kFoam, pic::kFoam))
            foam->SetBlinking(true);
}

void CRoom::WashTubLeave() {
    // The count never goes below zero; foam leaves with the last bather.
    if (m_tubOccupants > 0)
        --m_tubOccupants;
    if (const CSprite* tub = FindSprite(k::kWashTub))
        Invalidate(tub->Bounds());
    if (m_tubOccupants == 0)
        RemoveSprite(k::kFoam);
}

void CRoom::SetPresent(std::int32_t key, int picture, bool on, bool blinking, bool hover) {
    if (!on) {
        RemoveSprite(key);
        RemoveHover(key);
        return;
    }
    // An item already shown keeps its blinking and hover. Without a package an on request does
    // nothing and is not remembered, unlike the door, box and bed.
    if (FindSprite(key) || !m_package)
        return;
    if (CSprite* s = SetFurniturePicture(key, picture)) {
        s->SetBlinking(blinking);
        if (hover)
            AddHover(key);
    }
}

void CRoom::SetOutgoingLetter(bool on) {
    SetPresent(k::kOutgoingLetter, pic::kOutgoingLetter, on, true, false);
}

void CRoom::SetLettersOnTable(bool on) {
    SetPresent(k::kLetters, pic::kLetters, on, false, true);
}

void CRoom::SetNewMailSign(bool on) {
    SetPresent(k::kNewMailSign, pic::kNewMailSign, on, false, true);
}

// ---- droppings, flowers, toy ----

void CRoom::AddDropping(int imageId, int maskId, int x, int y) {
    // Keys run 600 upward and stop at 699: with 600 to 699 all taken, the 101st dropping replaces
    // the one at 699.
    const std::int32_t key = m_nextDropping;
    if (m_nextDropping < k::kLastDropping)
        ++m_nextDropping;
    const auto old = std::find_if(m_droppings.begin(), m_droppings.end(),
                                  [key](const auto& s) { return s->Key() == key; });
    if (old != m_droppings.end()) {
        Invalidate((*old)->VisibleBounds());
        m_droppings.erase(old);
    }
    auto sprite = std::make_unique<CSprite>(key);
    // On a picture that fails to load nothing is added, though the key counter has already moved.
    if (!sprite->SetPictureFromResources(m_pictures, imageId, maskId).ok())
        return;
    sprite->MoveTo(x, y);
    // Droppings are kept out of m_sprites, so FindSprite, hovering and MouseDown never see them.
    sprite->Attach(&m_canvas);
    m_droppings.push_back(std::move(sprite));
}

void CRoom::ClearDroppings() {
    for (const auto& s : m_droppings)
        Invalidate(s->VisibleBounds());
    m_droppings.clear();
    m_nextDropping = k::kFirstDropping;
}

const CSprite* CRoom::Dropping(std::int32_t key) const {
    for (const auto& s : m_droppings)
        if (s->Key() == key)
            return s.get();
    return nullptr;
}

bool CRoom::AddFlower(std::unique_ptr<CSprite> flower) {
    // A refused flower is freed when the pointer goes out of scope here.
    if (!flower || m_flowers.size() >= kMaxFlowers)
        return false;
    flower->Attach(&m_canvas);
    m_flowers.push_back(std::move(flower));
    return true;
}

void CRoom::ClearFlowers() {
    for (const auto& f : m_flowers)
        Invalidate(f->VisibleBounds());
    m_flowers.clear();
    // Carried pointers would dangle after the clear.
    m_carriedFlower[0] = m_carriedFlower[1] = nullptr;
}

void CRoom::SetCarriedFlower(std::int32_t petKey, const CSprite* flower) {
    const bool known =
        !flower || std::any_of(m_flowers.begin(), m_flowers.end(),
                               [flower](const auto& f) { return f.get() == flower; });
    // Only null or a flower this room owns is accepted; anything else is ignored, as is any key
    // other than pet and guest.
    if (!known)
        return;
    if (petKey == k::kPet)
        m_carriedFlower[0] = flower;
    if (petKey == k::kGuest)
        m_carriedFlower[1] = flower;
}

void CRoom::SetToyCarried(bool carried) {
    m_toyCarried = carried;
    if (const CSprite* toy = FindSprite(k::kToy))
        Invalidate(toy->VisibleBounds());
}

void CRoom::SetPetShown(bool shown) {
    m_petShown = shown;
    if (const CSprite* pet = FindSprite(k::kPet))
        Invalidate(pet->Bounds());
}

void CRoom::SetExtraGuestPresent(bool present) {
    m_extraGuest = present;
    if (const CSprite* g = FindSprite(k::kExtraGuest))
        Invalidate(g->Bounds());
}

bool CRoom::SomethingToClean() const {
    // Flowers do not count.
    return !m_droppings.empty() || FindSprite(k::kSnack) || ToyPresent();
}

// ---- pointer ----

void CRoom::SetPetKind(std::int32_t kindCode) {
    m_petKind = kindCode;
}

void CRoom::SetRoomCursor(const RoomCursor& c) {
    // The host hears only changes.
    if (m_cursor && *m_cursor == c)
        return;
    m_cursor = c;
    m_host.SetCursor(c);
}

void CRoom::LeavePet(bool guest) {
    bool& over = guest ? m_overGuest : m_overPet;
    // The left event goes out once, when the pet stops being hovered.
    if (!over)
        return;
    over = false;
    m_host.PetEvent(guest ? k::kGuest : k::kPet, kPetEventLeft);
}

void CRoom::UpdateCursor() {
    const RoomInput in = m_host.Input();
    // Nothing changes while minimised or inactive.
    if (in.minimised || !in.active)
        return;
    const std::uint32_t now = m_clock.Ticks();
    if (in.shift) {
        // Unsigned subtraction stays right when the tick count wraps. Every 100 ticks the cursor
        // swaps between two slots: 6 and 7 with control, else 4 and 5.
        if (now - m_cursorToggle >= 100) {
            m_cursorToggle = now;
            m_cursorPhase = !m_cursorPhase;
        }
        const int first = in.control ? 6 : m_plainCursors[0];
        const int second = in.control ? 7 : m_plainCursors[1];
        SetRoomCursor({RoomCursor::Slot, m_cursorPhase ? second : first});
        return;
    }
    // Scanned from the back: the latest-added hover wins. The first hovered sprite under the
    // pointer decides and the scan stops; with none the cursor is left as it was.
    for (auto it = m_hover.rbegin(); it != m_hover.rend(); ++it) {
        const CSprite* s = FindSprite(*it);
        if (!s)
            continue;
        const RoomRect b = s->VisibleBounds();
        if (!(in.pointer.x >= b.left && in.pointer.x < b.right && in.pointer.y >= b.top &&
              in.pointer.y < b.bottom))
            continue;
        switch (*it) {
            // The room is checked last, so this is reached only when nothing else is hovered here;
            // that is when the pets are left.
            case k::kRoom:
                SetRoomCursor({RoomCursor::Arrow, 0});
                LeavePet(false);
                LeavePet(true);
                break;
            case k::kNewMailSign:
            case k::kLetters:
                SetRoomCursor({RoomCursor::Slot, 1});
                break;
            case k::kTreasureBox:
                // An open box shows the default cursor.
                SetRoomCursor(m_boxOpen ? RoomCursor{} : RoomCursor{RoomCursor::Slot, 1});
                break;
            case k::kPet:
                // Slot 3 while the button holds the pet, else slot 2 and the pet counts as pointed
                // at.
                SetRoomCursor({RoomCursor::Slot, m_heldPet ? 3 : 2});
                if (!m_heldPet)
                    m_overPet = true;
                break;
            case k::kGuest:
                SetRoomCursor({RoomCursor::Slot, m_heldGuest ? 3 : 2});
                if (!m_heldGuest)
                    m_overGuest = true;
                break;
            default:
                SetRoomCursor({});
                break;
        }
        return;
    }
}

void CRoom::MouseDown(RoomPoint p) {
    // Every sprite under the point acts, not only the topmost; decide on all of them
    // before any acts, since acting removes some.
    std::vector<std::int32_t> hit;
    for (const auto& s : m_sprites) {
        const RoomRect b = s->VisibleBounds();
        // Keys are collected in m_sprites order, each hit sprite once.
        if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom)
            hit.push_back(s->Key());
    }
    for (std::int32_t key : hit) {
        switch (key) {
            case k::kNewMailSign:
            case k::kLetters:
                m_host.OpenReceivedMail();
                SetNewMailSign(false);
                SetLettersOnTable(false);
                break;
            case k::kTreasureBox:
                // Pressing an open box does nothing.
                if (!m_boxOpen)
                    m_host.OpenTreasures();
                break;
            case k::kPet:
                m_heldPet = true;
                m_host.PetEvent(k::kPet, kPetEventPressed);
                break;
            case k::kGuest:
                m_heldGuest = true;
                m_host.PetEvent(k::kGuest, kPetEventPressed);
                break;
            default:
                break;
        }
    }
}

void CRoom::MouseUp() {
    // Both holds end on any release, wherever the pointer is.
    m_heldPet = m_heldGuest = false;
}

}  // namespace mk
