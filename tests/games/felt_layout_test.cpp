// Every game's window at every table size as the program builds it: the chips in front of the
// seats and in the pots never lie over the cards in the middle of the table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/badugi/badugi_layout.h"
#include "games/badugi/badugi_table_dlg.h"
#include "games/common/register_game_windows.h"
#include "games/stud/stud_model.h"
#include "gfx/layer_stack.h"
#include "table/chip_factory.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table_rig.h"

using namespace tabletest;

namespace {

class FeltLayout : public ::testing::Test {
protected:
    FeltLayout() { RegisterGameWindows(); }
};

ui::Rect FromBox(const badugi::Box& box)
{
    return ui::Rect{box.left, box.top, box.right, box.bottom};
}

// Shows the cards in the middle of the table where the game has them and returns where they
// lie: the board's five places, the stud tables' one shared card, Badugi's own four cards of a
// seated player and its Draw button.
std::vector<ui::Rect> ShowMiddleCards(TableRig& rig, char game)
{
    std::vector<ui::Rect> rects;
    if (game == 'B') {
        CQZMessage state(7, rig->Settings().name);
        state.Set("U0N", "tester");
        state.Set("U0B", "50");
        rig.Feed(state);
        rig.Feed(55, {{"X", "0"}});
        rig.Feed(0, {{"H", "1"}});
        rig.Feed(24, {{"SEAT0CARD0", "8"}, {"SEAT0CARD1", "21"}, {"SEAT0CARD2", "34"}, {"SEAT0CARD3", "47"}});
        // The draw's controls show while a draw round runs.
        rig.Feed(255, {{"R", "1"}});
        for (const seats::Point& at : badugi::kOwnCards)
            rects.push_back(ui::Rect{at.x, at.y, at.x + badugi::kOwnCardWidth, at.y + badugi::kOwnCardHeight});
        rects.push_back(FromBox(badugi::kDrawRegion));
        rig.Settle();
        auto& table = dynamic_cast<CBadugiTableDlg&>(*rig);
        EXPECT_TRUE(table.CardSprites()->OwnCardShown(3));
        EXPECT_TRUE(table.Controls()->Shows(table.Controls()->ButtonLabel()));
    } else {
        const bool stud = game == 'S' || game == 'T';
        for (int32_t slot = 0; slot < 5; ++slot) {
            if (stud && slot != stud::kBoardSlot)
                continue;
            // The ten: as wide as any face.
            rig->Board().SetCardPicture(slot, 8);
            rects.push_back(rig->Board().CardSlot(slot)->LayerRect(0));
        }
    }
    rig.Settle();
    return rects;
}

std::vector<ui::ColorRef> PixelsIn(TableRig& rig, const ui::Rect& rect)
{
    std::vector<ui::ColorRef> pixels;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x)
            pixels.push_back(rig.Pixel(x, y));
    return pixels;
}

// Every stack a bet or a pot can show, each as the tallest stack there is.
void ShowEveryStack(TableRig& rig, CQZBitmap* tallest)
{
    const CTablePictures& pictures = *rig->Pictures();
    std::vector<GfxLayerStack*> stacks;
    for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
        for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
            stacks.push_back(pictures.BetStack(seat, k));
        for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
            stacks.push_back(pictures.SeatPotStack(seat, k));
    }
    for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
        stacks.push_back(pictures.PotStack(0, k));
    for (int32_t pot = 1; pot <= CTablePictures::kSidePots; ++pot)
        for (int32_t k = 0; k < CTablePictures::kSidePotStacks; ++k)
            stacks.push_back(pictures.PotStack(pot, k));
    for (GfxLayerStack* stack : stacks) {
        ASSERT_NE(stack, nullptr);
        stack->SetLayerBitmap(tallest, 0, 0, 0);
        stack->SetVisible(true);
        stack->Redraw();
    }
    rig.Settle();
}

} // namespace

