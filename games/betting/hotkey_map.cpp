/*
 * Turns one key and a snapshot of the buttons into an outcome, keeping no state and pressing
 * nothing itself. Up, Down and foreign keys are settled first. F1 to F5 then follow the game's
 * recorded buttons when there is a record, and otherwise a fixed layout that reads button 1's
 * caption.
 */
#include "games/betting/hotkey_map.h"

#include <algorithm>
#include <cstring>

#include "games/betting/action_query.h"
#include "games/betting/bet_math.h"

namespace betting {

namespace {

using Effect = KeyOutcome::Effect;

KeyOutcome Out(Effect effect, int32_t index = -1)
{
    return KeyOutcome{effect, index};
}

KeyOutcome RecordedKey(int32_t k, const ButtonState& buttons)
{
    // A shown waiting-list button takes F1 ahead of the record, even where keyButton[0] is -1.
    if (k == 0 && buttons.visible[0] && std::strstr(buttons.captions[0].c_str(), "Waiting list"))
        return Out(Effect::kPress, 0);
    const int32_t button = buttons.keys.keyButton[size_t(k)];
    if (button >= 0 && button < kActionCount && buttons.visible[size_t(button)])
        return Out(Effect::kPress, button);
    // With its button hidden or unrecorded, F1 to F4 (k 0 to 3) tick box k, while F5 (k 4) is
    // swallowed.
    return k < 4 ? Out(Effect::kTick, k) : Out(Effect::kNothing);
}

} // namespace

KeyOutcome MapKey(Key key, const ButtonState& buttons, bool presets, int32_t presetIndex)
{
    switch (key) {
    case Key::kUp:
        return presets ? Out(Effect::kPreset, std::min(presetIndex + 1, betmath::kLastPreset)) : Out(Effect::kPass);
    case Key::kDown: return presets ? Out(Effect::kPreset, std::max(presetIndex - 1, 0)) : Out(Effect::kPass);
    case Key::kOther: return Out(Effect::kPass);
    default: break;
    }
    // Relies on kF1 to kF5 standing together in the enum: kF3 gives 2.
    const int32_t k = int32_t(key) - int32_t(Key::kF1);
    if (buttons.keys.recorded)
        return RecordedKey(k, buttons);
    // A call on button 1 answers to F4 alone, any other caption to F2 alone.
    const bool call = IsCallCaption(buttons.captions[1]);
    switch (key) {
    case Key::kF1: return buttons.visible[0] ? Out(Effect::kPress, 0) : Out(Effect::kTick, 0);
    case Key::kF2:
        if (!buttons.visible[1])
            return Out(Effect::kTick, 1);
        return call ? Out(Effect::kNothing) : Out(Effect::kPress, 1);
    case Key::kF3: return buttons.visible[2] ? Out(Effect::kPress, 2) : Out(Effect::kTick, 2);
    case Key::kF4:
        if (!buttons.visible[1])
            return Out(Effect::kTick, 3);
        return call ? Out(Effect::kPress, 1) : Out(Effect::kNothing);
    default: return Out(Effect::kPass);
    }
}

} // namespace betting
