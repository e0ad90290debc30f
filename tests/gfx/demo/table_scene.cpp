/*
 * Sets up a card table on a canvas from loaded pictures, then deals to it, changes its stack
 * amounts, shows a hand and lists pixels to check. Build must succeed first: it loads the pictures
 * and felt, creates the canvas and stores the layer stacks and labels that the other methods use.
 * StartEndlessDeal and ShowHand both write the seats' card stacks, so a running deal has to be
 * finished before the hand is shown. HandProbes reads the placed layers back, so it comes after
 * ShowHand.
 */
#include "table_scene.h"

#include <cmath>
#include <cstdio>

#include "table/card_faces.h"
#include "gfx/event_kinds.h"
#include "gfx/sheet_table.h"
#include "platform/sys/folders.h"

namespace {

constexpr ui::Point kCentre{395, 257};
constexpr ui::ColorRef kWhite = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kGold = ui::Rgb(0xFC, 0xC5, 0x80);
constexpr GfxImageId kCardBack = MakeImageId(kSheetHoldemCardsDown, 18);

ui::Point Toward(ui::Point from, ui::Point to, double share)
{
    // A share of 0 gives from and 1 gives to; fractions are cut off. From (395, 425) to the centre
    // (395, 257), a share of 0.42 gives y 425 - 70.56, cut to 354.
    return ui::Point{int32_t(from.x + (to.x - from.x) * share), int32_t(from.y + (to.y - from.y) * share)};
}

// Picture of a card in the card sheets by its rank (2..A as 0..12) and suit.
GfxImageId Card(int sheet, int rank, int suit)
{
    // Rank 12 and suit 3 make code 51. Keep the rank in 0..12: a rank of 13 would quietly become
    // the lowest card of the next suit.
    return MakeImageId(sheet, CardPictureIndex(13 * suit + rank));
}

} // namespace

GfxLabel* TableScene::NextLabel(const ui::Rect& rect, const ui::Font* font, const char* text, int align,
                                ui::ColorRef color)
{
    // The old m_labels is the index and the raised one the count in use, so labels are handed out
    // in order and none is shared.
    GfxLabel* label = m_canvas->Label(m_labels++);
    m_canvas->SetLabelsInUse(m_labels);
    label->Setup(rect, font, text, true);
    label->SetWordBreak(false);
    label->SetAlignment(align, GfxLabel::kTop);
    label->SetColor(color);
    return label;
}

