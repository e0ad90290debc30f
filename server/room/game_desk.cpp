#include "server/room/game_desk.h"

#include "framework/amount.h"

namespace room {
namespace {

constexpr const char* kWelcomeText = "Welcome to the local room. Tables open soon.";
constexpr const char* kNews[] = {
    "The local room is open.",
    "Balances shown here are demo money.",
};

void LogIn(const CQZMessage& request, const Accounts& accounts, int64_t nowSeconds, DeskAnswer& answer)
{
    TString name, password;
    request.Get("N", name);
    request.Get("P", password);
    const bool isRepeat = request.GetFlag("R");
    const Account* account = accounts.Find(ToStd(name));

    CQZMessage reply(msgtype::kLogin);
    if (!account || account->password != ToStd(password)) {
        reply.Set("R", kLoginRefused);
        reply.Set("M", kLoginRefusedText);
        answer.messages.push_back(reply);
        answer.note = "log-in refused: '" + ToStd(name) + "'";
        return;
    }
    reply.Set("R", kLoginAccepted);
    reply.Set("N", TString(account->name));
    reply.Set("RS", "0");
    answer.messages.push_back(reply);
    answer.note = (isRepeat ? "log-in again after a reconnection: " : "log-in: ") + account->name;

    CQZMessage chips(msgtype::kPlayMoneyBalance);
    chips.Set("AVAIL", FormatCents(account->chipCents));
    chips.Set("INPLAY", "0");
    chips.Set("TOTAL", FormatCents(account->chipCents));
    answer.messages.push_back(chips);

    CQZMessage cash(msgtype::kDepositResult);
    cash.Set("DOLLARBALANCE", FormatCents(account->cashCents));
    cash.Set("INPLAY", "0");
    cash.Set("TOTAL", FormatCents(account->cashCents));
    cash.Set("CURRENCYCODE", "USD");
    cash.Set("EXCHANGERATE", "1");
    cash.Set("PCPGLOBAL", "0");
    answer.messages.push_back(cash);

    if (isRepeat)
        return; // the client still shows the welcome and the news of its first log-in

    CQZMessage welcome(msgtype::kServerTimeAndMessage);
    welcome.Set("T", TString(std::to_string(nowSeconds)));
    welcome.Set("MESSAGEDAY", kWelcomeText);
    answer.messages.push_back(welcome);

    CQZMessage news(msgtype::kNews);
    int i = 0;
    for (const char* line : kNews)
        news.Set(TString("M" + std::to_string(i++)), line);
    answer.messages.push_back(news);
}

} // namespace

DeskAnswer AnswerGameMessage(const CQZMessage& request, const Accounts& accounts, int64_t nowSeconds)
{
    DeskAnswer answer;
    if (request.Type() == msgtype::kLogin)
        LogIn(request, accounts, nowSeconds, answer);
    return answer;
}

} // namespace room
