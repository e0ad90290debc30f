#pragma once
// A lobby pane's game tree: games, their betting structures, and under those the stakes or
// buy-ins that the pane's lists hold. It only grows. The pane reads the selected game and
// structure to filter its list; a selection the person makes is told to the parent.
#include <string>
#include <string_view>
#include <vector>

#include "lobby/core/merge_result.h"
#include "lobby/tree/node_descriptor.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_ctrl.h"

namespace ui {
class Font;
}

class CQZTreeCtrl : public ui::TreeCtrl {
public:
    // Sent to the parent when the person selects another item; wparam is the tree.
    static constexpr uint32_t kSelChangedMessage = ui::AppMessage(0x47);

    CQZTreeCtrl(ui::Window* parent, uint32_t id);

    void BuildTree(const ui::Rect& rect, const ui::Font* font);
    // Files a value a merge met; only on the GUI thread (a call from any other thread is
    // dropped), as the items are made from these.
    void ClassifyNode(int root, std::string_view structure, std::string_view value);
    // The values a merge result carries for this pane (0 real money, 1 STT, 2 MTT, 3 play).
    void ClassifyValues(const std::vector<TreeValue>& values, int pane);
    // Brings the items in line with what was filed; nothing to do when nothing is new.
    void UpdateNodes();
    // Makes the root's item exist even with nothing filed under it (the registered tourneys'
    // "My Tourneys"); the next UpdateNodes puts it in its place among the roots.
    void EnsureRoot(int root);

    // The selection path's text at level (0 game, 1 structure, 2 value); false when the path
    // is not that deep, and then "Holdem" for level 0.
    bool GetNodeGameName(int level, std::string& out) const;
    // "Holdem", "Holdem PL" or "Holdem PL : $1/$2 " for a path of one, two or three items.
    std::string FormatNodeLabel() const;
    void GetItemPath(ui::TreeItem item);
    const std::vector<std::string>& Path() const { return m_path; }
    void NotifyParent();
    // The first top-level item with exactly this text, or 0.
    ui::TreeItem FindChildByText(std::string_view text) const;
    // Selects the item selected before the last change again (the lobby's undo).
    void SelectNode();

    const lobby::CTreeDescriptors& Descriptors() const { return m_descriptors; }

protected:
    void OnSelChanged(ui::TreeItem previous, ui::TreeItem now) override;

private:
    ui::TreeItem ChildByText(ui::TreeItem parent, std::string_view text) const;
    ui::TreeItem RootItem(int root);
    void SortStructuresAndValues();

    lobby::CTreeDescriptors m_descriptors;
    ui::TreeItem m_previous = 0;
    ui::TreeItem m_selected = 0;
    std::vector<std::string> m_path; // from the selected item up to its game
    bool m_changed = false;
    bool m_firstUpdate = true;
    int m_rootsAtSort = 0;
};
