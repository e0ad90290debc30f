#pragma once
// A view of the client's own local pages (the hand history): it runs no script, fetches
// nothing from the network and follows no link by itself. Resources come from local files
// only; a click on a link is told to the owner window, which decides what to do with it.
#include <QTextBrowser>
#include <QUrl>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class Window;

class HtmlView : public QTextBrowser {
public:
    // The owner's OnNotify gets (id, kNotifyLinkClick) for a click; ClickedLink says where.
    static constexpr uint32_t kNotifyLinkClick = 0x100;

    HtmlView(Window* parent, uint32_t id);

    uint32_t ControlId() const { return m_id; }

    // Shows the page's cp1252 bytes; relative addresses in it resolve inside baseFolder (none
    // given: they load nothing).
    void SetPage(std::string_view bytes, const std::string& baseFolder = {});
    // False when the file can't be read; the view then keeps what it showed.
    bool LoadFile(const std::string& path);
    // Loads the page again (from its file when it came from one) at the same scroll position.
    bool Reload();
    void GoToAnchor(std::string_view name);

    // The link of the last reported click, cp1252.
    const std::string& ClickedLink() const { return m_clicked; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void Show(const std::string& bytes);
    void OnAnchorClicked(const QUrl& url);

    uint32_t m_id;
    std::string m_path; // the page's file; empty for a page given as bytes
    std::string m_page;
    std::string m_clicked;
};

} // namespace ui
