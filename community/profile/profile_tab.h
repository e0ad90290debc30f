#pragma once
// The lobby's profile page: ten free-text entries, the gender and the age, Save (1016) and
// Change Password (1017), whose clicks go to the window the page lives on. The rules are the
// profile model's; the page only moves values between it and the controls.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "community/core/profile_model.h"
#include "lobby/tabs/lobby_tab.h"
#include "protocol/message_sink.h"

class CQZMessage;
class LobbyPageHost;
namespace ui {
class ComboBox;
class EditBox;
class MultiLineEdit;
class RadioButton;
class Window;
} // namespace ui

class CLobbyProfileTab : public CLobbyTab {
public:
    enum : uint32_t {
        kSave = 1016,
        kChangePassword = 1017,
        kMale = 1117,
        kFemale = 1118,
        kNotSpecified = 1119,
        kFieldEdit = 135,
    };
    // How the page asks before the lobby shows another: Yes saves first.
    using Ask = std::function<bool()>;

    explicit CLobbyProfileTab(MessageSink* sink = nullptr);
    ~CLobbyProfileTab() override;

    // Makes the controls on the lobby window, hidden.
    void Create(ui::Window* lobby);
    void SaveProfile();
    void LoadItems(const CQZMessage& items);
    // The answer to a save (174): only a good one makes the sent values the saved ones.
    void OnSaveResult(bool ok);
    bool IsModified() const;
    // Before another page shows: unless the lobby is closing, edits bring the question, and
    // Yes saves them. True: the page may be left.
    bool CanLeave(bool closing);
    void SetAsk(Ask ask) { m_ask = std::move(ask); }

    // The lobby window's hooks: 175 and 174 from the server, Save and Change Password.
    bool CanLeave() override { return CanLeave(false); }
    bool OnServerMessage(CQZMessage& message) override;
    bool OnPageCommand(uint32_t id) override;
    // The page of the lobby window's profile tab, its controls in the lobby's client area.
    static std::unique_ptr<CLobbyTab> Make(LobbyPageHost& host);

    // What the controls show.
    ProfileValues Shown() const;
    void ShowValues(const ProfileValues& values);
    std::string GetValue(size_t field) const;
    ui::Window* FieldEdit(size_t field) const { return m_edits[field]; }
    ui::ComboBox& AgeList() { return *m_age; }
    ui::RadioButton& Gender(uint32_t id);

private:
    MessageSink* m_sink;
    ui::Window* m_owner = nullptr;
    Ask m_ask;
    ProfileModel m_model;
    std::array<ui::Window*, kProfileFieldCount> m_edits{};
    ui::RadioButton* m_male = nullptr;
    ui::RadioButton* m_female = nullptr;
    ui::RadioButton* m_unspecified = nullptr;
    ui::ComboBox* m_age = nullptr;
};
