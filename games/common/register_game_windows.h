#pragma once
// Hands the table factory each game's window builder, by the game's letter; a game without
// its own gets the plain table window.

void RegisterGameWindows();
// Takes them back: the factory builds the plain table window for every game again.
void UnregisterGameWindows();
