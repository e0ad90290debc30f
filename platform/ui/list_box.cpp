#include "platform/ui/list_box.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "platform/ui/text_codec.h"

namespace ui {

// The sideways range is the extent the program set, never the rows' own width. Every row is
// as wide as the extent, so the view's own layout arrives at that range: a range set over the
// view's would show the bar at one layout and hide it at the next, for ever.
class ExtentDelegate : public QStyledItemDelegate {
public:
    ExtentDelegate(QObject* parent, const int32_t& extent) : QStyledItemDelegate(parent), m_extent(extent) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_extent > 0)
            size.setWidth(m_extent);
        return size;
    }

private:
    const int32_t& m_extent;
};

class ListBox::Widget : public QListWidget {
public:
    explicit Widget(QWidget* parent) : QListWidget(parent) { setItemDelegate(new ExtentDelegate(this, extent)); }
    int32_t extent = 0;
    std::function<void()> onLeave;

    void ApplyExtent() { doItemsLayout(); }

protected:
    void leaveEvent(QEvent* event) override
    {
        QListWidget::leaveEvent(event);
        if (onLeave)
            onLeave();
    }
};

ListBox::ListBox(Window* parent, uint32_t id, bool sorted)
    : Control(parent, id), m_list(new Widget(this)), m_sorted(sorted)
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->onLeave = [this] { NotifyParent(kNotifyMouseLeave); };
    SetWidget(m_list);
    // The parent hears of each change of the selection once it has happened: a click moves the
    // current row before it selects it, and a click on the current row (focus makes the first
    // row current) selects it without moving it.
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const int sel = CurSel();
        const bool changed = sel != m_notifiedSel;
        m_notifiedSel = sel;
        if (changed && !m_quiet)
            NotifyParent(kNotifySelChange);
    });
}

QListWidget* ListBox::List() const
{
    return m_list;
}

int ListBox::SortedPosition(const QString& text) const
{
    int lo = 0;
    int hi = Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(m_list->item(mid)->text(), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int ListBox::AddString(std::string_view text, intptr_t data)
{
    return InsertString(-1, text, data);
}

int ListBox::InsertString(int index, std::string_view text, intptr_t data)
{
    const QString q = ToQString(text);
    if (m_sorted)
        index = SortedPosition(q);
    else if (index < 0 || index > Count())
        index = Count();
    auto* item = new QListWidgetItem(q);
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    m_quiet = true;
    m_list->insertItem(index, item);
    m_quiet = false;
    return index;
}

int ListBox::DeleteString(int index)
{
    if (!Valid(index))
        return -1;
    const bool wasSelected = index == CurSel();
    m_quiet = true;
    delete m_list->takeItem(index);
    // Qt would move the selection to a neighbour the person never chose.
    if (wasSelected)
        m_list->setCurrentRow(-1);
    m_quiet = false;
    return Count();
}

void ListBox::ResetContent()
{
    m_quiet = true;
    m_list->clear();
    m_quiet = false;
}

int ListBox::Count() const
{
    return m_list->count();
}

int ListBox::CurSel() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}

bool ListBox::SetCurSel(int index)
{
    if (index != -1 && !Valid(index))
        return false;
    m_quiet = true;
    m_list->setCurrentRow(index);
    if (index >= 0)
        m_list->scrollToItem(m_list->item(index));
    m_quiet = false;
    return true;
}

std::string ListBox::ItemText(int index) const
{
    return Valid(index) ? FromQString(m_list->item(index)->text()) : std::string();
}

intptr_t ListBox::ItemData(int index) const
{
    return Valid(index) ? intptr_t(m_list->item(index)->data(Qt::UserRole).toLongLong()) : 0;
}

bool ListBox::SetItemData(int index, intptr_t data)
{
    if (!Valid(index))
        return false;
    m_list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    return true;
}

int ListBox::ItemFromPoint(Point point) const
{
    const QPoint inView = m_list->viewport()->mapFrom(this, QPoint(point.x, point.y));
    if (!m_list->viewport()->rect().contains(inView))
        return -1;
    const QModelIndex index = m_list->indexAt(inView);
    return index.isValid() ? index.row() : -1;
}

void ListBox::SetHorizontalExtent(int32_t pixels)
{
    m_list->extent = std::max(0, pixels);
    // Without an extent nothing scrolls sideways, and the bar stays hidden.
    m_list->setHorizontalScrollBarPolicy(m_list->extent > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_list->ApplyExtent();
}

int32_t ListBox::HorizontalExtent() const
{
    return m_list->extent;
}

} // namespace ui
