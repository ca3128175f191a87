// Every sound the program plays is built beside it from its recipe; this reads back what
// the build produced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileIO.h"
#include "content/tools/SoundRecipe.h"

namespace mk {
namespace {

std::vector<int> ExpectedIds() {
    std::vector<int> ids;
    for (int id = 201; id <= 230; ++id)
        ids.push_back(id);
    // Voice sets: the kind's base and its last event.
    const int voices[][2] = {{500, 12}, {600, 12},  {700, 13},  {800, 12},
                             {900, 16}, {1000, 12}, {1100, 12}, {1200, 13}};
    for (const auto& v : voices)
        for (int event = 0; event <= v[1]; ++event)
            ids.push_back(v[0] + event);
    return ids;
}

TEST(BuiltInSounds, EveryIdIsAQuietShortMonoRecording) {
    const auto ids = ExpectedIds();
    ASSERT_EQ(ids.size(), 140u);
    for (int id : ids) {
        SCOPED_TRACE("sound " + std::to_string(id));
        auto bytes = ReadWholeFile(
            std::string(MK_BIN_DIR) + "/Sounds/" + std::to_string(id) + ".wav", 1 << 20);
        ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
        auto wave = ParseWave(*bytes);
        ASSERT_TRUE(wave.ok()) << wave.error().Describe();
        EXPECT_EQ(wave->format, 1);
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->bits, 8);
        EXPECT_EQ(wave->rate, 22050u);
        EXPECT_EQ(wave->bytesPerSecond, wave->rate);
        EXPECT_EQ(wave->blockAlign, 1);
        const double seconds = static_cast<double>(wave->data.size()) / wave->rate;
        EXPECT_GE(seconds, kSoundMinSeconds);
        EXPECT_LE(seconds, kSoundMaxSeconds);
        int peak = 0;
        for (std::uint8_t s : wave->data)
            peak = std::max(peak, std::abs(s - 128));
        EXPECT_LE(peak, 115) << "too close to clipping";
        EXPECT_GE(peak, 10) << "all but silent";
        // Starting at rest keeps the first sample from clicking.
        EXPECT_NEAR(wave->data.front(), 128, 2);
    }
}

}  // namespace
}  // namespace mk
