/*
 * Wraps a one-column QTreeWidget and names its items by number. Each Qt item carries its handle,
 * data value and image index in item roles, while m_items maps the handle back to the item, so the
 * two must change together. Inserting, deleting, sorting and selecting run inside Quiet, which
 * holds back the selection handler and then records the resulting selection in m_selected. The
 * handler runs only for a signal that arrives outside Quiet with a selected handle different from
 * the recorded one.
 */
#include "platform/ui/tree_ctrl.h"

#include <QBitmap>
#include <QHeaderView>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>

#include "platform/ui/text_codec.h"

namespace ui {
namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;

// Depth first, an item before its descendants. DeleteItem needs the whole subtree to drop its
// handles, SortChildren to remember which items are open.
void Subtree(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out)
{
    out.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        Subtree(item->child(i), out);
}

} // namespace

TreeCtrl::TreeCtrl(Window* parent, uint32_t id) : Control(parent, id), m_tree(new QTreeWidget(this))
{
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetWidget(m_tree);
    // The selection, not Qt's current item: focusing the tree moves the current item
    // without the person choosing anything.
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        const TreeItem now = SelectedItem();
        if (m_quiet || now == m_selected)
            return;
        const TreeItem previous = m_selected;
        // Recorded before the handler runs: if the handler itself calls SelectItem, the newer
        // selection stays in m_selected instead of being overwritten afterwards.
        m_selected = now;
        RunHandler("selection", [&] { OnSelChanged(previous, now); });
    });
}

QTreeWidgetItem* TreeCtrl::Find(TreeItem item) const
{
    const auto it = m_items.find(item);
    return it == m_items.end() ? nullptr : it->second;
}

// Handle 0 is not in m_items, so Find refuses it; callers that accept the top level as a parent
// must come through here.
QTreeWidgetItem* TreeCtrl::FindParent(TreeItem parent) const
{
    return parent == kTreeRoot ? m_tree->invisibleRootItem() : Find(parent);
}

TreeItem TreeCtrl::HandleOf(const QTreeWidgetItem* item) const
{
    return item ? TreeItem(item->data(0, kHandleRole).toULongLong()) : 0;
}

// The earlier flag is restored rather than cleared, so a nested call does not end the silence of
// the outer one. The selection is read again at the end because the change may have moved it; with
// a stale m_selected the person's next choice could look like no change or report the wrong
// previous item.
void TreeCtrl::Quiet(const std::function<void()>& change)
{
    const bool was = m_quiet;
    m_quiet = true;
    change();
    m_quiet = was;
    m_selected = SelectedItem();
}

void TreeCtrl::ApplyImage(QTreeWidgetItem* item, int image) const
{
    // The index is kept even when the list has no picture for it. Index 3 with an empty list shows
    // no icon now, and gets one when SetImageList later brings four images.
    item->setData(0, kImageRole, image);
    if (image >= 0 && size_t(image) < m_images.size() && !m_images[size_t(image)].IsNull()) {
        QPixmap picture = QPixmap::fromImage(m_images[size_t(image)].Image());
        // The mask compares whole pixel values, alpha included, so the key is made opaque before
        // it is matched.
        if (m_imageKey != kInvalidColor)
            picture.setMask(QBitmap::fromImage(m_images[size_t(image)].Image().createMaskFromColor(
                ToArgb(m_imageKey) | 0xFF000000u, Qt::MaskInColor)));
        item->setIcon(0, QIcon(picture));
    } else
        item->setIcon(0, QIcon());
}

TreeItem TreeCtrl::InsertItem(std::string_view text, TreeItem parent, intptr_t data, int image)
{
    QTreeWidgetItem* under = FindParent(parent);
    if (!under)
        return 0;
    // Taken only once the parent is known to exist. Counting up from 1 leaves 0 free for the root,
    // and the number of a deleted item is not handed out again.
    const TreeItem handle = m_next++;
    auto* item = new QTreeWidgetItem(QStringList{ToQString(text)});
    item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
    ApplyImage(item, image);
    Quiet([&] { under->addChild(item); });
    m_items[handle] = item;
    return handle;
}

bool TreeCtrl::DeleteItem(TreeItem item)
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return false;
    // Deleting q frees its descendants too. Their handles are read from the items themselves, so
    // they have to leave m_items before the delete.
    std::vector<QTreeWidgetItem*> gone;
    Subtree(q, gone);
    for (QTreeWidgetItem* g : gone)
        m_items.erase(HandleOf(g));
    Quiet([&] { delete q; });
    return true;
}

void TreeCtrl::DeleteAllItems()
{
    // Quiet reads the selection from the widget, not through m_items, so the map may still hold
    // the freed items until the next statement.
    Quiet([&] { m_tree->clear(); });
    m_items.clear();
}

std::string TreeCtrl::ItemText(TreeItem item) const
{
    const QTreeWidgetItem* q = Find(item);
    return q ? FromQString(q->text(0)) : std::string();
}

bool TreeCtrl::SetItemText(TreeItem item, std::string_view text)
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return false;
    q->setText(0, ToQString(text));
    return true;
}

intptr_t TreeCtrl::ItemData(TreeItem item) const
{
    const QTreeWidgetItem* q = Find(item);
    return q ? intptr_t(q->data(0, kDataRole).toLongLong()) : 0;
}

bool TreeCtrl::SetItemData(TreeItem item, intptr_t data)
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return false;
    q->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    return true;
}

bool TreeCtrl::SetItemImage(TreeItem item, int image)
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return false;
    ApplyImage(q, image);
    return true;
}

// Returns the stored index, whether or not the list has a picture for it. -1 stands for an unknown
// handle as well as for no image.
int TreeCtrl::ItemImage(TreeItem item) const
{
    const QTreeWidgetItem* q = Find(item);
    return q ? q->data(0, kImageRole).toInt() : -1;
}

