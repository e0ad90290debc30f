/*
 * Operates the client's Qt windows from inside the process as a player would: it finds windows and
 * controls, sends them mouse and key events, picks menu entries and saves pictures. Waiting is
 * done by turning the event loop in short steps until a condition holds, so the client keeps
 * working meanwhile. Failures are reported by throwing SceneFailure. Where scene code runs inside
 * a Qt or menu callback, the failure is stored there and thrown once control is back in the
 * calling function.
 */
#include "tests/live/live_drive.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <chrono>
#include <exception>
#include <filesystem>

#include "platform/ui/control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/owner_draw_button.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window.h"
#include "gfx/qz_checkbox.h"
#include "gfx/static_label.h"
#include "table/dialog_table.h"
#include "tests/live/live_services.h"
#include "tests/live/live_watchdog.h"
#include "tests/live/table_drawn.h"

namespace live {

namespace {

std::string FailureText(const std::string& what, int boundMs)
{
    // Whole seconds only: a bound of 1500 ms reads as "1 s". The room's lines are added only while
    // services are running.
    std::string text = "waited " + std::to_string(boundMs / 1000) + " s for " + what;
    if (Services* services = CurrentServices())
        text += "; the room's last lines:\n" + services->LastLines(12);
    return text;
}

// One turn of the event loop: whatever is due runs, and an idle loop rests until the next
// event or a short tick, so the condition is looked at again soon without spinning the CPU.
void Turn()
{
    QEventLoop loop;
    // The timer also wakes a loop in which nothing else happens, so a turn ends even when the
    // client is idle.
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget& InputTarget(QWidget& control)
{
    // A wrapped control hands over its inner widget first. The line edit is looked for among
    // direct children only, so a larger window with an edit box deeper inside is still its own
    // target.
    if (auto* c = dynamic_cast<ui::Control*>(&control); c && c->Widget())
        return *c->Widget();
    // An edit box is a window around its line.
    if (auto* line = control.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        return *line;
    return control;
}

QAction* FindAction(QMenu& menu, uint32_t command)
{
    // Depth first, and the first match in menu order wins. An entry that opens a submenu is never
    // a match itself, only what lies inside it. Separators are skipped because one without data
    // would read as command 0.
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindAction(*sub, command))
                return found;
        } else if (!action->isSeparator() && action->data().value<uint32_t>() == command) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

void WaitFor(const std::string& what, const std::function<bool()>& done, int boundMs,
             const std::function<std::string()>& state)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    // The condition is tested before the deadline on each pass, so one that already holds costs no
    // turn, and one that became true during the last turn still passes even if the time has run
    // out.
    while (!done()) {
        // The state function is called only here, after the last failed test, so it can report
        // what that test saw.
        if (std::chrono::steady_clock::now() > deadline)
            throw SceneFailure(FailureText(what + (state ? " (seen: " + state() + ")" : std::string()), boundMs));
        Turn();
        Watchdog::Turned();
        // A failure text held by the watchdog ends the wait at once, whatever time is left, and is
        // reported together with what was being waited for.
        if (const std::string held = Watchdog::TakeHeld(); !held.empty())
            throw SceneFailure(held + " (waiting for " + what + ")");
    }
}

void CloseModalWindows()
{
    // Closing one window may uncover another beneath it, so this repeats; the limit of 8 keeps a
    // window that refuses to close from holding the scene forever. Pop-ups go before modal
    // windows.
    for (int guard = 0; guard < 8; ++guard) {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w)
            break;
        // A window running its own modal loop is ended with result -1, so that the call that
        // opened it can return; anything else is simply closed.
        if (auto* window = dynamic_cast<ui::Window*>(w); window && window->InModal())
            window->EndModal(-1);
        else
            w->close();
    }
}

void InWindow(const std::string& titlePattern, const std::function<void()>& open,
              const std::function<void(ui::Window&)>& steps, int boundMs)
{
    // The watch is set up before open() is called because open() may not return until the window
    // closes: a modal window runs its own event loop, and the timer fires inside it. If open()
    // returns at once, the timer fires during the wait that follows. The time open() itself takes
    // counts against this deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    bool done = false;
    std::exception_ptr error;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ui::Window* window = FindWindow(titlePattern);
        if (!window) {
            if (std::chrono::steady_clock::now() <= deadline)
                return;
            watch.stop();
            // Nothing is thrown from the timer's callback, as an exception must not travel through
            // Qt's event loop. It is stored, and closing the modal windows lets a blocked open()
            // return so that it can be rethrown.
            error =
                std::make_exception_ptr(SceneFailure(FailureText("a window titled \"" + titlePattern + "\"", boundMs)));
            CloseModalWindows();
            done = true;
            return;
        }
        // Stopped before the steps run: they may turn the event loop themselves, and a timer still
        // ticking would start them a second time inside the first.
        watch.stop();
        try {
            steps(*window);
        } catch (...) {
            error = std::current_exception();
            CloseModalWindows();
        }
        done = true;
    });
    watch.start();
    open();
    // The extra 5 s let the watch's own deadline pass first, so a window that never came is
    // reported by the error stored above and not by this wait.
    WaitFor(
        "the steps in the window \"" + titlePattern + "\"", [&] { return done; }, boundMs + 5000);
    if (error)
        std::rethrow_exception(error);
}

