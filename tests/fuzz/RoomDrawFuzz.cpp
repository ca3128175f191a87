// Fuzzes a room package's pictures and places: whatever the pictures hold (any depth,
// cut short, any size) and wherever they claim to stand, the room loads what it can and
// draws every state — day, night, mailer, door, box, signs, tub — inside its back buffer.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "room/PackageBodies.h"
#include "room/Room.h"

namespace {

class NoPictures : public mk::ProgramPictures {
  public:
    std::vector<std::uint8_t> Bmp(int) const override { return {}; }
};

std::int32_t Int(std::span<const std::uint8_t>& data) {
    std::int32_t v = 0;
    if (data.size() >= 2) {
        v = static_cast<std::int16_t>(data[0] | data[1] << 8);
        data = data.subspan(2);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::span<const std::uint8_t> data(bytes, size);
    // Twenty pictures: a place, then an image and a mask taking their lengths from the data.
    std::vector<mk::RoomPicture> pictures;
    for (int i = 0; i < 20 && !data.empty(); ++i) {
        mk::RoomPicture p;
        p.x = Int(data);
        p.y = Int(data);
        for (auto* out : {&p.pictures.image, &p.pictures.mask}) {
            const std::size_t n =
                std::min<std::size_t>(static_cast<std::uint16_t>(Int(data)), data.size());
            out->assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
            data = data.subspan(n);
        }
        pictures.push_back(std::move(p));
    }
    mk::PackageHeader header;
    header.name = "fuzz";
    auto package = mk::WriteRoomPackage(header, mk::RoomBody{}, pictures);

    mk::SimulatedClock clock;
    NoPictures programPictures;
    mk::RoomHost host;
    mk::CRoom room(clock, programPictures, host);
    room.Initialise();
    if (!room.LoadRoomPackageBytes(std::move(package), {}).ok())
        return 0;
    room.Tick();
    room.SetNewMailSign(true);
    room.SetLettersOnTable(true);
    room.SetOutgoingLetter(true);
    room.WashTubEnter();
    room.OpenTreasureBox();
    room.SetPetInBed(true);
    while (!room.OpenDoorStep()) {
    }
    room.MailerStarted();
    for (int i = 0; i < 5; ++i) {
        clock.Advance(300);
        room.Tick();
    }
    room.MailerEnded();
    clock.SetTimeOfDay(22, 0);
    room.Tick();
    room.MouseDown({160, 120});
    room.Redraw(true);
    return 0;
}
