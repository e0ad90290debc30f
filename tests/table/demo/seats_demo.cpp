// Writes the table of kinds 1, 2, 3 and 13, real and play money, from the generated skin to
// PNGs for a person to look at: the felt with its chairs, every seat's avatar, name and bet,
// and the pots.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/amount.h"
#include "table/card_faces.h"
#include "gfx/sheet_table.h"
#include "platform/sys/folders.h"
#include "table/table_graphics.h"
#include "table/table_pictures.h"
#include "table/model/seat_layouts.h"

namespace {

constexpr ui::ColorRef kWhite = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kGold = ui::Rgb(0xFC, 0xC5, 0x80);

// Fixed places stand in for a computed layout, so a picture changes only when the drawing code
// does.
PotLayout DemoPots()
{
    PotLayout layout{};
    // Six main stacks stand 26 pixels apart, from x 318 to 448, and their third value alternates
    // between 0 and 1.
    for (int k = 0; k < 6; ++k)
        layout.mainPot[size_t(k)] = {318 + 26 * k, 214, k % 2};
    const seats::Box& left = seats::kCentreBox[1];
    const seats::Box& right = seats::kCentreBox[2];
    // Each side pot is a grid of two by two inside its centre box. For k = 3 the stack lands at
    // left + 25, top + 28 with third value 0; the top row, k = 0 and 1, has third value 1.
    for (int k = 0; k < 4; ++k) {
        layout.sidePots[0][size_t(k)] = {left.left + 25 * (k % 2), left.top + 28 * (k / 2), 1 - k / 2};
        layout.sidePots[1][size_t(k)] = {right.left + 25 * (k % 2), right.top + 28 * (k / 2), 1 - k / 2};
    }
    layout.totalLabel = ui::Rect{330, 120, 460, 138};
    return layout;
}

std::unique_ptr<CTable> Model(int32_t kind)
{
    if (kind == 13)
        return std::make_unique<CSevenCardTable>(kind);
    return std::make_unique<CHoldemTable>(kind);
}

// Returns false both when there is no felt for the kind and type and when the PNG cannot be saved;
// main prints one message for the two cases.
bool WriteTable(GfxImageSet& images, int32_t kind, int32_t type, const ui::Font& font, const std::string& out)
{
    std::unique_ptr<CTable> seats = Model(kind);
    const CQZBitmap* felt = GetTableGraphic(kind, type, seats.get(), false);
    if (!felt)
        return false;
    GfxCanvas canvas(*felt, &images);
    CChipFactory chips(&images);
    // A counter takes the place of a random avatar pick: it runs 0 to 14 and starts over, so
    // repeated runs ask for the same pictures. The lambda holds a reference to it, so it has to be
    // declared before the pictures and outlive them.
    int32_t pick = 0;
    CTablePictures pictures(canvas, *seats, chips, [&pick] { return pick++ % 15; });
    pictures.Build(DemoPots(), &font);
    const char* currency = type == 1 ? "" : "$";
    pictures.SetOptions(TablePictureOptions{true, true, currency});

    // The amounts include no bet at all, a single cent-sized one and 2000000000, close to the top
    // of int32_t. The index is taken modulo 9, so a table with more seats would repeat them.
    const int32_t bets[9] = {50, 300, 2760, 0, 1000000, 125, 40000, 2000000000, 7};
    // Read after Build, so the names and stacks start past the labels already in use instead of
    // overwriting them.
    int labels = canvas.LabelsInUse();
    for (int32_t i = 0; i < seats->SeatCount(); ++i) {
        ZevozOeat& seat = *seats->Seat(i);
        pictures.SetSeatAvatar(i, i == 1 ? 903 : 40 * i + 3);
        GfxLabel* name = canvas.Label(labels++);
        GfxLabel* stack = canvas.Label(labels++);
        canvas.SetLabelsInUse(labels);
        const seats::Box box = seats::PlateTextBox(seat.geometry); // avatars are shown
        // The name takes the half of the plate above this row and the stack the half below it.
        const int32_t middle = (box.top + box.bottom) / 2;
        char text[32];
        std::snprintf(text, sizeof text, "Player %d", i + 1);
        name->Setup(ui::Rect{box.left, box.top, box.right, middle}, &font, TString(text), true);
        name->SetAlignment(GfxLabel::kCenter, GfxLabel::kTop);
        stack->Setup(ui::Rect{box.left, middle, box.right, box.bottom}, &font,
                     TString::CStrConcat(currency, FormatCents(100000 + 731 * i, true)), true);
        stack->SetAlignment(GfxLabel::kCenter, GfxLabel::kTop);
        stack->SetColor(kGold);
        name->SetColor(kWhite);
        pictures.DrawSeatBet(i, bets[i % 9], 100 * (i + 1));
    }
    pictures.DrawPotChips(0, 663181);
    pictures.DrawPotChips(1, 2760);
    pictures.DrawPotChips(2, 40125);
    // The share is the sum of the three pots drawn above, 706066, so change both together.
    pictures.SetPotShare(0, 663181 + 2760 + 40125);
    pictures.UpdateTotalPot();

    ui::Bitmap window(canvas.Width(), canvas.Height());
    ui::Dc dc(window);
    // The canvas is updated first, then painted into the bitmap, and the bitmap is saved last.
    canvas.Update(true, true);
    canvas.Paint(dc);
    return window.SaveFile(out, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is built, so this must come first. A value already
    // set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : ".";
    platform::SetProgramFolder(FP_SKIN_DIR);
    GfxImageSet images;
    std::string error;
    if (images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount) != 0) {
        std::fprintf(stderr, "seats_demo: %s\n", error.c_str());
        return 1;
    }
    ui::Font font;
    font.Create(ui::FontSpec{"VERDANA", 12, 0, 700});
    ClearTableGraphics();
    // Eight pictures, with names such as seats_kind13_play.png. The first failure ends the run,
    // and files written before it stay.
    for (int32_t kind : {1, 2, 3, 13}) {
        for (int32_t type : {0, 1}) {
            const std::string out =
                folder + "/seats_kind" + std::to_string(kind) + (type == 1 ? "_play" : "_real") + ".png";
            if (!WriteTable(images, kind, type, font, out)) {
                std::fprintf(stderr, "seats_demo: cannot write %s\n", out.c_str());
                return 1;
            }
            std::printf("seats_demo: wrote %s\n", out.c_str());
        }
    }
    FreeTableGraphics();
    return 0;
}