ui::Window* FindWindow(const std::string& titlePattern)
{
    // The pattern must match the whole title: "Table" does not find "Table 5", while "Table.*"
    // does. Hidden windows and top-level widgets that are not a ui::Window are passed over, and
    // the first match is taken.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromStdString(titlePattern)));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<ui::Window*>(top);
        if (window && window->isVisible() && pattern.match(QString::fromStdString(window->Title())).hasMatch())
            return window;
    }
    return nullptr;
}

ui::Window& AwaitWindow(const std::string& titlePattern, int boundMs)
{
    ui::Window* found = nullptr;
    // The condition also stores the window, so the reference returned is the one found by the last
    // test.
    WaitFor(
        "a window titled \"" + titlePattern + "\"", [&] { return (found = FindWindow(titlePattern)) != nullptr; },
        boundMs);
    return *found;
}

void AwaitWindowGone(const std::string& titlePattern, int boundMs)
{
    WaitFor(
        "the window \"" + titlePattern + "\" to close", [&] { return FindWindow(titlePattern) == nullptr; }, boundMs);
}

QWidget* FindNamed(QWidget& root, const std::string& name)
{
    // Searches all descendants, but not the root itself, and returns null when none has the name.
    return root.findChild<QWidget*>(QString::fromStdString(name));
}

QWidget& Named(QWidget& root, const std::string& name)
{
    if (QWidget* found = FindNamed(root, name))
        return *found;
    throw SceneFailure("no control named \"" + name + "\" in " + root.windowTitle().toStdString());
}

QWidget& ById(QWidget& root, uint32_t controlId)
{
    // The id is held by three unrelated kinds of widget, each asked through its own type. If
    // several children share an id, the first in findChildren order is returned.
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (auto* c = dynamic_cast<ui::Control*>(child); c && c->ControlId() == controlId)
            return *c;
        if (auto* b = dynamic_cast<ui::OwnerDrawButton*>(child); b && b->ControlId() == controlId)
            return *b;
        if (auto* l = dynamic_cast<ui::ListView*>(child); l && l->NotifyId() == controlId)
            return *l;
    }
    throw SceneFailure("no control of id " + std::to_string(controlId) + " in " + root.windowTitle().toStdString());
}

void Click(QWidget& control)
{
    // The inner widget takes the input, so it is also the one tested for being hidden or greyed.
    // Testing the wrapper could let a click on a disabled inner widget go unnoticed.
    QWidget& target = InputTarget(control);
    // A person cannot press what is hidden or greyed: the scene is wrong or the window is.
    if (!target.isVisible() || !target.isEnabled())
        throw SceneFailure("the control \"" + control.objectName().toStdString() + "\" (" + TextOf(control) +
                           ") cannot be clicked: " + (target.isVisible() ? "greyed" : "hidden"));
    // A skinned check box takes a click on its box, which is square at its left end.
    const QPoint at = dynamic_cast<CQZCheckbox*>(&control) ? QPoint(target.height() / 2, target.height() / 2)
                                                           : target.rect().center();
    // For a check box 20 pixels high the click lands at (10, 10), inside the box, where the centre
    // of a wide control would fall on its caption.
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, at);
}

