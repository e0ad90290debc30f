/*
 * Shows games, their betting structures and the values under them as a three-level tree.
 * Classifying only records values in the descriptors; UpdateNodes later turns the new ones into
 * items, sorts them and makes the first selection. EnsureRoot can add a game before it has values,
 * and relies on a following UpdateNodes to sort and to turn drawing back on. A change of selection
 * stores the path from item to game, tells the parent, and can be undone through SelectNode.
 */
#include "lobby/tree/qz_tree_ctrl.h"

#include <QThread>
#include <algorithm>

#include "lobby/lists/list_art.h"
#include "lobby/lists/list_look.h"
#include "platform/ui/font.h"

CQZTreeCtrl::CQZTreeCtrl(ui::Window* parent, uint32_t id) : ui::TreeCtrl(parent, id)
{}

void CQZTreeCtrl::BuildTree(const ui::Rect& rect, const ui::Font* font)
{
    MoveTo(rect);
    SetIndent(0);
    if (font)
        SetFont(*font);
    // The lists' ground and selection, so that a pane reads as one piece.
    SetBackColor(lobby::kListGround);
    SetTextColors(lobby::kListInk, lobby::kListSelection, 0xFFFFFF);
    SetBorderColor(lobby::kListRule);
    SetImageList(lobby::TreeIcons(), lobby::kTreeIconKey);
}

void CQZTreeCtrl::ClassifyNode(int root, std::string_view structure, std::string_view value)
{
    // The descriptors have no lock, so a call from any thread but the control's own is dropped.
    if (QThread::currentThread() != thread())
        return;
    m_descriptors.ClassifyNode(root, structure, value);
}

void CQZTreeCtrl::ClassifyValues(const std::vector<TreeValue>& values, int pane)
{
    for (const TreeValue& v : values)
        if (v.pane == pane)
            ClassifyNode(v.root, std::string_view(v.structure.c_str(), v.structure.length()),
                         std::string_view(v.value.c_str(), v.value.length()));
}

ui::TreeItem CQZTreeCtrl::ChildByText(ui::TreeItem parent, std::string_view text) const
{
    for (ui::TreeItem i = ChildItem(parent); i; i = NextSiblingItem(i))
        if (ItemText(i) == text)
            return i;
    return 0;
}

ui::TreeItem CQZTreeCtrl::FindChildByText(std::string_view text) const
{
    return ChildByText(ui::kTreeRoot, text);
}

ui::TreeItem CQZTreeCtrl::RootItem(int root)
{
    // Games are matched by their number in the item data, not by text, because several roots have
    // no label.
    for (ui::TreeItem i = ChildItem(ui::kTreeRoot); i; i = NextSiblingItem(i))
        if (ItemData(i) == root)
            return i;
    // Roots beyond the icon strip share its last icon.
    const int icon = std::min(root, lobby::kTreeIconCount - 1);
    return InsertItem(m_descriptors.Root(root).label, ui::kTreeRoot, root, icon);
}

void CQZTreeCtrl::EnsureRoot(int root)
{
    if (root < 0 || root >= lobby::CTreeDescriptors::kRoots)
        return;
    for (ui::TreeItem i = ChildItem(ui::kTreeRoot); i; i = NextSiblingItem(i))
        if (ItemData(i) == root)
            return;
    // Drawing is switched off once per batch, with m_changed as the marker. UpdateNodes turns it
    // on again, so it must follow or the tree stays frozen.
    if (!m_changed) {
        SetRedraw(false);
        m_changed = true;
    }
    RootItem(root);
}

void CQZTreeCtrl::SortStructuresAndValues()
{
    for (ui::TreeItem root = ChildItem(ui::kTreeRoot); root; root = NextSiblingItem(root)) {
        SortChildren(root, [this](ui::TreeItem a, ui::TreeItem b) {
            return lobby::StructureRank(ItemText(a)) < lobby::StructureRank(ItemText(b));
        });
        for (ui::TreeItem s = ChildItem(root); s; s = NextSiblingItem(s))
            SortChildren(s, [this](ui::TreeItem a, ui::TreeItem b) {
                // Larger stakes come first: "$10/$20" counts as 10 and stands above "$1/$2", which
                // counts as 1.
                return lobby::ValueNumber(ItemText(a)) > lobby::ValueNumber(ItemText(b));
            });
    }
}

