/*
 * Moves a sprite through the room with up to four animations built from a pose file, one per
 * motion 1 to 4. FacingByRule picks the facing toward a point. ReadUsablePieces reads what it can
 * of a damaged pose file. LoadPoseBytes builds every animator first and only then replaces the old
 * set, so a failed load leaves the entity as it was. Selection, frame stepping and rewinding all
 * act on the current motion's animator.
 */
#include "room/MovingEntity.h"

#include <algorithm>
#include <optional>

#include "base/ByteReader.h"
#include "base/FileIO.h"

namespace mk {

std::uint32_t FacingByRule(std::uint32_t current, std::int64_t dx, std::int64_t dy, int thresholdX,
                           int thresholdY) {
    // Facing down (1) with thresholds 6: dx 10, dy 3 turns right (4), since dy is below 6 and dx
    // is over 6. dx 2, dy -20 turns round to up (2). Keeping a facing needs the threshold reached
    // (>=), turning sideways needs it passed (>).
    const std::int64_t tx = thresholdX, ty = thresholdY;
    switch (current) {
        case 1:
        case 2:
            if (current == 1 ? (dy >= 0 && dy >= ty) : (dy < 0 && -dy >= ty))
                return current;
            if (dx <= 0 && -dx > tx)
                return 3;
            if (dx > 0 && dx > tx)
                return 4;
            return current == 1 ? 2 : 1;
        case 3:
        case 4:
            if (current == 3 ? (dx <= 0 && -dx >= tx) : (dx > 0 && dx >= tx))
                return current;
            if (dy >= 0 && dy > ty)
                return 1;
            if (dy < 0 && -dy > ty)
                return 2;
            return current == 3 ? 4 : 3;
        default:
            // Facings outside 1 to 4 are returned unchanged.
            return current;
    }
}

namespace {

// The pieces of a pose file that read, in file order. Unlike the strict reader this keeps
// going past a piece that lies (bad counts, frames beyond its pictures, an offset out of
// order), so that a damaged file still gives the animations it holds. Only a file whose
// header or piece table is unreadable fails.
Result<std::vector<PosePiece>> ReadUsablePieces(std::span<const std::uint8_t> file) {
    MK_TRY(ParsePackageHeader(file));
    ByteReader r(file.subspan(kPoseCountAt, 4));
    const std::uint32_t n = MK_TRY(r.u32le("piece count"));
    const std::size_t tableAt = kPoseCountAt + 4;
    // Each table entry takes 4 bytes; checking the count first keeps the table subspan inside the
    // file.
    if (n > (file.size() - tableAt) / 4)
        return Error::At("pose file: more pieces than the file holds", kPoseCountAt);
    ByteReader table(file.subspan(tableAt, std::size_t{n} * 4));
    std::vector<std::size_t> offsets;
    for (std::uint32_t i = 0; i < n; ++i)
        offsets.push_back(MK_TRY(table.u32le("piece offset")));
    std::vector<PosePiece> pieces;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::size_t begin = offsets[i];
        // An offset that points into the header or the piece table, or past the file's end, is
        // skipped.
        if (begin < std::max(tableAt + offsets.size() * 4, kPackageHeaderBytes) ||
            begin > file.size())
            continue;
        // A next offset that does not follow this one cannot end it: read to the file's
        // end instead (the reader ignores what follows the last picture).
        std::size_t end = file.size();
        if (i + 1 < offsets.size() && offsets[i + 1] > begin && offsets[i + 1] <= file.size())
            end = offsets[i + 1];
        auto piece = ParsePosePiece(file, begin, end);
        // A piece that fails to parse is dropped; the others still count.
        if (piece.ok())
            pieces.push_back(std::move(piece).value());
    }
    return pieces;
}

}  // namespace

CMovingEntity::CMovingEntity(EntityRoom& room, EntitySprite& sprite)
    : m_room(room), m_sprite(sprite) {}

CMossKitAnimator* CMovingEntity::Animation(std::uint32_t motion) const {
    // Motions outside 1 to 4 have no slot and read as absent.
    if (motion < 1 || motion > 4)
        return nullptr;
    return m_animations[motion - 1].get();
}

