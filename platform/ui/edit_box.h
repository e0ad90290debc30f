#pragma once
// A one-line edit control. Every text it takes, from the program or from the person typing,
// passes one filter (FilterText); OnUpdate tells of a change the person made before the
// control shows it anywhere else.
#include <string>
#include <string_view>

#include "platform/ui/window.h"

class QLineEdit;

namespace ui {

class EditBox : public Window {
public:
    explicit EditBox(Window* parent);

    void SetText(std::string_view text);
    std::string Text() const;
    // Selection as character positions; SetSel with end -1 selects to the end, and the caret
    // goes to end.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    void ScrollCaret();
    void SetFont(const class Font& font);

    QLineEdit* Line() const { return m_line; }

protected:
    // The text that SetText stores.
    virtual std::string FilterText(std::string_view text) { return std::string(text); }
    // The person changed the text.
    virtual void OnUpdate() {}
    void OnSize(Size size) override;

private:
    QLineEdit* m_line;
};

} // namespace ui
