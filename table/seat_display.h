#pragma once
// What the seats show on a table's scene: the plates' name and chips rows, the action
// captions, the seat pictures, the dealer's marker, the turn's glow and blink, and the tips
// over the seats (the player line, a note). The window and the game layers draw the seats
// through it; the game says once, as its card policy, where its cards leave room for the rows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/tstring.h"
#include "gfx/event.h"
#include "gfx/image_set.h"
#include "platform/ui/geometry.h"
#include "table/model/seat_places.h"

class BoardDisplay;
class CTablePictures;
class CToolTip2;
class GfxCanvas;
class GfxLayerStack;
class CTable;
class TableHost;
class TableTimers;
struct TableControls;
struct ZevozOeat;
namespace handstate {
class TableHandState;
}
namespace ui {
class Window;
}

// What the seats read of their table window, and the little they ask of it.
class SeatWindow {
public:
    // The tips' owner and the tip timers' window.
    virtual ui::Window& TopWindow() = 0;
    virtual GfxCanvas* Scene() const = 0;
    virtual CTablePictures* Pictures() const = 0;
    virtual CTable* Seats() const = 0;
    virtual handstate::TableHandState* Hand() const = 0;
    virtual TableTimers& Timers() = 0;
    // What a seat's tip keeps clear of.
    virtual BoardDisplay& Board() = 0;
    virtual TableControls WindowControls() const = 0;
    virtual int32_t OwnSeat() const = 0;
    virtual bool IsReplay() const = 0;
    virtual bool HasOwnCards() = 0;
    // Whether a free seat offers itself to the player.
    virtual bool OffersFreeSeats() const = 0;
    // The own turn brings the window forward.
    virtual void PopUpToFront(bool raise) = 0;

protected:
    ~SeatWindow() = default;
};

class SeatDisplay {
public:
    SeatDisplay(SeatWindow& table, TableHost& host, GfxImageSet* images);
    ~SeatDisplay();
    SeatDisplay(const SeatDisplay&) = delete;
    SeatDisplay& operator=(const SeatDisplay&) = delete;

    // How a game's cards lie at its seats; the plates, rows and captions give way to them.
    struct CardPolicy {
        enum class Cards {
            // Face-up cards lie over the plate: it, its rows and its captions show only without them.
            kOverPlate,
            // As kOverPlate, but the own cards lie in an area of their own: the own seat keeps all.
            kOwnApart,
            // The cards lie beside the rows: every seat shows its rows and captions, and the plate
            // hides under any card the game shows there.
            kBesidePlate,
            // The cards lie apart from the plate: every seat keeps its plate, rows and captions.
            kApart,
        };
        Cards cards = Cards::kOverPlate;
        // kBesidePlate: whether the game's own card pictures show at a seat (backs too).
        std::function<bool(int32_t seat)> cardsShownAt;
        // Where a seat's note icon goes when the game lays the rows out its own way; null: the plate's.
        std::function<seats::Point(int32_t seat)> notePoint;
    };
    void SetCardPolicy(CardPolicy policy) { m_policy = std::move(policy); }
    // Whether a seat shows its rows and action captions.
    bool CaptionAllowed(int32_t seat) const;
    // Whether the seat's plate hides under its cards.
    bool PlateHidden(int32_t seat) const;