bool TableScene::Build(std::string& error)
{
    if (m_images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount) != 0)
        return false;
    if (!m_felt.LoadFile(platform::ResolveDataPath(platform::ProgramFolder(), "table\\bg_GAME.jpg"))) {
        error = "no felt";
        return false;
    }
    m_canvas = std::make_unique<GfxCanvas>(m_felt, &m_images);
    m_nameFont.Create(ui::FontSpec{"VERDANA", 13, 0, 600});
    m_smallFont.Create(ui::FontSpec{"VERDANA", 12, 0, 400});

    m_potBox = m_canvas->AllocLayerStack(kCentre.x - 57, 84, 8, false);
    m_potBox->SetLayerImage(&m_images, MakeImageId(kSheetMainPot, 0), 0, 0, 0);
    m_potBox->SetTransparent(false);
    NextLabel(ui::Rect{kCentre.x - 55, 88, kCentre.x + 55, 104}, &m_smallFont, "Active pot", GfxLabel::kCenter, kWhite);
    m_pot = NextLabel(ui::Rect{kCentre.x - 55, 106, kCentre.x + 55, 122}, &m_nameFont, "", GfxLabel::kCenter, kGold);

    for (int k = 0; k < 5; ++k) {
        m_board[size_t(k)] = m_canvas->AllocLayerStack(kCentre.x - 142 + k * 57, 168, 2, false);
    }
    for (int i = 0; i < kSeats; ++i) {
        Seat& s = m_seats[size_t(i)];
        // Seat 0 sits at the bottom middle, since y grows downwards, and the others follow
        // clockwise, 40 degrees apart with nine seats; seat 1 lands at (176, 385), on the lower
        // left.
        const double angle = M_PI / 2 + i * 2 * M_PI / kSeats;
        s.at = ui::Point{int32_t(kCentre.x + 340 * std::cos(angle)), int32_t(kCentre.y + 168 * std::sin(angle))};
        s.cardsAt = Toward(s.at, kCentre, i == 0 ? 0.42 : 0.30);
        s.avatar = m_canvas->AllocLayerStack(s.at.x - 43, s.at.y - 28, 6, false);
        // Steps of 37 spread the seats over pictures 0 to 295; seat 8 reaches 296, which wraps to
        // 0.
        s.avatar->SetLayerImage(&m_images, MakeImageId(kSheetAvatars, (i * 37) % 296), 0, 0, 0);
        s.avatar->SetTransparent(false);
        s.cards = m_canvas->AllocLayerStack(s.cardsAt.x - 25, s.cardsAt.y - 35, 4, false);
        s.second = m_canvas->AllocLayerStack(s.cardsAt.x + 3, s.cardsAt.y - 33, 3, false);
        const ui::Point chipAt = Toward(s.at, kCentre, 0.55);
        s.chips = m_canvas->AllocLayerStack(chipAt.x - 14, chipAt.y - 20, 5, false);
        char name[32];
        std::snprintf(name, sizeof name, "Player %d", i + 1);
        s.name = NextLabel(ui::Rect{s.at.x - 45, s.at.y + 1, s.at.x + 45, s.at.y + 15}, &m_nameFont, name,
                           GfxLabel::kCenter, kWhite);
        s.stack = NextLabel(ui::Rect{s.at.x - 45, s.at.y + 15, s.at.x + 45, s.at.y + 29}, &m_smallFont, "$100.00",
                            GfxLabel::kCenter, kGold);
        // The player's own bet goes left of the chips, clear of the cards.
        s.bet = i == 0 ? NextLabel(ui::Rect{chipAt.x - 76, chipAt.y - 8, chipAt.x - 16, chipAt.y + 8}, &m_smallFont, "",
                                   GfxLabel::kRight, kWhite)
                       : NextLabel(ui::Rect{chipAt.x + 16, chipAt.y - 8, chipAt.x + 76, chipAt.y + 8}, &m_smallFont, "",
                                   GfxLabel::kLeft, kWhite);
    }
    const ui::Point button = Toward(m_seats[3].at, kCentre, 0.45);
    m_dealer = m_canvas->AllocLayerStack(button.x - 30, button.y, 1, false);
    m_dealer->SetLayerImage(&m_images, MakeImageId(kSheetChips, 15), 0, 0, 0);
    m_turn = m_canvas->AllocLayerStack(m_seats[5].at.x - 63, m_seats[5].at.y - 38, 7, false);
    m_turn->SetLayerImage(&m_images, MakeImageId(kSheetHighlights, 2), 0, 0, 0);
    return true;
}

void TableScene::ShowHand()
{
    // Flop and turn: A of spades, K of hearts, 10 of diamonds, 4 of clubs.
    const GfxImageId board[4] = {Card(kSheetCommCards, 12, 3), Card(kSheetCommCards, 11, 2),
                                 Card(kSheetCommCards, 8, 1), Card(kSheetCommCards, 2, 0)};
    for (int k = 0; k < 4; ++k)
        m_board[size_t(k)]->SetLayerImage(&m_images, board[k], 0, 0, 0);
    for (int i = 0; i < kSeats; ++i) {
        Seat& s = m_seats[size_t(i)];
        if (i == 0) {
            // The player's own cards face up: Q and J of hearts.
            s.cards->SetLayerImage(&m_images, Card(kSheetSmallCardsUp, 10, 2), 0, 0, 0);
            s.second->SetLayerImage(&m_images, Card(kSheetSmallCardsUp, 9, 2), 0, 0, 0);
        } else if (i % 4 != 2) {
            // Seats 2 and 6 are passed over, so the picture has places without a hand.
            s.cards->SetLayerImage(&m_images, MakeImageId(kSheetHoldemCardsDown, i % 18), 0, 0, 0);
        }
        if (i % 3 != 1) {
            s.chips->SetLayerImage(&m_images, MakeImageId(kSheetChips, 3 + i), 0, 0, 0);
            char bet[32];
            std::snprintf(bet, sizeof bet, "$%d.00", 2 * (i + 1));
            s.bet->SetText(bet);
        }
    }
    // This is fixed text, not the sum of the bets above, so changing one does not change the
    // other.
    m_pot->SetText("$48.00");
}

