/*
 * Holds the skin's look for plain Qt widgets as style sheet strings and applies it at two levels.
 * Scroll bars, menus, check boxes and radio buttons are styled by rules added to the application,
 * while buttons, fields, progress bars and boxes use sheets meant for single widgets. Colours are
 * repeated by value across the strings, so changing a shade means changing it in each place.
 */
#include "gfx/skin_style.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

// The order of the states matters, because among equally specific rules the last one wins. A
// pressed button is normally hovered too, so the pressed rule must follow the hover rule to show.
// Focus changes only the border and so combines with either background; disabled sets just the
// border's colour and keeps its one-pixel width.
constexpr const char* kButtonRules =
    "QPushButton { color: #FFF4DE; border: 1px solid #D6AC54; border-radius: 5px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #AA202C, stop:1 #560812); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C83040, stop:1 #6A0C18); }"
    "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #560812, stop:1 #8A1420); }"
    "QPushButton:focus { border: 1px solid #FCE296; }"
    "QPushButton:disabled { color: #A09A9A; border-color: #6E6464; background: #3A3234; }";

// A combo box shows its choices in a separate item view, so the descendant rule repeats the field
// colours for it.
constexpr const char* kFieldRules =
    "QLineEdit, QPlainTextEdit, QListWidget, QComboBox { background: #FFF8EC; color: #1E0A0C;"
    " border: 1px solid #D6AC54; selection-background-color: #8A1420; selection-color: #FFF4DE; }"
    "QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { background: #EADCC8; color: #7A6A6A; }"
    "QComboBox QAbstractItemView { background: #FFF8EC; color: #1E0A0C;"
    " selection-background-color: #8A1420; selection-color: #FFF4DE; }"
    // The drop-down's button as the skin's buttons, with the scroll bars' gold arrow.
    "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 15px;"
    " border-left: 1px solid #D6AC54;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #AA202C, stop:1 #560812); }"
    "QComboBox::drop-down:disabled { background: #8C7C7C; border-left-color: #6E6464; }"
    "QComboBox::down-arrow { image: url(:/skin/scroll_down.xpm); }";

// Text on the backdrop, and buttons wide enough for "Cancel" in the skin's font.
constexpr const char* kBoxRules = "QLabel { color: #FFF4DE; background: transparent; }"
                                  "QPushButton { min-width: 64px; padding: 3px 10px; }";

// The bar's extent is the width of its buttons; every view sizes its bar from the bar's own
// size hint, which follows this rule.
constexpr const char* kScrollBarRules =
    "QScrollBar { background: #2C040B; border: 1px solid #84602A; }"
    "QScrollBar:vertical { width: 14px; margin: 14px 0 14px 0; }"
    "QScrollBar:horizontal { height: 14px; margin: 0 14px 0 14px; }"
    "QScrollBar::handle { border: 1px solid #D6AC54; border-radius: 3px; }"
    "QScrollBar::handle:vertical { min-height: 20px;"
    " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #AA202C, stop:1 #560812); }"
    "QScrollBar::handle:horizontal { min-width: 20px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #AA202C, stop:1 #560812); }"
    "QScrollBar::handle:hover { border-color: #FCE296; }"
    "QScrollBar::handle:disabled { background: transparent; border: none; }"
    "QScrollBar::add-line, QScrollBar::sub-line { subcontrol-origin: margin; border: 1px solid #D6AC54;"
    " background: #6A0C18; }"
    "QScrollBar::add-line:pressed, QScrollBar::sub-line:pressed { background: #3A0610; }"
    "QScrollBar::add-line:vertical { height: 14px; subcontrol-position: bottom; }"
    "QScrollBar::sub-line:vertical { height: 14px; subcontrol-position: top; }"
    "QScrollBar::add-line:horizontal { width: 14px; subcontrol-position: right; }"
    "QScrollBar::sub-line:horizontal { width: 14px; subcontrol-position: left; }"
    "QScrollBar::up-arrow { image: url(:/skin/scroll_up.xpm); }"
    "QScrollBar::down-arrow { image: url(:/skin/scroll_down.xpm); }"
    "QScrollBar::left-arrow { image: url(:/skin/scroll_left.xpm); }"
    "QScrollBar::right-arrow { image: url(:/skin/scroll_right.xpm); }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
    "QAbstractScrollArea::corner { background: #2C040B; }";

