/*
 * Tests the sound recipe parser and renderer together with the 8-bit WAVE writer and reader.
 * ParseSoundRecipe turns recipe text into a rate, a gain and a list of placed tones, or an error
 * whose Describe() names the failing line. RenderSound takes a parsed recipe and returns unsigned
 * 8-bit samples centred on 128, and it can still refuse a recipe that parsed. EncodeWave8 wraps
 * samples in a RIFF file that ParseWave reads back, and the WAVE tests check that round trip byte
 * for byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/tools/SoundRecipe.h"

namespace mk {
namespace {

TEST(SoundRecipe, BadRecipesAreReportedAtTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "recipe has no tones"},
        {"# only a comment\n", "recipe has no tones"},
        {"beep len=0.1", "line 1: unknown command: beep"},
        {"tone wave=sine freq=440", "line 1: tone needs len="},
        {"rate 100\ntone len=0.1", "line 1: rate: 100 is outside 8000..48000"},
        {"gain\ntone len=0.1", "line 1: gain takes one value"},
        {"\n# comment\ntone len=0.1 wave=saw", "line 3: unknown wave: saw"},
        {"tone len=0.1 freq=abc", "line 1: freq: not a number: abc"},
        {"tone len=0.1 freq=nan", "line 1: freq: not a number: nan"},
        {"tone len=0.1 freq=20000", "line 1: freq: 20000 is outside 1..11000"},
        {"tone len=0.1 len=0.2", "line 1: key given twice: len"},
        {"tone len=0.1 amp=1.5", "line 1: amp: 1.5 is outside 0..1"},
        {"tone len=0.1 env=0.1,0.2", "line 1: env: wants 4 comma-separated numbers"},
        {"tone len=0.1 env=0.1,0.2,2,0", "line 1: sustain: 2 is outside 0..1"},
        {"tone len=0.1 vib=5", "line 1: vib: wants 2 comma-separated numbers"},
        {"tone len=0.1 loud", "line 1: expected key=value, got: loud"},
        {"tone len=0.1 =3", "line 1: expected key=value, got: =3"},
        {"tone len=0.1 gap=0.1", "line 1: unknown key: gap"},
        {"notes len=0.1", "line 1: notes needs ':' before the note names"},
        {"notes len=0.1 C5 : E5", "line 1: expected key=value, got: C5"},
        {"notes len=0.1 :", "line 1: notes has no note names"},
        {"notes : C5", "line 1: notes needs len="},
        {"notes len=0.1 : C5 H5", "line 1: not a note name: H5"},
        {"notes len=0.1 : C9", "line 1: not a note name: C9"},
        {"notes len=0.1 freq=300 : C5", "line 1: unknown key: freq"},
        {"tone len=5\ntone len=3", "line 2: tone ends past 7.7 s"},
        {"rest 7\nrest 1\n", "line 2: sound runs past 7.7 s"},
        {"rate 22050\r\ntone len=0.1 wave=bogus\r\n", "line 2: unknown wave: bogus"},
    };
    // Each case's text is streamed after a failed assertion, so a failure shows which recipe
    // broke.
    for (const Case& c : cases) {
        auto recipe = ParseSoundRecipe(c.text);
        ASSERT_FALSE(recipe.ok()) << c.text;
        EXPECT_EQ(recipe.error().Describe(), c.error) << c.text;
    }
}

// Each note slot lasts len plus gap, so 0.1 + 0.05 = 0.15 s. The "-" takes a slot but makes no
// tone, which leaves A4 at 0 and A5 at 0.3, and the row ends at 0.45.
TEST(SoundRecipe, TonesFollowEachOtherUnlessPlacedOrLayered) {
    auto recipe = ParseSoundRecipe(
        "rate 11025\n"
        "gain 0.5\n"
        "notes len=0.1 gap=0.05 wave=triangle amp=0.2 : A4 - A5\n"
        "tone len=0.2 freq=300 to=600 env=0.01,0.02,0.5,0.03 vib=6,0.5 seed=9\n"
        "tone at=prev len=0.1 wave=noise freq=2000\n"
        "rest 0.5\n"
        "tone len=0.1\n"
        "tone at=0.01 len=0.1\n");
    ASSERT_TRUE(recipe.ok()) << recipe.error().Describe();
    EXPECT_EQ(recipe->rate, 11025u);
    EXPECT_DOUBLE_EQ(recipe->gain, 0.5);
    // Two notes, then four tone lines; the rest line adds no tone.
    ASSERT_EQ(recipe->tones.size(), 6u);
    const auto& t = recipe->tones;
    // The rest in the note row leaves a gap: A5 starts after two note slots.
    EXPECT_DOUBLE_EQ(t[0].start, 0);
    EXPECT_NEAR(t[0].freq, 440, 1e-9);
    EXPECT_NEAR(t[1].start, 0.3, 1e-9);
    EXPECT_NEAR(t[1].freq, 880, 1e-9);
    EXPECT_EQ(t[1].wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(t[1].amp, 0.2);
    // The next tone starts after the row's last slot, gap included.
    EXPECT_NEAR(t[2].start, 0.45, 1e-9);
    EXPECT_DOUBLE_EQ(t[2].to, 600);
    EXPECT_DOUBLE_EQ(t[2].sustain, 0.5);
    EXPECT_DOUBLE_EQ(t[2].vibratoDepth, 0.5);
    EXPECT_EQ(t[2].seed, 9u);
    // at=prev starts the tone where the previous tone began, not where it ended.
    EXPECT_NEAR(t[3].start, 0.45, 1e-9);  // layered on the previous tone
    EXPECT_EQ(t[3].wave, Wave::Noise);
    // The cursor is 0.45 plus the 0.2 s glide tone, then the 0.5 s rest. The shorter layered noise
    // tone, which ends at 0.55, does not pull the cursor back.
    EXPECT_NEAR(t[4].start, 0.45 + 0.2 + 0.5, 1e-9);
    // An absolute at= places the tone at that time, whatever the cursor holds.
    EXPECT_DOUBLE_EQ(t[5].start, 0.01);
    EXPECT_DOUBLE_EQ(t[5].to, t[5].freq);  // no glide unless asked
}

TEST(SoundRecipe, RendersASquareToHandCheckedSamples) {
    // At 8000 Hz a 2000 Hz square has four samples a period; half amplitude is 63.5 steps,
    // rounded away from the middle. Past the tone the recording is silence.
    auto recipe = ParseSoundRecipe(
        "rate 8000\nlength 0.02\ntone wave=square freq=2000 len=0.001 amp=0.5 env=0,0,1,0\n");
    ASSERT_TRUE(recipe.ok()) << recipe.error().Describe();
    auto samples = RenderSound(*recipe);
    ASSERT_TRUE(samples.ok()) << samples.error().Describe();
    // The size comes from length: 0.02 s × 8000 = 160 samples, not the 0.001 s tone.
    ASSERT_EQ(samples->size(), 160u);
    // The tone covers 0.001 × 8000 = 8 samples, so the ninth sample is the first past it. 192 is
    // 128 + 64 and 64 is 128 − 64, with 63.5 rounded outward.
    const std::vector<std::uint8_t> head(samples->begin(), samples->begin() + 9);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{192, 192, 64, 64, 192, 192, 64, 64, 128}));
    for (std::size_t i = 8; i < samples->size(); ++i)
        ASSERT_EQ((*samples)[i], 128) << i;
}

// A length with no rate gives 2205 samples for 0.1 s, which is 22050 Hz. The 0.02 s attack and
// release ramps make the first sample exactly 128 and keep the last within one step of it.
TEST(SoundRecipe, EnvelopeStartsAndEndsInSilence) {
    auto recipe = ParseSoundRecipe("tone freq=440 len=0.1 amp=0.8 env=0.02,0,1,0.02\n");
    ASSERT_TRUE(recipe.ok());
    auto samples = RenderSound(*recipe);
    ASSERT_TRUE(samples.ok());
    ASSERT_EQ(samples->size(), 2205u);
    EXPECT_EQ(samples->front(), 128);
    EXPECT_NEAR(samples->back(), 128, 1);
    int peak = 0;
    for (std::uint8_t s : *samples)
        peak = std::max(peak, std::abs(s - 128));
    // The peak should be near 0.8 × 127 ≈ 101.6 steps, with a 1.5-step allowance.
    EXPECT_NEAR(peak, 0.8 * 127, 1.5);
}

TEST(SoundRecipe, RenderRefusesBadLengthsAndClipping) {
    // The 0.01 s tone parses, but the renderer's 0.02 s minimum rejects it.
    auto tooShort = ParseSoundRecipe("tone len=0.01");
    ASSERT_TRUE(tooShort.ok());
    auto rendered = RenderSound(*tooShort);
    ASSERT_FALSE(rendered.ok());
    EXPECT_EQ(rendered.error().message, "sound is 0.01 s long, outside 0.02..7.7 s");

    // Two full-strength tones in phase add up past the headroom; the gain brings them back.
    const std::string loud = "tone len=0.1 amp=0.5\ntone at=prev len=0.1 amp=0.5\n";
    auto clipping = ParseSoundRecipe(loud);
    ASSERT_TRUE(clipping.ok());
    // Two 0.5 amplitudes starting together sum to 1. A gain of 0.8 scales the mix to 0.8, which
    // renders.
    rendered = RenderSound(*clipping);
    ASSERT_FALSE(rendered.ok());
    EXPECT_TRUE(rendered.error().message.starts_with("mix peaks at 1")) << rendered.error().message;
    auto quieter = ParseSoundRecipe("gain 0.8\n" + loud);
    ASSERT_TRUE(quieter.ok());
    EXPECT_TRUE(RenderSound(*quieter).ok());
}

TEST(SoundRecipe, NoiseIsTheSameOnEveryBuild) {
    auto a = ParseSoundRecipe("tone wave=noise freq=3000 len=0.05 seed=4");
    auto b = ParseSoundRecipe("tone wave=noise freq=3000 len=0.05 seed=5");
    ASSERT_TRUE(a.ok() && b.ok());
    // The same seed renders identical bytes twice, and a different seed changes them.
    EXPECT_EQ(*RenderSound(*a), *RenderSound(*a));
    EXPECT_NE(*RenderSound(*a), *RenderSound(*b));
}

TEST(Wave, HeaderIsByteExactAndOddDataIsPadded) {
    // The RIFF size is 40: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for the data header, 3
    // samples and 1 pad byte. The data chunk still records 3, and 0x1F40 is 8000.
    const std::vector<std::uint8_t> expected = {'R',  'I',  'F', 'F', 40, 0, 0, 0,
                                                'W',  'A',  'V', 'E',               //
                                                'f',  'm',  't', ' ', 16, 0, 0, 0,  //
                                                1,    0,    1,   0,                 // PCM, mono
                                                0x40, 0x1F, 0,   0,                 // 8000 Hz
                                                0x40, 0x1F, 0,   0,  // 8000 bytes a second
                                                1,    0,    8,   0,  // block 1, 8 bits
                                                'd',  'a',  't', 'a', 3,  0, 0, 0,  //
                                                128,  255,  0,   128};  // samples and pad byte
    const auto bytes = EncodeWave8(8000, {128, 255, 0});
    EXPECT_EQ(bytes, expected);

    // ParseWave returns only the 3 data bytes, without the pad.
    auto info = ParseWave(bytes);
    ASSERT_TRUE(info.ok()) << info.error().Describe();
    EXPECT_EQ(info->format, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->rate, 8000u);
    EXPECT_EQ(info->bits, 8);
    EXPECT_EQ(info->data, (std::vector<std::uint8_t>{128, 255, 0}));
}

TEST(Wave, MalformedFilesAreRefused) {
    // Two samples give a 46-byte file with no pad. Offset 4 is the RIFF size, 8 the "W" of WAVE,
    // 12 the "fmt " tag, 16 the format chunk size, and 40 to 43 the data size.
    const auto good = EncodeWave8(8000, {1, 2});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated data", {good.begin(), good.end() - 1}});
    auto bigRiff = good;
    bigRiff[4] = 200;
    cases.push_back({"RIFF size past the end", bigRiff});
    auto notWave = good;
    notWave[8] = 'X';
    cases.push_back({"not WAVE", notWave});
    auto shortFormat = good;
    shortFormat[16] = 8;  // the format chunk now claims 8 bytes, and "data" is misread
    cases.push_back({"short format chunk", shortFormat});
    // "data" ahead of "fmt ": swap the two chunk tags.
    auto dataFirst = good;
    std::copy_n("data", 4, dataFirst.begin() + 12);
    cases.push_back({"data before format", dataFirst});
    auto hugeChunk = good;
    // Setting both end bytes makes the data size 0xFF0000FF, far past the 46-byte file.
    hugeChunk[40] = 0xFF;
    hugeChunk[43] = 0xFF;
    cases.push_back({"chunk size past the end", hugeChunk});
    // Only refusal is checked, not which error comes back.
    for (const Case& c : cases)
        EXPECT_FALSE(ParseWave(c.bytes).ok()) << c.name;
}

}  // namespace
}  // namespace mk
