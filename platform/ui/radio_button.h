#pragma once
// A radio button of a group: the buttons of one parent window with the same group number
// are exclusive, whether the person clicks one or the program checks one. A click runs the
// parent's command of the control id.
#include <string_view>

#include "platform/ui/button.h"

namespace ui {

class RadioButton : public Button {
public:
    RadioButton(Window* parent, uint32_t id, std::string_view text = {}, int group = 0);

    // Checking one unchecks the rest of its group; unchecking may leave the group empty.
    void SetCheck(int check) override;
};

} // namespace ui
