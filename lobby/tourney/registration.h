#pragma once
// Registering for a multi-table tourney and leaving it, from the lobby's tables page or from
// the tourney's information window. Qt-free: the boxes, the account and the frame's guard of
// registrations in progress come through a host; messages leave on the game link's sink.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lobby/core/tourney_row.h"
#include "protocol/message_types.h"

class MessageSink;
namespace ui {
class Window;
}

inline constexpr const char* kLoginFirstText = "Please login before registering for the tournament.";
inline constexpr const char* kLoginFirstCaption = "Please login first.";
inline constexpr const char* kRealMoneyText =
    "Please open a real money account before registering for this tournament. You can get more info about "
    "real money by clicking 'Cashier' tab in the lobby.";
inline constexpr const char* kRealMoneyCaption = "Need real money account";
inline constexpr const char* kRegisterCaption = "Tourney registration";

inline constexpr int32_t kRegisterMessage = msgtype::kTourneyRegister;
inline constexpr int32_t kUnregisterMessage = msgtype::kTourneyUnregister;
inline constexpr int32_t kOpenTableMessage = msgtype::kTableRequest;
inline constexpr int kMultiTourneyKind = 2;

class RegistrationHost {
public:
    virtual ~RegistrationHost() = default;
    virtual bool LoggedIn() const = 0;
    virtual bool HasRealMoneyAccount() const = 0;
    // False when a registration of that tourney is under way; the frame tells the player.
    virtual bool BeginTourneyRegistration(int32_t tourneyId) = 0;
    virtual void EndTourneyRegistration(int32_t tourneyId) = 0;
    // Boxes over the window the player asked from (owner), none for no owner.
    virtual void Notice(const ui::Window* owner, const std::string& text, const std::string& caption) = 0;
    // Yes / No; true for Yes.
    virtual bool Ask(const ui::Window* owner, const std::string& text, const std::string& caption) = 0;
    virtual MessageSink& Game() = 0;
};

// "Would you like to pay <buy-in> and register for this tourney ?"
std::string RegisterQuestion(const CLobbyRow& row);

// The lobby's register command. selected(view) gives the selected row of a tourney list
// view, looked up in that view's row map, or nothing.
using SelectedTourney = std::function<std::optional<CLobbyRow>(int view)>;
void RegisterForTourney(RegistrationHost& host, int currentView, const SelectedTourney& selected,
                        const ui::Window* owner = nullptr);
// The lobby's unregister button: the current multi-table view, or the registered list.
void SendTourneyAction(MessageSink& game, int currentView, const SelectedTourney& selected);

// The information window's register and unregister buttons.
void RegisterFromInfo(RegistrationHost& host, const CLobbyRow& row, const ui::Window* owner = nullptr);
void UnregisterFromInfo(MessageSink& game, const CLobbyRow& row);
