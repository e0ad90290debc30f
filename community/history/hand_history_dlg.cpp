/*
 * Shows the current hand-history page, keeps it up to date and carries out the player's commands
 * on it. ShowFor places the window, starts the timer and loads a page, either the one a link names
 * or the current one. ShowPage does the loading and records the path in m_shownPath, which Refresh
 * reads again when the timer finds the page rewritten or the player asks. Clear and ToggleArchive
 * may open a question box, so they check that the window still exists before they go on. Closing
 * hides the window and stops the timer.
 */
#include "community/history/hand_history_dlg.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <unistd.h>

#include "community/core/clear_decision.h"
#include "shared/history_key.h"
#include "shared/history_page_writer.h"
#include "shared/html_logger.h"
#include "community/history/clear_history_dlg.h"
#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/sheet_table.h"
#include "platform/sys/file_io.h"
#include "platform/ui/button.h"
#include "platform/ui/html_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"
#include "shell/community_tools.h"
#include "shell/open_address.h"
#include "shell/settings.h"
#include "shell/skin_look.h"
#include "shell/system_resources.h"

namespace {

constexpr const char* kCaption = "Hand History";
constexpr const char* kArchivedCaption = "Hand History (Archived)";
constexpr const char* kArchiveSetting = "ArchiveHandHistory";
constexpr ui::Size kClientSize{570, 550};
constexpr int kInset = 15;
constexpr int kButtonRowY = 515;
// Below this many megabytes turning archiving on asks first.
constexpr int kLowDiskMegabytes = 16;

struct ButtonPlace {
    uint32_t id;
    int frame; // of the buttons sheet; the pressed face follows
    int x;
};
// The button faces are 104 pixels wide: spaced so that none overlaps the next.
constexpr ButtonPlace kButtonPlaces[] = {
    {CHandHistoryDlg::kRefresh, 0x45, kInset},
    {CHandHistoryDlg::kClear, 0x41, kInset + 110},
    {CHandHistoryDlg::kViewArchive, 0x47, kInset + 220},
    {CHandHistoryDlg::kClose, 0x43, 570 - kInset - 104},
};

// Cuts at the last slash: "/a/b.html" gives "/a". A path without a slash gives an empty string,
// which ViewArchive takes as nothing to open.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// The log is held by reference and must outlive the window. The free-space probe starts as the
// system's own and can be swapped through SetFreeSpaceProbe.
CHandHistoryDlg::CHandHistoryDlg(HandHistoryLog& log, PagePath pagePath)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_log(log), m_pagePath(std::move(pagePath)),
      m_freeSpace(&GetSystemResourceInfo)
{
    SetTitle(kCaption);
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation));
    if (!SetSkinBackground(this, SkinFrame(kSheetHandHistory, 0)))
        SetClientSize(kClientSize);

    m_view = new ui::HtmlView(this, kView);
    // The row above the buttons holds the archive box: beside View Archive its text would run
    // under Close.
    m_view->setGeometry(kInset, kInset, kClientSize.cx - 2 * kInset, kButtonRowY - 2 * kInset - 26);

    for (size_t i = 0; i < std::size(kButtonPlaces); ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        m_buttons[i] = std::make_unique<CQZButton>();
        m_buttons[i]->Create(GfxMainImages(), MakeImageId(kSheetButtons, place.frame),
                             MakeImageId(kSheetButtons, place.frame + 1), ui::Point{place.x, kButtonRowY}, this);
        // The id ties the button to its case in OnCommand.
        m_buttons[i]->SetControlId(place.id);
        m_buttons[i]->Show();
    }

    m_archiveBox = new ui::CheckBox(this, kArchiveBox, "Archive Hand History");
    StyleSkinText(m_archiveBox->Widget(), kSkinTblCheckBoxes, 1);
    // The view ends at 15 + 459 = 474, the box runs from 480 to 502 and the buttons start at 515,
    // so the three do not overlap.
    m_archiveBox->setGeometry(kInset + 2, kButtonRowY - kInset - 20, 240, 22);
}

CHandHistoryDlg::~CHandHistoryDlg()
{
    // The window can be destroyed while it is still shown, without HideWindow having stopped the
    // timer.
    KillTimer(kTickTimer);
}

