/*
 * Synthesises short sounds in memory and writes them as WAV files. Synthesise picks a recipe by
 * name and layers filtered noise and decaying sine partials into one buffer of samples; the layers
 * add up where they overlap. Encode then scales the finished buffer to a set peak and wraps it in
 * a 16-bit mono header. One Noise object runs through a whole recipe, so the order of its calls
 * decides the bytes that come out.
 */
#include "skin/sounds.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace skin {
namespace {

// Samples per second: it turns times into sample indexes and also goes into the WAV header.
constexpr int kRate = 22050;
using Wave = std::vector<double>;

// A fixed noise source, so the same build writes the same bytes.
class Noise {
public:
    // A xorshift step; the top 53 bits over 2^53 give 0 up to but not including 1, stretched here
    // to -1 up to 1. The state must never be zero, since shifts and xors would keep it there.
    double Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return double(m_state >> 11) / double(1ull << 53) * 2 - 1;
    }

private:
    uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

// Only lengthens, so a short layer added later cannot cut the tail of a longer one.
void Grow(Wave& w, size_t n)
{
    if (w.size() < n)
        w.resize(n, 0.0);
}

// Noise through a band of two one-pole filters, with a quick rise and an exponential fall:
// the slide of a card over cloth.
void Swish(Wave& w, double at, double seconds, double low, double high, double gain, Noise& noise)
{
    // Both are cut to whole samples: 0.09 s is 1984.5, so 1984.
    const size_t start = size_t(at * kRate), n = size_t(seconds * kRate);
    Grow(w, start + n);
    // One-pole coefficients for the two cut-off frequencies: 5000 Hz gives about 0.76 and 600 Hz
    // about 0.16. A larger value follows the input faster.
    const double a = 1 - std::exp(-2 * M_PI * high / kRate), b = 1 - std::exp(-2 * M_PI * low / kRate);
    double fast = 0, slow = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = noise.Next();
        fast += a * (x - fast);
        // The slow filter trails the fast one, so their difference keeps what lies between the two
        // frequencies.
        slow += b * (fast - slow);
        const double t = double(i) / n;
        // Full rise comes after a twelfth of the length; by the end the fall is down to e^-4,
        // about 2 %.
        const double envelope = std::min(1.0, t * 12) * std::exp(-t * 4);
        w[start + i] += gain * envelope * (fast - slow);
    }
}

// A struck sound: partials with their own decays, as of a chip or a bell.
void Strike(Wave& w, double at, double seconds, std::initializer_list<double> partials, double decay, double gain)
{
    const size_t start = size_t(at * kRate), n = size_t(seconds * kRate);
    Grow(w, start + n);
    int k = 0;
    for (double f : partials) {
        // Later partials are weaker: the second gets gain / 1.8, the third gain / 2.6.
        const double g = gain / (1 + k * 0.8);
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / kRate;
            // A ramp over the first 20 samples, just under a millisecond, so the strike does not
            // start with a jump.
            const double rise = std::min(1.0, t * kRate / 20);
            // Higher partials also die sooner; the third decays at twice the given rate.
            w[start + i] += g * rise * std::exp(-t * decay * (1 + k * 0.5)) * std::sin(2 * M_PI * f * t);
        }
        ++k;
    }
}

// A knuckle on the table: a low thump with a short click.
void Knock(Wave& w, double at, Noise& noise)
{
    Strike(w, at, 0.09, {150, 310}, 45, 0.9);
    Swish(w, at, 0.015, 800, 4000, 0.5, noise);
}

