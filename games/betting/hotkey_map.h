#pragma once
// The betting hotkeys while "hotkeys" is on: F1 to F4 press an action button or, with the
// button hidden, tick an advance box; Up and Down walk the amount presets. Qt-free: the key
// and the buttons' state in, what to do out.
#include <array>
#include <cstdint>

#include "framework/tstring.h"
#include "table/model/query_state.h"

namespace betting {

enum class Key { kF1, kF2, kF3, kF4, kF5, kUp, kDown, kOther };

// A game whose caption routine decides which button each of F1 to F5 presses records it here
// (-1 none) and sets recorded; otherwise F2 and F4 share button 1 by its caption.
struct KeyRecord {
    bool recorded = false;
    std::array<int32_t, 5> keyButton = {-1, -1, -1, -1, -1};
};

struct ButtonState {
    std::array<bool, kActionCount> visible = {};
    std::array<TString, kActionCount> captions;
    KeyRecord keys;
};

struct KeyOutcome {
    enum class Effect {
        kPass, // not a betting key: the table's own handling
        kNothing, // taken, nothing happens
        kPress, // action button index
        kTick, // advance box index
        kPreset, // the preset cursor moves to index
    };
    Effect effect = Effect::kPass;
    int32_t index = -1;
};

// presets: the window has amount presets (pot and no limit), so Up and Down are its keys.
KeyOutcome MapKey(Key key, const ButtonState& buttons, bool presets, int32_t presetIndex);

} // namespace betting
