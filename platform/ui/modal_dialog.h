#pragma once
// Modal dialogs that survive their owner going away.
//
// A dialog with an owner window is the owner's child: when the owner is destroyed while the
// dialog's loop runs (a table closed by the server, the frame torn down), the dialog goes
// with it. So a dialog never lives on the stack: ModalDialog makes it on the heap, watches it,
// and Run tells the caller when it went away; the caller then takes the cancel answer and
// returns at once, touching neither the dialog nor, unless it re-checked them, its own window.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/ui/window.h"

namespace ui {

template <class T>
class ModalDialog {
    static_assert(std::is_base_of_v<QWidget, T>, "a modal dialog is a widget");

public:
    template <class... Args>
    explicit ModalDialog(Args&&... args) : m_dialog(new T(std::forward<Args>(args)...))
    {}
    ~ModalDialog() { delete m_dialog.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Null once the dialog is gone.
    T* Get() const { return m_dialog.data(); }
    T* operator->() const { return m_dialog.data(); }
    explicit operator bool() const { return !m_dialog.isNull(); }

    // Runs the dialog's modal loop: EndModal's value or QDialog's result; empty when the dialog
    // was destroyed before or during the loop. Widgets with loops of their own (a popup menu)
    // run them through the pointer and check it after.
    std::optional<int> Run() requires(std::is_base_of_v<Window, T> || std::is_base_of_v<QDialog, T>)
    {
        if (!m_dialog)
            return std::nullopt;
        int result = 0;
        if constexpr (std::is_base_of_v<Window, T>) {
            result = m_dialog->RunModal();
        } else {
            result = m_dialog->exec();
        }
        if (!m_dialog)
            return std::nullopt;
        return result;
    }

private:
    QPointer<T> m_dialog;
};

} // namespace ui
