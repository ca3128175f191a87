// Replacing a drawer's data and index files as one: the new pair is written beside the
// old one under private names, a marker file makes the switch, and opening a drawer
// finishes a switch that a crash interrupted or drops a pair that never got the marker.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace mk {

// The file names of one drawer and of its private temporary twins.
struct DrawerPaths {
    std::string data;
    std::string index;

    std::string NewData() const { return data + ".new"; }
    std::string NewIndex() const { return index + ".new"; }
    // Present only while a switch is under way: from its creation on, the new pair is
    // the drawer.
    std::string Marker() const { return data + ".switch"; }
};

// Called after every step that changes the disk during a rebuild, with the step's name.
// Returning false stops the operation right there, leaving every file as it is, the way
// a crash or a power cut would; tests use it to reopen drawers at each step.
using StepHook = std::function<bool(std::string_view step)>;

// Fails with "stopped after <step>" when the hook asks to stop.
Status PassStep(const StepHook& hook, std::string_view step);

// Switches to the pair at NewData and NewIndex, which the caller has written and synced.
// Before the marker exists a failure leaves the old pair as the drawer (the caller drops
// the new one); after it, reopening finishes the switch.
Status SwitchToNewPair(const DrawerPaths& paths, const StepHook& hook);

// Moves NewIndex over the index alone; the data file is not involved.
Status SwitchToNewIndex(const DrawerPaths& paths, const StepHook& hook);

// Removes the temporary pair after a failed rebuild.
void DropNewPair(const DrawerPaths& paths);

// At open: with the marker present, moves whatever of the new pair is still waiting into
// place and removes the marker; without it, removes any temporary pair.
Status FinishOrDropSwitch(const DrawerPaths& paths);

}  // namespace mk
