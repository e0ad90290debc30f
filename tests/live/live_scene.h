#pragma once
// A live scene: the room and its helpers as child processes, the client's real frame in this
// process pointed at them, and the steps a person takes, by name.
//
// One scene per process: the client keeps process-wide state (its config hives, the exiting
// flag), as the program it is does. CTest runs each scene on its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "tests/live/live_drive.h"
#include "tests/live/live_services.h"
#include "tests/live/live_watchdog.h"

class CClientApp;
class CMainFrame;
class CDialogTable;
class CBuyInDlg;

namespace live {

// A table of the room: its id in the room's log, its name on the client's windows.
struct TableRef {
    uint32_t id;
    std::string name;
};
// The room's table of this id, by its catalog.
TableRef RoomTable(uint32_t id);

// The table window shows all it knows: its canvas's last frame reached the display (a grab
// between the two shows the frame before).
bool Drawn(CDialogTable& table);

// The own seat's chips as the table shows them, in cents; -1 while not seated.
int64_t OwnChips(CDialogTable& table);

// The buy-in dialog's balance, once the room's answer is in.
void AwaitBalance(CBuyInDlg& buyIn);

// The shown list of the lobby's views firstView.. (views of them) once it holds rows; null
// while there is none.
QWidget* ShownLobbyList(ui::Window& lobby, int firstView, int views);
QWidget& AwaitLobbyList(ui::Window& lobby, int firstView, int views, const std::string& what);
// On the lobby's tables page: the multi-table tourneys' pane, and its first tourney open for
// registration picked in the list; returns its name as listed.
std::string PickRegisteringTourney(ui::Window& lobby);

class Scene : public ::testing::Test {
protected:
    Scene();
    ~Scene() override;

    // The room's tables and seating for this scene; called before it starts.
    virtual RoomSetup Seating() { return {}; }
    // Lines the deployment adds to the client's machine settings (keys of further hives).
    virtual std::string MachineSettings() { return {}; }
    // The text of the user's settings file the client finds at its start.
    virtual std::string UserSettings();

    void SetUp() override;
    void TearDown() override;

    Services& Room() { return *m_services; }
    CMainFrame& Frame();

    // The client's start up to its log-in dialog, then the log-in by keys and the Login
    // button; returns once the room logged the log-in and the lobby shows.
    void StartClient();
    void LogIn(const std::string& name = "demo", const std::string& password = "demo123");
    ui::Window& Lobby();
    // The lobby's page tab (lobbytab::...) clicked; returns the lobby.
    ui::Window& LobbyTab(int tab);
    // The lobby menu's Exit, the box answered: returns once the client saved what it keeps at
    // exit and tore its windows down.
    void ExitClient();
    // The client of this process ends as the program does once its frame is gone: its instance
    // lock goes with it, so that another client may start on the machine.
    void EndClient();

    // Waits for the room's line containing text at or after line from; returns its index.
    size_t AwaitRoomLine(const std::string& text, size_t from = 0, int boundMs = kBoundMs);
    size_t RoomLineCount() const { return m_services->RoomLines().size(); }

    // The table's window, once it is open; throws when it does not come.
    CDialogTable& AwaitTable(const TableRef& table, int boundMs = kBoundMs);
    CDialogTable* FindTable(const TableRef& table);

    // Plays the demo's turns at the table from the room's line from on, each answered by turn
    // (its query kind: "ACTION", "POSTBLIND_B", "DRAW"...), until a line for which until holds;
    // returns that line's index. what names the line for a failure.
    using Turn = std::function<void(const std::string& kind)>;
    size_t PlayUntil(const TableRef& table, const std::string& what,
                     const std::function<bool(const std::string&)>& until, size_t from, const Turn& turn,
                     int boundMs = 3 * kBoundMs);
    // The same until the window shows what shown looks for, whatever line came last.
    void PlayUntilShown(const TableRef& table, const std::string& what, const std::function<bool()>& shown, size_t from,
                        const Turn& turn, int boundMs = 3 * kBoundMs);
    // The usual turn: the blind posted (first button), a check or a call (second button).
    void CheckOrCall(const TableRef& table, const std::string& kind);
    // The action button n (0-3) of the demo's pending query at the table once it shows, by its name.
    QWidget& ActionButton(const TableRef& table, int n);

    // Message boxes are answered here (a real one would wait for a person); each is kept.
    struct Box {
        std::string caption, text;
    };
    const std::vector<Box>& Boxes() const { return m_boxes; }
    bool HasBox(const std::string& textPart) const;
    void AnswerBoxes(std::function<ui::Answer(const ui::MessageBoxRequest&)> answer) { m_answer = std::move(answer); }
    // The next box of this caption shows as the player sees it, is shot as name (over the given
    // window, as it shows there, or alone) and then answered.
    void ShootBox(const std::string& caption, const std::string& name, QWidget* over = nullptr)
    {
        m_boxShots.push_back({caption, name, over});
    }

    std::string Folder() const { return m_folder; }

private:
    void WriteClientFiles();
    size_t Play(const TableRef& table, const std::string& what, const std::function<bool(const std::string&)>& until,
                const std::function<bool()>& shown, size_t from, const Turn& turn, int boundMs);
    struct BoxShot {
        std::string caption, name;
        QWidget* over;
    };
    ui::Answer ShowAndShoot(const ui::MessageBoxRequest& request, const BoxShot& shot);

    std::string m_folder;
    std::unique_ptr<Watchdog> m_watchdog;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<CClientApp> m_client;
    std::vector<Box> m_boxes;
    std::function<ui::Answer(const ui::MessageBoxRequest&)> m_answer;
    std::vector<BoxShot> m_boxShots;
    std::function<ui::Answer(const ui::MessageBoxRequest&)> m_hook;
};

// A room line telling that a hand at the table ended: "table <id> hand <hand id> end".
inline bool IsHandEndLine(const std::string& line, uint32_t table)
{
    const std::string prefix = "table " + std::to_string(table) + " hand ";
    return line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + 4 &&
           line.compare(line.size() - 4, 4, " end") == 0;
}

} // namespace live
