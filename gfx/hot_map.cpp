/*
 * Sorts rectangles into a quadtree and turns mouse input into cursors, tooltips and messages to
 * the owner. SetOwner must come before AddRegion, and SetBounds before regions go below the root.
 * PreTranslate feeds each point to HitTest, which walks one path down the tree through HitNode; a
 * hover leaves its text in m_pending and starts a timer, and PreTranslateTimer shows that text
 * when the timer fires. Clicks are gathered in m_clicked during the walk and sent after it.
 */
#include "gfx/hot_map.h"

#include <QCursor>

void CHotMap::CNode::SetBounds(const ui::Rect& r)
{
    bounds = r;
    centreX = (r.left + r.right) / 2;
    centreY = (r.top + r.bottom) / 2;
}

int CHotMap::CNode::Quadrant(int32_t x, int32_t y) const
{
    // A point on a centre line counts as left or top. AddRegion's side tests must agree with this,
    // or a hit test would go down a quadrant that does not hold the region.
    if (x > centreX)
        return y > centreY ? 2 : 1;
    return y > centreY ? 3 : 0;
}

bool CHotMap::CNode::HasChildren() const
{
    for (const auto& c : children)
        if (c)
            return true;
    return false;
}

CHotMap::CHotMap() = default;

CHotMap::~CHotMap()
{
    // Children before their parents, without recursion however deep the tree grew.
    std::vector<std::unique_ptr<CNode>> pending;
    for (auto& c : m_root.children)
        if (c)
            pending.push_back(std::move(c));
    while (!pending.empty()) {
        std::unique_ptr<CNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->children)
            if (c)
                pending.push_back(std::move(c));
    }
}

void CHotMap::SetOwner(ui::Window* owner, std::function<bool()> stateFlag)
{
    m_owner = owner;
    m_stateFlag = std::move(stateFlag);
    m_tooltip.Create(owner, 0, 0);
}

bool CHotMap::SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Children were chosen by the present centre. Moving it would send hit tests into other
    // quadrants than the ones the regions were put in. Regions in the root itself are tested
    // wherever the centre lies.
    if (m_root.HasChildren())
        return false;
    m_root.SetBounds(ui::Rect{left, top, right, bottom});
    return true;
}

int32_t CHotMap::AddRegion(int32_t left, int32_t top, int32_t right, int32_t bottom, bool handCursor,
                           std::string_view tooltip, uint32_t message, bool condition)
{
    if (!m_owner)
        return -1;
    auto region = std::make_unique<CRegion>();
    region->rect = ui::Rect{left, top, right, bottom};
    region->handCursor = handCursor;
    region->tooltip.assign(tooltip);
    region->message = message;
    region->condition = condition;
    region->id = m_nextId++;

    const ui::Rect& r = region->rect;
    CNode* node = &m_root;
    // An empty region lies on one side of every centre line, so it would descend forever
    // into children of its own bounds: it stays where it is.
    while (!r.IsEmpty()) {
        // Right and bottom edges are exclusive, so a region ending exactly at the centre is still
        // wholly on the left or top side. With the root at 0,0,100,100 the centre is 50,50; a
        // region 60,10,80,30 lies right of it and above it, so it goes to child 1.
        const bool oneSideX = node->centreX < r.left || r.right <= node->centreX;
        const bool oneSideY = !(r.top <= node->centreY && node->centreY < r.bottom);
        // A region that crosses either centre line stays in this node, since no single quadrant
        // would cover all its points.
        if (!oneSideX || !oneSideY)
            break;
        auto& child = node->children[size_t(node->Quadrant(r.left, r.top))];
        if (!child) {
            child = std::make_unique<CNode>();
            // The first region to reach an empty quadrant gives the new node its bounds, so later
            // ones are divided around that region's centre: 70,20 in the example above. The tree's
            // shape therefore depends on the order of adding.
            child->SetBounds(r);
        }
        node = child.get();
    }
    const int32_t id = region->id;
    node->regions.push_back(std::move(region));
    return id;
}

