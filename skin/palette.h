#pragma once
// The one palette of the skin: a dark-red and gold card room with green felt.
#include <QColor>

namespace skin {

// Transparent key of the bitmap sheets.
inline const QColor kKey(255, 0, 255);
// The felt colour around cards on the JPEG sheets (whose key is lossy, so what shows through
// must look like the felt anyway).
inline const QColor kFelt(22, 110, 58);

inline const QColor kWine(120, 14, 26);
inline const QColor kWineDark(64, 6, 14);
inline const QColor kWineDeep(28, 3, 8);
inline const QColor kGold(214, 172, 84);
inline const QColor kSplashSocket(20, 2, 6); // the splash's progress sockets
inline const QColor kGoldLight(252, 226, 150);
inline const QColor kGoldDark(132, 96, 34);
inline const QColor kCream(255, 244, 222);
inline const QColor kInk(22, 14, 14);
inline const QColor kFloor(20, 10, 12);
inline const QColor kFeltLight(44, 150, 84);
inline const QColor kFeltDark(12, 74, 40);
inline const QColor kRail(86, 40, 22);
inline const QColor kRailDark(40, 16, 8);
inline const QColor kLeather(34, 30, 36);

// Suit inks: four-colour decks (clubs, diamonds, hearts, spades) and two-colour decks.
inline const QColor kClubGreen(0, 128, 40);
inline const QColor kDiamondBlue(20, 70, 210);
inline const QColor kHeartRed(200, 0, 16);
inline const QColor kSpadeBlack(16, 16, 16);

} // namespace skin
