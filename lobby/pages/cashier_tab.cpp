/*
 * Builds the cashier page's controls from two placement tables and keeps their texts in step with
 * the balance replies. The constructor creates the labels and buttons, Layout() assigns them to
 * display modes, and the page starts in the mode without an account. Balance messages arrive
 * through OnServerMessage(); a real money reply chooses the mode first and then fills the fields
 * it brings. Label and button numbers index both the tables and the pointer arrays, so table rows
 * and enums must change together.
 */
#include "lobby/pages/cashier_tab.h"

#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/static_label.h"
#include "lobby/lobby_dlg.h"
#include "platform/ui/message_box.h"
#include "protocol/message_types.h"
#include "shell/brand_texts.h"
#include "shell/cashier/cashier_balance.h"

namespace {

constexpr int kFont = 1;
constexpr int kHeadingFont = 4;
// Faces of the buttons: plain ones with the page's caption, the wide ones, the refresh.
constexpr int kPlainFace = 0x65;
constexpr int kWideFace = 0xB9;
constexpr int kRefreshFace = 0x45;

enum class Align { kLeft = 0, kCentre = 1, kRight = 2 };

// A row belongs to the Label with the same number, and the loops over label ranges rely on that
// order. An empty text is either taken from the brand when the label is created or filled by a
// later reply.
struct LabelPlace {
    ui::Rect rect;
    Align align;
    const char* text;
};

// Client coordinates of the lobby: the page starts under the tabs at y 121. The dollars sit
// left of the cashier's buttons, the points right of them; the play chips and the account's
// own currency (or, without a cashier account, the heading) below.
const LabelPlace kPlaces[CLobbyCashierTab::kLabels] = {
    {{424, 254, 754, 398}, Align::kCentre, ""}, {{34, 262, 226, 282}, Align::kRight, "Chips Available Now :"},
    {{232, 262, 380, 282}, Align::kLeft, "0"},  {{34, 292, 226, 312}, Align::kRight, "Chips Currently in Play :"},
    {{232, 292, 380, 312}, Align::kLeft, "0"},  {{34, 322, 226, 342}, Align::kRight, "Total :"},
    {{232, 322, 380, 342}, Align::kLeft, "0"},  {{28, 136, 206, 154}, Align::kRight, "Money Available in US Dollars :"},
    {{210, 136, 286, 154}, Align::kLeft, "$0"}, {{28, 164, 206, 182}, Align::kRight, "Money Currently in Play :"},
    {{210, 164, 286, 182}, Align::kLeft, "$0"}, {{28, 192, 206, 210}, Align::kRight, "Total :"},
    {{210, 192, 286, 210}, Align::kLeft, "$0"}, {{424, 262, 596, 282}, Align::kRight, "Account currency :"},
    {{602, 262, 754, 282}, Align::kLeft, ""},   {{424, 292, 596, 312}, Align::kRight, "Money In Cashier Account :"},
    {{602, 292, 754, 312}, Align::kLeft, ""},   {{424, 322, 596, 342}, Align::kRight, "Exchange Rate :"},
    {{602, 322, 754, 342}, Align::kLeft, ""},   {{529, 130, 749, 146}, Align::kLeft, ""},
    {{529, 144, 749, 160}, Align::kLeft, ""},   {{529, 164, 749, 180}, Align::kLeft, ""},
    {{529, 178, 749, 194}, Align::kLeft, ""},
};

// The row number is the Button value and, for the cashier's pages, also the number sent to the
// lobby, so a row moved on its own would put its caption on another page's button.
struct ButtonPlace {
    ui::Point at;
    int face;
    const char* caption;
};
const ButtonPlace kButtonPlaces[CLobbyCashierTab::kButtons] = {
    {{471, 411}, kWideFace, "Real Money Account"}, {{294, 125}, kPlainFace, "Deposit"},
    {{294, 150}, kPlainFace, "Withdraw"},          {{294, 175}, kPlainFace, "History"},
    {{294, 200}, kPlainFace, "Promotions"},        {{530, 199}, kPlainFace, "Points Info"},
};

// Rests on the enum's layout: the heading is 0, captions are odd and their values even, so
// kPointsCaption at 19 is a caption and kPoints at 20 is not. A single label inserted in the
// middle would flip this for those after it.
bool IsCaption(int n)
{
    return n % 2 == 1;
}

} // namespace