TEST_F(FeltLayout, NoChipStackLiesOverTheCardsInTheMiddle)
{
    struct Case {
        const char* code;
        std::vector<const char*> seatCounts;
    };
    const std::vector<Case> cases = {{"HNL", {"9", "6", "2"}}, {"ONL", {"9", "6", "2"}}, {"LST", {"9", "6", "2"}},
                                     {"BST", {"9", "6", "2"}}, {"SST", {"8", "6", "2"}}, {"TNL", {"8", "6", "2"}}};
    for (const Case& c : cases) {
        for (const char* seatCount : c.seatCounts) {
            SCOPED_TRACE(std::string(c.code) + " at " + seatCount + " seats");
            TableRig rig({{"ET", c.code}, {"M", seatCount}});
            ASSERT_TRUE(rig.window() && rig->Pictures() && rig->Picture());
            const std::vector<ui::Rect> cards = ShowMiddleCards(rig, c.code[0]);
            std::vector<std::vector<ui::ColorRef>> before;
            for (const ui::Rect& card : cards) {
                ASSERT_FALSE(card.IsEmpty());
                before.push_back(PixelsIn(rig, card));
            }
            CChipFactory chips(&rig.images());
            chips::Stack tall;
            for (int32_t& chip : tall.chips)
                chip = 500000;
            tall.count = chips::kChipsPerStack;
            CQZBitmap* tallest = chips.GetStackBitmap(tall);
            ASSERT_NE(tallest, nullptr);
            ShowEveryStack(rig, tallest);
            // Not one pixel of a card changes when every stack shows.
            for (size_t i = 0; i < cards.size(); ++i)
                EXPECT_TRUE(PixelsIn(rig, cards[i]) == before[i]) << "card at " << cards[i].left << "," << cards[i].top;
            // Nor do the stacks reach under a board card: with the board cleared, its places
            // show the felt alone.
            if (c.code[0] == 'B')
                continue;
            for (int32_t slot = 0; slot < 5; ++slot)
                rig->Board().SetCardPicture(slot, kNoCard);
            rig.Settle();
            for (const ui::Rect& card : cards) {
                bool felt = true;
                for (int32_t y = card.top; y < card.bottom && felt; ++y)
                    for (int32_t x = card.left; x < card.right && felt; ++x)
                        felt = rig.Pixel(x, y) == rig->Picture()->Pixel(x, y);
                EXPECT_TRUE(felt) << "under the card at " << card.left << "," << card.top;
            }
        }
    }
}

// The result banner tells who won while the pot's chips lie at the winner's seat: no seat's
// stack, as tall as a stack gets, reaches into it.
TEST_F(FeltLayout, NoSeatsChipsLieOnTheResultBanner)
{
    const std::pair<const char*, const char*> tables[] = {{"HNL", "9"}, {"HNL", "6"}, {"ONL", "9"}, {"BST", "6"},
                                                          {"SST", "8"}, {"SST", "6"}, {"SST", "2"}};
    for (const auto& [code, seatCount] : tables) {
        {
            TableRig rig({{"ET", code}, {"M", seatCount}});
            ASSERT_TRUE(rig.window() && rig->Pictures());
            CChipFactory chips(&rig.images());
            chips::Stack tall;
            for (int32_t& chip : tall.chips)
                chip = 500000;
            tall.count = chips::kChipsPerStack;
            ShowEveryStack(rig, chips.GetStackBitmap(tall));
            const CTablePictures& pictures = *rig->Pictures();
            for (int32_t seat = 0; seat < rig->Seats()->SeatCount(); ++seat) {
                std::vector<const GfxLayerStack*> stacks;
                for (int32_t k = 0; k < CTablePictures::kBetStacks; ++k)
                    stacks.push_back(pictures.BetStack(seat, k));
                for (int32_t k = 0; k < CTablePictures::kPotStacks; ++k)
                    stacks.push_back(pictures.SeatPotStack(seat, k));
                for (const GfxLayerStack* stack : stacks) {
                    const ui::Rect r = stack->LayerRect(0);
                    EXPECT_FALSE(ui::Intersects(r, tablelayout::kStatusLine))
                        << code << " at " << seatCount << " seats, seat " << seat << ": a stack at " << r.left << ","
                        << r.top;
                }
            }
        }
    }
}
