#pragma once
// The room's name as the player sees it. Plain data below both programs, which name
// themselves with it; the skin generator draws it too.
inline constexpr const char* kBrandProductName = "FerrowPoker";
// What the desktop knows both programs by: the desktop entry's id and the icon's name (the
// skin's icon files, the launcher and the package take it). The build reads these lines.
inline constexpr const char* kDesktopFileName = "example.ferrowpoker.Client";
inline constexpr const char* kIconName = "ferrowpoker";
// The type of the recorded tables (".replay") that the desktop opens with the client.
inline constexpr const char* kReplayMimeType = "application/x-ferrowpoker-replay";
