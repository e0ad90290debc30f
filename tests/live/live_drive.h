#pragma once
// Driving the client's windows as a person does, and waiting only for conditions.
//
// Every wait is bounded: when the bound runs out the scene fails with what it waited for and
// the room's last lines (a SceneFailure thrown through the test body). Controls are found by
// their command ids or object names and clicked or typed into through Qt's input events;
// screenshots are each window's own grab.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QWidget>

namespace ui {
class Window;
}

namespace live {

// Scaled for the sanitizer build on a busy machine; the happy path takes a fraction of it.
inline constexpr int kBoundMs = 30000;

struct SceneFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the event loop until done() holds; throws SceneFailure naming what when the bound runs out.
// state, when given, says what was seen instead.
void WaitFor(const std::string& what, const std::function<bool()>& done, int boundMs = kBoundMs,
             const std::function<std::string()>& state = {});

// A shown top-level window of the client whose title matches the pattern (ECMAScript regex,
// whole title); null when there is none.
ui::Window* FindWindow(const std::string& titlePattern);
ui::Window& AwaitWindow(const std::string& titlePattern, int boundMs = kBoundMs);
void AwaitWindowGone(const std::string& titlePattern, int boundMs = kBoundMs);

// Closes the pop-ups and modal windows shown, so the loops they run return.
void CloseModalWindows();

// Steps a person takes in a window that runs a modal loop of its own (which would hold the
// scene while it is open): open opens it, and steps run from inside that loop once a window
// titled titlePattern shows. A failure in steps, or no such window within the bound, closes
// the modal windows so that open returns, and is thrown after.
void InWindow(const std::string& titlePattern, const std::function<void()>& open,
              const std::function<void(ui::Window&)>& steps, int boundMs = kBoundMs);

// A child of root by object name or control id; throws SceneFailure naming it when missing.
QWidget& Named(QWidget& root, const std::string& name);
QWidget& ById(QWidget& root, uint32_t controlId);
// The same without throwing.
QWidget* FindNamed(QWidget& root, const std::string& name);

// A list's row clicked in its middle, as a person picks a row (a list view or a list box).
void ClickRow(QWidget& list, int item, Qt::MouseButton button = Qt::LeftButton);
// The pointer moved onto a list's row (a list view or a list box), no button held, as a person
// rests it there.
void HoverRow(QWidget& list, int item);
// The number of rows of a list control (ui::ListView); -1 when it is none.
int RowCount(QWidget& list);
// The text a list shows in a row's column.
std::string CellText(QWidget& list, int item, int column);
// The item of a tree control (ui::TreeCtrl) reached by these texts from the top, opened on the
// way and clicked in its middle.
void ClickTreeItem(QWidget& tree, const std::vector<std::string>& path);

// A click at a point of the window that its layout table names (a region drawn on its canvas,
// which has no control of its own).
void ClickLayoutPoint(QWidget& window, int x, int y, Qt::MouseButton button = Qt::LeftButton);

// The pointer moved onto a point of the window (no button held), as a person rests it there.
void HoverLayoutPoint(QWidget& window, int x, int y);

// A left click in the middle of the control (its Qt widget for standard controls).
void Click(QWidget& control);
// Selects all the field holds, then types text into it key by key.
void TypeInto(QWidget& field, const std::string& text);
void PressKey(QWidget& target, int qtKey);
// Chooses a command of the window's menu bar, as a click on its entry does; throws when the
// bar has no enabled entry of that id.
void ChooseMenu(ui::Window& window, uint32_t command);

// Clicks the control that pops up a menu and chooses its entry of this command, as a person
// picks it; throws when the menu that pops up has no enabled entry of that id.
void ChoosePopup(QWidget& control, uint32_t command);

// The same for a menu that open() pops up (named what for a failure). With a shot name the menu
// first shows over the window over, where it pops up (at the control from, for a menu that
// pops up at the pointer), and the window is shot with it. Command 0 dismisses the menu.
struct PopupShot {
    QWidget* over = nullptr;
    std::string name;
    QWidget* from = nullptr;
};
void ChooseFromPopup(const std::function<void()>& open, const std::string& what, uint32_t command,
                     const PopupShot& shot = {});

// The entries of the menu that open() pops up, as it shows them, and the menu dismissed: each
// entry's text, "-" for a separator, a greyed entry in brackets ("[...]").
std::vector<std::string> PopupEntries(const std::function<void()>& open, const std::string& what);

// A window's caption text: the text of a static or button control, or an owner-drawn button's.
std::string TextOf(QWidget& control);

// Writes the window's own grab as <shot folder>/<name>.png.
void Shot(QWidget& window, const std::string& name);
std::string ShotFolder();
// The window's grab with the pop-ups (tooltips, boxes) drawn where they show over it: a
// window's own grab leaves out the top-level windows above it.
void ShotWithPopups(QWidget& window, const std::vector<QWidget*>& popups, const std::string& name);

} // namespace live
