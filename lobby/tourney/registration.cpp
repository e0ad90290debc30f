/*
 * Registers and unregisters for tourneys, from the lobby's lists or an information window.
 * Registering checks the account, takes the host's guard, asks the player if it is a multi-table
 * tourney, and then sends; a "no" ends the guard. Unregistering sends at once, without check or
 * question.
 */
#include "lobby/tourney/registration.h"

#include <memory>

#include "protocol/message_sink.h"

namespace {

constexpr int kFirstMttView = 9;
constexpr int kLastMttView = 11;
constexpr int kRegisteredView = 12;

// Messages carry the row's entryId, while the guard goes by tourneyId; the two must not be
// swapped.
void SendNamed(MessageSink& game, int32_t type, int32_t entryId)
{
    game.Send(std::make_unique<CQZMessage>(type, TString(std::to_string(entryId).c_str())));
}

bool AccountReady(RegistrationHost& host, const ui::Window* owner)
{
    // Log-in comes first, so a logged-out player is not told about a real-money account.
    if (!host.LoggedIn()) {
        host.Notice(owner, kLoginFirstText, kLoginFirstCaption);
        return false;
    }
    if (!host.HasRealMoneyAccount()) {
        host.Notice(owner, kRealMoneyText, kRealMoneyCaption);
        return false;
    }
    return true;
}

// The guard is taken; the question decides whether 101 goes or the guard ends.
void AskAndRegister(RegistrationHost& host, const CLobbyRow& row, const ui::Window* owner)
{
    if (host.Ask(owner, RegisterQuestion(row), kRegisterCaption))
        SendNamed(host.Game(), kRegisterMessage, row.entryId);
    else
        host.EndTourneyRegistration(row.tourneyId);
}

bool IsMttView(int view)
{
    return view >= kFirstMttView && view <= kLastMttView;
}

} // namespace

std::string RegisterQuestion(const CLobbyRow& row)
{
    return "Would you like to pay " + ToStd(row.buyIn) + " and register for this tourney ?";
}

void RegisterForTourney(RegistrationHost& host, int currentView, const SelectedTourney& selected,
                        const ui::Window* owner)
{
    if (!AccountReady(host, owner) || !IsMttView(currentView))
        return;
    const std::optional<CLobbyRow> row = selected ? selected(currentView) : std::nullopt;
    // Taking the guard is the last test, so no failed check can leave it taken.
    if (!row || !host.BeginTourneyRegistration(row->tourneyId))
        return;
    AskAndRegister(host, *row, owner);
}

void SendTourneyAction(MessageSink& game, int currentView, const SelectedTourney& selected)
{
    // Views 9 to 11 use their own selection; another view, such as 3, uses that of the registered
    // list, 12.
    const int view = IsMttView(currentView) ? currentView : kRegisteredView;
    if (const std::optional<CLobbyRow> row = selected ? selected(view) : std::nullopt)
        SendNamed(game, kUnregisterMessage, row->entryId);
}

void RegisterFromInfo(RegistrationHost& host, const CLobbyRow& row, const ui::Window* owner)
{
    if (!AccountReady(host, owner) || !host.BeginTourneyRegistration(row.tourneyId))
        return;
    if (row.kind == kMultiTourneyKind)
        AskAndRegister(host, row, owner);
    else
        SendNamed(host.Game(), kOpenTableMessage, row.entryId); // the guard lapses by itself
}

void UnregisterFromInfo(MessageSink& game, const CLobbyRow& row)
{
    SendNamed(game, kUnregisterMessage, row.entryId);
}
