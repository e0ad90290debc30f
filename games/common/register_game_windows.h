#pragma once
// Hands the table factory each game's window builder, by the game's letter.

void RegisterGameWindows();