void ClickRow(QWidget& list, int item, Qt::MouseButton button)
{
    if (auto* box = dynamic_cast<ui::ListBox*>(&list)) {
        QListWidgetItem* row = box->List()->item(item);
        if (!box->isVisible() || !row)
            throw SceneFailure("no row " + std::to_string(item) + " to click in the list box of id " +
                               std::to_string(box->ControlId()));
        // Scrolling comes first, because the row's rectangle is measured at the current scroll
        // position. That rectangle is in viewport coordinates, so the click goes to the viewport
        // and not to the list.
        box->List()->scrollToItem(row);
        QTest::mouseClick(box->List()->viewport(), button, Qt::NoModifier, box->List()->visualItemRect(row).center());
        return;
    }
    // A widget that is neither kind of list leaves this null and fails below with id 0.
    // EnsureVisible must come before ItemRect, so that the rectangle is that of the row after
    // scrolling.
    auto* view = dynamic_cast<ui::ListView*>(&list);
    ui::Rect row;
    if (!view || !view->isVisible() || !view->EnsureVisible(item, false) ||
        !view->ItemRect(item, ui::ListPart::Bounds, row))
        throw SceneFailure("no row " + std::to_string(item) + " to click in the list of id " +
                           std::to_string(view ? view->NotifyId() : 0));
    const QPoint middle((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    QTest::mouseClick(view, button, Qt::NoModifier, middle);
}

void HoverRow(QWidget& list, int item)
{
    // The target and the point must belong together: for a list box both refer to the viewport,
    // for a list view to the view itself.
    QWidget* target = &list;
    QPoint middle;
    if (auto* box = dynamic_cast<ui::ListBox*>(&list)) {
        QListWidgetItem* row = box->List()->item(item);
        if (!box->isVisible() || !row)
            throw SceneFailure("no row " + std::to_string(item) + " to rest on in the list box of id " +
                               std::to_string(box->ControlId()));
        box->List()->scrollToItem(row);
        target = box->List()->viewport();
        middle = box->List()->visualItemRect(row).center();
    } else {
        auto* view = dynamic_cast<ui::ListView*>(&list);
        ui::Rect row;
        if (!view || !view->isVisible() || !view->EnsureVisible(item, false) ||
            !view->ItemRect(item, ui::ListPart::Bounds, row))
            throw SceneFailure("no row " + std::to_string(item) + " to rest on in the list of id " +
                               std::to_string(view ? view->NotifyId() : 0));
        middle = QPoint((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    }
    HoverLayoutPoint(*target, middle.x(), middle.y());
}

int RowCount(QWidget& list)
{
    auto* view = dynamic_cast<ui::ListView*>(&list);
    // -1 means the widget is not a list view, which keeps that mistake apart from an empty list's
    // 0.
    return view ? view->ItemCount() : -1;
}

std::string CellText(QWidget& list, int item, int column)
{
    auto* view = dynamic_cast<ui::ListView*>(&list);
    return view ? std::string(view->ItemText(item, column)) : std::string();
}

void ClickTreeItem(QWidget& tree, const std::vector<std::string>& path)
{
    auto* control = dynamic_cast<ui::TreeCtrl*>(&tree);
    QTreeWidget* widget = control ? control->Tree() : nullptr;
    QTreeWidgetItem* item = widget ? widget->invisibleRootItem() : nullptr;
    std::string walked;
    // Each text is looked for only among the direct children of the item found before it, and must
    // equal the first column exactly. When a step fails, the error names the path so far and lists
    // the entries that level does have.
    for (const std::string& text : path) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; item && i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0).toStdString() == text)
                next = item->child(i);
        walked += (walked.empty() ? "" : " / ") + text;
        if (!next) {
            std::string shown;
            for (int i = 0; item && i < item->childCount(); ++i)
                shown += " \"" + item->child(i)->text(0).toStdString() + "\"";
            throw SceneFailure("no tree item \"" + walked + "\"; there are" + shown);
        }
        // Opens the parent once its child is found, so every ancestor of the final item is
        // expanded and the item has a place to be clicked. The invisible root is no real row and
        // is left alone.
        if (item != widget->invisibleRootItem())
            item->setExpanded(true);
        item = next;
    }
    // An empty path ends here as well, since the item is then still the invisible root.
    if (!widget || !widget->isVisible() || item == widget->invisibleRootItem())
        throw SceneFailure("no shown tree to click \"" + walked + "\" in");
    widget->scrollToItem(item);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, widget->visualItemRect(item).center());
}

