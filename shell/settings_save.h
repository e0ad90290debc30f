#pragma once
// The settings saved where nothing else keeps their changes (at exit): a failed write is told
// and tried again as often as the player asks.
namespace ui {
class Window;
}

// False when a save failed and the player gave it up.
bool SaveSettingsOrTell(const ui::Window* owner);
