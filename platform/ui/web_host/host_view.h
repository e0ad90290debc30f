#pragma once
// One page of the web host: a web engine view placed in the client's window, what it may load
// decided by web_policy.h, and what it does told back to the client as lines.
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/web_host_line.h"

class QWebEngineProfile;
class QWindow;

namespace webhost {

using Send = std::function<void(const ui::WebHostLine&)>;

class HostView : public QWebEngineView {
public:
    // parentWindow 0: a window of its own (no display to share, as offscreen).
    HostView(QWebEngineProfile* profile, uint32_t id, uintptr_t parentWindow, Send send);
    ~HostView() override;

    uint32_t Id() const { return m_id; }
    void Navigate(const QString& address);
    void ShowHtml(const QString& html);
    // The client's view shown or hidden. Out of sight the page is frozen; after the discard
    // delay it is reported discarded, and the host then drops it (its renderer ends).
    void SetShown(bool shown);
    void AllowContextMenu(bool allow) { m_contextMenu = allow; }
    // A key the client's view took while it had the focus (the pointer elsewhere).
    void RelayKey(bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text);

    bool IsPageComplete() const { return m_complete; }
    bool IsFrozen() const;
    static void SetDiscardDelayMs(int ms);
    static int DiscardDelayMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Page;
    void Say(std::string_view verb, std::vector<std::string> fields = {});
    void HookInput();
    void OnLoadingChanged(bool started, bool failed, const QUrl& url);
    void Rest();
    void RestWhenIdle(unsigned started);
    void Wake();

    uint32_t m_id;
    Send m_send;
    Page* m_page = nullptr;
    std::unique_ptr<QWindow> m_parent; // the client's window, as a foreign window
    QPointer<QWidget> m_input;
    QUrl m_ownUrl;
    bool m_complete = false;
    bool m_contextMenu = true;
    bool m_discarded = false;
    QTimer m_discard;
    unsigned m_navigations = 0;
};

} // namespace webhost
