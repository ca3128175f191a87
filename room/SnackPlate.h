// The snack on the room's table (sprite 510 at (168, 128)): at most one, a copy of the
// snack of the package it was served from.
#pragma once

#include <optional>
#include <string>

#include "room/PackageFile.h"
#include "room/Room.h"

namespace mk {

// The bytes of a picture of the file, or empty when its place lies outside the file.
std::span<const std::uint8_t> PictureIn(std::span<const std::uint8_t> file, PictureRef ref);

class SnackPlate {
  public:
    // The room must outlive the plate, and a room has one plate at a time: the plate is
    // the room's snack holder while it lives, so that the room clearing its table
    // (start-up, tidying) empties the plate as well.
    explicit SnackPlate(CRoom& room);
    ~SnackPlate();
    SnackPlate(const SnackPlate&) = delete;
    SnackPlate& operator=(const SnackPlate&) = delete;

    // Takes away the current snack, then puts the package's snack on the table. A picture
    // that does not decode leaves the table without a sprite but the snack is still
    // there to be eaten. Fails, with the table empty, when the package holds no snack.
    Status Place(const CpgAC& package);
    // Takes the snack and its sprite away.
    void Remove();
    // A copy of the snack on the table (its picture places cleared), or none.
    std::optional<COyatsu> Current() const { return m_snack; }
    // The snack's name; empty when there is none.
    const std::string& Name() const { return m_name; }

  private:
    void Forget();

    CRoom& m_room;
    std::optional<COyatsu> m_snack;
    std::string m_name;
};

}  // namespace mk
