/*
 * Turns the sheet table into picture files. For each table entry DrawSheet makes one picture, has
 * DrawSheetFrame paint every frame at its place in the table, and SavePicture writes it in the
 * format its name calls for. List pictures, splash images and icons are drawn apart but saved the
 * same way. Finished pictures are also collected for the caller, even when saving failed. A failed
 * save does not stop the remaining pictures of a call; it only makes the result false.
 */
#include "skin/sheets.h"

#include <QDir>
#include <QPainter>
#include <cstdio>

#include "gfx/sheet_table.h"
#include "lobby/lists/list_art.h"
#include "framework/brand_name.h"
#include "shell/splash_layout.h"
#include "skin/art.h"
#include "skin/button_faces.h"
#include "skin/paint.h"
#include "skin/palette.h"
#include "table/model/chip_split.h"

namespace skin {
namespace {

QRect Frame(const GfxSheetRecord& s, int i)
{
    const GfxFrameRect& f = s.frames[i];
    return QRect(f.x, f.y, f.width, f.height);
}

int DenominationOfFrame(int frame)
{
    // The frame numbers come from the chip table, so a change there moves the chips on the sheet
    // as well. The result is an index into that table, or -1 for a frame that shows no single
    // chip.
    for (int d = 0; d < kChipDenominations; ++d) {
        if (chips::kDenominations[d].frame == frame)
            return d;
    }
    return -1;
}

// Left and right edges of the face-up cards over a seat's card plate.
constexpr int kHoldemLefts[2] = {0, 24}, kHoldemRights[2] = {40, 64};
// Each card is 40 wide and starts 22 after the one before, so neighbours overlap by 18; the two
// Hold'em cards overlap by 16.
constexpr int kOmahaLefts[4] = {0, 22, 44, 66}, kOmahaRights[4] = {40, 62, 84, 106};

// The order of the tests matters: the chip table is asked before the fixed numbers from 14 on, so
// a frame it names is drawn as a chip. Frames 16 to 18 become hand marks 0 to 2.
void DrawChipsFrame(QPainter& p, int i, const QRect& r)
{
    if (i == 0)
        DrawNoteMark(p, r);
    else if (i <= 2)
        DrawCheckBox(p, r, i == 1);
    else if (DenominationOfFrame(i) >= 0)
        DrawChip(p, r, DenominationOfFrame(i));
    else if (i == 14)
        DrawMixedStack(p, r);
    else if (i == 15)
        DrawDealerButton(p, r);
    else if (i <= 18)
        DrawHandMark(p, r, i - 16);
    else
        DrawDrawMark(p, r);
}

// The fourColour flag reaches only the three card face sheets; the others look the same either
// way.
void DrawSheetFrame(QPainter& p, int sheet, int i, const QRect& r, bool fourColour)
{
    switch (sheet) {
    case kSheetCommCards: DrawCardFace(p, r, i, fourColour, kFelt); break;
    case kSheetSmallCardsUp:
    // Frames past 51 start the deck again, so frame 53 shows card 1.
    case kSheetCardsUp: DrawCardFace(p, r, i % 52, fourColour, kKey); break;
    case kSheetHoldemCardsBG: DrawCardPlate(p, r, kHoldemLefts, kHoldemRights, i % 2 + 1, 0, 56); break;
    // Frames run in groups of four: frame 6 passes 6 % 4 + 1 = 3. The Hold'em sheets do the same
    // in pairs.
    case kSheetOmahaCardsBG: DrawCardPlate(p, r, kOmahaLefts, kOmahaRights, i % 4 + 1, 0, 56); break;
    case kSheetHoldemCardsDown:
        if (i == 18) {
            // The single back is only 36 wide and set in by 8, so the rest of the frame is made
            // transparent first.
            p.fillRect(r, kKey);
            DrawCardBack(p, QRect(r.left() + 8, r.top(), 36, r.height()), kKey, 0);
        } else {
            DrawHiddenHand(p, r, i % 2 + 1);
        }
        break;
    case kSheetOmahaCardsDown: DrawHiddenHand(p, r, i % 4 + 1); break;
    case kSheetFaceDownCard: DrawCardBack(p, r, kKey, 0); break; // the red back of every table
    case kSheetButtons: DrawButtonsFrame(p, i, r); break;
    case kSheetSmallButtons: DrawSmallButtonsFrame(p, i, r); break;
    case kSheetChips: DrawChipsFrame(p, i, r); break;
    case kSheetAvatars: DrawAvatar(p, r, i); break;
    case kSheetAvatarMisc: DrawSeatPlate(p, r, i); break;
    case kSheetBackgrounds:
        // These two backgrounds are plain dialogs and never reach DrawLobbyPage.
        if (i == 2 || i == 5)
            DrawDialogBackdrop(p, r);
        else
            DrawLobbyPage(p, r, i);
        break;
    case kSheetHighlights: DrawHighlight(p, r, i % 2 ? QColor(120, 210, 255) : QColor(255, 214, 64)); break;
    case kSheetLobbyTopCards: DrawTopCards(p, r); break;
    case kSheetLobbyTopChips: DrawTopChips(p, r); break;
    case kSheetLobbyTopSeparator: DrawSeparator(p, r); break;
    case kSheetChatBackground: DrawSidePanel(p, r); break;
    case kSheetMainPot: DrawPotBox(p, r); break;
    case kSheetTicker: DrawTickerStrip(p, r); break;
    case kSheetServerTimer: DrawClockPanel(p, r); break;
    case kSheetLobbyTop: DrawLobbyHeader(p, r); break;
    case kSheetLogin: DrawLoginBackdrop(p, r); break;
    case kSheetSplash: DrawSplash(p, r); break;
    default: DrawDialogBackdrop(p, r); break; // hand history, statistics, tourney box, waiting
    }
}

// Decides both the blank colour of a sheet and the format it is saved in, so the two agree.
bool IsBitmap(const QString& path)
{
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

// The lobby lists' header face and the game trees' marks, which no sheet holds.
bool WriteListPictures(const QString& root, Pictures& written)
{
    const auto save = [&](const char* file, QImage image) {
        // The file constants may use backslashes; forward slashes work for Qt on every platform.
        const QString name = QString::fromLatin1(file).replace('\\', '/');
        const bool saved = SavePicture(image, root + "/" + name);
        written.push_back({name, std::move(image)});
        return saved;
    };
    QImage header = NewPicture(lobby::kListHeaderWidth, lobby::kListHeaderHeight);
    {
        QPainter p(&header);
        // Painters work in units, so the image's raw pixel size would be twice too large at scale
        // 2.
        DrawListHeader(p, QRect(QPoint(), UnitSize(header)));
    }
    const int icon = lobby::kTreeIconSize;
    QImage icons = NewPicture(icon * lobby::kTreeIconCount, icon);
    {
        QPainter p(&icons);
        for (int i = 0; i < lobby::kTreeIconCount; ++i)
            DrawTreeIcon(p, QRect(i * icon, 0, icon, icon), i);
    }
    const bool a = save(lobby::kListHeaderFile, std::move(header));
    const bool b = save(lobby::kTreeIconsFile, std::move(icons));
    // Both saves have already run, so a failure of the first does not keep the second from being
    // written.
    return a && b;
}

// The splash's six progress images: the four suits and two chips in gold, each on the colour
// of the socket it fills.
bool WriteSplashImages(const QString& root, Pictures& written)
{
    const int size = splash::kImageSize;
    QImage images = NewPicture(size * splash::kImageCount, size);
    images.fill(kSplashSocket);
    {
        QPainter p(&images);
        for (int i = 0; i < splash::kImageCount; ++i)
            DrawSplashImage(p, QRect(i * size, 0, size, size), i);
    }
    const QString name = QString::fromLatin1(splash::kImagesFile).replace('\\', '/');
    const bool saved = SavePicture(images, root + "/" + name);
    written.push_back({name, std::move(images)});
    return saved;
}

} // namespace

QImage DrawSheet(int sheet, bool fourColour)
{
    // The sheet number indexes the table directly and must lie from 0 to kGfxSheetCount - 1.
    const GfxSheetRecord& s = g_gfxSheetTable[sheet];
    const GfxFrameRect extent = GfxSheetExtent(s);
    QImage image = NewPicture(extent.width, extent.height);
    // Areas that no frame covers keep this colour: transparent on bitmaps, black on other sheets.
    image.fill(IsBitmap(QString::fromLatin1(s.path)) ? kKey : QColor(0, 0, 0));
    QPainter p(&image);
    for (int i = 0; i < s.frameCount; ++i) {
        p.save();
        // Keeps art that overshoots its frame off the neighbouring frames; the restore lifts the
        // clip before the next one.
        p.setClipRect(Frame(s, i));
        DrawSheetFrame(p, sheet, i, Frame(s, i), fourColour);
        p.restore();
    }
    return image;
}

bool SavePicture(const QImage& image, const QString& name)
{
    const bool bmp = IsBitmap(name);
    const bool png = name.endsWith(QLatin1String(".png"));
    // A picture drawn at 2x is its 1x namesake's other form: "name@2x.ext" beside it.
    const int dot = int(name.lastIndexOf('.'));
    const QString path = image.devicePixelRatio() == 2.0 ? name.left(dot) + "@2x" + name.mid(dot) : name;
    // Quality 95 is for JPEG only; -1 leaves the other formats at their default.
    if (!image.save(path, bmp ? "BMP" : png ? "PNG" : "JPG", bmp || png ? -1 : 95)) {
        std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool WriteSheets(const QString& root, Pictures& written)
{
    if (!QDir().mkpath(root + "/ImageFiles"))
        return false;
    bool ok = true;
    const auto write = [&](int sheet, const QString& name, bool fourColour) {
        QImage image = DrawSheet(sheet, fourColour);
        // The save stands first so that it still runs once ok is false.
        ok = SavePicture(image, root + "/ImageFiles/" + name) && ok;
        // The list gets the plain name at either scale; only the file on disk carries "@2x".
        written.push_back({"ImageFiles/" + name, std::move(image)});
    };
    for (int sheet = 0; sheet < kGfxSheetCount; ++sheet) {
        // Only the part after the last backslash is kept, as the folder is added by the lambda.
        write(sheet, QString::fromLatin1(g_gfxSheetTable[sheet].path).section('\\', -1), false);
    }
    // The three card face sheets are written once more with four-colour suits, under names of
    // their own.
    write(kSheetCardsUp, "CardsUp4.bmp", true);
    write(kSheetSmallCardsUp, "SmallCardsUp4.bmp", true);
    write(kSheetCommCards, "CommCards4.jpg", true);
    ok = WriteListPictures(root, written) && ok;
    ok = WriteSplashImages(root, written) && ok;
    return ok;
}

bool WriteIcons(const QString& root, Pictures& written)
{
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Both %1 marks take the same number, so 16 gives "icons/hicolor/16x16/apps".
        const QString folder = QString("icons/hicolor/%1x%1/apps").arg(size);
        // A folder that cannot be made ends the call at once, leaving the smaller sizes already
        // written; a failed save lets the loop go on.
        if (!QDir().mkpath(root + "/" + folder))
            return false;
        QImage icon = DrawAppIcon(size);
        const QString name = folder + "/" + kIconName + ".png";
        ok = SavePicture(icon, root + "/" + name) && ok;
        written.push_back({name, std::move(icon)});
    }
    return ok;
}

} // namespace skin