void CMovingEntity::SelectMotion(std::uint32_t motion, bool keepFrame) {
    CMossKitAnimator* next = Animation(motion);
    if (!next)
        return;
    // Selecting the motion already current keeps its frame, but Play still restarts its start
    // tick.
    if (!keepFrame && motion != m_motion)
        next->Rewind();
    m_motion = motion;
    next->Play(m_room.Ticks());
}

void CMovingEntity::MoveBy(int dx, int dy) {
    m_sprite.MoveBy(dx, dy);
}

void CMovingEntity::MoveCentreTo(int x, int y) {
    const RoomRect b = m_sprite.Bounds();
    // Bounds 32 by 48 and centre (100,200) put the top-left corner at (84,176).
    m_sprite.MoveTo(x - b.Width() / 2, y - b.Height() / 2);
}

std::int32_t CMovingEntity::ObstacleUnder(bool facingAware, const RoomRect& r) const {
    if (!IsOnRoomFloor(r))
        return 0;
    const RoomPoint from = r.Centre();
    for (const RoomSpriteView& s : m_room.Sprites()) {
        // Both pet keys and the toy are skipped, whichever entity asks.
        if (s.key == kOwnPetKey || s.key == kGuestPetKey || s.key == kToyKey)
            continue;
        if (!s.footprint.Meets(r))
            continue;
        if (facingAware) {
            const RoomPoint to = s.footprint.Centre();
            // The direction runs from the centre of r, not from the entity, to the centre of the
            // sprite's footprint.
            if (FacingByRule(m_motion, std::int64_t{to.x} - from.x, std::int64_t{to.y} - from.y,
                             m_thresholdX, m_thresholdY) != m_motion)
                continue;
        }
        return s.key;
    }
    return 0;
}

Status CMovingEntity::LoadPose(const std::string& path, bool resetMotion) {
    if (path.empty())
        return Error{"pose: no pose file", std::nullopt};
    const auto bytes = MK_TRY(ReadWholeFile(path, kPoseFileMaxBytes));
    return LoadPoseBytes(bytes, resetMotion);
}

Status CMovingEntity::LoadPoseBytes(std::span<const std::uint8_t> file, bool resetMotion) {
    const auto pieces = MK_TRY(ReadUsablePieces(file));
    const PoseMotions motions = MotionsOf(pieces);
    if (motions.lowest == 0)
        return Error{"pose: no motion 1 to 4 in the file", std::nullopt};
    std::array<std::unique_ptr<CMossKitAnimator>, 4> next;
    for (std::size_t m = 0; m < 4; ++m) {
        if (!motions.piece[m])
            continue;
        // Each animator copies its pictures, so the file's bytes may go once loading returns.
        next[m] = std::make_unique<CMossKitAnimator>(file, pieces[*motions.piece[m]]);
        next[m]->SetSprite(&m_sprite);
    }
    m_animations = std::move(next);
    if (resetMotion || !Animation(m_motion))
        m_motion = motions.lowest;
    // Never null here: either the current motion survived or the lowest motion present, which
    // exists, was chosen.
    Animation(m_motion)->Rewind();
    return Ok{};
}

void CMovingEntity::SetHoldAtEnd(bool hold) {
    // Applies to all four animations, not only the current one, so a later motion switch keeps the
    // setting.
    for (auto& a : m_animations)
        if (a)
            a->SetHoldAtEnd(hold);
}

void CMovingEntity::AdvanceFrame() {
    if (CMossKitAnimator* a = Current())
        a->Advance();
}

void CMovingEntity::Rewind() {
    if (CMossKitAnimator* a = Current())
        a->Rewind();
}

std::uint32_t CMovingEntity::FacingToward(int x, int y) const {
    const RoomPoint c = Centre();
    // Measured from the centre of the sprite's bounds, with both differences widened to 64 bits.
    return FacingByRule(m_motion, std::int64_t{x} - c.x, std::int64_t{y} - c.y, m_thresholdX,
                        m_thresholdY);
}

}  // namespace mk
