#include "platform/ui/radio_button.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/ui/text_codec.h"

namespace ui {
namespace {

// Each control is its own child window, so Qt's sibling exclusivity can't see the others:
// the group lives on the common parent instead.
QButtonGroup* GroupOf(Window* parent, int group)
{
    const QString name = QStringLiteral("ui.radio.%1").arg(group);
    if (auto* g = parent->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly))
        return g;
    auto* g = new QButtonGroup(parent);
    g->setObjectName(name);
    return g;
}

} // namespace

RadioButton::RadioButton(Window* parent, uint32_t id, std::string_view text, int group)
    : Button(parent, id, new QRadioButton(ToQString(text)))
{
    if (parent)
        GroupOf(parent, group)->addButton(QtButton());
}

void RadioButton::SetCheck(int check)
{
    QAbstractButton* button = QtButton();
    QButtonGroup* group = button->group();
    // An exclusive group refuses to uncheck its checked button.
    if (group && check == 0)
        group->setExclusive(false);
    button->setChecked(check != 0);
    if (group && check == 0)
        group->setExclusive(true);
}

} // namespace ui
