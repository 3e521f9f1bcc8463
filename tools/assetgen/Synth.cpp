/*
 * Builds sounds as mono float samples. AddNote mixes enveloped sine partials into a buffer, which
 * grows when needed, so calls can layer in the same buffer. Noise and BandPass work one sample at
 * a time and carry state between calls, so call order shapes their output. Finish rescales the
 * whole buffer, so it belongs after the mixing.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draughts::assetgen::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A raised-cosine ramp from 0 to 1 over t in [0, 1].
double Ramp(double t) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

}  // namespace

Samples Silence(double seconds) {
    return Samples(SampleAt(seconds), 0.0F);
}

// Negative times clamp to 0 and others round to the nearest sample: 0.2 s gives 8820.
std::size_t SampleAt(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

float Noise::Next() {
    // Unsigned wraparound is the generator's modulus. The low 8 bits, the least random, are
    // dropped; the remaining 24 map to [-1, 1).
    state_ = state_ * 1664525U + 1013904223U;
    return static_cast<float>((state_ >> 8) / 8388608.0 - 1.0);
}

BandPass::BandPass(double centre, double q) {
    Retune(centre, q);
}

// Replaces only the coefficients, already divided by a0. The sample history survives, so the
// centre can move mid-sound without restarting the filter.
void BandPass::Retune(double centre, double q) {
    const double w = kTwoPi * centre / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or both slots would hold the same sample. x1_ has no term in the
    // sum because this filter's b1 is zero.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void AddNote(Samples& out, const Note& note, std::span<const Partial> partials) {
    const std::size_t first = SampleAt(note.start);
    const std::size_t count = SampleAt(note.length);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0F);
    }
    // Phase is accumulated per partial because glide and vibrato change the frequency; computing
    // it from t alone would bend the pitch wrongly.
    std::vector<double> phases(partials.size(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / note.length;
        double frequency = note.frequency;
        if (note.glideTo > 0) {
            // Equal times give equal pitch ratios: 440 to 880 passes about 622 halfway.
            frequency = note.frequency * std::pow(note.glideTo / note.frequency, progress);
        }
        if (note.vibratoDepth > 0) {
            // The vibrato fades in so the note starts steady.
            frequency *=
                1 + note.vibratoDepth * Ramp(t / 0.15) * std::sin(kTwoPi * note.vibratoRate * t);
        }
        // With length 0.2 and release 0.05, the fall starts at 0.15 s. The floor avoids dividing
        // by a zero release.
        const double envelope =
            Ramp(t / note.attack) * Ramp((note.length - t) / std::max(note.release, 1e-4));
        double value = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double f = frequency * partials[p].ratio;
            if (f >= 18000) {
                continue;
            }
            phases[p] += kTwoPi * f / kSampleRate;
            value += partials[p].gain * std::exp(-partials[p].decay * t) * std::sin(phases[p]);
        }
        out[first + i] += static_cast<float>(note.level * envelope * value);
    }
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void Finish(Samples& samples, double peakDb, double fadeInSeconds, double fadeOutSeconds) {
    const float peak = Peak(samples);
    // Silence has no peak to divide by, so it stays unscaled.
    if (peak > 0) {
        const auto gain = static_cast<float>(std::pow(10.0, -peakDb / 20.0) / peak);
        for (float& s : samples) {
            s *= gain;
        }
    }
    // Fades are capped at the buffer length and multiply where they overlap.
    const std::size_t fadeIn = std::min(SampleAt(fadeInSeconds), samples.size());
    const std::size_t fadeOut = std::min(SampleAt(fadeOutSeconds), samples.size());
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(Ramp(static_cast<double>(i) / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *=
            static_cast<float>(Ramp(static_cast<double>(i) / fadeOut));
    }
}

}  // namespace draughts::assetgen::synth
