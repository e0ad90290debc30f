#pragma once
// A tree control. Items are named by handles that stay valid until the item is deleted; a
// handle of a deleted item (or 0) is refused by every operation. Each item has a text, a
// data value and an image index into the control's image list. When the person selects
// another item, OnSelChanged runs; by default it sends the parent kNotifySelChange.
// Selecting from the program runs nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

using TreeItem = uintptr_t;
constexpr TreeItem kTreeRoot = 0; // as a parent: the top level

class TreeCtrl : public Control {
public:
    // True when a goes before b.
    using LessFn = std::function<bool(TreeItem a, TreeItem b)>;

    TreeCtrl(Window* parent, uint32_t id);

    // Appends under parent; 0 when parent does not exist.
    TreeItem InsertItem(std::string_view text, TreeItem parent = kTreeRoot, intptr_t data = 0, int image = -1);
    // Deletes the item with everything under it.
    bool DeleteItem(TreeItem item);
    void DeleteAllItems();

    std::string ItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, std::string_view text);
    intptr_t ItemData(TreeItem item) const;
    bool SetItemData(TreeItem item, intptr_t data);
    // -1 shows no picture.
    bool SetItemImage(TreeItem item, int image);
    int ItemImage(TreeItem item) const;
    // Pixels of the key colour (kInvalidColor: none) let the row show through.
    void SetImageList(std::vector<Bitmap> images, ColorRef key = kInvalidColor);

    // Walking the tree; 0 when there is none. ChildItem(kTreeRoot) is the first top item.
    TreeItem ParentItem(TreeItem item) const;
    TreeItem ChildItem(TreeItem item) const;
    TreeItem NextSiblingItem(TreeItem item) const;
    int ChildCount(TreeItem parent) const;

    TreeItem SelectedItem() const;
    // 0 clears the selection.
    bool SelectItem(TreeItem item);
    bool Expand(TreeItem item, bool expand = true);
    bool IsExpanded(TreeItem item) const;
    // A stable sort of the parent's children only; their subtrees move with them.
    bool SortChildren(TreeItem parent, const LessFn& less);

    // Pixels a level is set in; less than kMinIndent is raised to it, so the levels still
    // show (an indent of 0 asks for the least).
    static constexpr int kMinIndent = 12;
    void SetIndent(int pixels);
    // Off: changes are not drawn until it is switched on again, when the whole tree is.
    void SetRedraw(bool on);
    bool Redraws() const;
    void SetBackColor(ColorRef color);
    // Item texts and the expand marks; the selected row's fill and text.
    void SetTextColors(ColorRef text, ColorRef selectedBack, ColorRef selectedText);
    // A line of this colour round the control instead of the sunken frame.
    void SetBorderColor(ColorRef color);

    QTreeWidget* Tree() const { return m_tree; }

protected:
    virtual void OnSelChanged(TreeItem previous, TreeItem now);

private:
    QTreeWidgetItem* Find(TreeItem item) const;
    // The invisible root for kTreeRoot.
    QTreeWidgetItem* FindParent(TreeItem parent) const;
    TreeItem HandleOf(const QTreeWidgetItem* item) const;
    // Runs a change of the program's without notifying, then takes the selection as it is.
    void Quiet(const std::function<void()>& change);
    void ApplyImage(QTreeWidgetItem* item, int image) const;

    QTreeWidget* m_tree;
    std::unordered_map<TreeItem, QTreeWidgetItem*> m_items;
    TreeItem m_next = 1;
    std::vector<Bitmap> m_images;
    ColorRef m_imageKey = kInvalidColor;
    TreeItem m_selected = 0;
    bool m_quiet = false; // the program is changing the tree
};

} // namespace ui
