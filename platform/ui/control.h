#pragma once
// The base of the standard controls: a child window that a Qt widget fills, named by the
// control id that its notifications carry to the parent window. Texts are the system's
// cp1252 bytes; none of the controls ever reads a text as markup.
#include <QSize>
#include <cstdint>

#include "platform/ui/color.h"
#include "platform/ui/window.h"

namespace ui {

class Font;

class Control : public Window {
public:
    uint32_t ControlId() const { return m_id; }
    void Enable(bool enabled = true) { setEnabled(enabled); }
    bool IsEnabled() const { return isEnabled(); }
    void SetFont(const Font& font);
    void SetTextColor(ColorRef color);

    QWidget* Widget() const { return m_widget; }
    QSize sizeHint() const override;

protected:
    Control(Window* parent, uint32_t id);
    ~Control() override;
    // Called once by the derived constructor with the widget it made on this window.
    void SetWidget(QWidget* widget);
    // A click runs the parent's command of this id; other codes reach its OnNotify.
    void NotifyParent(uint32_t code) const;
    void ClickParent() const;
    void OnSize(Size size) override;

private:
    uint32_t m_id;
    QWidget* m_widget = nullptr;
};

} // namespace ui
