#pragma once
// The model of one table's seats: the seat records every part of the table window reads and
// writes, the places of a kind's seats, and the texts built from a seat and from the pots.
// Every index comes from the server or a replay file and is checked.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/tstring.h"
#include "table/model/seat_rows.h"

class GfxLayerStack;
class GfxLabel;

constexpr int32_t kSeatCards = 7;
constexpr int32_t kNoCard = -1;
constexpr int32_t kEmptySeat = -1;
constexpr int32_t kHeldSeat = -2;

struct ZevozOeat {
    TString name;
    TString location; // shown in parentheses after the name
    TString playerId;
    TString betText;
    TString chipsText;
    TString otherText;
    TString tooltip;
    TString noteText; // the account's note on the player, for the note marker's tip
    std::array<int32_t, kSeatCards> cards = {kNoCard, kNoCard, kNoCard, kNoCard, kNoCard, kNoCard, kNoCard};
    TString details;
    uint8_t fresh = 1;
    uint8_t sittingOut = 0;
    uint8_t otherFlag = 0;
    uint8_t connected = 0; // 0: disconnected
    int32_t occupant = kEmptySeat; // the avatar number, or kEmptySeat / kHeldSeat
    seats::Box hit = {};
    seats::SeatGeometry geometry = {};
    seats::Box innerBox = {};
    int32_t place = -1;
    int32_t markerImage = -1;
    // The scene's objects for this seat; the scene owns them.
    GfxLayerStack* seatPicture = nullptr;
    GfxLayerStack* secondPicture = nullptr;
    GfxLabel* nameRow = nullptr;
    GfxLabel* chipsRow = nullptr;
    GfxLabel* statusLabel = nullptr;
    GfxLayerStack* noteIcon = nullptr; // shown while the account's notes hold one on the player
    GfxLayerStack* otherObjects[2] = {};
    GfxLayerStack* turnImage[2] = {};
    int32_t counters[3] = {};
    int32_t lastCounter = -1;
};

struct PotEntry {
    TString label;
    TString amountText;
};

class CTable {
public:
    explicit CTable(int32_t kind);
    virtual ~CTable() = default;
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    using LayoutRow = std::array<int32_t, seats::kFourCardRowInts>;
    // Copies the model's row of a place into the buffer; false for a place outside 0..8.
    virtual bool GetSeatLayout(int32_t place, LayoutRow& row) const = 0;

    // 9, 8, 6 or 2 seats for kinds 1..18, else -1.
    static int32_t GetSeatCount(int32_t kind) { return seats::SeatCountOfKind(kind); }
    // The picture place of a seat of a kind; -1 when it has none.
    static int32_t GetSeatPosition(int32_t kind, int32_t seat) { return seats::PlaceOfSeat(kind, seat); }

    int32_t Kind() const { return m_kind; }
    int32_t SeatCount() const { return int32_t(m_seats.size()); }
    // Null outside 0..seat count - 1.
    ZevozOeat* Seat(int32_t seat);
    const ZevozOeat* Seat(int32_t seat) const;
    PotEntry* Pot(int32_t index);
    // No face-up card (0..51) at the seat; true for a seat that does not exist.
    bool HasNoKnownCards(int32_t seat) const;
    // Where the seat's hand of width x height lies among this table's seats (seats::HandPointAmong).
    seats::Point HandPoint(int32_t seat, int32_t width, int32_t height, bool hanging = false) const;

    void ClearSeats();
    // Builds and stores the seat's tooltip; empty for a seat that does not exist.
    const TString& FormatPlayerLine(int32_t seat);
    // The pot entries from the last to the first, those with an amount, one a line.
    const TString& BuildPotText();
    const TString& PotText() const { return m_potText; }
    // The first seat whose hit rectangle holds the point (right and bottom edges outside), or -1.
    int32_t HitTestSeat(int32_t x, int32_t y) const;
    // The seat's bet text, for the game variants; null for a seat that does not exist.
    TString* GetSeatText(int32_t seat);

protected:
    // Gives each seat its place's row, boxes and place; the game models call it once built,
    // as the row comes from their own table.
    void PlaceSeats();

private:
    // No spare flag byte or trailing string among the fields: nothing would read them.
    int32_t m_kind = 0;
    std::vector<ZevozOeat> m_seats;
    std::vector<PotEntry> m_pots;
    TString m_potText;
};
