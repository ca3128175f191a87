// mkutil mind: runs the pet's mind in a configuration without a window, to study how it
// behaves over many decisions. Between decisions the body rhythm runs as it does for the
// living pet, so health and condition follow their daily curves.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "base/Random.h"
#include "behaviour/PetMind.h"
#include "store/FileEngine.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/ParseWhole.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Enough for years of a pet's life at one decision every few seconds.
constexpr long kMaxDecisions = 100'000'000;

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil: %s\n", what.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr, "usage: mkutil mind step CONFIG N [--seed S]\n");
    return 2;
}

// The file must read as a current configuration before the program's own load runs:
// that load moves an unreadable file aside and keeps a copy of an older one, and this
// tool leaves a file it cannot use where it is, as it is.
Status CheckReadable(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return Error{path + ": no such configuration file", std::nullopt};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > CCfgFile::kMaxFileBytes)
        return Error{path + ": not a configuration file of a usable size", std::nullopt};
    auto engine = MK_TRY(CFileEngin2::Open(path));
    auto parsed = MK_TRY(ParseConfigStream(engine->Image()));
    if (parsed.layout != CfgLayout::kCurrent)
        return Error{path + ": older layout; take it over with mkutil config rewrite first",
                     std::nullopt};
    return Ok{};
}

MindTableSet TablesOf(const CCfgFile& cfg) {
    MindTableSet tables;
    for (int i = 0; i < kMindCellCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        cfg.GetAgentCell(i, tables.cells[at]);
        cfg.GetAgentWeights(i, tables.weights[at]);
        cfg.GetAgentPreferences(i, tables.preferences[at]);
    }
    return tables;
}

void StoreTables(CCfgFile& cfg, const MindTableSet& tables) {
    for (int i = 0; i < kMindCellCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        cfg.SetAgentCell(i, tables.cells[at]);
        cfg.SetAgentWeights(i, tables.weights[at]);
        cfg.SetAgentPreferences(i, tables.preferences[at]);
    }
}

int Step(const std::string& path, long decisions, std::uint32_t seed) {
    if (auto readable = CheckReadable(path); !readable)
        return Fail(readable.error().Describe());

    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    // Saving keeps the previous file beside it, named after it.
    const CfgPaths paths{folder, path, path + ".tmp", path + ".bak"};
    // Every draw of the run comes from the seed, so a run repeats exactly. Choosing a
    // behaviour draws nothing itself: the decisions follow from the file alone.
    CfgHeadlessHost host;
    Random random(seed);
    host.random = [&random] { return random.Next15(); };
    CCfgFile cfg(host, paths);
    cfg.SetDefaults();
    if (auto loaded = cfg.Load(); !loaded)
        return Fail(path + ": " + loaded.error().Describe());

    CPetProperty pet = cfg.GetPetProperty();
    {
        PetMind mind(pet, TablesOf(cfg));
        for (long i = 0; i < decisions; ++i) {
            const MindDecision d = mind.StepAndWait();
            std::printf("%d %d %d\n", d.cell, d.behaviour, d.strength);
        }
        StoreTables(cfg, mind.Tables());
    }
    cfg.SetPetProperty(pet);
    if (std::fflush(stdout) != 0)
        return Fail("cannot write the decisions");
    if (auto saved = cfg.Save(); !saved)
        return Fail(path + ": " + saved.error().Describe());
    return 0;
}

}  // namespace

int RunMind(const GlobalOptions&, const Args& args) {
    if (args.empty() || args[0] != "step")
        return Usage();
    std::vector<std::string> positional;
    std::uint32_t seed = 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--seed") {
            if (i + 1 >= args.size() || !ParseWhole(args[i + 1], seed))
                return Usage();
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    long decisions = 0;
    if (positional.size() != 2 || !ParseWhole(positional[1], decisions) || decisions < 0 ||
        decisions > kMaxDecisions)
        return Usage();
    return Step(positional[0], decisions, seed);
}

}  // namespace mk::tool
