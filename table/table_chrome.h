#pragma once
// The table window's own controls around the game: the skin buttons, the hand and
// previous-hand labels, the suggestion link, the news strip of a ring table, the rake tip,
// and on the felt the status line over its dimmed patch and the bottom line. Built in the
// window's order by the window, which keeps the timers.
#include <memory>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "table/board_display.h"
#include "table/table_controls.h"

class CQZBitmap;
class CQZNotifyButton;
class CQZOverlay;
class CQZTicker;
class CStaticLabel;
class CToolTip2;
class GfxCanvas;
class GfxImageSet;
class GfxLabel;
class GfxLayerStack;
class TableHost;
struct ZevozOettings;
namespace ui {
class Window;
}

class TableChrome {
public:
    TableChrome(ui::Window& window, TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images);
    ~TableChrome();
    TableChrome(const TableChrome&) = delete;
    TableChrome& operator=(const TableChrome&) = delete;

    // The status and bottom lines, taken from the scene's labels; the status line's overlay
    // dims the part of the picture beneath it.
    void CreateLines(GfxCanvas& scene, const CQZBitmap* picture, const BoardDisplay::LabelMaker& take);
    // The window's children, each in the window's order.
    void CreateLabels();
    void CreateTicker();
    void CreateSkinButtons();
    void CreateSuggestionLink();
    // The overlay goes after the scene whose sprite draws it.
    void ReleaseOverlay();

    // Null where none was built.
    TableControls Controls() const;

    // The status line over its patch, which shows only while the line has text.
    void SetStatusLine(const TString& text);
    // "Current hand: H", empty without a hand.
    void SetHandLabel(const TString& handId);
    void SetBottomLine(const TString& text);
    // The rake tip under its skin button; the window times it.
    void ShowRakeTip(const std::string& text);
    void HideRakeTip();
    // The news strip of a ring table: its rotation from the frame, a line added, stopped.
    void LoadTickerItems();
    void AddTickerText(const std::string& text);
    void StopTicker();

private:
    ui::Window& m_window;
    TableHost& m_host;
    const ZevozOettings& m_settings;
    bool m_replay;
    GfxImageSet* m_images;

    // Scene objects; the canvas owns them.
    GfxLabel* m_statusLine = nullptr;
    GfxLayerStack* m_statusSprite = nullptr;
    std::unique_ptr<CQZOverlay> m_statusOverlay;
    // The felt the status line's patch is cut from.
    const CQZBitmap* m_felt = nullptr;
    GfxLabel* m_bottomLine = nullptr;

    // Window controls; Qt's parent owns them.
    std::vector<CQZNotifyButton*> m_skinButtons;
    CStaticLabel* m_handLabel = nullptr;
    CStaticLabel* m_previousHand = nullptr;
    CStaticLabel* m_suggestion = nullptr;
    CQZTicker* m_ticker = nullptr;
    std::unique_ptr<CToolTip2> m_rakeTip;
};