    // ---- A seat's rows and pictures ----
    void ShowSeatPlayer(int32_t seat);
    void ClearSeat(int32_t seat);
    // Face-up cards come to the seat: ClearSeat where they lie over its plate, nothing where
    // they lie apart.
    void GiveWayToCards(int32_t seat);
    void ClearSeatBet(int32_t seat);
    void ShowSeatStatus(int32_t seat);
    // A free seat's picture: the offer to sit down where the window offers its seats.
    void DispatchByState(int32_t seat);
    // reserved > 0: the seat is held for its player and shows the reserved picture.
    void EmptySeat(int32_t seat, int32_t reserved);
    void ShowSeatImage(int32_t seat);
    void HideSeatImage(int32_t seat);
    // Every seat's picture as the seat stands now (an occupied seat's avatar, a free seat's
    // offer), then the dealer's button.
    void SetSeatsPicture(int32_t dealerSeat);
    // The caption over the seat for 1.5 s, then its name and chips again.
    void ShowSeatAction(int32_t seat, const TString& caption);
    // The note marker beside a seated player the account's notes hold a note on, its text as
    // the seat's tooltip; hidden otherwise.
    void ShowSeatNote(int32_t seat);
    // The seat's name and chips rows take a smaller font while their text is wider than the row.
    void FitSeatRows(int32_t seat);
    // The seats' labels on their plates, with or without the avatars.
    void LayoutSeatLabels(bool avatars);
    // Whether a caption this betting round was a raise; a dealt board card starts a round.
    bool RaisedThisRound() const { return m_raisedThisRound; }
    void StartRound() { m_raisedThisRound = false; }
    void SetSoundOn(bool on) { m_soundOn = on; }

    // ---- The dealer's marker ----
    // The marker's sprite at a seat, made at the first use; null for a seat that does not exist.
    GfxLayerStack* MarkerSprite(int32_t seat);
    void SetSeatMarker(int32_t seat);
    // The dealer's button (a chip picture) back on the dealer's seat once cards have flown to it.
    void DrawSeatChips(int32_t dealerSeat);
    // The dealer marker travels seat by seat; a target outside the seats is ignored.
    void AnimateMarkerMove(int32_t from, int32_t to);

    // ---- The turn ----
    void ShowTurn(int32_t seat, bool on);
    void HideSeatTurns();
    // The glow around a seat's plate at its turn: once, or over and over until the turn ends.
    void ShowSeatTurnGlow(int32_t seat, bool loop = false);
    // The picture that blinks around a seat's cards at its turn (Highlights frame 2 unless the
    // game gives its own).
    void SetTurnImage(GfxImageId image) { m_turnImage = image; }
    GfxImageId TurnImage() const { return m_turnImage; }

    // ---- The tips over the seats ----
    // The note tip of the marker under the pointer, or none.
    void ShowNoteTip(ui::Point at);
    // The pointer at a point of the window: over another occupied seat the seat's tip waits
    // for timer 108; off the seats it hides.
    void TrackSeatTip(ui::Point at);
    // Timer 108: the player line of the seat under the pointer in tooltip 0, for 3 s (115).
    void ShowSeatTip();
    // What the seat's tip keeps clear of: the window's controls that show, and the plates and
    // captions of the other occupied seats.
    std::vector<seats::Box> OtherSeatsShown(int32_t seat) const;
    // Timer 115, and the pointer leaving the seat.
    void HideSeatTip();
    // Tooltip 0, null before its first show.
    CToolTip2* SeatTip() const { return m_seatTip.get(); }
    // The note's text while the pointer rests on a seat's note marker; null before the first.
    CToolTip2* NoteTip() const { return m_noteTip.get(); }

private:
    CTable* Seats() const;
    GfxCanvas* Scene() const;
    // The game's seat-turn picture blinking around the seat's cards.
    void ShowSeatTurnImage(int32_t seat);
    seats::Point NoteIconPoint(int32_t seat) const;

    SeatWindow& m_table;
    TableHost& m_host;
    GfxImageSet* m_images;
    CardPolicy m_policy;
    // Scene objects; the canvas owns them.
    std::array<GfxLayerStack*, seats::kPlaceCount> m_markerSprites = {};
    GfxImageId m_turnImage = 0x1B0002;
    GfxEventHandle m_turnBlink;
    GfxEventHandle m_turnGlow;
    std::unique_ptr<CToolTip2> m_noteTip;
    std::unique_ptr<CToolTip2> m_seatTip;
    int32_t m_tipSeat = -1; // the occupied seat under the pointer
    ui::Point m_tipAt = {};
    bool m_raisedThisRound = false;
    bool m_soundOn = true;
};