CLobbyCashierTab::CLobbyCashierTab(LobbyPageHost& host, std::function<bool()> cashierAvailable)
    : m_host(host), m_cashierAvailable(std::move(cashierAvailable))
{
    ui::Window* parent = host.PageParent();
    const ui::ColorRef shadow = SkinColors::Get(kSkinLbyPlayerNameShadow);
    for (int n = 0; n < kLabels; ++n) {
        const LabelPlace& place = kPlaces[n];
        auto* label = new CStaticLabel(parent);
        const std::string text = n == kHeading              ? ToStd(Brand().cashierHeading)
                                 : n == kPointsCaption      ? ToStd(Brand().pointsCaption)
                                 : n == kPromoPointsCaption ? ToStd(Brand().promoPointsCaption)
                                                            : place.text;
        label->CreateLabel(parent, text, place.rect, uint32_t(place.align), false, true, shadow);
        label->SetFont(SharedFonts::Get(n == kHeading ? kHeadingFont : kFont));
        label->SetTextColor(SkinColors::Get(IsCaption(n) || n == kHeading ? kSkinLbyPlayerName : kSkinTabCashier));
        label->SetShrinkToFit(n != kHeading);
        m_labels[size_t(n)] = label;
    }
    const ui::Font* font = SharedFonts::Get(kFont);
    const ui::ColorRef buttonText = SkinColors::Get(kSkinLbyPlayerName);
    // A button uses its frame and the one after it, so the refresh takes 0x45 and 0x46. A null
    // caption leaves text, font and colour unset.
    const auto face = [&](CQZButton* b, int frame, ui::Point at, const char* caption) {
        b->Create(GfxMainImages(), MakeImageId(kSheetButtons, frame), MakeImageId(kSheetButtons, frame + 1), at,
                  parent);
        if (caption) {
            b->SetText(caption);
            b->SetFont(font);
            b->MakeFallbackFont();
            b->SetTextColor(buttonText);
        }
    };
    for (int n = 0; n < kButtons; ++n) {
        const ButtonPlace& place = kButtonPlaces[n];
        auto* button = new CQZNotifyButton();
        face(button, place.face, place.at, place.caption);
        // The lobby tells the cashier's pages apart by the number sent, so the deposit button
        // sends 1; the points page has a message of its own.
        if (n == kPointsPage)
            button->SetNotify(parent, CLobbyDlg::kPointsPageMessage, 5);
        else
            button->SetNotify(parent, CLobbyDlg::kCashierMessage, uintptr_t(n));
        m_buttons[size_t(n)] = button;
    }
    // This button and the refresh carry control ids in place of a notify message. OnPageCommand()
    // answers the refresh id and returns false for this one.
    m_moreChips = new CQZButton();
    face(m_moreChips, kWideFace, {108, 411}, "Give me more play chips");
    m_moreChips->SetControlId(CLobbyDlg::kCashier77Button);
    m_refresh = new CQZButton();
    face(m_refresh, kRefreshFace, {312, 502}, nullptr);
    m_refresh->SetControlId(CLobbyDlg::kCashierRefreshButton);
    Layout();
    SetSubView(cashier::kModeNoAccount);
}

CLobbyCashierTab::~CLobbyCashierTab() = default;

// The play chip labels, 1 to 6, and the two buttons with control ids are common to the page; the
// other controls are listed per mode. A label added outside the named ranges would belong to
// kModeEverything alone.
void CLobbyCashierTab::Layout()
{
    for (int n = kChipsAvailableCaption; n <= kChipsTotal; ++n)
        AddCommon(m_labels[size_t(n)]);
    AddCommon(m_moreChips);
    AddCommon(m_refresh);
    for (int n = 0; n < kLabels; ++n)
        if (n < kChipsAvailableCaption || n > kChipsTotal)
            AddToSubView(cashier::kModeEverything, m_labels[size_t(n)]);
    for (int mode : {cashier::kModeBaseCurrency, cashier::kModeAccountCurrency}) {
        for (int n = kDollarsAvailableCaption; n <= kDollarsTotal; ++n)
            AddToSubView(mode, m_labels[size_t(n)]);
        for (int n = kPointsCaption; n <= kPromoPoints; ++n)
            AddToSubView(mode, m_labels[size_t(n)]);
        // Starts at kDeposit, so the account link, button 0, stays with the mode that has no
        // account.
        for (int n = kDeposit; n < kButtons; ++n)
            AddToSubView(mode, m_buttons[size_t(n)]);
    }
    for (int n = kCurrencyCaption; n <= kExchangeRate; ++n)
        AddToSubView(cashier::kModeAccountCurrency, m_labels[size_t(n)]);
    AddToSubView(cashier::kModeNoAccount, m_labels[kHeading]);
    AddToSubView(cashier::kModeNoAccount, m_buttons[kAccountLink]);
    // The promotional points show once the room tells some.
    m_labels[kPromoPointsCaption]->SetStaysHidden(true);
    m_labels[kPromoPoints]->SetStaysHidden(true);
}

