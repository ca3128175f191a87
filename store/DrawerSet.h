// The fourteen drawers: the Out-box and three colour drawers of written mail in
// "Out-box", the In-box and nine colour drawers of received mail in "In-box".
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/Result.h"
#include "store/MailFile.h"

namespace mk {

enum class DrawerId : int {
    kOutBox,
    kOutYellow,
    kOutPurple,
    kOutPink,
    kInBox,
    kInYellow,
    kInPurple,
    kInPink,
    kInGreen,
    kInBlack,
    kInRed,
    kInMagenta,
    kInCyan,
    kInBrown,
};
inline constexpr int kDrawerCount = 14;

struct DrawerPlace {
    const char* folder;  // under the data folder
    const char* name;    // the data and index files are name + ".mkm" and name + ".mkl"
    bool received;       // CRxFile, else CTxFile
};
// Where each drawer lives, by DrawerId.
const DrawerPlace& PlaceOf(DrawerId id);

class DrawerSet {
  public:
    // Opens (creating when missing) every drawer under the data folder. Stops at the
    // first drawer that cannot be opened.
    static Result<std::unique_ptr<DrawerSet>> Open(const std::string& dataFolder);

    CMailFile& Drawer(DrawerId id) { return *m_drawers[static_cast<std::size_t>(id)]; }
    CRxFile& InBox();
    CTxFile& OutBox();

  private:
    DrawerSet() = default;
    std::array<std::unique_ptr<CMailFile>, kDrawerCount> m_drawers;
};

}  // namespace mk
