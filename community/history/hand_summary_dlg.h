#pragma once
// The "Previous hand summary" pop-up of a table window. It is the table window's child, so it
// lives exactly as long as its table; closing it only hides it until the next summary.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/window.h"

class CQZButton;
class QTextEdit;

class CHandSummaryDlg : public ui::Window {
public:
    static constexpr uint32_t kClose = 1;
    static constexpr uint32_t kText = 1129;

    explicit CHandSummaryDlg(ui::Window* table);
    ~CHandSummaryDlg() override;

    // Shows the text (cp1252, plain) in the table's summary window, made on first use, centred
    // over the table with its top at the table's top. Nothing without a table.
    static CHandSummaryDlg* PlaceBesideTable(std::string_view text, ui::Window* table);
    // The table's summary window, or null when it has none yet.
    static CHandSummaryDlg* Of(ui::Window* table);

    QTextEdit* TextEdit() const { return m_edit; }

protected:
    void OnCommand(uint32_t id) override;

private:
    QTextEdit* m_edit = nullptr;
    std::unique_ptr<CQZButton> m_close;
};
