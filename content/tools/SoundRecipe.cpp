/*
 * Turns recipe text into tones, renders the tones to 8-bit samples, and writes and reads the RIFF
 * WAVE container. ParseSoundRecipe feeds each text line to a Parser. The Parser splits the line
 * into words, applies key=value settings through ApplyKey, and keeps a time cursor so that tones
 * and notes without an explicit start follow one another. Any LineError thrown along the way
 * becomes a "line N: what" error. RenderSound mixes every tone into one buffer of doubles, applies
 * gain and checks the peak before it quantises. EncodeWave8 and ParseWave do not depend on the
 * recipe code and share only the chunk layout.
 */
#include "content/tools/SoundRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <set>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {

namespace {

// Every helper below throws this for a bad line. ParseSoundRecipe catches it once per line and
// adds the line number, so no parsing step has to handle errors itself.
struct LineError {
    std::string what;
};

// Only runs of spaces and tabs separate words, and leading or trailing blanks give no empty words,
// so "  tone  len=1 " yields two words.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > begin)
            words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    // from_chars skips no whitespace and accepts no "+", and the end check rejects leftovers such
    // as "1.5s". isfinite then rejects "inf" and "nan", which from_chars accepts.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Formats bounds for messages with %g, so 7.7 prints as "7.7" and 4294967295 as "4.29497e+09".
std::string Short(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Both bounds are inclusive. key only names the value in the message, e.g. "amp: 1.5 is outside
// 0..1".
double Number(std::string_view key, std::string_view s, double lo, double hi) {
    auto v = ParseNumber(s);
    if (!v)
        throw LineError{std::string(key) + ": not a number: " + std::string(s)};
    if (*v < lo || *v > hi)
        throw LineError{std::string(key) + ": " + std::string(s) + " is outside " + Short(lo) +
                        ".." + Short(hi)};
    return *v;
}

// "a,b,c" into exactly n numbers.
std::vector<std::string_view> SplitCommas(std::string_view key, std::string_view s, std::size_t n) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    // Letting i reach s.size() emits the last part too, so "a,b" gives "a" and "b". "a,,b" gives
    // an empty middle part that Number later rejects, and a trailing comma adds a part that fails
    // the count.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ',') {
            parts.push_back(s.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    if (parts.size() != n)
        throw LineError{std::string(key) + ": wants " + std::to_string(n) +
                        " comma-separated numbers"};
    return parts;
}

// Scientific pitch names: C4 is middle C, A4 is 440 Hz; "#" raises and "b" lowers.
std::optional<double> NoteFrequency(std::string_view name) {
    // Semitones above C of the same octave, indexed by letter minus 'A'.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    // Only one accidental is read. "Cb4" gives semitone -1, which the formula places one step
    // under C4, the same as B3.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit 0..8 must end the name, so "A10", "A#" and "H4" fail.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return std::nullopt;
    // This puts C4 at 60 and A4 at 69. A4 gives (4+1)*12+9 = 69 and so 440 Hz; C4 gives 60 and
    // 440*2^(-9/12) ≈ 261.6 Hz.
    const int midi = (name[i] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

constexpr double kMaxFreq = 11000;

// The settings a tone or a notes line may carry; keys seen twice are an error.
struct ToneFields {
    Tone tone;
    // With neither field set, the tone starts at the cursor. atPrevious starts it where the last
    // added tone started.
    std::optional<double> at;
    bool atPrevious = false;
    // These record whether len= and to= appeared, since the Tone defaults cannot tell a given
    // value from a default.
    bool haveLength = false, haveTo = false;
    double gap = 0;  // notes only
};

// The key enters seen before it is recognised, so even an unknown key counts. env and vib count
// once each, although each sets several fields. On a notes line, at, freq and to fall through to
// "unknown key"; on a tone line, gap does.
void ApplyKey(ToneFields& f, std::string_view word, bool notesLine, std::set<std::string>& seen) {
    const auto eq = word.find('=');
    // A word without '=' or starting with '=' is rejected. An empty value after '=' reaches Number
    // and fails there.
    if (eq == std::string_view::npos || eq == 0)
        throw LineError{"expected key=value, got: " + std::string(word)};
    const std::string_view key = word.substr(0, eq);
    const std::string_view value = word.substr(eq + 1);
    if (!seen.insert(std::string(key)).second)
        throw LineError{"key given twice: " + std::string(key)};
    Tone& t = f.tone;
    if (key == "wave") {
        if (value == "sine")
            t.wave = Wave::Sine;
        else if (value == "square")
            t.wave = Wave::Square;
        else if (value == "triangle")
            t.wave = Wave::Triangle;
        else if (value == "noise")
            t.wave = Wave::Noise;
        else
            throw LineError{"unknown wave: " + std::string(value)};
    } else if (key == "at" && !notesLine) {
        if (value == "prev")
            f.atPrevious = true;
        else
            f.at = Number(key, value, 0, kSoundMaxSeconds);
    } else if (key == "len") {
        t.length = Number(key, value, 0.001, kSoundMaxSeconds);
        f.haveLength = true;
    } else if (key == "freq" && !notesLine) {
        t.freq = Number(key, value, 1, kMaxFreq);
    } else if (key == "to" && !notesLine) {
        t.to = Number(key, value, 1, kMaxFreq);
        f.haveTo = true;
    } else if (key == "amp") {
        t.amp = Number(key, value, 0, 1);
    } else if (key == "env") {
        auto p = SplitCommas(key, value, 4);
        t.attack = Number("attack", p[0], 0, kSoundMaxSeconds);
        t.decay = Number("decay", p[1], 0, kSoundMaxSeconds);
        t.sustain = Number("sustain", p[2], 0, 1);
        t.release = Number("release", p[3], 0, kSoundMaxSeconds);
    } else if (key == "vib") {
        auto p = SplitCommas(key, value, 2);
        t.vibratoRate = Number("vibrato rate", p[0], 0, 50);
        t.vibratoDepth = Number("vibrato depth", p[1], 0, 12);
    } else if (key == "seed") {
        // The upper bound is 2^32-1, so the cast cannot overflow. A fractional seed is truncated,
        // e.g. 3.9 becomes 3.
        t.seed = static_cast<std::uint32_t>(Number(key, value, 0, 4294967295.0));
    } else if (key == "gap" && notesLine) {
        f.gap = Number(key, value, 0, kSoundMaxSeconds);
    } else {
        throw LineError{"unknown key: " + std::string(key)};
    }
}

// Holds the recipe being built plus two times: m_cursor, where the next unplaced tone starts, and
// m_previousStart, the start of the last added tone. Line is called once per text line in order,
// then Take once at the end.
class Parser {
  public:
    void Line(std::string_view line) {
        const auto words = SplitWords(line);
        // A line is a comment only when its first word starts with '#'.
        if (words.empty() || words[0].front() == '#')
            return;
        const std::string_view command = words[0];
        // rest moves the cursor without adding a tone. rate keeps only the whole part after its
        // range check, e.g. 22050.9 becomes 22050.
        if (command == "rate" || command == "gain" || command == "length" || command == "rest") {
            if (words.size() != 2)
                throw LineError{std::string(command) + " takes one value"};
            if (command == "rate")
                m_recipe.rate = static_cast<std::uint32_t>(Number(command, words[1], 8000, 48000));
            else if (command == "gain")
                m_recipe.gain = Number(command, words[1], 0, 1);
            else if (command == "length")
                m_recipe.length = Number(command, words[1], kSoundMinSeconds, kSoundMaxSeconds);
            else
                m_cursor += Number(command, words[1], 0, kSoundMaxSeconds);
        } else if (command == "tone") {
            ToneFields f;
            std::set<std::string> seen;
            for (std::size_t i = 1; i < words.size(); ++i)
                ApplyKey(f, words[i], false, seen);
            if (!f.haveLength)
                throw LineError{"tone needs len="};
            // Without to= the tone holds its pitch: RenderSound's glide ratio is then log(1) = 0.
            if (!f.haveTo)
                f.tone.to = f.tone.freq;
            // Example: after "tone len=0.5" the cursor is 0.5. "tone at=prev len=0.2" starts at 0,
            // Add sets the cursor to 0.2, and the max below restores 0.5. An explicit at= leaves
            // the cursor at that tone's end.
            f.tone.start = f.atPrevious ? m_previousStart : f.at.value_or(m_cursor);
            // A layer never pulls the cursor back before the tone it is laid on.
            const double cursor = m_cursor;
            Add(f.tone);
            if (f.atPrevious)
                m_cursor = std::max(m_cursor, cursor);
        } else if (command == "notes") {
            ToneFields f;
            std::set<std::string> seen;
            std::size_t i = 1;
            // Settings come before a lone ":" word, and everything after it is note names.
            for (; i < words.size() && words[i] != ":"; ++i)
                ApplyKey(f, words[i], true, seen);
            if (i == words.size())
                throw LineError{"notes needs ':' before the note names"};
            if (!f.haveLength)
                throw LineError{"notes needs len="};
            if (i + 1 == words.size())
                throw LineError{"notes has no note names"};
            // Each name or "-" takes one slot of len+gap. From a cursor of 0, len=0.1 gap=0.05
            // with "C4 - E4" starts notes at 0 and 0.3 and leaves the cursor at 0.45, so the
            // trailing gap counts.
            double at = m_cursor;
            for (++i; i < words.size(); ++i) {
                if (words[i] != "-") {  // "-" rests for one note
                    auto freq = NoteFrequency(words[i]);
                    if (!freq)
                        throw LineError{"not a note name: " + std::string(words[i])};
                    Tone t = f.tone;
                    // Notes never glide: freq and to both take the note's pitch, whatever the
                    // shared settings say.
                    t.freq = t.to = *freq;
                    t.start = at;
                    Add(t);
                }
                at += f.tone.length + f.gap;
                // This overwrites the note end that Add stored, so the cursor includes the gap.
                m_cursor = at;
            }
        } else {
            throw LineError{"unknown command: " + std::string(command)};
        }
        // This covers rest and trailing gaps, which move the cursor without passing Add's check.
        if (m_cursor > kSoundMaxSeconds)
            throw LineError{"sound runs past 7.7 s"};
    }

    SoundRecipe Take() { return std::move(m_recipe); }

  private:
    void Add(const Tone& t) {
        // The 1e-9 tolerance lets a sum such as several len+gap steps that should land exactly on
        // 7.7 pass despite rounding.
        if (t.start + t.length > kSoundMaxSeconds + 1e-9)
            throw LineError{"tone ends past 7.7 s"};
        m_recipe.tones.push_back(t);
        m_previousStart = t.start;
        // Add always moves the cursor to this tone's end; callers that need another position
        // restore it afterwards.
        m_cursor = t.start + t.length;
    }

    SoundRecipe m_recipe;
    double m_cursor = 0;
    double m_previousStart = 0;
};

// The level rises linearly from 0 to 1 over attack, falls linearly to sustain over decay, then
// holds. Release scales whichever stage is current down to 0 over the tone's last release seconds.
// Example: attack 0.01, decay 0.1, sustain 0.5 at time 0.06 gives 1 - 0.5*0.05/0.1 = 0.75. A zero
// attack or decay never enters its branch, so there is no division by it.
double Envelope(const Tone& t, double time) {
    double level;
    if (time < t.attack)
        level = time / t.attack;
    else if (time < t.attack + t.decay)
        level = 1 - (1 - t.sustain) * (time - t.attack) / t.decay;
    else
        level = t.sustain;
    const double left = t.length - time;
    if (left < t.release)
        level *= std::max(0.0, left / t.release);
    return level;
}

}  // namespace

Result<SoundRecipe> ParseSoundRecipe(std::string_view text) {
    Parser parser;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    // Lines split on LF and lose a trailing CR, so LF and CR LF files parse alike. A final newline
    // adds no empty line, because pos then reaches text.size().
    while (pos < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = end + 1;
        try {
            parser.Line(line);
        } catch (const LineError& e) {
            return Error{"line " + std::to_string(lineNumber) + ": " + e.what, std::nullopt};
        }
    }
    SoundRecipe recipe = parser.Take();
    // A recipe of only settings and comments fails here rather than rendering silence.
    if (recipe.tones.empty())
        return Error{"recipe has no tones", std::nullopt};
    return recipe;
}

Result<std::vector<std::uint8_t>> RenderSound(const SoundRecipe& recipe) {
    // With length 0 the sound lasts until the latest tone end, which need not be the last-listed
    // tone. A nonzero length cuts tones short or pads with silence.
    double seconds = recipe.length;
    if (seconds == 0)
        for (const Tone& t : recipe.tones)
            seconds = std::max(seconds, t.start + t.length);
    if (seconds < kSoundMinSeconds - 1e-9 || seconds > kSoundMaxSeconds + 1e-9)
        return Error{"sound is " + Short(seconds) + " s long, outside 0.02..7.7 s", std::nullopt};
    const double rate = recipe.rate;
    // Example: 0.5 s at 22050 Hz gives 11025 samples.
    const auto count = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<double> mix(count, 0.0);
    for (const Tone& t : recipe.tones) {
        // Start and span are rounded separately, and the loop below stops at count, so a tone
        // reaching past a shorter explicit length is cut off.
        const auto first = static_cast<std::size_t>(std::lround(t.start * rate));
        const auto span = static_cast<std::size_t>(std::lround(t.length * rate));
        // Exponential glide: freq(time) = freq*(to/freq)^(time/length). Gliding from 220 to 440
        // over 1 s gives about 311 Hz at 0.5 s.
        const double ratio = std::log(t.to / t.freq);
        double phase = 0;
        double noise = 0;
        // Each tone seeds its own generator from seed, so its noise repeats on every render and
        // does not depend on other tones.
        std::uint32_t state = t.seed * 2654435761u + 12345u;
        for (std::size_t i = 0; i < span && first + i < count; ++i) {
            const double time = i / rate;
            double freq = t.freq * std::exp(ratio * time / t.length);
            // Bends the pitch sinusoidally at vibratoRate Hz by up to ±vibratoDepth semitones.
            // Depth 1 swings freq between 2^(-1/12) and 2^(1/12) of its value.
            if (t.vibratoDepth > 0)
                freq *= std::exp2(t.vibratoDepth / 12 *
                                  std::sin(2 * std::numbers::pi * t.vibratoRate * time));
            double value = 0;
            switch (t.wave) {
                case Wave::Sine:
                    value = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Wave::Square:
                    // phase is the position in the current cycle, 0..1. Square is +1 in the first
                    // half; triangle runs from 1 down to -1 at 0.5 and back up.
                    value = phase < 0.5 ? 1 : -1;
                    break;
                case Wave::Triangle:
                    value = 4 * std::abs(phase - 0.5) - 1;
                    break;
                case Wave::Noise:
                    value = noise;
                    break;
            }
            // Tones are added, not averaged, so overlaps can exceed 1; the peak check below
            // catches that.
            mix[first + i] += value * t.amp * Envelope(t, time);
            phase += freq / rate;
            // Noise changes only when the cycle wraps, so freq sets how often it draws. The i == 0
            // case draws the first value after sample 0, which is always 0 for noise. floor also
            // removes several whole cycles when freq/rate exceeds 1.
            if (phase >= 1 || i == 0) {
                phase -= std::floor(phase);
                state = state * 1664525u + 1013904223u;
                // The top 24 bits of the state, scaled by 2^-23 and shifted down, give a value
                // from -1 up to just under 1.
                noise = (state >> 8) / 8388608.0 - 1;
            }
        }
    }
    double peak = 0;
    for (double& v : mix) {
        v *= recipe.gain;
        peak = std::max(peak, std::abs(v));
    }
    // The check runs after gain, on the mixed signal, so overlapping tones are covered.
    if (peak > kSoundMaxPeak)
        return Error{"mix peaks at " + Short(peak) + " of full scale, above 0.9: lower gain or amp",
                     std::nullopt};
    std::vector<std::uint8_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::uint8_t>(128 + std::lround(mix[i] * 127));
    return samples;
}

std::vector<std::uint8_t> EncodeWave8(std::uint32_t rate,
                                      const std::vector<std::uint8_t>& samples) {
    const auto size = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t pad = size % 2;  // chunks keep an even length
    ByteWriter w;
    w.text("RIFF");
    // 36 counts "WAVE" (4), the fmt chunk with its header (8+16) and the data header (8). 11025
    // samples give 36+11025+1 = 11062, for a file of 11070 bytes.
    w.u32le(36 + size + pad);
    w.text("WAVE");
    w.text("fmt ");
    w.u32le(16);
    w.u16le(1);  // PCM
    w.u16le(1);  // mono
    w.u32le(rate);
    w.u32le(rate);  // bytes per second: one byte per sample
    w.u16le(1);     // block alignment
    w.u16le(8);     // bits per sample
    w.text("data");
    // The data size excludes the pad byte, which is written as 128, the silence value.
    w.u32le(size);
    w.bytes(samples);
    if (pad)
        w.u8(128);
    return w.take();
}

Result<WaveInfo> ParseWave(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    // Views into the input, which outlives every use.
    auto tag = [&](const char* field) -> Result<std::string_view> {
        auto b = MK_TRY(r.bytes(4, field));
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    };
    if (MK_TRY(tag("WAV: RIFF tag")) != "RIFF")
        return Error::At("WAV: not a RIFF file", 0);
    const std::uint32_t riffSize = MK_TRY(r.u32le("WAV: RIFF size"));
    // The first eight bytes have already been read, so the subtraction cannot wrap. A size
    // claiming more than the input holds is rejected before the chunk walk.
    if (riffSize > bytes.size() - 8)
        return Error::At("WAV: RIFF size past the end", 4);
    if (MK_TRY(tag("WAV: WAVE tag")) != "WAVE")
        return Error::At("WAV: not a WAVE file", 8);
    WaveInfo info;
    bool haveFormat = false;
    // The walk ends at the RIFF end; every failed read inside it is returned through MK_TRY.
    while (r.position() < 8 + std::size_t{riffSize}) {
        const std::size_t at = r.position();
        const std::string_view id = MK_TRY(tag("WAV: chunk tag"));
        const std::uint32_t size = MK_TRY(r.u32le("WAV: chunk size"));
        auto body = MK_TRY(r.bytes(size, "WAV: chunk body"));
        // An odd-sized chunk carries one pad byte, which is skipped unless the input ends right
        // after the body.
        if (size % 2 && !r.at_end())
            (void)MK_TRY(r.u8("WAV: chunk pad"));
        if (id == "fmt ") {
            // Only the first 16 bytes are read, and extension bytes are ignored. A later "fmt "
            // chunk overwrites earlier values.
            if (size < 16)
                return Error::At("WAV: format chunk too short", at);
            ByteReader f(body);
            info.format = MK_TRY(f.u16le("WAV: format"));
            info.channels = MK_TRY(f.u16le("WAV: channels"));
            info.rate = MK_TRY(f.u32le("WAV: rate"));
            info.bytesPerSecond = MK_TRY(f.u32le("WAV: bytes per second"));
            info.blockAlign = MK_TRY(f.u16le("WAV: block alignment"));
            info.bits = MK_TRY(f.u16le("WAV: bits"));
            haveFormat = true;
        } else if (id == "data") {
            // The first data chunk ends the walk. Chunks with other ids are skipped, and nothing
            // after data is read.
            if (!haveFormat)
                return Error::At("WAV: data before format", at);
            info.data.assign(body.begin(), body.end());
            return info;
        }
    }
    return Error{"WAV: no data chunk", std::nullopt};
}

}  // namespace mk