void ClickLayoutPoint(QWidget& window, int x, int y, Qt::MouseButton button)
{
    if (!window.isVisible())
        throw SceneFailure("the window " + window.windowTitle().toStdString() + " is hidden");
    // The event goes straight to this widget, with x and y in its own coordinates; a child lying
    // over that point does not receive it.
    QTest::mouseClick(&window, button, Qt::NoModifier, QPoint(x, y));
}

void HoverLayoutPoint(QWidget& window, int x, int y)
{
    if (!window.isVisible())
        throw SceneFailure("the window " + window.windowTitle().toStdString() + " is hidden");
    // Moving the cursor itself reaches no window on the offscreen platform: the move is sent.
    const QPointF at(x, y);
    // No button is given as pressed, so the widget sees a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

void TypeInto(QWidget& field, const std::string& text)
{
    QWidget& target = InputTarget(field);
    target.setFocus();
    // Select all and Backspace clear the old content, so the field ends with the new text alone;
    // an empty text just empties it. Sending keys instead of setting the text runs the field's own
    // key handling.
    QTest::keyClick(&target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&target, Qt::Key_Backspace);
    QTest::keyClicks(&target, QString::fromStdString(text));
}

void PressKey(QWidget& target, int qtKey)
{
    QTest::keyClick(&InputTarget(target), Qt::Key(qtKey));
}

void ChooseMenu(ui::Window& window, uint32_t command)
{
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (QAction* top : bar->actions()) {
            QMenu* dropDown = top->menu();
            if (!dropDown)
                continue;
            // As the drop-down opens: its entries are brought up to date first.
            emit dropDown->aboutToShow();
            if (QAction* action = FindAction(*dropDown, command)) {
                // Triggering a disabled action does nothing and reports nothing, so greyed entries
                // are turned into failures here. The first entry with the command decides; later
                // menus are not tried after it.
                if (!top->isEnabled() || !dropDown->isEnabled())
                    throw SceneFailure("the drop-down \"" + top->text().toStdString() + "\" is greyed");
                if (!action->isEnabled())
                    throw SceneFailure("the menu entry \"" + action->text().toStdString() + "\" is greyed");
                action->trigger();
                return;
            }
        }
    }
    throw SceneFailure("no menu entry of command " + std::to_string(command) + " in " + window.Title());
}

void ChoosePopup(QWidget& control, uint32_t command)
{
    ChooseFromPopup([&] { Click(control); }, "the menu of the control \"" + control.objectName().toStdString() + "\"",
                    command);
}

// The control may post its menu: the hook stays until the menu has come, and never longer.
static void AwaitPopup(ui::Menu::TrackHook hook, const std::function<void()>& open, const std::string& what,
                       const bool& shown)
{
    // The hook and the flag refer to local variables of the calling function, so the hook must be
    // gone before that function returns. That is why it is cleared both after success and before
    // an exception is passed on.
    ui::Menu::SetTrackHook(std::move(hook));
    try {
        open();
        // The flag is held by reference and set by the hook, so each test reads its current value.
        // If open() already showed the menu, this returns without a turn.
        WaitFor(what, [&] { return shown; });
    } catch (...) {
        ui::Menu::SetTrackHook({});
        throw;
    }
    ui::Menu::SetTrackHook({});
}

void ChooseFromPopup(const std::function<void()>& open, const std::string& what, uint32_t command,
                     const PopupShot& shot)
{
    bool shown = false;
    std::string failure;
    // Stands in for the player's choice: the command it returns is the answer to the menu.
    // Problems found here are only noted in failure and thrown after the hook is removed, so no
    // SceneFailure passes through the code that opened the menu.
    auto hook = [&](const ui::Menu& menu, ui::Point screen) -> uint32_t {
        shown = true;
        if (shot.over) {
            // The offscreen platform shows no real pop-up: the menu's own widget stands in for it.
            QMenu popup;
            menu.FillQMenu(popup);
            // Where the pointer is: the platform has none, so at the control clicked.
            popup.popup(shot.from ? shot.from->mapToGlobal(shot.from->rect().center()) : QPoint(screen.x, screen.y));
            try {
                ShotWithPopups(*shot.over, {&popup}, shot.name);
            } catch (const SceneFailure& e) {
                failure = e.what();
            }
            popup.close();
        }
        // Asking for kNoCommand opens the menu, and takes its picture if one is wanted, without
        // choosing anything.
        if (command == ui::Menu::kNoCommand)
            return ui::Menu::kNoCommand;
        if (menu.HasCommand(command) && menu.IsCommandEnabled(command))
            return command;
        failure = "the pop-up menu's entry of command " + std::to_string(command) + " is " +
                  (menu.HasCommand(command) ? "greyed" : "missing");
        return ui::Menu::kNoCommand;
    };
    AwaitPopup(hook, open, what, shown);
    if (!failure.empty())
        throw SceneFailure(failure);
}

