#include "store/DrawerCommit.h"

#include "base/FileIO.h"
#include "store/DrawerFile.h"

namespace mk {

Status PassStep(const StepHook& hook, std::string_view step) {
    if (hook && !hook(step))
        return Error{"stopped after " + std::string(step), std::nullopt};
    return Ok{};
}

Status SwitchToNewPair(const DrawerPaths& paths, const StepHook& hook) {
    {
        // The marker's content does not matter, only that its name is durable before the
        // first rename: then a crash between the two renames is finished at the next open
        // instead of leaving new data under an old index.
        auto marker = DrawerFile::CreateTruncated(paths.Marker());
        if (!marker)
            return marker.error();
        if (auto synced = marker->Sync(); !synced) {
            marker->Close();
            (void)RemoveFile(paths.Marker());
            return synced.error();
        }
    }
    SyncFolderOf(paths.Marker());
    MK_TRY(PassStep(hook, "marker written"));
    MK_TRY(RenameOver(paths.NewData(), paths.data));
    MK_TRY(PassStep(hook, "data file replaced"));
    MK_TRY(RenameOver(paths.NewIndex(), paths.index));
    MK_TRY(PassStep(hook, "index file replaced"));
    MK_TRY(RemoveFile(paths.Marker()));
    SyncFolderOf(paths.Marker());
    return Ok{};
}

Status SwitchToNewIndex(const DrawerPaths& paths, const StepHook& hook) {
    MK_TRY(RenameOver(paths.NewIndex(), paths.index));
    return PassStep(hook, "index file replaced");
}

void DropNewPair(const DrawerPaths& paths) {
    (void)RemoveFile(paths.NewData());
    (void)RemoveFile(paths.NewIndex());
}

Status FinishOrDropSwitch(const DrawerPaths& paths) {
    if (!FileExists(paths.Marker())) {
        DropNewPair(paths);
        return Ok{};
    }
    if (FileExists(paths.NewData()))
        MK_TRY(RenameOver(paths.NewData(), paths.data));
    if (FileExists(paths.NewIndex()))
        MK_TRY(RenameOver(paths.NewIndex(), paths.index));
    MK_TRY(RemoveFile(paths.Marker()));
    SyncFolderOf(paths.Marker());
    return Ok{};
}

}  // namespace mk
