/*
 * Maps each DrawerId to the folder and file names of its drawer and opens all fourteen as one set.
 * The table must stay in DrawerId order, because PlaceOf, Open and Drawer all index by the enum's
 * value. InBox and OutBox cast to the type that the table's received flag chose.
 */
#include "store/DrawerSet.h"

namespace mk {
namespace {

constexpr const char* kOut = "Out-box";
constexpr const char* kIn = "In-box";

// In DrawerId order. "Magenda" is the file name earlier releases gave the magenta
// drawer; existing data must be found under it.
constexpr std::array<DrawerPlace, kDrawerCount> kPlaces = {{
    {kOut, "Out-box", false},
    {kOut, "Yellow", false},
    {kOut, "Purple", false},
    {kOut, "Pink", false},
    {kIn, "In-box", true},
    {kIn, "Yellow", true},
    {kIn, "Purple", true},
    {kIn, "Pink", true},
    {kIn, "Green", true},
    {kIn, "Black", true},
    {kIn, "Red", true},
    {kIn, "Magenda", true},
    {kIn, "Cyan", true},
    {kIn, "Brown", true},
}};

}  // namespace

const DrawerPlace& PlaceOf(DrawerId id) {
    return kPlaces[static_cast<std::size_t>(id)];
}

Result<std::unique_ptr<DrawerSet>> DrawerSet::Open(const std::string& dataFolder) {
    // Built with new because the constructor is private. When a drawer cannot be opened, the error
    // is returned and the drawers opened so far go with the set.
    std::unique_ptr<DrawerSet> set(new DrawerSet);
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const DrawerPlace& place = kPlaces[i];
        const std::string folder =
            dataFolder + (dataFolder.ends_with('/') ? "" : "/") + place.folder;
        const std::string name = place.name;
        if (place.received)
            set->m_drawers[i] = std::make_unique<CRxFile>(folder, name + ".mkm", name + ".mkl");
        else
            set->m_drawers[i] = std::make_unique<CTxFile>(folder, name + ".mkm", name + ".mkl");
        MK_TRY(set->m_drawers[i]->Open());
    }
    return set;
}

CRxFile& DrawerSet::InBox() {
    // The cast holds because the In-box row is marked received, so Open made it a CRxFile. The
    // Out-box row is not, so it is a CTxFile.
    return static_cast<CRxFile&>(Drawer(DrawerId::kInBox));
}

CTxFile& DrawerSet::OutBox() {
    return static_cast<CTxFile&>(Drawer(DrawerId::kOutBox));
}

}  // namespace mk