void CHandHistoryDlg::ShowFor(const std::string& link, ui::Window* owner, bool bring, bool show)
{
    (void)owner; // a window on the desktop: it outlives the table that asked for it
    // A call with show false leaves m_placed unset, so the centring waits for the first call that
    // really shows the window.
    if (!m_placed && show) {
        // First shown in the middle of the screen; afterwards where the player left it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    Show(show);
    if (bring)
        BringToFront();
    SetTimer(kTickTimer, kTickMs);
    m_archiveBox->SetCheck(GetSettingBool(kArchiveSetting) ? 1 : 0);
    // Reloads the page shown last, with its scroll position; on the first call there is none and
    // this does nothing. A link that cannot be followed therefore still leaves an up-to-date page.
    Refresh();
    if (!link.empty())
        GoToLink(link);
    else
        EnsureLogFile();
}

void CHandHistoryDlg::EnsureLogFile()
{
    std::string path;
    if (!m_pagePath || !m_pagePath(path))
        return;
    if (::access(path.c_str(), R_OK) != 0)
        m_log.CreateEmptyLog(path);
    ShowPage(path, false);
}

// On a failed read it returns false before touching anything, so the view and m_shownPath keep the
// earlier page.
bool CHandHistoryDlg::ShowPage(const std::string& path, bool keepPlace)
{
    std::string bytes;
    if (platform::ReadFile(path, bytes) != 0)
        return false;
    QScrollBar* bar = m_view->verticalScrollBar();
    // Read before SetPage, because replacing the document can move the scroll bar. Qt limits the
    // value set afterwards to the bar's range, so a page that has become shorter ends up at its
    // bottom.
    const int y = bar->value();
    m_view->SetPage(HistoryPageForView(std::move(bytes)), FolderOf(path));
    bar->setValue(keepPlace ? y : 0);
    m_shownPath = path;
    return true;
}

void CHandHistoryDlg::GoToLink(const std::string& link)
{
    // "file://", the page's path and "#" with the anchor as the page writes it. The path may
    // hold a "#" of its own (a screen name), so the current page's path is matched first.
    constexpr std::string_view kScheme = "file://";
    if (link.compare(0, kScheme.size(), kScheme) != 0)
        return;
    std::string page;
    if (!m_pagePath || !m_pagePath(page))
        page.clear();
    size_t mark = link.find('#', kScheme.size());
    if (!page.empty() && link.compare(kScheme.size(), page.size(), page) == 0 &&
        link.size() > kScheme.size() + page.size() && link[kScheme.size() + page.size()] == '#')
        mark = kScheme.size() + page.size();
    // A link without an anchor, or to a page that cannot be read, leaves the view as it was.
    if (mark == std::string::npos || !ShowPage(link.substr(kScheme.size(), mark - kScheme.size()), false))
        return;
    // The document holds the anchor as its entities read.
    m_view->GoToAnchor(UnescapeHistoryField(std::string_view(link).substr(mark + 1)));
}

void CHandHistoryDlg::HideWindow()
{
    Show(false);
    KillTimer(kTickTimer);
}

// Runs on each timer message. The box is set from the stored setting every time, so a change made
// elsewhere shows up by the next tick.
void CHandHistoryDlg::Tick()
{
    m_archiveBox->SetCheck(GetSettingBool(kArchiveSetting) ? 1 : 0);
    if (CHtmlLogger::TakeWrittenFlag(true) != 0)
        Refresh();
    if (CHtmlLogger::TakeArchivedFlag(true) != 0) {
        // 120 ticks of 500 ms make 60 seconds. Another archive during that time sets the full
        // count again, and the tick that brings it to 0 restores the plain caption.
        m_countdown = kArchivedTicks;
        SetTitle(kArchivedCaption);
    } else if (m_countdown > 0 && --m_countdown == 0) {
        SetTitle(kCaption);
    }
}

void CHandHistoryDlg::Refresh()
{
    if (!m_shownPath.empty())
        ShowPage(m_shownPath, true);
}

// Empties the log and its page once DecideClear has agreed. It gets the archive setting and two
// callbacks, one that asks the player and one that archives by a forced AddEntry.
void CHandHistoryDlg::Clear()
{
    std::string path;
    if (!m_pagePath || !m_pagePath(path))
        return;
    // Taken before the question: the window may be destroyed while a modal box is open, and after
    // that no member may be touched.
    const ui::WindowRef self = Ref();
    const ClearResult result = DecideClear(
        GetSettingBool(kArchiveSetting), [this] { return CClearHHDlg::Ask(this); },
        [&] { return m_log.AddEntry(path, true); });
    if (!self)
        return;
    switch (result) {
    case ClearResult::Cancelled: return;
    case ClearResult::ArchiveFailed:
        // When the log reports that it has already told the player about the failure, a second box
        // is left out.
        if (!m_log.ToldLastCall())
            ui::MessageBox(this, "The hand history could not be archived, so it was not cleared.", "Log error",
                           ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    case ClearResult::Clear: break;
    }
    // The entries go first, then the page is written empty, and the reload comes last so that it
    // reads the new file.
    m_log.ClearEntries();
    m_log.CreateEmptyLog(path);
    Refresh();
}

void CHandHistoryDlg::ViewArchive()
{
    std::string path;
    if (!m_pagePath || !m_pagePath(path))
        return;
    const std::string folder = FolderOf(path);
    // decodeName turns the file system's bytes into a QString, and fromLocalFile keeps a "#" in
    // the folder name as part of the path instead of the start of a fragment.
    if (!folder.empty())
        OpenAddress(TString(ui::FromQString(QUrl::fromLocalFile(QFile::decodeName(folder.c_str())).toString())));
}

void CHandHistoryDlg::ToggleArchive()
{
    // Read first, because the box is unchecked below and a tick can also set it back to the stored
    // setting while the question is open.
    const int wanted = m_archiveBox->GetCheck();
    // Archiving is on, so the new state is stored without looking at the disk.
    if (GetSettingBool(kArchiveSetting)) {
        SetSettingBool(kArchiveSetting, wanted != 0);
        return;
    }
    // Stays unchecked until the change is certain, so a "No" needs nothing undone.
    m_archiveBox->SetCheck(0);
    // The limit itself passes: 16 megabytes free does not ask, 15 does.
    if (m_freeSpace() < kLowDiskMegabytes) {
        const ui::WindowRef self = Ref();
        const ui::Answer answer = ui::MessageBox(
            this,
            "You are low on disk space.\nAre you sure you want to enable automatic logging of hand history to disk?",
            "Low disk space...", ui::Buttons::YesNo);
        // The window reference is tested first, since the box may have returned because the window
        // went away.
        if (!self || answer != ui::Answer::Yes)
            return;
    }
    m_archiveBox->SetCheck(wanted);
    SetSettingBool(kArchiveSetting, wanted != 0);
}

void CHandHistoryDlg::OnCommand(uint32_t id)
{
    switch (id) {
    case kRefresh: Refresh(); break;
    case kClear: Clear(); break;
    case kViewArchive: ViewArchive(); break;
    case kArchiveBox: ToggleArchive(); break;
    case kClose: Close(); break;
    default: break;
    }
}

void CHandHistoryDlg::OnNotify(uint32_t id, uint32_t code)
{
    // The contents and the "Table of contents" links lead within the page.
    if (id != kView || code != ui::HtmlView::kNotifyLinkClick)
        return;
    // Just the fragment is used: a link without one does nothing, and one with a fragment moves
    // within the loaded page whatever address stands before it. Percent-encoding is undone before
    // the anchor is looked up.
    const QUrl url(ui::ToQString(m_view->ClickedLink()));
    if (url.hasFragment())
        m_view->GoToAnchor(ui::FromQString(url.fragment(QUrl::FullyDecoded)));
}

void CHandHistoryDlg::OnTimer(uint32_t id)
{
    if (id == kTickTimer)
        Tick();
}

bool CHandHistoryDlg::OnClose()
{
    // Hidden, not destroyed, so the page path and the window's place are still there for the next
    // ShowFor.
    HideWindow();
    return true;
}
