// mkutil pet: the pet's travel text out of a configuration, a received travel text read
// and written again, and a new pet put into a configuration.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CfgFile.h"
#include "app/CfgFormat.h"
#include "app/CfgHeadlessHost.h"
#include "base/FileIO.h"
#include "base/Random.h"
#include "pet/PetCreation.h"
#include "pet/PetKindTable.h"
#include "pet/PetTravelText.h"
#include "store/PackedImage.h"
#include "tools/mkutil/Commands.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// A pet part is a few kilobytes at most; anything far larger is not one.
constexpr std::size_t kMaxTravelTextBytes = 1024 * 1024;

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil: %s\n", what.c_str());
    return 1;
}

// The settings in a configuration file, read without touching the file: a damaged one
// is reported, not moved aside as the program would.
Result<ParsedConfig> ReadConfig(const std::string& path) {
    const auto bytes = MK_TRY(ReadWholeFile(path, CCfgFile::kMaxFileBytes));
    if (IsPackedImage(bytes))
        return ParseConfigStream(MK_TRY(ExpandPacked(bytes)));
    return ParseConfigStream(bytes);
}

Status WriteText(const std::string& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int Encode(const std::string& config, const std::string& out) {
    auto parsed = ReadConfig(config);
    if (!parsed)
        return Fail(config + ": " + parsed.error().Describe());
    auto written = WriteText(out, EncodePetForMail(parsed->data.pet));
    if (!written)
        return Fail(out + ": " + written.error().Describe());
    return 0;
}

int Decode(const std::string& in, const std::string& out) {
    auto bytes = ReadWholeFile(in, kMaxTravelTextBytes);
    if (!bytes)
        return Fail(in + ": " + bytes.error().Describe());
    auto pet = DecodePetFromMail(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!pet)
        return Fail(in + ": " + pet.error().Describe());
    auto written = WriteText(out, EncodePetForMail(*pet));
    if (!written)
        return Fail(out + ": " + written.error().Describe());
    return 0;
}

int NewPet(const std::string& letters, const std::string& config) {
    auto kindCode = PetKindFromLetters(letters);
    if (!kindCode)
        return Fail(kindCode.error().Describe() +
                    " (one of BEAR, RABI, KAME, CAT, MECA, HAM, PENG, DOGY)");
    const PetKindInfo& kind = *FindPetKind(*kindCode);

    std::string folder = fs::path(config).parent_path().string();
    if (folder.empty())
        folder = ".";
    const CfgPaths paths{folder, config, folder + "/tmp.mkc", folder + "/MossKitConfig.bak"};
    std::error_code ec;
    const bool exists = fs::exists(config, ec);
    // Checked first so that a damaged file is left where it is.
    if (exists) {
        auto parsed = ReadConfig(config);
        if (!parsed)
            return Fail(config + ": " + parsed.error().Describe());
    }

    Random rng = Random::FromEntropy();
    CfgHeadlessHost host;
    host.random = [&rng] { return rng.Next15(); };
    CCfgFile cfg(host, paths);
    cfg.SetDefaults();
    if (exists) {
        auto loaded = cfg.Load();
        if (!loaded)
            return Fail(config + ": " + loaded.error().Describe());
    }

    CPetProperty pet = CreatePet(kind, DrawPetChart(kind, rng), rng);
    const std::string address = cfg.MailAddress();
    if (!address.empty())
        pet.SetOwnerAddress(address);
    const SystemTime now = LocalTimeNow();
    pet.SetBirthTime(now);
    pet.SetDepartureTime(now);
    cfg.SetPetProperty(pet);
    cfg.ResetMind();
    auto saved = cfg.Save();
    if (!saved)
        return Fail(config + ": " + saved.error().Describe());
    return 0;
}

}  // namespace

int RunPet(const GlobalOptions&, const Args& args) {
    if (args.size() == 3 && args[0] == "encode")
        return Encode(args[1], args[2]);
    if (args.size() == 3 && args[0] == "decode")
        return Decode(args[1], args[2]);
    if (args.size() == 3 && args[0] == "new")
        return NewPet(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: mkutil pet encode CONFIG OUT | pet decode IN OUT | "
                 "pet new KIND CONFIG\n");
    return 2;
}

}  // namespace mk::tool