void CQZTreeCtrl::UpdateNodes()
{
    if (m_descriptors.HasNew()) {
        for (const lobby::NewTreeValue& v : m_descriptors.TakeNew()) {
            if (!m_changed) {
                SetRedraw(false);
                m_changed = true;
            }
            const ui::TreeItem root = RootItem(v.root);
            ui::TreeItem structure = ChildByText(root, v.structure);
            if (!structure)
                structure = InsertItem(v.structure, root);
            InsertItem(v.value, structure);
            // Open to the stakes: a game's structures alone say little about what is played.
            Expand(structure);
        }
    }
    if (m_changed) {
        m_changed = false;
        SortStructuresAndValues();
        const int roots = ChildCount(ui::kTreeRoot);
        // Games are sorted and opened only when one has been added, so a game the player has
        // folded stays folded through updates that bring just new values.
        if (roots > m_rootsAtSort) {
            SortChildren(ui::kTreeRoot, [this](ui::TreeItem a, ui::TreeItem b) { return ItemData(a) < ItemData(b); });
            for (ui::TreeItem r = ChildItem(ui::kTreeRoot); r; r = NextSiblingItem(r))
                Expand(r);
            m_rootsAtSort = roots;
        }
        SetRedraw(true);
    }
    // "My Tourneys" alone (the registered list came before any tourney list) is not taken as
    // the first root: selected quietly, it would stand highlighted over another game's list and
    // a click on it would change nothing. It sorts last, so the first game's root comes first.
    const ui::TreeItem first = ChildItem(ui::kTreeRoot);
    if (m_firstUpdate && first && ItemData(first) != lobby::CTreeDescriptors::kMyTourneys) {
        m_firstUpdate = false;
        m_selected = first;
        SelectItem(m_selected);
        // The path is filled here directly, so it is right whether or not the selection call
        // reports a change.
        GetItemPath(m_selected);
    }
}

void CQZTreeCtrl::GetItemPath(ui::TreeItem item)
{
    // The path runs from the item up to its game, for example "$1/$2", "NL", "Holdem".
    m_path.clear();
    for (; item; item = ParentItem(item))
        m_path.push_back(ItemText(item));
}

bool CQZTreeCtrl::GetNodeGameName(int level, std::string& out) const
{
    if (level >= 0 && size_t(level) < m_path.size()) {
        // Levels count from the game down while the path is stored the other way round: with three
        // entries, level 0 reads index 2, the game, and level 2 reads index 0, the value.
        out = m_path[m_path.size() - 1 - size_t(level)];
        return true;
    }
    // With no path a game name is still supplied, yet the result is false, so a caller can tell
    // the default from a real selection.
    if (level == 0)
        out = "Holdem";
    return false;
}

std::string CQZTreeCtrl::FormatNodeLabel() const
{
    switch (m_path.size()) {
    case 1: return m_path[0];
    case 2: return m_path[1] + " " + m_path[0];
    // A value under a structure reads "Holdem NL : $1/$2 ", with a space at the end.
    case 3: return m_path[2] + " " + m_path[1] + " : " + m_path[0] + " ";
    default: return std::string();
    }
}

void CQZTreeCtrl::NotifyParent()
{
    if (auto* parent = dynamic_cast<ui::Window*>(parentWidget()))
        parent->Send(kSelChangedMessage, reinterpret_cast<uintptr_t>(this), 0);
}

void CQZTreeCtrl::SelectNode()
{
    // Without an earlier item there is nothing to go back to, and the present selection stays.
    if (!m_previous)
        return;
    SelectItem(m_previous);
    m_selected = m_previous;
    GetItemPath(m_previous);
}

void CQZTreeCtrl::OnSelChanged(ui::TreeItem previous, ui::TreeItem now)
{
    m_previous = previous;
    m_selected = now;
    // The path is renewed before the parent is told, since its handler may ask for the game name
    // or label at once.
    GetItemPath(now);
    NotifyParent();
}
