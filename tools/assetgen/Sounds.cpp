// The sound effects, synthesised from notes of additive partials and filtered noise. Each ends in
// silence and peaks 3 dB below full scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Synth.h"

namespace draughts::assetgen {
namespace {

using synth::AddNote;
using synth::BandPass;
using synth::Noise;
using synth::Note;
using synth::Partial;
using synth::Samples;

constexpr double kPeakDb = 3.0;

// Timbres.
constexpr std::array<Partial, 4> kBell{
    {{1, 1, 3}, {2.0, 0.45, 5}, {2.76, 0.3, 7}, {5.4, 0.12, 11}}};
constexpr std::array<Partial, 6> kBrass{
    {{1, 1, 0}, {2, 0.55, 0}, {3, 0.35, 0}, {4, 0.22, 0}, {5, 0.13, 0}, {6, 0.07, 0}}};
constexpr std::array<Partial, 5> kReed{
    {{1, 1, 0}, {3, 0.33, 0}, {5, 0.16, 0}, {7, 0.08, 0}, {9, 0.04, 0}}};
constexpr std::array<Partial, 2> kPure{{{1, 1, 0}, {2, 0.15, 0}}};

// Equal temperament: twelve semitones double the pitch. Frequency(3) is about 523.3 Hz and
// Frequency(-9) half of that, about 261.6 Hz.
double Frequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// Named notes of the fourth octave and up, as semitones from A4.
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22, B6 = 26, E7 = 31;
constexpr int G4 = -2, Fs4 = -3, F4 = -4, E4 = -5, C4 = -9;

// Noise through `stages` copies of a band-pass filter (more stages, a narrower band), with an
// envelope given per sample.
template <typename Envelope>
void AddNoise(Samples& out, double start, double length, double level, BandPass filter,
              std::uint32_t seed, Envelope envelope, int stages = 1) {
    Noise noise(seed);
    // Each stage is its own copy of the filter, and the loop below takes them by reference so that
    // whatever a filter remembers carries over to the next sample.
    std::vector<BandPass> filters(static_cast<std::size_t>(stages), filter);
    const std::size_t first = synth::SampleAt(start);
    const std::size_t count = synth::SampleAt(length);
    if (out.size() < first + count) {
        // Grows the buffer with silence but never shortens it, so layers can be added in any
        // order.
        out.resize(first + count, 0.0F);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Time counts from the start of this noise, not of the whole sound, and the envelopes are
        // written for that.
        const double t = static_cast<double>(i) / synth::kSampleRate;
        float x = noise.Next();
        for (auto& f : filters) {
            x = f.Process(x);
        }
        // The last 10 ms fade out, so the noise never stops on a step.
        const double tail = std::min(1.0, (length - t) / 0.01);
        // Adds to what is already there, so layers mix. For a length of 0.05 the tail is 1 up to
        // 0.04 s, 0.5 at 0.045 s and close to 0 at the last sample.
        out[first + i] += static_cast<float>(level * envelope(t) * tail * x);
    }
}

Samples Click() {
    Samples s = synth::Silence(0.06);
    // The envelope falls to 37% after 4 ms and below 1% after 20 ms, so this layer is heard as a
    // tick over the two short tones.
    AddNoise(s, 0, 0.05, 1.2, BandPass(3800, 1.4), 11,
             [](double t) { return std::exp(-t / 0.004); });
    AddNote(s,
            {.start = 0,
             .length = 0.05,
             .frequency = 1900,
             .level = 0.35,
             .attack = 0.0008,
             .release = 0.02},
            std::array<Partial, 1>{{{1, 1, 140}}});
    AddNote(s,
            {.start = 0,
             .length = 0.05,
             .frequency = 620,
             .level = 0.25,
             .attack = 0.001,
             .release = 0.02},
            std::array<Partial, 1>{{{1, 1, 90}}});
    return s;
}

Samples Error() {
    Samples s = synth::Silence(0.34);
    constexpr std::array<Partial, 8> kBuzz{{{1, 1, 0},
                                            {2, 0.5, 0},
                                            {3, 0.45, 0},
                                            {4, 0.25, 0},
                                            {5, 0.22, 0},
                                            {7, 0.12, 0},
                                            {9, 0.07, 0},
                                            {11, 0.04, 0}}};
    for (int i = 0; i < 2; ++i) {
        const double start = i * 0.16;
        // The second buzz is lower than the first, and starts 0.16 s after it, which leaves a
        // short gap after a note of 0.13 s.
        const double f = i == 0 ? 150 : 128;
        AddNote(s,
                {.start = start,
                 .length = 0.13,
                 .frequency = f,
                 .level = 0.5,
                 .attack = 0.006,
                 .release = 0.04},
                kBuzz);
        // The same note again, 3% sharp. The two beat against each other, at about 4.5 times a
        // second for 150 and 154.5 Hz, which makes the buzz rough.
        AddNote(s,
                {.start = start,
                 .length = 0.13,
                 .frequency = f * 1.03,
                 .level = 0.35,
                 .attack = 0.006,
                 .release = 0.04},
                kBuzz);
    }
    return s;
}

Samples Slide() {
    Samples s = synth::Silence(0.36);
    // Felt on wood: a band of noise that swells and fades, with a darker undertone.
    AddNoise(
        s, 0, 0.30, 2.0, BandPass(950, 1.1), 21,
        [](double t) {
            // Squaring softens the start: at 0.03 s the ramp is 0.5 and the level 0.25. It is full
            // at 0.06 s, holds to 0.08 s and then decays; the max keeps the exponential from
            // rising above 1 before that.
            const double swell = std::min(1.0, t / 0.06);
            return swell * swell * std::exp(-std::max(0.0, t - 0.08) / 0.07);
        },
        2);
    AddNoise(
        s, 0, 0.30, 1.6, BandPass(330, 1.3), 22,
        [](double t) {
            return std::min(1.0, t / 0.05) * std::exp(-std::max(0.0, t - 0.08) / 0.08);
        },
        2);
    // The man settles: a short knock of wood.
    AddNote(s,
            {.start = 0.24,
             .length = 0.11,
             .frequency = 210,
             .level = 0.45,
             .attack = 0.001,
             .release = 0.05},
            std::array<Partial, 3>{{{1, 1, 40}, {2.3, 0.4, 70}, {3.9, 0.2, 110}}});
    // Starts together with the knock above and gives it a hard edge. The first band of noise is
    // down to about a tenth by then, so the knock stands out.
    AddNoise(s, 0.24, 0.03, 0.9, BandPass(2200, 2), 23,
             [](double t) { return std::exp(-t / 0.004); });
    return s;
}

Samples Eat() {
    Samples s = synth::Silence(0.24);
    // Two overlapping sweeps make the sound: this one drops from 1150 to 230 Hz, and the second
    // rises from 480 to 980 Hz, starting at 0.07 s while the first still has half its length to
    // go.
    AddNote(s,
            {.start = 0,
             .length = 0.14,
             .frequency = 1150,
             .level = 0.7,
             .attack = 0.001,
             .release = 0.05,
             .glideTo = 230},
            std::array<Partial, 2>{{{1, 1, 18}, {2, 0.2, 30}}});
    AddNoise(s, 0, 0.03, 1.0, BandPass(2500, 1.5), 31,
             [](double t) { return std::exp(-t / 0.005); });
    AddNote(s,
            {.start = 0.07,
             .length = 0.12,
             .frequency = 480,
             .level = 0.4,
             .attack = 0.002,
             .release = 0.06,
             .glideTo = 980},
            std::array<Partial, 1>{{{1, 1, 14}}});
    return s;
}

Samples King() {
    Samples s = synth::Silence(1.0);
    const int notes[] = {E6, B6, E7};
    for (int i = 0; i < 3; ++i) {
        // Each note starts 0.09 s after the last and is shorter by as much, so all three end
        // together at 1.0 s. The levels step down, 0.4, 0.34 and 0.28, as the pitch climbs.
        AddNote(s,
                {.start = i * 0.09,
                 .length = 1.0 - i * 0.09,
                 .frequency = Frequency(notes[i]),
                 .level = 0.4 - i * 0.06,
                 .attack = 0.002,
                 .release = 0.3},
                kBell);
    }
    return s;
}

// Plays the run one note per step and then holds the chord, which starts where the next run note
// would. For the plain win that is 3 * 0.11 = 0.33 s, and the whole lasts 1.18 s. An empty run
// would start the chord at once.
Samples Fanfare(std::span<const int> run, std::span<const int> chord, double step, double hold) {
    const double chordStart = step * static_cast<double>(run.size());
    Samples s = synth::Silence(chordStart + hold);
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Notes last 1.6 steps, so each overlaps the next and the last one reaches into the chord.
        // The hold must therefore be at least 0.6 of a step.
        AddNote(s,
                {.start = step * static_cast<double>(i),
                 .length = step * 1.6,
                 .frequency = Frequency(run[i]),
                 .level = 0.32,
                 .attack = 0.012,
                 .release = step * 0.8},
                kBrass);
    }
    for (std::size_t i = 0; i < chord.size(); ++i) {
        // The first entry is played louder than the rest, so the order of the chord matters: the
        // note that should lead goes first.
        AddNote(s,
                {.start = chordStart,
                 .length = hold,
                 .frequency = Frequency(chord[i]),
                 .level = i == 0 ? 0.34 : 0.2,
                 .attack = 0.02,
                 .release = hold * 0.6,
                 .vibratoRate = 5.5,
                 .vibratoDepth = 0.004},
                kBrass);
    }
    return s;
}

Samples Win() {
    const int run[] = {C5, E5, G5};
    const int chord[] = {C6, G5, E5};
    return Fanfare(run, chord, 0.11, 0.85);
}

Samples WinMaster() {
    const int run[] = {G4, C5, E5, G5, C5, E5};
    const int chord[] = {C6, G5, E6, G6};
    Samples s = Fanfare(run, chord, 0.1, 0.9);
    // Sparkles over the held chord.
    const int sparkle[] = {G6, E7, C6 + 24 - 12, G6 + 12, E7};
    // The run takes 6 * 0.1 = 0.6 s, so the first sparkle, at 0.68 s, falls just after the chord
    // begins.
    for (int i = 0; i < 5; ++i) {
        AddNote(s,
                {.start = 0.68 + i * 0.11,
                 .length = 0.45,
                 .frequency = Frequency(sparkle[i]),
                 .level = 0.1,
                 .attack = 0.002,
                 .release = 0.2},
                kBell);
    }
    // The last sparkle starts at 1.12 s and its length reaches 1.57 s, so the buffer is set back
    // to the 0.6 + 0.9 = 1.5 s of the fanfare.
    s.resize(synth::SampleAt(1.5), 0.0F);
    return s;
}

Samples Lose() {
    Samples s = synth::Silence(1.3);
    const int notes[] = {G4, Fs4, F4};
    for (int i = 0; i < 3; ++i) {
        // Three falling semitones, 0.26 s apart and 0.3 s long, so each runs slightly into the
        // next.
        AddNote(s,
                {.start = i * 0.26,
                 .length = 0.3,
                 .frequency = Frequency(notes[i]),
                 .level = 0.4,
                 .attack = 0.02,
                 .release = 0.1},
                kReed);
    }
    // Takes the fourth beat, 3 * 0.26 = 0.78 s, and continues the fall. The glide to 0.94 of the
    // pitch sinks by about one more semitone while the vibrato wavers.
    AddNote(s,
            {.start = 0.78,
             .length = 0.52,
             .frequency = Frequency(E4),
             .level = 0.42,
             .attack = 0.02,
             .release = 0.3,
             .glideTo = Frequency(E4) * 0.94,
             .vibratoRate = 6,
             .vibratoDepth = 0.012},
            kReed);
    // A quieter, steady note under the gliding one. Both end with the buffer, at 0.78 + 0.52 = 1.3
    // s.
    AddNote(s,
            {.start = 0.78,
             .length = 0.52,
             .frequency = Frequency(C4),
             .level = 0.2,
             .attack = 0.03,
             .release = 0.3},
            kPure);
    return s;
}

Samples Queen() {
    Samples s = synth::Silence(0.8);
    // A quick rising run over a major pentatonic, then a shimmer of noise.
    const int run[] = {C6, C6 + 2, E6, G6, C6 + 9, C6 + 12, C6 + 14, E6 + 12, G6 + 12};
    for (int i = 0; i < 9; ++i) {
        // The starts are 45 ms apart, the last at 0.36 s, and the lengths shrink to match, so the
        // bells pile up and finish together at 0.8 s.
        AddNote(s,
                {.start = i * 0.045,
                 .length = 0.8 - i * 0.045,
                 .frequency = Frequency(run[i]),
                 .level = 0.16,
                 .attack = 0.002,
                 .release = 0.25},
                kBell);
    }
    // The shimmer swells over the first 0.1 s while the run climbs, peaks at about two thirds of
    // its level and then dies away.
    AddNoise(s, 0, 0.8, 0.06, BandPass(9000, 0.7), 41,
             [](double t) { return std::min(1.0, t / 0.1) * std::exp(-t / 0.25); });
    return s;
}

void Write(AssetSink& sink, const std::string& name, Samples samples) {
    // Finishing comes last because it sets the peak for the whole mix. The levels given above
    // therefore count only against each other within one sound, and layers may add up to more than
    // 1.
    synth::Finish(samples, kPeakDb, 0.0015, 0.02);
    sink.Sound("Sounds/" + name + ".wav", samples, synth::kSampleRate);
}

}  // namespace

// Each sound is built in its own buffer, so one can be changed without touching the others. The
// name given here becomes the file name, as with queen2.
void SynthesiseSounds(AssetSink& sink) {
    Write(sink, "click", Click());
    Write(sink, "error", Error());
    Write(sink, "slide", Slide());
    Write(sink, "eat", Eat());
    Write(sink, "king", King());
    Write(sink, "winmaster", WinMaster());
    Write(sink, "lose", Lose());
    Write(sink, "win", Win());
    Write(sink, "queen2", Queen());
}

}  // namespace draughts::assetgen
