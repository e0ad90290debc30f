#pragma once
// The terms-of-service dialog: the text of "agreement.txt" with the brand name filled in, and
// "Disagree" and "Agree". Of the player's answers only the "Agree" button agrees: Escape and
// the close box count as "Disagree". A missing file shows its box and ends as the cancel
// command does, with 2, which the sign-up takes as going on.
#include <QPointer>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

class QPlainTextEdit;
namespace ui {
class PushButton;
} // namespace ui

class CTosDlg : public ui::Window {
public:
    static constexpr int kDisagree = 1; // control ids, and the dialog's results
    static constexpr int kAgree = 2;
    static constexpr const char* kAgreementFile = "agreement.txt";

    explicit CTosDlg(ui::Window* parent);

    // Reads the agreement from the program folder; a file that cannot be read shows the error
    // box and gives false.
    bool Prepare();
    // Prepare, then the modal loop; kMissingFileResult without showing the dialog when Prepare
    // fails.
    int Run();
    static constexpr int kMissingFileResult = 2;

    ui::PushButton* Button(int id) const;
    QPlainTextEdit* TextEdit() const { return m_edit; }

    // Every "#name#" and "#company#" becomes the brand name.
    static std::string FillBrandName(std::string text, std::string_view name);

protected:
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;
    void OnCommand(uint32_t id) override;

private:
    bool LoadAgreement();

    ui::Window* m_owner;
    QPlainTextEdit* m_edit = nullptr;
    ui::PushButton* m_disagree = nullptr;
    ui::PushButton* m_agree = nullptr;
};

// The dialog's result over the parent: kDisagree, kAgree, kMissingFileResult or what ended
// it from outside; empty at once
// when the parent is destroyed while the dialog or its box is open. The open dialog is
// reported to the caller, who may end it.
std::optional<int> RunTermsOfService(ui::Window* parent, QPointer<CTosDlg>* open = nullptr);
