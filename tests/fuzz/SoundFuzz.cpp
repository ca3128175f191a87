// Feeds arbitrary bytes to the WAV reader and, as text, to the sound recipe reader. A WAV
// of our own format must survive writing and reading again unchanged; a recipe it accepts
// must render or refuse cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "content/tools/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto wave = mk::ParseWave(bytes);
    if (wave && wave->format == 1 && wave->channels == 1 && wave->bits == 8) {
        auto again = mk::ParseWave(mk::EncodeWave8(wave->rate, wave->data));
        if (!again || again->data != wave->data || again->rate != wave->rate)
            std::abort();
    }
    auto recipe = mk::ParseSoundRecipe(std::string_view(reinterpret_cast<const char*>(data), size));
    // Rendering costs up to a few hundred thousand samples a tone; a handful keeps runs fast.
    if (recipe && recipe->tones.size() <= 4) {
        auto samples = mk::RenderSound(*recipe);
        if (samples && samples->size() > mk::kSoundMaxSeconds * recipe->rate + 1)
            std::abort();
    }
    return 0;
}