// Check boxes and radio buttons: a cream box or ring with a gold edge; a red tick or dot.
constexpr const char* kIndicatorRules =
    "QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid #D6AC54; background: #FFF8EC; }"
    "QCheckBox::indicator:checked { image: url(:/skin/check.xpm); }"
    "QCheckBox::indicator:disabled { border-color: #7A6A6A; background: #B8A890; }"
    "QRadioButton::indicator { width: 8px; height: 8px; border: 2px solid #D6AC54; border-radius: 6px;"
    " background: #FFF8EC; }"
    "QRadioButton::indicator:checked { background: #C8283A; }"
    "QRadioButton::indicator:disabled { border-color: #7A6A6A; background: #B8A890; }"
    "QRadioButton::indicator:checked:disabled { background: #6E4A4E; }";

// The disabled rule sets only the text colour, so a disabled entry that is also selected keeps the
// red bar under greyed text.
constexpr const char* kMenuRules = "QMenu { background: #2A0A10; color: #FFF4DE; border: 1px solid #D6AC54; }"
                                   "QMenu::item:selected { background: #AA202C; color: #FFF4DE; }"
                                   "QMenu::item:disabled { color: #8C7C7C; }"
                                   "QMenu::separator { height: 1px; background: #6E4A2C; margin: 4px 6px; }";

// Equals #400610, the top of the message box gradient, so both kinds of box share one wine; change
// them together.
const QColor kBackdrop(64, 6, 16);

} // namespace

QString SkinButtonStyleSheet()
{
    return QString::fromLatin1(kButtonRules);
}

QString SkinFieldStyleSheet()
{
    return QString::fromLatin1(kFieldRules);
}

// The two sets of button rules merge because they set different properties: width and padding in
// one, colours and border in the other. The narrowest button is thus 64 + 2 * 10 + 2 * 1 = 86
// pixels wide.
QString SkinMessageBoxStyleSheet()
{
    return QStringLiteral("QMessageBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #400610,"
                          " stop:1 #1C0308); }") +
           QString::fromLatin1(kBoxRules) + SkinButtonStyleSheet();
}

void StyleSkinField(QWidget* field)
{
    field->setStyleSheet(SkinFieldStyleSheet());
}

void StyleSkinProgress(QWidget* bar)
{
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #2C040B; border: 1px solid #D6AC54; border-radius: 3px; }"
                       "QProgressBar::chunk { margin: 1px; border-radius: 2px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FCE296, stop:1 #B8862C); }"));
}

void StyleSkinBox(QWidget* box)
{
    QPalette palette = box->palette();
    // No rule in the sheet below names the box itself, so its backdrop comes from the palette;
    // auto-fill gets it painted even when the box is a child widget.
    palette.setColor(QPalette::Window, kBackdrop);
    palette.setColor(QPalette::WindowText, QColor(255, 244, 222));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QString::fromLatin1(kBoxRules) + SkinButtonStyleSheet());
}

// The end buttons are 14 pixels long and lie in the bar's 14-pixel margins, which keep the
// handle's run clear of them. Change the margins and the button lengths together.
QString SkinScrollBarStyleSheet()
{
    return QString::fromLatin1(kScrollBarRules);
}

QString SkinMenuStyleSheet()
{
    return QString::fromLatin1(kMenuRules);
}

void UseSkinApplicationStyle()
{
    // The cast gives null both when no application object exists and when it is not a
    // QApplication, so a program without widgets is left alone.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    const QString rules = SkinScrollBarStyleSheet() + SkinMenuStyleSheet() + QString::fromLatin1(kIndicatorRules);
    // The parts are joined in a fixed order, so finding the whole text shows they are already in
    // place. Appending matters because setStyleSheet replaces the entire sheet, including rules
    // set elsewhere.
    if (!app->styleSheet().contains(rules))
        app->setStyleSheet(app->styleSheet() + rules);
}
