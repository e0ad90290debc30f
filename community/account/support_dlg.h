#pragma once
// "Customer Support": the support address with a button that copies it, and the support
// telephone texts. One at a time: asking again while it is open does nothing.
#include <cstdint>
#include <string>

#include "platform/ui/window.h"

namespace ui {
class EditBox;
class MultiLineEdit;
} // namespace ui

class CSupportDlg : public ui::Window {
public:
    enum : uint32_t { kAddress = 1250, kCopy = 1249, kPhones = 221 };

    explicit CSupportDlg(ui::Window* owner = nullptr);
    ~CSupportDlg() override;

    // -1 at once when a support dialog is open already; else runs it modally.
    int DoModal();
    static bool IsOpen();

    std::string AddressText() const;
    std::string PhoneText() const;

protected:
    void OnCommand(uint32_t id) override;
    bool OnClose() override;
    bool OnKey(const ui::KeyEvent& event) override;

private:
    void CopyAddress();

    ui::EditBox* m_address = nullptr;
    ui::MultiLineEdit* m_phones = nullptr;
};

// Runs the dialog over owner unless one is open; false when it was open already.
bool RunSupportDialog(ui::Window* owner);
