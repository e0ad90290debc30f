// Every sound the client plays is a short, audible, clean PCM WAV file.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "skin_fixture.h"

namespace {

// Little-endian, as WAV stores numbers. The bytes go through uint8_t because a signed char of 0x80
// or more would spread its sign over the higher bits.
uint32_t Read32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
// Samples follow the 44-byte header, two bytes each: sample 3 is at bytes 50 and 51.
int16_t Sample(const QByteArray& b, int i)
{
    return int16_t(uint8_t(b[44 + 2 * i]) | uint8_t(b[45 + 2 * i]) << 8);
}

TEST(SkinSounds, EverySoundIsAShortCleanWave)
{
    for (const char* name :
         {"card_deal.wav", "deal_pocket.wav", "card_fold_muck.wav", "check.wav", "chip_bet.wav", "chip_collect.wav",
          "your_turn.wav", "your_turn_repeat.wav", "warning.wav", "TourneyStarting.wav"}) {
        SCOPED_TRACE(name);
        QFile f(TheSkin().root + "/sounds/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        ASSERT_GT(b.size(), 44);
        EXPECT_EQ(b.left(4), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, 8 bytes.
        EXPECT_EQ(Read32(b, 4), uint32_t(b.size() - 8));
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(Read32(b, 20), 0x00010001u); // PCM, mono
        const uint32_t rate = Read32(b, 24);
        EXPECT_EQ(b.mid(36, 4), "data");
        const int samples = int(Read32(b, 40) / 2);
        // The data must run to the end of the file, with no chunk after it.
        EXPECT_EQ(44 + 2 * samples, b.size());
        EXPECT_GT(samples, int(rate) / 50); // longer than 20 ms
        EXPECT_LT(samples, int(rate)); // shorter than a second
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(Sample(b, i))));
        EXPECT_GT(peak, 16000); // clearly audible
        // A sample of -32768 counts as 32768 here, so clipping shows at either end of the range.
        EXPECT_LT(peak, 32767); // never clipped
        EXPECT_LT(std::abs(int(Sample(b, samples - 1))), 300); // ends without a click
    }
}

} // namespace