QByteArray Encode(const Wave& wave)
{
    // A tiny floor instead of zero keeps the division by the peak defined for a silent wave.
    double peak = 1e-9;
    for (double s : wave)
        peak = std::max(peak, std::fabs(s));
    const auto put16 = [](QByteArray& b, uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    const auto put32 = [&](QByteArray& b, uint32_t v) {
        put16(b, uint16_t(v & 0xFFFF));
        put16(b, uint16_t(v >> 16));
    };
    QByteArray b;
    const uint32_t data = uint32_t(wave.size() * 2);
    b.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    put32(b, 36 + data);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.append("data");
    put32(b, data);
    // Peaks at about 70 % of full scale, with a short fade at the end against clicks.
    const size_t fade = std::min<size_t>(wave.size(), kRate / 200);
    for (size_t i = 0; i < wave.size(); ++i) {
        // Because of this scaling, gains matter only relative to each other within one sound; the
        // loudest sample lands at 22937 either way.
        double s = wave[i] / peak * 0.7;
        // The fade covers the last 110 samples, from a factor of 1 down to 1/110.
        if (i + fade >= wave.size())
            s *= double(wave.size() - i) / double(fade);
        put16(b, uint16_t(int16_t(std::lround(s * 32767))));
    }
    return b;
}

// A name without a branch leaves the wave empty, which SoundWave passes on as empty bytes. A new
// sound needs a branch here and an entry in kSoundNames.
Wave Synthesise(const QString& name)
{
    Noise noise;
    Wave w;
    if (name == "card_deal.wav") {
        Swish(w, 0, 0.09, 600, 5000, 1, noise);
    } else if (name == "deal_pocket.wav") {
        Swish(w, 0, 0.08, 600, 5000, 1, noise);
        Swish(w, 0.1, 0.08, 700, 5200, 0.9, noise);
    } else if (name == "card_fold_muck.wav") {
        Swish(w, 0, 0.16, 300, 2500, 1, noise);
    } else if (name == "check.wav") {
        Knock(w, 0, noise);
        Knock(w, 0.12, noise);
    } else if (name == "chip_bet.wav" || name == "chip_collect.wav") {
        const bool collect = name == "chip_collect.wav";
        const double times[] = {0, 0.045, 0.08, 0.13, 0.16, 0.21, 0.24};
        const int clicks = collect ? 7 : 3;
        for (int k = 0; k < clicks; ++k) {
            // Detunes successive clicks by factors 0.96, 1.04 and 1.00, then repeats, so they do
            // not sound identical.
            const double shift = 1 + 0.04 * ((k * 5) % 3 - 1);
            Strike(w, times[k], 0.06, {3150 * shift, 4720 * shift, 6230 * shift}, 90, 0.6);
            Swish(w, times[k], 0.01, 2000, 8000, 0.25, noise);
        }
    } else if (name == "your_turn.wav") {
        Strike(w, 0, 0.45, {1318.5, 2637, 3955}, 7, 0.6);
        Strike(w, 0.14, 0.5, {1760, 3520, 5280}, 6, 0.6);
    } else if (name == "your_turn_repeat.wav") {
        Strike(w, 0, 0.4, {1760, 3520, 5280}, 8, 0.5);
    } else if (name == "warning.wav") {
        for (int k = 0; k < 2; ++k) {
            Strike(w, k * 0.22, 0.18, {880, 1760}, 10, 0.6);
            Strike(w, k * 0.22 + 0.09, 0.16, {660, 1320}, 12, 0.6);
        }
    } else if (name == "TourneyStarting.wav") {
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int k = 0; k < 4; ++k)
            Strike(w, k * 0.12, 0.5, {notes[k], notes[k] * 2, notes[k] * 3}, 6, 0.5);
    }
    return w;
}

// Every sound the client plays by name.
const char* const kSoundNames[] = {"card_deal.wav", "deal_pocket.wav",    "card_fold_muck.wav", "check.wav",
                                   "chip_bet.wav",  "chip_collect.wav",   "your_turn.wav",      "your_turn_repeat.wav",
                                   "warning.wav",   "TourneyStarting.wav"};

} // namespace

QByteArray SoundWave(const QString& name)
{
    const Wave w = Synthesise(name);
    return w.empty() ? QByteArray() : Encode(w);
}

bool WriteSounds(const QString& root)
{
    if (!QDir().mkpath(root + "/sounds"))
        return false;
    bool ok = true;
    // A failure is reported and remembered, but the remaining files are still tried.
    for (const char* name : kSoundNames) {
        QFile f(root + "/sounds/" + name);
        const QByteArray bytes = SoundWave(QString::fromLatin1(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(f.fileName()));
            ok = false;
        }
    }
    return ok;
}

} // namespace skin
