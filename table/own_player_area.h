#pragma once
// The own-player area under the felt's right side: the seated player's name and chips, the
// avatar, and the best-hand label that also carries the own fold's caption. It shows what the
// own seat holds; the window says when the seat or the hand changed.
#include <array>
#include <cstdint>
#include <functional>

#include "framework/tstring.h"

class CQZMessage;
class CStaticBmp;
class CStaticLabel;
class CTable;
class TableHost;
struct TableControls;
struct ZevozOeat;
namespace ui {
class Font;
class Window;
} // namespace ui

// What the area reads of its table window.
class OwnAreaWindow {
public:
    virtual CTable* Seats() const = 0;
    virtual bool IsSeated() const = 0;
    virtual int32_t OwnSeat() const = 0;
    // The "Get Chips" button stands where the avatar would.
    virtual TableControls WindowControls() const = 0;

protected:
    ~OwnAreaWindow() = default;
};

class OwnPlayerArea {
public:
    OwnPlayerArea(OwnAreaWindow& table, TableHost& host);
    OwnPlayerArea(const OwnPlayerArea&) = delete;
    OwnPlayerArea& operator=(const OwnPlayerArea&) = delete;

    // The three labels and the avatar on the window, hidden until a seat fills them.
    void Create(ui::Window* parent, const ui::Font* font);

    // Name, chips and avatar from the own seat; empty when not seated.
    void Show();
    // The own avatar, unless the "Get Chips" button stands in its place.
    void ShowAvatar();
    // Type 18: "H" on the best-hand label, "R" kept.
    void ShowBestHand(CQZMessage& message);
    uint32_t BestHandRank() const { return m_bestHandRank; }
    // The own fold ("Fold" or "Muck") with the cards it gave up; kept for "ShowFolded" turned on
    // later.
    void ShowFold(const ZevozOeat& own, const TString& verb);
    // The best-hand label empties while the hand goes on (the pots collected).
    void ClearBestHandLabel();
    // A new hand: no best hand and no fold kept.
    void ResetForNewHand();
    // "ShowBestHand" and "ShowFolded" changed: the label follows at once.
    void ApplyCaptionOptions(bool bestHand, bool folded, bool foldedThisHand);
    // A game whose model keeps its own best-hand text gives it here; the area's own text from
    // type 18 otherwise.
    void SetBestHandCaption(std::function<TString()> caption) { m_caption = std::move(caption); }

    // Name (0), chips (1) and best-hand (2) labels, null when not built.
    CStaticLabel* Label(int index) const
    {
        return index >= 0 && index < int(m_labels.size()) ? m_labels[size_t(index)] : nullptr;
    }
    CStaticLabel* BestHandLabel() const { return m_labels[2]; }
    CStaticBmp* Avatar() const { return m_avatar; }

private:
    TString BestHandCaption() const;

    OwnAreaWindow& m_table;
    TableHost& m_host;
    // Window controls; Qt's parent owns them.
    std::array<CStaticLabel*, 3> m_labels = {};
    CStaticBmp* m_avatar = nullptr;
    std::function<TString()> m_caption;
    TString m_bestHandText; // "H" of the hand's last type 18
    uint32_t m_bestHandRank = 0; // "R" of the hand's last type 18
    TString m_foldedText; // the own fold's caption, kept while "ShowFolded" is off
};
