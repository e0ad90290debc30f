/*
 * Keeps one process-wide callback that names the owner window and asks it again at each centring,
 * so no window pointer is stored between calls.
 */
#include "platform/ui/window_placement.h"

#include <utility>

#include "platform/ui/window.h"

namespace ui {

namespace {

std::function<const Window*()>& CentreOwner()
{
    static std::function<const Window*()> owner;
    return owner;
}

} // namespace

void SetCentreOwner(std::function<const Window*()> owner)
{
    CentreOwner() = std::move(owner);
}

void CentreOnScreen(Window& window)
{
    const auto& owner = CentreOwner();
    CentreOver(window, owner ? owner() : nullptr);
}

} // namespace ui