void CLobbyCashierTab::SetValue(int label, const std::string& text)
{
    m_labels[size_t(label)]->SetLabelText(text);
}

// An unset callback counts as having no cashier, and the mode then stays as it is.
void CLobbyCashierTab::RefreshIfLoggedIn()
{
    if (!m_cashierAvailable || !m_cashierAvailable())
        return;
    SetSubView(cashier::kModeBaseCurrency, true, m_host.PageParent());
}

void CLobbyCashierTab::ShowRetrieving()
{
    for (int n : {kDollarsAvailable, kDollarsInPlay, kDollarsTotal, kPoints})
        SetValue(n, "Retrieving...");
}

void CLobbyCashierTab::OnPlayMoneyBalance(CQZMessage& message)
{
    // A message that cannot be read leaves the three chip labels as they were.
    const std::optional<cashier::PlayChips> chips = cashier::ReadPlayChips(message);
    if (!chips)
        return;
    SetValue(kChipsAvailable, chips->available);
    SetValue(kChipsInPlay, chips->inPlay);
    SetValue(kChipsTotal, chips->total);
}

void CLobbyCashierTab::OnCashierBalance(CQZMessage& message)
{
    const cashier::RealMoney money = cashier::ReadRealMoney(message);
    if (!money.error.empty()) {
        // Owned by the lobby window, whose client area is the page's parent.
        ui::Window* parent = m_host.PageParent();
        // The cast gives null if the top-level widget is not a ui::Window, and the box then
        // belongs to the page's parent.
        const auto* lobby = parent ? dynamic_cast<const ui::Window*>(parent->window()) : nullptr;
        ui::MessageBox(lobby ? lobby : parent,
                       "An error occured while trying to retrieve your balance.\r\nError message:\r\n\r\n" +
                           money.error + ToStd(Brand().cashierErrorTail),
                       "Cashier error");
        return;
    }
    // Chosen before the promotional labels are handled, because their visibility below depends on
    // SubView().
    SetSubView(money.mode, true, m_host.PageParent());
    // A missing amount leaves the label's present text alone, whereas the points below are written
    // regardless.
    if (money.available)
        SetValue(kDollarsAvailable, *money.available);
    if (money.inPlay)
        SetValue(kDollarsInPlay, *money.inPlay);
    if (money.total)
        SetValue(kDollarsTotal, *money.total);
    SetValue(kPoints, money.points);
    const bool promo = money.promoPoints.has_value();
    for (int n : {kPromoPointsCaption, kPromoPoints}) {
        m_labels[size_t(n)]->SetStaysHidden(!promo);
        // The visibility is set directly as well, since SetSubView() has already run for this
        // reply. If points are told while the page is hidden, the flag is cleared but the label is
        // not made visible.
        m_labels[size_t(n)]->setVisible(
            promo && IsShown() &&
            (SubView() == cashier::kModeBaseCurrency || SubView() == cashier::kModeAccountCurrency));
    }
    SetValue(kPromoPoints, money.promoPoints.value_or(""));
    if (money.mode == cashier::kModeAccountCurrency) {
        SetValue(kCurrency, money.currencyName);
        SetValue(kNativeBalance, money.nativeBalance);
        SetValue(kExchangeRate, money.exchangeRate);
    }
}

bool CLobbyCashierTab::OnServerMessage(CQZMessage& message)
{
    switch (message.Type()) {
    case msgtype::kPlayMoneyBalance: OnPlayMoneyBalance(message); return true;
    case msgtype::kDepositResult: OnCashierBalance(message); return true;
    default: return false;
    }
}

// True for the refresh even without a cashier, so the command counts as handled while the real
// money fields keep their text.
bool CLobbyCashierTab::OnPageCommand(uint32_t id)
{
    if (id != CLobbyDlg::kCashierRefreshButton)
        return false;
    if (m_cashierAvailable && m_cashierAvailable())
        ShowRetrieving();
    return true;
}

void CLobbyCashierTab::OnLobbyEvent(LobbyEvent event)
{
    if (event == LobbyEvent::kLoggedIn)
        RefreshIfLoggedIn();
}

LobbyPageFactory CashierPageFactory(std::function<bool()> cashierAvailable)
{
    // The callable is copied into the page, not moved, so the factory can be called again.
    return [cashierAvailable = std::move(cashierAvailable)](LobbyPageHost& host) -> std::unique_ptr<CLobbyTab> {
        return std::make_unique<CLobbyCashierTab>(host, cashierAvailable);
    };
}
