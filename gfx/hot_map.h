#pragma once
// The clickable areas of a window drawn as one picture: rectangles with a tooltip text, a
// cursor and a message that a click sends to the owner, found through a quadtree so that a
// hit test reads only the regions on one path from the root.
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/tooltip.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

struct CRegion {
    ui::Rect rect;
    bool handCursor = true;
    std::string tooltip;
    uint32_t message = 0;
    bool condition = false; // counts only while the owner's state flag is set
    int32_t id = 0;
    bool enabled = true;
};

class CHotMap {
public:
    static constexpr uint32_t kTooltipTimer = 2468;
    static constexpr uint32_t kTooltipDelayMs = 500;

    struct CNode {
        ui::Rect bounds;
        int32_t centreX = 0;
        int32_t centreY = 0;
        std::vector<std::unique_ptr<CRegion>> regions;
        // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
        std::array<std::unique_ptr<CNode>, 4> children;

        void SetBounds(const ui::Rect& r);
        int Quadrant(int32_t x, int32_t y) const;
        bool HasChildren() const;
    };

    CHotMap();
    ~CHotMap();
    CHotMap(const CHotMap&) = delete;
    CHotMap& operator=(const CHotMap&) = delete;

    // The window whose messages the map reads, that receives the regions' messages and
    // whose state flag the conditional regions follow.
    void SetOwner(ui::Window* owner, std::function<bool()> stateFlag = {});
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_enabled; }

    // Refused once regions have been placed below the root.
    bool SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
    const ui::Rect& Bounds() const { return m_root.bounds; }

    // The new region's id; -1 when the map has no owner.
    int32_t AddRegion(int32_t left, int32_t top, int32_t right, int32_t bottom, bool handCursor,
                      std::string_view tooltip, uint32_t message, bool condition);
    CRegion* FindRegion(int32_t id);
    void EnableRegion(int32_t id, bool enabled);

    // The id of the last counted region under the point, -1 for none. A click sends each
    // counted region's message; a hover arms the tooltip of a region that has one.
    int32_t HitTest(int32_t x, int32_t y, bool click);

    // The owner passes its mouse input and timers here first; true when consumed.
    bool PreTranslate(const ui::MouseEvent& event);
    bool PreTranslateTimer(uint32_t timerId);

    const std::string& PendingTooltip() const { return m_pending; }
    CToolTip2& Tooltip() { return m_tooltip; }
    // The node that holds a region, for checks of the tree's shape; null when absent.
    const CNode* NodeOf(int32_t id) const;

private:
    int32_t HitNode(CNode& node, int32_t x, int32_t y, bool click);
    void SetCursor(bool hand);

    CNode m_root;
    CToolTip2 m_tooltip;
    QPointer<ui::Window> m_owner;
    std::function<bool()> m_stateFlag;
    int32_t m_nextId = 1;
    std::string m_pending;
    std::vector<uint32_t> m_clicked;
    bool m_enabled = true;
    ui::Point m_lastPoint;
};
