/*
 * Asks a question in a modal box and maps Qt's result to an Answer. MessageBox packs its arguments
 * into a request and then takes the first way out that applies: off the GUI thread it reports and
 * aborts or cancels, with a hook it returns the hook's answer, and otherwise it builds a Qt box
 * and runs it. The hooks sit behind a mutex and the off-thread policy is atomic, while the style
 * sheet has no lock.
 */
#include "platform/ui/message_box.h"
#include "platform/ui/message_box_style.h"

#include <QMessageBox>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/ui/error_sink.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;
MessageBoxHook g_defaultHook;
std::string g_style; // GUI thread only
#ifdef NDEBUG
// Atomic because MessageBox reads it on the very thread that isn't the GUI thread.
std::atomic<OffThreadBoxPolicy> g_offThread{OffThreadBoxPolicy::Cancel};
#else
std::atomic<OffThreadBoxPolicy> g_offThread{OffThreadBoxPolicy::Abort};
#endif

QMessageBox::StandardButtons QtButtons(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(Icon i)
{
    switch (i) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Answer FromQt(int result, Buttons b)
{
    switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    default:
        // Closed without a button: the box's way out.
        return b == Buttons::Ok ? Answer::Ok : b == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

// The swap leaves the previous hook in the parameter, so the caller gets it back and can restore
// it later.
MessageBoxHook SetDefaultMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    std::swap(g_defaultHook, hook);
    return hook;
}

void SetMessageBoxStyle(std::string styleSheet)
{
    g_style = std::move(styleSheet);
}

void SetOffThreadBoxPolicy(OffThreadBoxPolicy policy)
{
    g_offThread = policy;
}

Answer MessageBox(const Window* owner, std::string_view text, std::string_view caption, Buttons buttons, Icon icon,
                  bool topmost)
{
    // Built before the thread check because the error report needs the strings too.
    MessageBoxRequest request{owner, std::string(text), std::string(caption), buttons, icon, topmost};
    if (!IsGuiThread()) {
        ReportError("message box off the GUI thread: " + request.caption + ": " + request.text);
        if (g_offThread == OffThreadBoxPolicy::Abort)
            std::abort();
        return Answer::Cancel;
    }
    // The hook is copied under the lock and called after it is released. A hook may then set
    // another hook or ask for a box itself without deadlocking on the mutex, and the copy stays
    // alive if it is replaced while it runs.
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook ? g_hook : g_defaultHook;
    }
    if (hook)
        return hook(request);
    // On the heap: the owner may be destroyed inside the box's loop, and the box with it.
    ModalDialog<QMessageBox> box(QtIcon(icon), ToQString(caption), ToQString(text), QtButtons(buttons),
                                 const_cast<Window*>(owner));
    // Box texts can come from the server: never let them render as markup.
    box->setTextFormat(Qt::PlainText);
    if (!g_style.empty())
        box->setStyleSheet(QString::fromStdString(g_style));
    if (topmost)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // An empty result means the box was destroyed, which is Cancel even for a Yes/No box; a Yes/No
    // box that was merely closed gives No through FromQt.
    const std::optional<int> result = box.Run();
    return result ? FromQt(*result, buttons) : Answer::Cancel;
}

} // namespace ui
