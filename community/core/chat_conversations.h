#pragma once
// The chat window's conversations apart from its panes: one per table name, each with its
// title and table class, and the one shown.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class ChatConversations {
public:
    // Table classes as the table's type names them.
    static constexpr int kRealMoney = 0, kPlayMoney = 1, kMultiTourney = 2, kSingleTourney = 3;

    enum class SendGate { kNothing, kRefused, kSend };
    static constexpr const char* kRefusal = "You are not allowed to chat on real money tables";

    // False when the name was open already (it keeps its pane; the class is updated).
    bool Open(std::string_view name, int tableClass);
    // The name becomes the current one; true when it has a conversation.
    bool Select(std::string_view name);
    // The conversation to show next (the first by name) or nothing, when the window hides.
    std::optional<std::string> Close(std::string_view name);

    bool Has(std::string_view name) const { return m_titles.count(std::string(name)) != 0; }
    size_t Count() const { return m_titles.size(); }
    const std::string& Current() const { return m_current; }
    bool HasCurrent() const { return Has(m_current); }
    // The window's caption while the named conversation shows.
    std::string Caption(std::string_view name) const;
    // Whether a typed line may go out at the current conversation.
    SendGate Gate(bool loggedIn, bool realMoneyAccount) const;

private:
    struct Conversation {
        std::string title;
        int tableClass = kRealMoney;
    };
    std::map<std::string, Conversation, std::less<>> m_titles;
    std::string m_current;
};
