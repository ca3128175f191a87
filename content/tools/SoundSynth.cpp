// mk_soundsynth: renders sound recipes to WAV files.
//   mk_soundsynth [--report] --out-dir DIR RECIPE.txt...
// Each RECIPE.txt becomes DIR/RECIPE.wav. Exits 1 with "file: line N: what" on stderr
// when a recipe cannot be rendered, so that a faulty recipe stops the build.
// --report prints one line per sound: name, length in seconds, peak of full scale.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "content/tools/SoundRecipe.h"

namespace {

int Usage() {
    std::fputs("usage: mk_soundsynth [--report] --out-dir DIR RECIPE.txt...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    bool report = false;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out-dir" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--report")
            report = true;
        else if (arg.starts_with("--"))
            return Usage();
        else
            recipes.push_back(arg);
    }
    if (outDir.empty() || recipes.empty())
        return Usage();
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "mk_soundsynth: cannot create %s: %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const std::string& path : recipes) {
        auto fail = [&](const mk::Error& e) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), e.Describe().c_str());
            return 1;
        };
        auto text = mk::ReadWholeFile(path, 1 << 20);
        if (!text)
            return fail(text.error());
        auto recipe = mk::ParseSoundRecipe(
            std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        if (!recipe)
            return fail(recipe.error());
        auto samples = mk::RenderSound(*recipe);
        if (!samples)
            return fail(samples.error());
        const std::string name = std::filesystem::path(path).stem().string();
        auto written = mk::WriteFileAtomically(outDir + "/" + name + ".wav",
                                               mk::EncodeWave8(recipe->rate, *samples));
        if (!written)
            return fail(written.error());
        if (report) {
            int peak = 0;
            for (std::uint8_t s : *samples)
                peak = std::max(peak, std::abs(s - 128));
            std::printf("%-5s %5.2f s  peak %3d%%\n", name.c_str(),
                        static_cast<double>(samples->size()) / recipe->rate, peak * 100 / 127);
        }
    }
    return 0;
}
