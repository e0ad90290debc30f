#pragma once
// What stands behind one item of a lobby list control: the row and its colours (0x00BBGGRR),
// and the cached players of one ring table.
#include <array>
#include <cstdint>
#include <variant>

#include "framework/tstring.h"
#include "lobby/core/ring_record.h"
#include "lobby/core/tourney_row.h"

using ColorRef = uint32_t;

class CSubItemData {
public:
    static constexpr ColorRef kSelectedBack = 0x6A240A;
    static constexpr ColorRef kBack = 0xFFFFFF;
    static constexpr ColorRef kPlayMoneyBack = 0x91C1EE;
    static constexpr ColorRef kSelectedText = 0xFFFFFF;
    static constexpr ColorRef kText = 0x000000;
    static constexpr ColorRef kBlueText = 0xA00000;
    static constexpr ColorRef kRedText = 0x0000C8;
    static constexpr ColorRef kGreenText = 0x008000;

    explicit CSubItemData(const LobbyListRecord& ring);
    // The list decides the text colour: MTT rows for this build's skin (skinCode) show green.
    // The registered list colours as the MTT lists.
    CSubItemData(const CLobbyRow& row, TourneyListKind list, const char* skinCode);

    // A ring item has no tourney row and a tourney item no ring record: each reads as a
    // new, empty one. Only the item's own kind is stored, so a list of thousands of rows
    // neither builds nor counts the other kind's texts.
    const LobbyListRecord& Ring() const
    {
        const auto* ring = std::get_if<LobbyListRecord>(&m_record);
        return ring ? *ring : kNoRing;
    }
    const CLobbyRow& Row() const
    {
        const auto* row = std::get_if<CLobbyRow>(&m_record);
        return row ? *row : kNoRow;
    }
    ColorRef SelectedBack() const { return m_selectedBack; }
    ColorRef Back() const { return m_back; }
    ColorRef SelectedText() const { return m_selectedText; }
    ColorRef Text() const { return m_text; }

private:
    static const LobbyListRecord kNoRing;
    static const CLobbyRow kNoRow;

    std::variant<LobbyListRecord, CLobbyRow> m_record;
    ColorRef m_selectedBack = kSelectedBack;
    ColorRef m_back = kBack;
    ColorRef m_selectedText = kSelectedText;
    ColorRef m_text = kText;
};

// Seated players (9 at most) and waiting players (8 at most) of one ring table.
struct CPlayerList {
    static constexpr int kSlots = 18;
    static constexpr int kMaxSeated = 9;
    static constexpr int kMaxWaiting = 8;

    std::array<TString, kSlots> seatedNames;
    std::array<TString, kSlots> seatedAmounts;
    std::array<TString, kSlots> waitingNames;
    std::array<int32_t, kSlots> numbers = FilledWith(-1);

private:
    static constexpr std::array<int32_t, kSlots> FilledWith(int32_t v)
    {
        std::array<int32_t, kSlots> a{};
        a.fill(v);
        return a;
    }
};
