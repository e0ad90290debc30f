#pragma once
// The terms-of-service dialog: the text of "agreement.txt" with the brand name filled in, and
// "Disagree" and "Agree". Only the "Agree" button agrees: Escape, the close box and a missing
// file all count as "Disagree".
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
    // Prepare, then the modal loop: kDisagree without showing the dialog when Prepare fails.
    int Run();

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

// True only when the player pressed "Agree"; false at once when the parent is destroyed
// while the dialog is open.
bool ConfirmTermsOfService(ui::Window* parent);
