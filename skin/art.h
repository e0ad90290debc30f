#pragma once
// The skin's pictures, one small drawing function per kind. Each draws into the rectangle it
// is given; pictures on keyed sheets leave the key colour where the table should show through.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skin {

// Cards (cards.cpp). A card picture index is 4 x strip place + suit (table/card_faces.h).
void DrawCardFace(QPainter& p, const QRect& r, int pictureIndex, bool fourColour, const QColor& corner);
// Back designs: 0 the room's red and gold (the table's cards), 1 a blue lattice.
constexpr int kCardBackDesigns = 2;
void DrawCardBack(QPainter& p, const QRect& r, const QColor& corner, int design);
// Overlapped backs of a hidden hand of n cards, on the key colour.
void DrawHiddenHand(QPainter& p, const QRect& r, int cards);
// The shadowed plate that sits under a seat's face-up cards at the given card offsets.
void DrawCardPlate(QPainter& p, const QRect& r, const int* cardLefts, const int* cardRights, int cards, int top,
                   int bottom);

// Chips (chips.cpp). Denomination index 0..10 from the smallest.
constexpr int kChipDenominations = 11;
void DrawChip(QPainter& p, const QRect& frame, int denomination);
void DrawNoteMark(QPainter& p, const QRect& r);
void DrawMixedStack(QPainter& p, const QRect& frame);
// A plain chip for small decorations: a flat ellipse with a dashed inlay and, when edge is
// above 0, that many pixels of its side below.
void DrawFlatChip(QPainter& p, const QRectF& face, const QColor& colour, double edge);
void DrawCheckBox(QPainter& p, const QRect& r, bool checked);
void DrawDealerButton(QPainter& p, const QRect& r);
// Hand marks: 0 both hands, 1 high hand, 2 low hand.
void DrawHandMark(QPainter& p, const QRect& r, int kind);
// The mark over a card chosen to be drawn again.
void DrawDrawMark(QPainter& p, const QRect& r);
void DrawHighlight(QPainter& p, const QRect& r, const QColor& colour);

// Buttons (buttons.cpp).
enum class Face { Normal, Pressed, Selected, Blink, Disabled };
enum class Tone { Wine, Green, Gold };
// margin: the caption's room inside the face's left and right edge.
void DrawButtonFace(QPainter& p, const QRect& r, Face face, Tone tone, const QString& caption, int margin = 5);
void DrawTabFace(QPainter& p, const QRect& r, Face face, const QString& caption);

// Table (table_art.cpp).
void DrawFloor(QPainter& p, const QRect& r);
void DrawRailAndFelt(QPainter& p, const QRect& table);
// A chair seen from above, its back away from the given point (the table's centre).
void DrawChair(QPainter& p, const QRectF& r, const QPointF& towards);
void DrawPotBox(QPainter& p, const QRect& r);
void DrawSeatPlate(QPainter& p, const QRect& r, int variant);
void DrawAvatar(QPainter& p, const QRect& r, int index);
void DrawTableMarker(QPainter& p, const QRect& r, const QString& text, const QColor& colour);
// The part of a card's width that the next card at the tables leaves uncovered, and a corner
// index drawn narrower when it is wider than the room given.
inline constexpr double kCardIndexStrip = 0.36;
void DrawCardIndex(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& ink);
void DrawFeltPrint(QPainter& p, const QRect& r, const QString& text);

// Lobby and windows (lobby_art.cpp).
void DrawLobbyHeader(QPainter& p, const QRect& r);
void DrawLobbyPage(QPainter& p, const QRect& r, int frame);
void DrawClockPanel(QPainter& p, const QRect& r);
void DrawTickerStrip(QPainter& p, const QRect& r);
void DrawSeparator(QPainter& p, const QRect& r);
void DrawTopCards(QPainter& p, const QRect& r);
void DrawTopChips(QPainter& p, const QRect& r);
void DrawSidePanel(QPainter& p, const QRect& r);
void DrawDialogBackdrop(QPainter& p, const QRect& r);
// The face behind a lobby list's column titles.
void DrawListHeader(QPainter& p, const QRect& r);
// The mark of a game tree's root (lobby/lists/list_art.h), on a clear ground.
void DrawTreeIcon(QPainter& p, const QRect& r, int index);

// The room's own pictures (brand_art.cpp).
void DrawSplash(QPainter& p, const QRect& r);
// Progress image i (0-5) of the splash, on the socket colour.
void DrawSplashImage(QPainter& p, const QRect& r, int i);
void DrawLoginBackdrop(QPainter& p, const QRect& r);
QImage DrawAppIcon(int size);

} // namespace skin