void TableScene::StartEndlessDeal(int steps)
{
    const ui::Point from = Toward(m_seats[3].at, kCentre, 0.35);
    for (int i = 0; i < kSeats; ++i) {
        Seat& s = m_seats[size_t(i)];
        // Each seat has one sequence, in this order: the card back flies to the seat, the stack
        // shows it, the stack is emptied. Nothing here deletes the events; each is passed on
        // through Add.
        auto* flight = new EventSequence(m_canvas.get(), true);
        flight->Add(new MoveEvent(m_canvas.get(), nullptr, kCardBack, from.x, from.y, s.cardsAt.x - 25,
                                  s.cardsAt.y - 25, steps));
        auto* land = new LayerSetEvent(m_canvas.get(), s.cards, &m_images);
        land->SetLayer(0, MakeImageId(kSheetHoldemCardsDown, i % 18));
        flight->Add(land);
        auto* lift = new LayerSetEvent(m_canvas.get(), s.cards, &m_images);
        // Clears the layer so that another run of the sequence does not start with the card
        // already in place.
        lift->SetLayer(0, kNoImage);
        flight->Add(lift);
        m_canvas->Events().Add(flight);
    }
}

void TableScene::CountChips(int frame)
{
    for (int i = 0; i < kSeats; ++i) {
        char text[32];
        // For a frame of 0 or more, dollars stay in 100 to 149 and cents in 0 to 99. Frame 4, seat
        // 8 gives 100 + 36 and 60, so $136.60.
        std::snprintf(text, sizeof text, "$%d.%02d", 100 + (frame * 7 + i) % 50, (frame * 13 + i) % 100);
        m_seats[size_t(i)].stack->SetText(text);
    }
}

bool TableScene::HandProbes(std::vector<Probe>& probes, std::string& error) const
{
    // The pixel at a share of the way into the picture on layer 0 of a stack.
    const auto probe = [&](std::string what, const GfxLayerStack* stack, double shareX, double shareY) {
        CQZBitmap picture;
        if (m_images.RenderFrame(stack->LayerImage(0), picture) != 0) {
            error = "cannot render the picture of " + what;
            return false;
        }
        // A share must stay below 1, as 1 would land one past the last pixel.
        const ui::Point in{int32_t(picture.Width() * shareX), int32_t(picture.Height() * shareY)};
        const ui::Rect placed = stack->LayerRect(0);
        // The colour comes from the picture alone and the place from the canvas, so a probe only
        // holds where the picture is solid and nothing covers it.
        probes.push_back(
            Probe{std::move(what), ui::Point{placed.left + in.x, placed.top + in.y}, picture.Pixel(in.x, in.y)});
        return true;
    };
    for (int i = 0; i < kSeats; ++i) {
        // The face on the left of the avatar box, and the box's panel.
        const std::string seat = "seat " + std::to_string(i + 1);
        if (!probe("the face of " + seat, m_seats[size_t(i)].avatar, 0.15, 0.5) ||
            !probe("the name panel of " + seat, m_seats[size_t(i)].avatar, 0.75, 0.25))
            return false;
    }
    // The count is four because ShowHand sets no picture on the fifth board place.
    for (int k = 0; k < 4; ++k) {
        if (!probe("board card " + std::to_string(k + 1), m_board[size_t(k)], 0.5, 0.5))
            return false;
    }
    // Three quarters across keeps away from the first card, whose stack starts 28 pixels further
    // left.
    if (!probe("the player's second card", m_seats[0].second, 0.75, 0.5))
        return false;
    probes.push_back(Probe{"the felt", ui::Point{4, 4}, m_felt.Pixel(4, 4)});
    return true;
}
