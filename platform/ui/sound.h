#pragma once
// Sounds: WAV files played in the background by file name. A new sound replaces the one
// playing; a missing file or a machine without audio stays silent, and nothing here blocks.
#include <functional>
#include <string>
#include <string_view>

namespace ui {

// Any thread. A relative path names a file beside the program and may use backslashes.
void PlaySoundFile(std::string_view path);
void StopSound();

// Told of every sound asked for, by resolved path (tests); an empty observer stops it.
using SoundObserver = std::function<void(const std::string& path)>;
void SetSoundObserver(SoundObserver observer);

} // namespace ui
