#include "skin/sheets.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "gfx/sheet_table.h"
#include "skin/art.h"

namespace skin {
namespace {

QRect Frame(const GfxSheetRecord& s, int i) {
  const GfxFrameRect& f = s.frames[i];
  return QRect(f.x, f.y, f.width, f.height);
}

// Faces of the window buttons that carry their meaning in the picture.
QString ButtonLabel(int frame) {
  static const QHash<int, QString> labels = {
      {0x2D, "Action"},  {0x2E, "Action"}, {0x2F, "Manager"}, {0x30, "Manager"},
      {0x35, "Close"},   {0x36, "Close"},  {0x37, "Chips"},   {0x38, "Chips"},
      {0x39, "Menu"},    {0x3A, "Menu"},   {0x3B, "Info"},    {0x3C, "Info"},
      {0x3D, "Chat"},    {0x3E, "Chat"},   {0x3F, "Lobby"},   {0x40, "Lobby"},
      {0x31, "Draw"},    {0x32, "Draw"},   {0x33, "Draw"},    {0x34, "Draw"},
  };
  return labels.value(frame);
}

void DrawSheetFrame(QPainter& p, int sheet, int i, const QRect& r, bool fourColour) {
  switch (sheet) {
    case kSheetCommCards:
    case kSheetSmallCardsUp:
      DrawCardFace(p, r, i, fourColour, sheet == kSheetCommCards ? kFelt : kKey);
      break;
    case kSheetCardsUp:
      DrawCardFace(p, r, i % 52, fourColour, kKey);
      break;
    case kSheetHoldemCardsBG: DrawHiddenHand(p, r, 2, i, kKey); break;
    case kSheetHoldemCardsDown:
      if (i == 18) DrawCardBack(p, QRect(r.left() + 8, r.top(), 36, r.height()), kKey);
      else DrawHiddenHand(p, r, 2, i, kKey);
      break;
    case kSheetOmahaCardsBG: DrawHiddenHand(p, r, 4, i, kKey); break;
    case kSheetOmahaCardsDown: DrawHiddenHand(p, r, 4, i, kKey); break;
    case kSheetFaceDownCard: DrawCardBack(p, r, kKey); break;
    case kSheetButtons:
      if (i == 0) DrawButtonFace(p, r, false, "PLAY NOW", 20);
      else if (i == 1) DrawButtonFace(p, r, false, QString(QChar(0x25BC)), 20);
      else if (i < 6) DrawButtonFace(p, r, false, QString(), 210);
      else DrawButtonFace(p, r, i % 2 == 0, ButtonLabel(i), (i * 13) % 40);
      break;
    case kSheetSmallButtons:
      DrawButtonFace(p, r, i % 2 == 1, i == 18 ? QStringLiteral("$") : QString(), 30);
      if (i >= 20) DrawChip(p, r.adjusted(6, 6, -6, -6), QColor(200, 30, 30));
      break;
    case kSheetChips:
      if (i == 0) DrawChip(p, r, QColor(200, 30, 30));
      else if (i <= 2) DrawCheckBox(p, r, i == 1);
      else if (i <= 14) DrawChipStack(p, r, i - 3);
      else if (i == 15) DrawDealerButton(p, r);
      else if (i <= 18) DrawMark(p, r, i - 16);
      else DrawHighlight(p, r, QColor(250, 220, 40));
      break;
    case kSheetAvatars: DrawAvatar(p, r, i); break;
    case kSheetAvatarMisc: DrawSeatPlate(p, r, i); break;
    case kSheetBackgrounds: DrawFelt(p, r, i); break;
    case kSheetHighlights:
      DrawHighlight(p, r, i % 2 ? QColor(80, 200, 255) : QColor(255, 210, 40));
      break;
    case kSheetLobbyTopSeparator: p.fillRect(r, QColor(200, 170, 90)); break;
    case kSheetMainPot:
      DrawPanel(p, r, QString(), QColor(20, 30, 25), QColor(10, 15, 12));
      break;
    case kSheetTicker: DrawPanel(p, r, QString(), QColor(10, 10, 16), QColor(25, 25, 35)); break;
    default: {
      const QString name = QString::fromLatin1(g_gfxSheetTable[sheet].path).section('\\', -1);
      DrawPanel(p, r, name.section('.', 0, 0), QColor(60, 20, 20), QColor(15, 5, 5));
      break;
    }
  }
}

bool IsBitmap(const char* path) { return QString::fromLatin1(path).endsWith(".bmp"); }

bool WriteSheet(const QString& root, int sheet, const QString& fileName, bool fourColour) {
  const GfxSheetRecord& s = g_gfxSheetTable[sheet];
  const GfxFrameRect extent = GfxSheetExtent(s);
  QImage image(extent.width, extent.height, QImage::Format_RGB32);
  image.fill(IsBitmap(s.path) ? kKey : QColor(0, 0, 0));
  {
    QPainter p(&image);
    for (int i = 0; i < s.frameCount; ++i) {
      p.save();
      p.setClipRect(Frame(s, i));
      DrawSheetFrame(p, sheet, i, Frame(s, i), fourColour);
      p.restore();
    }
  }
  const QString path = root + "/ImageFiles/" + fileName;
  const bool bmp = fileName.endsWith(".bmp");
  if (!image.save(path, bmp ? "BMP" : "JPG", bmp ? -1 : 95)) {
    std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

} // namespace

bool WriteSheets(const QString& root) {
  if (!QDir().mkpath(root + "/ImageFiles")) return false;
  bool ok = true;
  for (int sheet = 0; sheet < kGfxSheetCount; ++sheet) {
    const QString name = QString::fromLatin1(g_gfxSheetTable[sheet].path).section('\\', -1);
    ok = WriteSheet(root, sheet, name, false) && ok;
  }
  ok = WriteSheet(root, kSheetCardsUp, "CardsUp4.bmp", true) && ok;
  ok = WriteSheet(root, kSheetSmallCardsUp, "SmallCardsUp4.bmp", true) && ok;
  ok = WriteSheet(root, kSheetCommCards, "CommCards4.jpg", true) && ok;
  return ok;
}

} // namespace skin
