#include "gfx/skin_style.h"

#include <QPalette>
#include <QWidget>

namespace {

constexpr const char* kButtonRules =
    "QPushButton { color: #FFF4DE; border: 1px solid #D6AC54; border-radius: 5px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #AA202C, stop:1 #560812); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C83040, stop:1 #6A0C18); }"
    "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #560812, stop:1 #8A1420); }"
    "QPushButton:focus { border: 1px solid #FCE296; }"
    "QPushButton:disabled { color: #A09A9A; border-color: #6E6464; background: #3A3234; }";

constexpr const char* kFieldRules =
    "QLineEdit, QPlainTextEdit, QListWidget, QComboBox { background: #FFF8EC; color: #1E0A0C;"
    " border: 1px solid #D6AC54; selection-background-color: #8A1420; selection-color: #FFF4DE; }"
    "QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { background: #EADCC8; color: #7A6A6A; }"
    "QComboBox QAbstractItemView { background: #FFF8EC; color: #1E0A0C;"
    " selection-background-color: #8A1420; selection-color: #FFF4DE; }";

// Text on the backdrop, and buttons wide enough for "Cancel" in the skin's font.
constexpr const char* kBoxRules = "QLabel { color: #FFF4DE; background: transparent; }"
                                  "QPushButton { min-width: 64px; padding: 3px 10px; }";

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

QString SkinMessageBoxStyleSheet()
{
    return QStringLiteral("QMessageBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #400610,"
                          " stop:1 #1C0308); }") +
           QString::fromLatin1(kBoxRules) + SkinButtonStyleSheet();
}

void StyleSkinBox(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, kBackdrop);
    palette.setColor(QPalette::WindowText, QColor(255, 244, 222));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QString::fromLatin1(kBoxRules) + SkinButtonStyleSheet());
}
