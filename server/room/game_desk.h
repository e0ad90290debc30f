#pragma once
// What the room's game server says to one client, message by message: the log-in reply and,
// after an accepted log-in, the balances, the welcome and the news; the opening of a table;
// the table messages it only notes for now. Sockets are elsewhere; one desk per link.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "protocol/message_types.h"
#include "server/room/accounts.h"
#include "server/room/engine/bank.h"

namespace room {

// "R" of the reply; anything but "O" is a refusal.
inline constexpr char kLoginAccepted[] = "O";
inline constexpr char kLoginRefused[] = "F";
inline constexpr char kLoginRefusedText[] = "Invalid screen name or password.";

// A table the room opens for an account as soon as it logs in, as if its lobby had asked.
struct OpenOnLogin {
    std::string account; // screen name, compared without regard to ASCII case
    std::string table; // table id or display name
};

struct DeskAnswer {
    std::vector<CQZMessage> messages; // in the order they go out
    std::vector<std::string> notes; // for the room's log
};

class GameDesk {
public:
    // Balances come from the bank when there is one (they move with buy-ins), else from the
    // accounts. openTables open for every account, after its own opens, then the tables the
    // open file names at the time of the log-in (none while it does not exist).
    GameDesk(const Accounts& accounts, const std::vector<OpenOnLogin>& opens, Bank* bank = nullptr,
             std::vector<uint32_t> openTables = {}, std::string openFile = {}, uint32_t tourneyTable = 0)
        : m_accounts(accounts), m_opens(opens), m_bank(bank), m_openTables(std::move(openTables)),
          m_openFile(std::move(openFile)), m_tourneyTable(tourneyTable)
    {}

    // The answer to one message. A log-in ("R" = "1" marks the client's repeat after it
    // reconnected) is accepted when the screen name and password match an account; the repeat
    // gets the reply and the balances, a first log-in also the welcome, the news and the
    // tables opened for the account.
    DeskAnswer Answer(const CQZMessage& request, int64_t nowSeconds);

    // The account logged in on this link; empty before an accepted log-in.
    const std::string& Account() const { return m_account; }

private:
    void LogIn(const CQZMessage& request, int64_t nowSeconds, DeskAnswer& answer);
    void OpenTable(const CQZMessage& request, DeskAnswer& answer) const;
    void NoteTableMessage(const CQZMessage& request, DeskAnswer& answer) const;
    void ChooseAvatar(const CQZMessage& request, DeskAnswer& answer) const;
    void Balances(const room::Account& account, DeskAnswer& answer) const;
    // Type 66: a free name (ASCII case ignored) of 1-11 bytes without a blank at either end
    // and a password of 4 or more join the book with 5000 play chips, and the bank with them,
    // so the new account can buy in at once.
    void SignUp(const CQZMessage& request, DeskAnswer& answer) const;

    const Accounts& m_accounts;
    const std::vector<OpenOnLogin>& m_opens;
    Bank* m_bank;
    const std::vector<uint32_t> m_openTables;
    const std::string m_openFile;
    const uint32_t m_tourneyTable; // opens as a multi-table tourney's (a scene's set-up)
    std::string m_account;
};

} // namespace room
