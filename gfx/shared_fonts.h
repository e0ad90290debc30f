#pragma once
// The eleven fonts that every window shares; created once at start-up and destroyed at exit.
#include "platform/ui/font.h"

class SharedFonts {
public:
    static constexpr int kCount = 11;
    // Creates the fonts in order; false as soon as one fails (the later ones are not made).
    static bool Create();
    static void Destroy();
    // Font n (1 to 11), null when it does not exist.
    static const ui::Font* Get(int n);
};
