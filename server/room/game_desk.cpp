/*
 * Answers a client's lobby requests: log-in, sign-up, balances, opening tables and choosing an
 * avatar. Answer picks a handler by message type, and the handlers append replies to `messages`
 * and log lines to `notes`, so the order of appending is the order of the replies. A successful
 * log-in sets m_account, which the balance, avatar and note code reads afterwards. A message type
 * without a case gives an empty answer.
 */
#include "server/room/game_desk.h"

#include <algorithm>
#include <fstream>

#include "framework/amount.h"
#include "server/room/catalog.h"
#include "server/room/ping_news.h"
#include "server/room/table_opening.h"

namespace room {
namespace {

constexpr const char* kCageId = "1";
constexpr size_t kSignUpNameMax = 11;
constexpr uint32_t kSignUpPasswordMin = 4;
constexpr int32_t kSignUpChipCents = 500000; // 5000 play chips for a new account
constexpr const char* kWelcomeText = "Welcome to the local room. Tables are open.";
constexpr const char* kNews[] = {
    "The local room is open.",
    "Balances shown here are demo money.",
};
constexpr const char* kAlertText = "The Sunday Hold'em freeroll starts at 20:00 tonight.";
// The lobby's list poll and its default refresh delay, in milliseconds.
constexpr const char* kListPollMs = "10000";
constexpr const char* kListDelayMs = "5000";
constexpr int32_t kAvatarChoice = 73;
constexpr int kAvatars = 907; // the avatar sheet's pictures

bool SameName(std::string_view a, std::string_view b)
{
    // Folds A to Z only, whatever the locale; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The sizes must be compared first, since std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// "<name>@<table id>" as the room's log names a person at a table.
std::string At(const std::string& account, const CQZMessage& m)
{
    return (account.empty() ? std::string("(not logged in)") : account) + "@" + ToStd(m.Name());
}

} // namespace

DeskAnswer GameDesk::Answer(const CQZMessage& request, int64_t nowSeconds)
{
    DeskAnswer answer;
    switch (request.Type()) {
    case msgtype::kLogin: LogIn(request, nowSeconds, answer); break;
    case msgtype::kSignUp: SignUp(request, answer); break;
    case msgtype::kTableRequest: OpenTable(request, answer); break;
    case msgtype::kBalanceRequest:
    case msgtype::kPlayChipsBalanceRequest:
        // When no account is found for m_account, the request gets neither a reply nor a note.
        if (const room::Account* account = m_accounts.Find(m_account)) {
            Balances(*account, answer);
            answer.notes.push_back("balance " + std::to_string(request.Type()) + " " + account->name);
        }
        break;
    case msgtype::kLeaveTable:
    case msgtype::kSitOut:
    case msgtype::kSitOutTourney: NoteTableMessage(request, answer); break;
    case kAvatarChoice: ChooseAvatar(request, answer); break;
    case msgtype::kLogout:
        answer.notes.push_back("log-out: " + (m_account.empty() ? "(not logged in)" : m_account));
        break;
    default: break;
    }
    return answer;
}

// Sends the log-in reply first, then the balances; a first log-in goes on with the welcome, news,
// poll intervals, ping, alert and last the tables to open. A refusal sends its one reply and
// stops.
void GameDesk::LogIn(const CQZMessage& request, int64_t nowSeconds, DeskAnswer& answer)
{
    TString name, password;
    request.Get("N", name);
    request.Get("P", password);
    const bool isRepeat = request.GetFlag("R");
    const room::Account* account = m_accounts.Find(ToStd(name));

    CQZMessage reply(msgtype::kLogin);
    // An unknown name and a wrong password get the same refusal, so the reply does not tell which
    // of the two failed.
    if (!account || !m_accounts.PasswordMatches(account->name, ToStd(password))) {
        reply.Set("R", kLoginRefused);
        reply.Set("M", kLoginRefusedText);
        answer.messages.push_back(reply);
        answer.notes.push_back("log-in refused: '" + ToStd(name) + "'");
        return;
    }
    // Taken from the record, not from the request, and only past the password check; a refused
    // log-in leaves the earlier value in place.
    m_account = account->name;
    reply.Set("R", kLoginAccepted);
    reply.Set("N", TString(account->name));
    reply.Set("RS", "0");
    reply.Set("C", kCageId); // the cashier is open to every account
    reply.Set("A", "2"); // all-ins left today, shown at the fixed-limit tables
    answer.messages.push_back(reply);
    answer.notes.push_back((isRepeat ? "log-in again after a reconnection: " : "log-in: ") + account->name);

    // Stands before the repeat check, so a client that reconnects gets its current balances too.
    Balances(*account, answer);

    if (isRepeat)
        return; // the client still shows the welcome and the news, and asks for its tables again

    CQZMessage welcome(msgtype::kServerTimeAndMessage);
    welcome.Set("T", TString(std::to_string(nowSeconds)));
    welcome.Set("MESSAGEDAY", kWelcomeText);
    answer.messages.push_back(welcome);

    CQZMessage news(msgtype::kNews);
    int i = 0;
    // Each line gets its own key, counted from 0: M0, then M1.
    for (const char* line : kNews)
        news.Set(TString("M" + std::to_string(i++)), line);
    answer.messages.push_back(news);

    CQZMessage poll(msgtype::kListPollInterval);
    poll.Set("L", kListPollMs);
    poll.Set("P", kListDelayMs);
    answer.messages.push_back(poll);
    answer.messages.push_back(PingTimeMessage());
    CQZMessage alert(msgtype::kAlert);
    alert.Set("M", kAlertText);
    answer.messages.push_back(alert);

    // Tables come from three sources in this order: the m_opens entries for this account, then
    // m_openTables, then the lines of m_openFile. The last two apply to whichever account logs in.
    // Duplicates are kept, so a table listed twice gets two opening messages.
    std::vector<OpenOnLogin> opens;
    for (const OpenOnLogin& open : m_opens)
        if (SameName(open.account, account->name))
            opens.push_back(open);
    for (uint32_t id : m_openTables)
        opens.push_back({account->name, std::to_string(id)});
    if (!m_openFile.empty()) {
        // Read again at each first log-in, so changes to the file count from the next one on. A
        // file that cannot be opened yields no lines.
        std::ifstream file(m_openFile);
        for (std::string line; std::getline(file, line);) {
            // A carriage return or trailing blank would otherwise stay part of the table text and
            // spoil the look-up.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            if (!line.empty())
                opens.push_back({account->name, line});
        }
    }
    for (const OpenOnLogin& open : opens) {
        // Ids from m_openTables were turned into text above so that one look-up serves all the
        // sources. An entry that matches no table leaves a note and the loop goes on.
        if (const CatalogTable* table = FindTable(open.table)) {
            answer.messages.push_back(OpeningMessage(*table, table->id == m_tourneyTable));
            answer.notes.push_back("open " + account->name + "@" + std::to_string(table->id) + " (" + table->name +
                                   ")");
        } else {
            answer.notes.push_back("open " + account->name + ": no table '" + open.table + "'");
        }
    }
}

// Checks the form of the name and password, then lets the account store decide whether the name is
// free; whichever way it goes, one reply is sent. Signing up does not log in: m_account stays as
// it was, and the client must still send a log-in.
void GameDesk::SignUp(const CQZMessage& request, DeskAnswer& answer) const
{
    TString name, password;
    request.Get("N", name);
    request.Get("P", password);
    const std::string n = ToStd(name);
    CQZMessage reply(msgtype::kSignUp);
    // The empty test must come first, as front() and back() need at least one character. Blanks
    // are refused at the ends only: "Al Bo" passes, " Al" does not.
    const bool clean = !n.empty() && n.size() <= kSignUpNameMax && n.front() != ' ' && n.back() != ' ' &&
                       n.front() != '\t' && n.back() != '\t' && password.length() >= kSignUpPasswordMin;
    if (!clean) {
        reply.Set("R", kLoginRefused);
        reply.Set("M", "Please choose a screen name of 1 to 11 characters and a password of at least 4.");
        answer.notes.push_back("sign-up refused: '" + n + "'");
    } else if (const room::Account account{n, ToStd(password), 0, kSignUpChipCents}; !m_accounts.SignUp(account)) {
        reply.Set("R", kLoginRefused);
        reply.Set("M", TString("Player with name " + n + " already exists"));
        answer.notes.push_back("sign-up refused, name taken: '" + n + "'");
    } else {
        // Reached only once the store has taken the account, so a name already in use is not added
        // to the bank. The desk also works without a bank.
        if (m_bank)
            m_bank->Add(account);
        reply.Set("R", kLoginAccepted);
        answer.notes.push_back("sign-up: " + n);
    }
    answer.messages.push_back(reply);
}

void GameDesk::Balances(const room::Account& account, DeskAnswer& answer) const
{
    // The account's own amounts, with nothing in play, serve when there is no bank or it does not
    // hold this account; otherwise the bank's figures replace all four.
    Balance b{account.cashCents, 0, account.chipCents, 0};
    if (m_bank && m_bank->Has(account.name))
        b = m_bank->Of(account.name);
    // Clamped before narrowing to 32 bits: a negative amount shows as 0, and one above 2147483647
    // cents shows as that limit instead of wrapping.
    const auto cents = [](int64_t v) { return FormatCents(int32_t(std::clamp<int64_t>(v, 0, INT32_MAX))); };
    CQZMessage chips(msgtype::kPlayMoneyBalance);
    chips.Set("AVAIL", cents(b.chips));
    chips.Set("INPLAY", cents(b.chipsInPlay));
    chips.Set("TOTAL", cents(b.chips + b.chipsInPlay));
    answer.messages.push_back(chips);

    CQZMessage cash(msgtype::kDepositResult);
    cash.Set("DOLLARBALANCE", cents(b.cash));
    cash.Set("INPLAY", cents(b.cashInPlay));
    cash.Set("TOTAL", cents(b.cash + b.cashInPlay));
    cash.Set("CURRENCYCODE", "USD");
    cash.Set("EXCHANGERATE", "1");
    cash.Set("PCPGLOBAL", "0");
    cash.Set("PCPPROMO", "0");
    // The most a real-money seat may bring; the buy-in dialog caps its maximum with it.
    cash.Set("LIMIT", "5000");
    answer.messages.push_back(cash);
}

// Looks the table up by the message's name and answers with the same OpeningMessage as the log-in
// does, so tables open alike either way.
void GameDesk::OpenTable(const CQZMessage& request, DeskAnswer& answer) const
{
    const CatalogTable* table = FindTable(ToStd(request.Name()));
    if (!table) {
        // A 6 without a name opens nothing, but lets the client count the request answered.
        answer.messages.emplace_back(msgtype::kOpenTable);
        answer.notes.push_back("table request " + At(m_account, request) + ": no such table");
        return;
    }
    answer.messages.push_back(OpeningMessage(*table, table->id == m_tourneyTable));
    answer.notes.push_back("table request " + At(m_account, request) + ": opened " + std::to_string(table->id) + " (" +
                           table->name + ")");
}

void GameDesk::ChooseAvatar(const CQZMessage& request, DeskAnswer& answer) const
{
    TString text;
    request.Get("X", text);
    const std::string x = ToStd(text);
    // Four digits at most, so the std::stoi below can neither meet a stray character nor overflow.
    const bool number =
        !x.empty() && x.size() <= 4 && std::all_of(x.begin(), x.end(), [](char c) { return c >= '0' && c <= '9'; });
    // `!number` must stand before std::stoi, which throws on empty or non-numeric text. 906 is the
    // last index accepted.
    if (m_account.empty() || !number || std::stoi(x) >= kAvatars) {
        answer.notes.push_back("avatar choice refused: '" + x + "'");
        return;
    }
    CQZMessage reply(msgtype::kAvatarIndex);
    // Sends the digits back as typed: "0042" passes as 42 and keeps its zeros.
    reply.Set("AVATARNDX", TString(x));
    answer.messages.push_back(reply);
    answer.notes.push_back("avatar of " + m_account + ": " + x);
}

// Only writes a note: no reply goes out and no state changes. Answer calls it for three types, so
// the last branch of the choice below means kSitOutTourney; a fourth type would need its own word.
void GameDesk::NoteTableMessage(const CQZMessage& request, DeskAnswer& answer) const
{
    const char* what = request.Type() == msgtype::kLeaveTable ? "leave"
                       : request.Type() == msgtype::kSitOut   ? "sit-out"
                                                              : "tourney sit-out";
    answer.notes.push_back("table " + std::to_string(request.Type()) + " (" + what + ") " + At(m_account, request) +
                           ": " + ToStd(request.FieldsText()));
}

} // namespace room
