#include "table/table_timers.h"

#include "gfx/ticker.h"
#include "gfx/tooltip.h"
#include "table/dialog_table.h"

uint32_t TableTimers::RefreshOptions(const std::function<bool(const char*)>& read)
{
    uint32_t changed = 0;
    for (int i = 0; i < kOptions; ++i) {
        const bool value = read(kOptionNames[size_t(i)]);
        if (value != m_options[size_t(i)]) {
            m_options[size_t(i)] = value;
            changed |= 1u << i;
        }
    }
    return changed;
}

void CDialogTable::RefreshOptionCache()
{
    const uint32_t changed = m_timers.RefreshOptions([this](const char* name) { return m_host.GetSettingBool(name); });
    if (changed & (1u << TableTimers::kShowAvatars))
        ApplyAvatarLayout();
    if (changed & (1u << TableTimers::kShowTotalPot)) {
        TablePictureOptions options;
        options.showTotalPot = m_timers.Option(TableTimers::kShowTotalPot);
        options.showAvatars = m_timers.Option(TableTimers::kShowAvatars);
        options.currency = m_settings.tableType == 1 ? "" : "$";
        if (m_pictures) {
            m_pictures->SetOptions(options);
            m_pictures->UpdateTotalPot();
        }
    }
    if (changed & (1u << TableTimers::kHotkeys))
        UpdateHotkeyCaptions();
    if (changed & (1u << TableTimers::kShowSidePots))
        m_board.ApplySidePotOption();
    if (changed & (1u << TableTimers::kShowBetAmounts))
        ApplyBetAmountOption();
}

void CDialogTable::RefreshFrameOptions(bool apply)
{
    static constexpr std::array<const char*, 3> kNames = {"4ColorCards", "ShowBestHand", "ShowFolded"};
    std::array<bool, 3> changed = {};
    for (size_t i = 0; i < kNames.size(); ++i) {
        const bool value = m_host.GetSettingBool(kNames[i]);
        changed[i] = value != m_frameOptions[i];
        m_frameOptions[i] = value;
    }
    if (!apply)
        return;
    // The frame has reloaded the card sheets: every shown picture draws again from them.
    if (changed[0] && m_scene)
        m_scene->RedrawAllStacks();
    if (changed[1] || changed[2])
        m_ownArea.ApplyCaptionOptions(changed[1], changed[2], m_course.FoldedThisHand());
}

void CDialogTable::OnTimer(uint32_t id)
{
    RefreshOptionCache();
    switch (id) {
    case TableTimers::kPicture: StepPicture(); break;
    case TableTimers::kRakeTip: HideRakeTip(); break;
    case TableTimers::kFreeCheck:
        // Nothing arms it yet; a seat that is no button does nothing in PerformAction.
        if (m_freeCheckSeat != -1) {
            PerformAction(m_freeCheckSeat);
            KillTimer(id);
        }
        break;
    case TableTimers::kSeatTip: m_seatView.ShowSeatTip(); break;
    case TableTimers::kSeatTipHide: m_seatView.HideSeatTip(); break;
    case ReplayControl::kForwardTimer:
    case ReplayControl::kBackTimer: m_replays.OnReplayTimer(id); break;
    default: break;
    }
    UpdatePictureTimer();
}

void CDialogTable::StepPicture()
{
    if (!m_scene || !m_drawingEnabled)
        return;
    m_scene->Update(true, true);
    ui::Dc dc = ClientDc();
    m_scene->Present(dc);
}

void CDialogTable::UpdatePictureTimer()
{
    const bool wanted = TableTimers::PictureTimerWanted(m_scene != nullptr, m_drawingEnabled && !m_close.IsClosing(),
                                                        m_scene && m_scene->HasWork());
    if (wanted && !HasTimer(TableTimers::kPicture))
        SetTimer(TableTimers::kPicture, TableTimers::kPictureMs);
    else if (!wanted && HasTimer(TableTimers::kPicture))
        KillTimer(TableTimers::kPicture);
}
