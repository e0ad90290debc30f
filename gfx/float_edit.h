#pragma once
// The edit that accepts only amounts: digits with at most one '.', at most two digits after
// it, at most 7 digits without a '.' and at most 6 before one. A change that breaks the rule
// leaves the field as it was, caret in place.
#include <string>
#include <string_view>

#include "platform/ui/edit_box.h"

class CFloatEdit : public ui::EditBox {
public:
    explicit CFloatEdit(ui::Window* parent) : ui::EditBox(parent) {}

    static bool IsAcceptable(std::string_view text);
    const std::string& LastAccepted() const { return m_last; }

protected:
    std::string FilterText(std::string_view text) override;
    void OnUpdate() override;

private:
    std::string m_last;
};
