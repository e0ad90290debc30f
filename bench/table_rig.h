/*
 * Builds and shows a real table window on a host that gives canned answers. TableRig owns that
 * host and the loaded images: Load fills the images and creates the shared fonts, then Open turns
 * a list of fields into a description message, parses it into settings and builds the window from
 * them. A seat, when given, reaches the window as a further message once it is shown. Call Load
 * before the first Open, and keep the rig alive longer than its windows, which are built from
 * references to its host and images.
 */
#pragma once
// A table window with no room behind it, for the table benches: a host that drops whatever the
// table sends, the skin's sheets loaded from the program folder, the shared fonts, and a table
// opened from the fields of its description (type 6).
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "gfx/image_set.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "platform/sys/folders.h"
#include "shell/community_tools.h"
#include "shared/table_settings.h"
#include "table/dialog_table.h"
#include "table/table_factory.h"

namespace bench {

class DropSink final : public MessageSink {
public:
    // The message is owned by the parameter, so it is destroyed unread, while true tells the
    // sender that it went out.
    bool Send(std::unique_ptr<CQZMessage>) override { return true; }
};

class RigHost final : public TableHost {
public:
    explicit RigHost(std::vector<std::string> news = {}) : m_news(std::move(news)) {}

    bool IsLoggedIn() const override { return true; }
    bool IsCashierAvailable() const override { return true; }
    TString ScreenName() const override { return "hero"; }
    TString CageId() const override { return TString(); }
    TString InfoPage() const override { return TString(); }
    TString SkinCode() const override { return "ZKT"; }
    MessageSink& GameLink() override { return m_sink; }
    void PostToFrame(uint32_t, uintptr_t, intptr_t) override {}
    void PostServerMessage(std::unique_ptr<CQZMessage>) override {}
    void PlayGameSound(std::string_view, bool) override {}
    bool GetSettingBool(const char*) const override { return true; }
    TString GetSettingText(const char*) const override { return "1"; }
    void SetSettingInt(const char*, int32_t) override {}
    void AnswerSent(const TableView*) override {}
    void PostWaitingListRequest(const TString&) override {}
    // One m_tools object serves this getter and the six after it, so the window reaches the same
    // object through whichever community interface it asks for.
    CommunityChat& Chat() override { return m_tools; }
    CommunityManagerChat& ManagerChat() override { return m_tools; }
    CommunityIgnoreList& IgnoredPlayers() override { return m_tools; }
    CommunityBuddies& Buddies() override { return m_tools; }
    CommunityNotes& Notes() override { return m_tools; }
    CommunityStats& Stats() override { return m_tools; }
    CommunityHandHistory& HandHistoryPage() override { return m_tools; }
    TableChatFeed* ChatWindowFeed() override { return nullptr; }
    bool HasLobby() const override { return false; }
    void RequestTourneyStatus(const TString&) override {}
    std::vector<std::string> News() const override { return m_news; }
    ui::Size ScreenSize() const override { return {1280, 1024}; }
    // Recursive, so a thread that already holds the lock can take it again without blocking
    // itself.
    std::recursive_mutex& HandHistoryLock() override { return m_lock; }
    // A constant instead of the clock keeps this text the same from run to run.
    std::string HandHistoryTime() override { return "2026/12/12 17:00:00"; }
    // Returns false and leaves the caller's string untouched, so no path is offered.
    bool HandHistoryPath(std::string&) override { return false; }
    bool OpenAddress(const TString&) override { return false; }

private:
    std::vector<std::string> m_news;
    DropSink m_sink;
    BasicCommunityTools m_tools;
    std::recursive_mutex m_lock;
};

using Fields = std::vector<std::pair<const char*, const char*>>;

class TableRig {
public:
    explicit TableRig(std::vector<std::string> news = {}) : m_host(std::move(news)) {}

    // The skin of the program folder and the shared fonts; false (and why, on stderr) when the
    // skin did not load.
    bool Load(const char* skinDir, const char* bench)
    {
        // Has to come before the images are loaded, since their sheets are looked up from this
        // folder.
        platform::SetProgramFolder(skinDir);
        std::string error;
        // Zero means success; any other result ends Load before the fonts are created, with the
        // reason in error.
        if (m_images.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount) != 0) {
            std::fprintf(stderr, "%s: the skin did not load: %s\n", bench, error.c_str());
            return false;
        }
        SharedFonts::Create();
        return true;
    }

    // The table the description names; with seat >= 0 the player is confirmed there (type 55).
    std::unique_ptr<CDialogTable> Open(const char* name, const Fields& fields, const char* seat = nullptr)
    {
        CQZMessage description(6, name);
        description.Set("N", name);
        for (const auto& [k, v] : fields)
            description.Set(k, v);
        // Fields that do not parse end Open with a null pointer before any window is built.
        ZevozOettings settings;
        if (!ParseZevozOettings(description, settings))
            return nullptr;
        // The builder's result is checked before each use and a null one is passed on, so callers
        // must test what Open returns.
        auto table =
            BuildTableWindow(TableWindowClassOf(ToStd(settings.gameCode), false), m_host, settings, false, &m_images);
        if (table) {
            table->AddChatPane(settings.key, settings.tableType);
            table->Show();
        }
        // A null seat skips this step, as for the ring table of the idle bench; "2" there sends a
        // type 55 message with X set to 2.
        if (table && seat) {
            CQZMessage seated(55, name);
            seated.Set("X", seat);
            table->OnTableMessage(seated);
        }
        return table;
    }

    GfxImageSet& Images() { return m_images; }

private:
    GfxImageSet m_images;
    RigHost m_host;
};

} // namespace bench
