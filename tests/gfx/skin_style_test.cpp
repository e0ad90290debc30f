#include "gfx/skin_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <functional>
#include <string>

#include "control_fixture.h"
#include "platform/ui/html_view.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/rich_history.h"
#include "platform/ui/tree_ctrl.h"

namespace {

const QColor kGroove(0x2C, 0x04, 0x0B);
const QColor kArrow(0xFC, 0xE2, 0x96);

// The vertical bar a view shows, whichever widget of it holds the bar.
QScrollBar* ShownBar(QWidget* view)
{
    for (QScrollBar* bar : view->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical && bar->isVisible())
            return bar;
    return nullptr;
}

struct ViewCase {
    const char* kind;
    std::function<QWidget*(ui::Window& parent)> make;
};

std::string Lines(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

const ViewCase kViews[] = {
    {"list view (its own bar)",
     [](ui::Window& parent) {
         auto* list = new ui::ListView(&parent);
         list->InsertColumn(0, "Table", 150);
         for (int i = 0; i < 40; ++i)
             list->InsertItem(i, "row");
         return static_cast<QWidget*>(list);
     }},
    {"list box",
     [](ui::Window& parent) {
         auto* box = new ui::ListBox(&parent, 1);
         for (int i = 0; i < 40; ++i)
             box->AddString("row");
         return static_cast<QWidget*>(box);
     }},
    {"tree",
     [](ui::Window& parent) {
         auto* tree = new ui::TreeCtrl(&parent, 2);
         for (int i = 0; i < 40; ++i)
             tree->InsertItem("game");
         return static_cast<QWidget*>(tree);
     }},
    {"rich history",
     [](ui::Window& parent) {
         auto* history = new ui::RichHistory(&parent, 3);
         history->Append(Lines(40), ui::CharFormat{});
         return static_cast<QWidget*>(history);
     }},
    {"multi-line edit",
     [](ui::Window& parent) {
         auto* edit = new ui::MultiLineEdit(&parent, 4);
         edit->SetText(Lines(40));
         return static_cast<QWidget*>(edit);
     }},
    {"html view",
     [](ui::Window& parent) {
         auto* view = new ui::HtmlView(&parent, 5);
         view->SetPage("<p>" + Lines(40) + "</p><pre>" + Lines(40) + "</pre>");
         return static_cast<QWidget*>(view);
     }},
};

// Every kind of view with a scroll bar shows the skin's bar, not the style's grey one: the
// wine groove under the handle and gold arrows, from the one rule of the application.
TEST(SkinScrollBars, EveryKindOfViewShowsTheSkinsBar)
{
    UseSkinApplicationStyle();
    UseSkinApplicationStyle(); // once is enough; a second call adds no copy
    EXPECT_EQ(qApp->styleSheet().count(SkinScrollBarStyleSheet()), 1);
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.kind);
        gfxtest::RecordingWindow parent;
        parent.resize(240, 200);
        QWidget* view = c.make(parent);
        view->setGeometry(0, 0, 200, 160);
        parent.show();
        QApplication::processEvents();
        QScrollBar* bar = ShownBar(view);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->width(), 14);
        // The bar sits at the view's right edge, inside its frame, at its own width.
        const int right = bar->mapTo(view, QPoint(bar->width(), 0)).x();
        EXPECT_GE(right, view->width() - 2);
        EXPECT_LE(right, view->width());
        const QImage shot = bar->grab().toImage();
        EXPECT_EQ(shot.pixelColor(bar->width() / 2, bar->height() - 20), kGroove);
        int gold = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < bar->width(); ++x)
                gold += shot.pixelColor(x, y) == kArrow;
        EXPECT_GE(gold, 10) << "the up arrow";
    }
}

// A pop-up menu of any window (the table's, the buddy list's) is the lobby's wine and cream,
// not the desktop's white.
TEST(SkinMenus, APopUpMenuIsWineWithCreamEntries)
{
    UseSkinApplicationStyle();
    QMenu menu;
    menu.addAction(QStringLiteral("Hand History"));
    menu.addAction(QStringLiteral("Player Notes"));
    menu.show();
    QApplication::processEvents();
    const QImage shot = menu.grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 4, shot.height() / 2), QColor(0x2A, 0x0A, 0x10));
    int cream = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            cream += shot.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(cream, 20) << "the entries' text";
}

// A field's drop-down button is the skin's red with a gold arrow, not the desktop's grey bevel.
TEST(SkinFields, ADropDownsButtonIsRedWithAGoldArrow)
{
    QComboBox box;
    box.addItems({QStringLiteral("18-29"), QStringLiteral("30-39")});
    box.setStyleSheet(SkinFieldStyleSheet());
    box.resize(150, 22);
    box.show();
    QApplication::processEvents();
    const QImage shot = box.grab().toImage();
    int red = 0, gold = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = shot.width() - 15; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 80 && c.green() < 40 && c.blue() < 60;
            gold += c == kArrow;
        }
    EXPECT_GT(red, 60);
    EXPECT_GE(gold, 10) << "the arrow";
}

// Check boxes and radio buttons of every window show a cream box or ring with a gold edge, and
// a checked box the skin's red tick, not the desktop's white and grey.
TEST(SkinIndicators, CheckBoxesAndRadioButtonsWearTheGoldEdge)
{
    UseSkinApplicationStyle();
    const QColor edge(0xD6, 0xAC, 0x54), tick(0x8A, 0x14, 0x20);
    QCheckBox off(QStringLiteral("Archive Hand History")), on(QStringLiteral("Muck Losing Hands"));
    on.setChecked(true);
    QRadioButton radio(QStringLiteral("Female"));
    const struct {
        QAbstractButton* button;
        bool ticked;
    } cases[] = {{&off, false}, {&on, true}, {&radio, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        c.button->show();
        QApplication::processEvents();
        const QImage shot = c.button->grab().toImage();
        int edges = 0, ticks = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < 16 && x < shot.width(); ++x) {
                edges += shot.pixelColor(x, y) == edge;
                ticks += shot.pixelColor(x, y) == tick;
            }
        EXPECT_GE(edges, 12);
        EXPECT_EQ(ticks > 0, c.ticked);
    }
}

} // namespace