void TreeCtrl::SetImageList(std::vector<Bitmap> images, ColorRef key)
{
    m_images = std::move(images);
    m_imageKey = key;
    // The first image sets the icon size for the whole tree. An empty list leaves the size alone,
    // and the loop below then removes the icons while the items keep their indexes.
    if (!m_images.empty())
        m_tree->setIconSize(QSize(m_images[0].Width(), m_images[0].Height()));
    for (const auto& [handle, item] : m_items)
        ApplyImage(item, item->data(0, kImageRole).toInt());
}

TreeItem TreeCtrl::ParentItem(TreeItem item) const
{
    const QTreeWidgetItem* q = Find(item);
    // Qt reports no parent for a top-level item, so the result is 0, which equals kTreeRoot but is
    // also the answer for an unknown handle.
    return q ? HandleOf(q->parent()) : 0;
}

TreeItem TreeCtrl::ChildItem(TreeItem item) const
{
    const QTreeWidgetItem* q = FindParent(item);
    return q && q->childCount() > 0 ? HandleOf(q->child(0)) : 0;
}

TreeItem TreeCtrl::NextSiblingItem(TreeItem item) const
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return 0;
    // A top-level item has a null parent() and is looked up under the invisible root. For the last
    // of three siblings the index is 2, child(3) is null and HandleOf turns that into 0.
    const QTreeWidgetItem* parent = q->parent() ? q->parent() : m_tree->invisibleRootItem();
    return HandleOf(parent->child(parent->indexOfChild(q) + 1));
}

int TreeCtrl::ChildCount(TreeItem parent) const
{
    const QTreeWidgetItem* q = FindParent(parent);
    return q ? q->childCount() : 0;
}

TreeItem TreeCtrl::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? 0 : HandleOf(selected.front());
}

bool TreeCtrl::SelectItem(TreeItem item)
{
    // Separates 0, a valid request to clear the selection, from an unknown handle, which is
    // refused without touching the selection.
    QTreeWidgetItem* q = item == 0 ? nullptr : Find(item);
    if (item != 0 && !q)
        return false;
    Quiet([&] {
        if (q) {
            m_tree->setCurrentItem(q);
        } else {
            // Qt's current item can remain after this, which is why SelectedItem asks for the
            // selected items instead.
            m_tree->clearSelection();
        }
    });
    return true;
}

bool TreeCtrl::Expand(TreeItem item, bool expand)
{
    QTreeWidgetItem* q = Find(item);
    if (!q)
        return false;
    q->setExpanded(expand);
    return true;
}

bool TreeCtrl::IsExpanded(TreeItem item) const
{
    const QTreeWidgetItem* q = Find(item);
    return q && q->isExpanded();
}

bool TreeCtrl::SortChildren(TreeItem parent, const LessFn& less)
{
    QTreeWidgetItem* under = FindParent(parent);
    if (!under)
        return false;
    // Taking items out of the view forgets which were open and which was selected.
    std::vector<QTreeWidgetItem*> all;
    // Whole subtrees are collected, not just the direct children, because open items deeper down
    // are forgotten as well.
    for (int i = 0; i < under->childCount(); ++i)
        Subtree(under->child(i), all);
    std::vector<QTreeWidgetItem*> open;
    for (QTreeWidgetItem* q : all)
        if (q->isExpanded())
            open.push_back(q);
    QTreeWidgetItem* selected = Find(SelectedItem());
    // One Quiet spans the removal and the return, so the handler does not see the selection vanish
    // and come back. Items are opened and selected only after addChildren, since both need them in
    // the view. The same item objects return, so m_items stays correct.
    Quiet([&] {
        QList<QTreeWidgetItem*> children = under->takeChildren();
        std::stable_sort(children.begin(), children.end(),
                         [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return less(HandleOf(a), HandleOf(b)); });
        under->addChildren(children);
        for (QTreeWidgetItem* q : open)
            q->setExpanded(true);
        if (selected)
            m_tree->setCurrentItem(selected);
    });
    return true;
}

void TreeCtrl::SetIndent(int pixels)
{
    // An indent of 0 becomes 12, while 20 stays 20.
    m_tree->setIndentation(std::max(kMinIndent, pixels));
}

void TreeCtrl::SetRedraw(bool on)
{
    m_tree->setUpdatesEnabled(on);
    if (on)
        m_tree->viewport()->update();
}

bool TreeCtrl::Redraws() const
{
    return m_tree->updatesEnabled();
}

void TreeCtrl::SetBackColor(ColorRef color)
{
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(ToArgb(color)));
    m_tree->setPalette(palette);
}

void TreeCtrl::SetTextColors(ColorRef text, ColorRef selectedBack, ColorRef selectedText)
{
    // Starts from the widget's present palette so that a background set by SetBackColor survives.
    // The disabled group is not changed.
    QPalette palette = m_tree->palette();
    const QColor fore = QColor::fromRgb(ToArgb(text));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, fore);
        // The styles draw the expand marks in the window text colour.
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(ToArgb(selectedBack)));
        palette.setColor(group, QPalette::HighlightedText, QColor::fromRgb(ToArgb(selectedText)));
    }
    m_tree->setPalette(palette);
}

void TreeCtrl::SetBorderColor(ColorRef color)
{
    const QString name = QColor::fromRgb(ToArgb(color)).name();
    // This replaces the whole style sheet of the widget, so any further rule has to be part of the
    // same string.
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget { border: 1px solid %1; }").arg(name));
}

void TreeCtrl::OnSelChanged(TreeItem previous, TreeItem now)
{
    (void)previous;
    (void)now;
    NotifyParent(kNotifySelChange);
}

} // namespace ui