std::vector<std::string> PopupEntries(const std::function<void()>& open, const std::string& what)
{
    std::vector<std::string> entries;
    bool shown = false;
    auto hook = [&](const ui::Menu& menu, ui::Point) -> uint32_t {
        shown = true;
        QMenu popup;
        menu.FillQMenu(popup);
        // Lists the top level only, a submenu by its own title. An entry "Open", a separator and a
        // greyed "Close" come out as "Open", "-" and "[Close]". Returning kNoCommand afterwards
        // leaves the menu without a choice.
        for (const QAction* action : popup.actions()) {
            const std::string text = action->text().toStdString();
            entries.push_back(action->isSeparator() ? "-" : action->isEnabled() ? text : "[" + text + "]");
        }
        return ui::Menu::kNoCommand;
    };
    AwaitPopup(hook, open, what, shown);
    return entries;
}

std::string TextOf(QWidget& control)
{
    // The order matters: the client's own drawn controls are asked first, then the inner Qt
    // widget. A window's title comes last, so a window built around a direct line edit gives the
    // line's text. Any other widget gives an empty string.
    if (auto* b = dynamic_cast<ui::OwnerDrawButton*>(&control))
        return b->Text();
    if (auto* l = dynamic_cast<CStaticLabel*>(&control))
        return l->LabelText();
    QWidget& target = InputTarget(control);
    if (auto* label = qobject_cast<QLabel*>(&target))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(&target))
        return button->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(&target))
        return line->text().toStdString();
    if (auto* window = dynamic_cast<ui::Window*>(&control))
        return window->Title();
    return {};
}

std::string ShotFolder()
{
    return FP_BINARY_DIR "/live";
}

void Shot(QWidget& window, const std::string& name)
{
    std::filesystem::create_directories(ShotFolder());
    const std::string path = ShotFolder() + "/" + name + ".png";
    // A table is shot as drawn, and what it shows is checked against what it holds.
    if (auto* table = dynamic_cast<CDialogTable*>(&window))
        ExpectTableDrawn(*table, name);
    // What the player sees: the layout and scroll-bar updates already posted come first.
    QCoreApplication::processEvents();
    // grab() renders the widget itself, so other windows lying over it do not appear in the
    // picture. save() reports failure only by its result, which would otherwise leave a missing
    // file unnoticed.
    if (!window.grab().save(QString::fromStdString(path)))
        throw SceneFailure("the shot " + path + " could not be written");
}

void ShotWithPopups(QWidget& window, const std::vector<QWidget*>& popups, const std::string& name)
{
    std::filesystem::create_directories(ShotFolder());
    const std::string path = ShotFolder() + "/" + name + ".png";
    if (auto* table = dynamic_cast<CDialogTable*>(&window))
        ExpectTableDrawn(*table, name);
    QCoreApplication::processEvents();
    const QPixmap base = window.grab();
    // Pop-ups are windows of their own with screen positions; subtracting this origin puts them in
    // the window's coordinates.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // A pop-up that reaches past the window is shown whole: the shot grows to hold it.
    QRect area(QPoint(0, 0), base.size());
    for (QWidget* popup : popups)
        if (popup && popup->isVisible())
            area |= QRect(popup->mapToGlobal(QPoint(0, 0)) - origin, popup->size());
    // For an 800x600 window and a 200x100 pop-up at (700, -20) the area starts at (0, -20) and is
    // 900x620. Shifting by its top left draws the window at (0, 20) and the pop-up at (700, 0).
    // Black fills what neither covers.
    QPixmap shot(area.size());
    shot.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixmap is saved. Pop-ups are drawn after the
        // window, in the order given, so a later one covers an earlier one.
        QPainter painter(&shot);
        painter.drawPixmap(-area.topLeft(), base);
        for (QWidget* popup : popups)
            if (popup && popup->isVisible())
                painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - origin - area.topLeft(), popup->grab());
    }
    if (!shot.save(QString::fromStdString(path)))
        throw SceneFailure("the shot " + path + " could not be written");
}

} // namespace live
