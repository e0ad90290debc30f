#include "skin/files.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gfx/skin_color_keys.h"

namespace skin {
namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

void Put16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}

void Put32(QByteArray& b, uint32_t v) {
  Put16(b, uint16_t(v & 0xFFFF));
  Put16(b, uint16_t(v >> 16));
}

// A mono 16-bit PCM tone (or two, one after the other) with soft edges.
QByteArray Tone(std::initializer_list<double> frequencies, double seconds) {
  constexpr uint32_t kRate = 22050;
  std::vector<int16_t> samples;
  for (double f : frequencies) {
    const uint32_t n = uint32_t(seconds * kRate);
    for (uint32_t i = 0; i < n; ++i) {
      const double edge = std::min(1.0, std::min(i, n - i) / (0.01 * kRate));
      samples.push_back(int16_t(9000.0 * edge * std::sin(2 * M_PI * f * i / kRate)));
    }
  }
  QByteArray b;
  const uint32_t data = uint32_t(samples.size() * 2);
  b.append("RIFF");
  Put32(b, 36 + data);
  b.append("WAVEfmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, kRate);
  Put32(b, kRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  b.append("data");
  Put32(b, data);
  for (int16_t s : samples) Put16(b, uint16_t(s));
  return b;
}

} // namespace

bool WriteConfigIni(const QString& root) {
  QByteArray ini = "; Text colours of the skin: #RRGGBB\r\n[TEXT_COLOR]\r\n";
  for (const SkinColorKey& k : kSkinColorKeys) {
    const uint32_t c = k.defaultColor;
    char value[8];
    std::snprintf(value, sizeof value, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    ini += QByteArray(k.key) + "=" + value + "\r\n";
  }
  return WriteFile(root + "/config.ini", ini);
}

bool WriteSounds(const QString& root) {
  if (!QDir().mkpath(root + "/sounds")) return false;
  struct Sound {
    const char* name;
    std::initializer_list<double> tones;
    double seconds;
  };
  const Sound sounds[] = {
      {"card_deal.wav", {1800}, 0.04},         {"deal_pocket.wav", {1500, 1700}, 0.04},
      {"card_fold_muck.wav", {600}, 0.08},     {"check.wav", {900, 900}, 0.03},
      {"chip_bet.wav", {2400, 2000}, 0.05},    {"chip_collect.wav", {2000, 2400, 2800}, 0.05},
      {"your_turn.wav", {660, 880}, 0.12},     {"your_turn_repeat.wav", {880, 660}, 0.12},
      {"warning.wav", {440, 330}, 0.15},       {"TourneyStarting.wav", {523, 659, 784}, 0.12},
  };
  bool ok = true;
  for (const Sound& s : sounds) {
    ok = WriteFile(root + "/sounds/" + s.name, Tone(s.tones, s.seconds)) && ok;
  }
  return ok;
}

bool WriteTexts(const QString& root) {
  const QByteArray agreement =
      "#name# Terms of Service\r\n\r\n"
      "By creating an account you agree to play fairly, to keep your password to yourself and "
      "to hold one account only. #company# may close accounts that break these terms.\r\n\r\n"
      "Play-money games are for entertainment. Real-money play is subject to the laws of "
      "your country.\r\n";
  const QByteArray welcome =
      "<html><head><title>Welcome</title></head>\r\n"
      "<body bgcolor=\"#101420\" text=\"#FFE8C0\">\r\n"
      "<h2>Welcome to the poker room</h2>\r\n"
      "<p>Log in to join a table, or browse the lobby's lists of ring games and tourneys.</p>\r\n"
      "</body></html>\r\n";
  return WriteFile(root + "/agreement.txt", agreement) &&
         WriteFile(root + "/clientwelcome.htm", welcome);
}

} // namespace skin
