#pragma once
// The process-wide sound switch (0 off, 1 on, 2 kept from the settings as given) and the two
// ways the client plays a sound.
#include <cstdint>
#include <string_view>

int32_t GetSoundSwitch();
void SetSoundSwitch(int32_t value);

// "EnableSounds" 0, 1 or 2 becomes the switch, anything else 1; the switch is written back.
void LoadSoundOption();
void SaveSoundOption();

// Silent when the switch is off and only-my-turn is off, or when only-my-turn is on and this
// is not the player's turn.
void PlayGameSound(std::string_view file, bool ownTurn);
// Plays a WAV file by name in the background; a missing file plays nothing.
void PlaySoundFile(std::string_view file);
