// UPlugin: the registry of everything dropped into the data folder's package folders —
// pose files, room/treasure/snack packages, extra guests and toys — listed once at
// start-up and asked by kind, by pose and by name afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.h"
#include "room/PackageHeader.h"

namespace mk {

// Folder names inside the data folder.
inline constexpr const char* kPoseFolder = "Plug-in";
inline constexpr const char* kRoomFolder = "Rooms";
inline constexpr const char* kTreasureFolder = "Treasures";
inline constexpr const char* kSnackFolder = "Snacks";
inline constexpr const char* kExtraGuestFolder = "Extra Guest";
inline constexpr const char* kToyFolder = "Toys";

struct ListedFile {
    std::string path;  // full path
    bool readOnly = false;
};

// Lists a folder's files with an extension (".pac"; matched without regard to case), in
// the order the folder gives them. A missing folder lists nothing.
class FolderLister {
  public:
    virtual ~FolderLister() = default;
    virtual std::vector<ListedFile> List(const std::string& folder,
                                         std::string_view extension) const = 0;
};

// The lister over the real file system; read-only means no owner write permission.
class DiskFolderLister : public FolderLister {
  public:
    std::vector<ListedFile> List(const std::string& folder,
                                 std::string_view extension) const override;
};

// The pose file name of a kind code and pose number: prefix + number padded to three
// digits + ".pmo" (pose 7 of BEAR is "lpf007.pmo"); unknown codes have no prefix.
std::string PoseFileName(std::int32_t kindCode, int pose);
// The guest class an owner's closeness selects: -1 up to 40, 0 up to 70, 1 above.
int ExtraGuestSelector(int closeness);
// A path split at its last '/': the folder part keeps the '/'.
std::string DirectoryPart(const std::string& path);
std::string FileNamePart(const std::string& path);

class UPlugin {
  public:
    // Fills the lists from the data folder: pose files, then rooms, treasures and snacks
    // into the one package list, then extra guests, then toys (read-only ones skipped).
    // progress, when given, hears each file name as it is registered.
    void Scan(const std::string& dataFolder, const FolderLister& lister,
              const std::function<void(const std::string&)>& progress = {});

    void AddPose(std::string path) { m_poses.push_back(std::move(path)); }
    void AddPackage(std::string path) { m_packages.push_back(std::move(path)); }
    void AddExtraGuest(std::string path) { m_extraGuests.push_back(std::move(path)); }
    void AddToy(std::string path) { m_toys.push_back(std::move(path)); }

    const std::vector<std::string>& Poses() const { return m_poses; }
    const std::vector<std::string>& Packages() const { return m_packages; }
    const std::vector<std::string>& ExtraGuests() const { return m_extraGuests; }
    const std::vector<std::string>& Toys() const { return m_toys; }

    // Appends to *out, in registry order, every package whose header reads, is accepted
    // for these languages, and has this kind. False when the package list is empty or
    // out is null.
    bool PackagesOfKind(std::uint32_t kind, std::vector<std::string>* out,
                        const PackageLanguages& languages) const;
    // The first registered pose file whose name is the pose's file name, compared without
    // regard to case; empty when none is.
    std::string PoseFile(std::int32_t kindCode, int pose) const;
    // One extra guest of this class, uniformly among the registered ones that read; empty
    // when there is none.
    std::string RandomExtraGuest(int guestClass, Random& random) const;
    // Removes the first package entry equal to path; false when there was none.
    bool RemovePackage(const std::string& path);

  private:
    std::vector<std::string> m_poses, m_packages, m_extraGuests, m_toys;
};

}  // namespace mk
