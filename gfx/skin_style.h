#pragma once
// The skin's red and gold for the few windows that Qt draws itself: push buttons, scroll
// bars, and the message boxes beside the skinned windows.
#include <QString>

class QWidget;

// A push button: cream text on a red gradient with a gold edge; greyed when disabled.
QString SkinButtonStyleSheet();
// Edits, lists and drop-downs: dark text on cream with a gold edge; greyed when disabled.
QString SkinFieldStyleSheet();
// A message box (QMessageBox): the wine backdrop, cream text and the skin's push buttons.
QString SkinMessageBoxStyleSheet();
// Gives an edit, list or drop-down the field look above.
void StyleSkinField(QWidget* field);
// A progress bar (QProgressBar): a gold run in a wine groove with a gold edge.
void StyleSkinProgress(QWidget* bar);
// The same look for a box of our own: its backdrop, its labels and its push buttons.
void StyleSkinBox(QWidget* box);
// Scroll bars: a wine groove, a red handle with a gold edge, gold arrows on red buttons.
QString SkinScrollBarStyleSheet();
// Drop-down and pop-up menus: cream on wine with a gold edge, the picked entry red.
QString SkinMenuStyleSheet();
// Gives every scroll bar, menu, check box and radio button of the program the skin's look,
// once: the rules are the application's, so each window takes them without a copy of its own.
void UseSkinApplicationStyle();
