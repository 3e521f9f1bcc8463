#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace draughts::assetgen::synth {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

Samples Silence(double seconds);
std::size_t SampleAt(double seconds);

// White noise from a fixed seed: the same sequence on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761U + 1U) {}
    float Next();

private:
    std::uint32_t state_;
};

// A biquad band-pass (constant peak gain) after the audio-cookbook formulas.
class BandPass {
public:
    BandPass(double centre, double q);
    float Process(float x);
    void Retune(double centre, double q);

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One overtone of a note: frequency ratio, level, and how fast it dies (1/seconds; 0 holds).
struct Partial {
    double ratio;
    double gain;
    double decay;
};

struct Note {
    double start = 0;     // seconds into the sound
    double length = 0.2;  // seconds, release included
    double frequency = 440;
    double level = 0.5;
    double attack = 0.005;
    double release = 0.05;
    double glideTo = 0;  // a frequency to slide to over the note (0: none)
    double vibratoRate = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// Adds a note of additive partials; partials above the audible band are left out, so no tone
// aliases.
void AddNote(Samples& out, const Note& note, std::span<const Partial> partials);

// Peak of the absolute sample values.
float Peak(std::span<const float> samples);
// Scales the sound so its peak is `peakDb` below full scale and fades its first and last
// milliseconds to silence, so it starts and ends without a click.
void Finish(Samples& samples, double peakDb, double fadeInSeconds, double fadeOutSeconds);

}  // namespace draughts::assetgen::synth
