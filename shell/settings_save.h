#pragma once
// The settings file where the player must hear of it: a save that fails where nothing else keeps
// the changes (at exit), and a file found damaged at the start.
namespace ui {
class Window;
}

// False when a save failed and the player gave it up.
bool SaveSettingsOrTell(const ui::Window* owner);

// From now on a settings file found damaged is remembered (and still written to standard error).
void WatchSettingsDamage();
// Tells the player once of a damaged settings file found since the watch began.
void TellSettingsDamage(const ui::Window* owner);
