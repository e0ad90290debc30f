#include "platform/ui/combo_box.h"

#include <QComboBox>

#include "platform/ui/text_codec.h"

namespace ui {

ComboBox::ComboBox(Window* parent, uint32_t id) : Control(parent, id), m_combo(new QComboBox(this))
{
    m_combo->setEditable(false);
    SetWidget(m_combo);
    // activated comes from the person only, also when the same row is chosen again.
    QObject::connect(m_combo, &QComboBox::activated, this, [this] { NotifyParent(kNotifySelChange); });
}

int ComboBox::AddString(std::string_view text, intptr_t data)
{
    return InsertString(-1, text, data);
}

int ComboBox::InsertString(int index, std::string_view text, intptr_t data)
{
    if (index < 0 || index > Count())
        index = Count();
    // Qt selects the first row added to an empty list; the control starts with none.
    const int selected = CurSel();
    m_combo->insertItem(index, ToQString(text), QVariant::fromValue<qlonglong>(data));
    m_combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int ComboBox::DeleteString(int index)
{
    if (!Valid(index))
        return -1;
    const bool wasSelected = index == CurSel();
    m_combo->removeItem(index);
    // Qt would move the selection to a neighbour the person never chose.
    if (wasSelected)
        m_combo->setCurrentIndex(-1);
    return Count();
}

void ComboBox::ResetContent()
{
    m_combo->clear();
}

int ComboBox::Count() const
{
    return m_combo->count();
}

int ComboBox::CurSel() const
{
    return m_combo->currentIndex();
}

bool ComboBox::SetCurSel(int index)
{
    if (index != -1 && !Valid(index))
        return false;
    m_combo->setCurrentIndex(index);
    return true;
}

std::string ComboBox::ItemText(int index) const
{
    return Valid(index) ? FromQString(m_combo->itemText(index)) : std::string();
}

intptr_t ComboBox::ItemData(int index) const
{
    return Valid(index) ? intptr_t(m_combo->itemData(index).toLongLong()) : 0;
}

bool ComboBox::SetItemData(int index, intptr_t data)
{
    if (!Valid(index))
        return false;
    m_combo->setItemData(index, QVariant::fromValue<qlonglong>(data));
    return true;
}

} // namespace ui
