// Sound recipes: a small text format describing a short sound as timed tones (oscillator,
// pitch glide, envelope, vibrato), rendered to 8-bit mono PCM and stored as a WAV file.
// The format is described in docs/sounds.md.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mk {

// Length bounds of every built-in recording, in seconds.
inline constexpr double kSoundMinSeconds = 0.02;
inline constexpr double kSoundMaxSeconds = 7.7;
// The loudest a mix may get, as a fraction of full scale: headroom against clipping.
inline constexpr double kSoundMaxPeak = 0.9;

enum class Wave { Sine, Square, Triangle, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    double start = 0;   // seconds from the beginning of the sound
    double length = 0;  // seconds
    double freq = 440;  // Hz at the start (for noise: how often a new random value is drawn)
    double to = 440;    // Hz at the end; the pitch glides exponentially between the two
    double amp = 0.3;   // 0..1 of full scale
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;  // seconds, level 0..1
    double vibratoRate = 0, vibratoDepth = 0;                       // Hz, and depth in semitones
    std::uint32_t seed = 1;                                         // noise only
};

struct SoundRecipe {
    std::uint32_t rate = 22050;
    double gain = 1;
    double length = 0;  // 0: up to the end of the last tone
    std::vector<Tone> tones;
};

// Errors carry "line N: what" so that an author finds the faulty line at once.
Result<SoundRecipe> ParseSoundRecipe(std::string_view text);

// Renders to unsigned 8-bit samples (128 is silence). Fails when the total length is
// outside the bounds or the mix would peak above kSoundMaxPeak.
Result<std::vector<std::uint8_t>> RenderSound(const SoundRecipe& recipe);

// A canonical 44-byte-header PCM WAV file: mono, 8 bits per sample.
std::vector<std::uint8_t> EncodeWave8(std::uint32_t rate, const std::vector<std::uint8_t>& samples);

struct WaveInfo {
    std::uint16_t format = 0;  // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::vector<std::uint8_t> data;  // the sample bytes as stored
};

// Reads a RIFF WAVE file: walks the chunks (bounded), needs "fmt " before "data".
Result<WaveInfo> ParseWave(std::span<const std::uint8_t> bytes);

}  // namespace mk