namespace {

// Node is deduced as const for NodeOf and non-const for FindRegion, so one search serves both.
template <class Node, class Fn>
auto* FindIn(Node& root, int32_t id, Fn pick)
{
    // Iterative: ids are unique, so the order of the search does not matter.
    std::vector<Node*> stack{&root};
    // The operand of decltype is not evaluated, so front() does no harm on an empty list; it only
    // supplies the type that pick returns.
    decltype(pick(root, root.regions.front())) found = nullptr;
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        for (auto& r : node->regions)
            if (r->id == id)
                found = pick(*node, r);
        if (found)
            return found;
        for (int i = 3; i >= 0; --i)
            if (node->children[size_t(i)])
                stack.push_back(node->children[size_t(i)].get());
    }
    return found;
}

} // namespace

CRegion* CHotMap::FindRegion(int32_t id)
{
    return FindIn(m_root, id, [](CNode&, std::unique_ptr<CRegion>& r) { return r.get(); });
}

const CHotMap::CNode* CHotMap::NodeOf(int32_t id) const
{
    return FindIn(m_root, id, [](const CNode& n, const std::unique_ptr<CRegion>&) { return &n; });
}

void CHotMap::EnableRegion(int32_t id, bool enabled)
{
    if (CRegion* r = FindRegion(id))
        r->enabled = enabled;
}

int32_t CHotMap::HitTest(int32_t x, int32_t y, bool click)
{
    m_clicked.clear();
    const int32_t found = HitNode(m_root, x, y, click);
    if (m_clicked.empty())
        return found;
    // Sent once the walk is over: a handler may rebuild the map or close its window.
    const std::vector<uint32_t> messages = std::move(m_clicked);
    // The loop reads only locals, so a handler that calls HitTest again, which clears m_clicked,
    // does not disturb it.
    const ui::WindowRef owner = m_owner ? m_owner->Ref() : ui::WindowRef();
    for (uint32_t message : messages)
        owner.Send(message, 0, 0);
    return found;
}

int32_t CHotMap::HitNode(CNode& node, int32_t x, int32_t y, bool click)
{
    // Deeper nodes go first, and a hit there ends the search: regions of this node under the same
    // point then neither send a message nor set the cursor.
    if (auto& child = node.children[size_t(node.Quadrant(x, y))]) {
        const int32_t found = HitNode(*child, x, y, click);
        if (found != -1)
            return found;
    }
    int32_t found = -1;
    // Without a flag function the conditional regions do not count.
    const bool flag = m_stateFlag && m_stateFlag();
    for (auto& r : node.regions) {
        if (!r->enabled || !r->rect.Contains(ui::Point{x, y}) || (r->condition && !flag))
            continue;
        if (click) {
            m_clicked.push_back(r->message);
        } else if (!r->tooltip.empty()) {
            m_pending = r->tooltip;
            if (m_owner)
                m_owner->SetTimer(kTooltipTimer, kTooltipDelayMs);
        }
        // Runs for each counted region in the order of adding, so the last one decides both the
        // cursor and the returned id.
        SetCursor(r->handCursor);
        found = r->id;
    }
    return found;
}

void CHotMap::SetCursor(bool hand)
{
    if (m_owner)
        m_owner->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool CHotMap::PreTranslate(const ui::MouseEvent& event)
{
    if (!m_enabled || !m_root.bounds.Contains(event.pos))
        return false;
    if (event.kind == ui::MouseKind::Wheel)
        return false;
    m_lastPoint = event.pos;
    // A press that meets no counted region falls through and is handled as a hover.
    if (event.kind == ui::MouseKind::LeftDown && event.buttons == ui::kMouseLeft &&
        HitTest(event.pos.x, event.pos.y, true) != -1) {
        return true;
    }
    if (HitTest(event.pos.x, event.pos.y, false) == -1) {
        SetCursor(false);
        m_tooltip.Hide();
    }
    // Hovering is not consumed, so the owner still handles the move itself.
    return false;
}

bool CHotMap::PreTranslateTimer(uint32_t timerId)
{
    // The timer carries no point: the last one the mouse reported stands for the cursor.
    if (!m_enabled || timerId != kTooltipTimer || !m_root.bounds.Contains(m_lastPoint))
        return false;
    // Stopped at its first tick, so one arming shows the tooltip once.
    if (m_owner)
        m_owner->KillTimer(kTooltipTimer);
    m_tooltip.Hide();
    m_tooltip.SetText(m_pending);
    m_tooltip.ShowAt(ui::Point{m_lastPoint.x + 7, m_lastPoint.y - 7}, true, false);
    return true;
}
