#include "gfx/ticker_controller.h"

#include <cstdio>

#include "framework/dict.h"
#include "gfx/gfx_settings.h"
#include "gfx/ticker.h"

CTickerController& CTickerController::Instance()
{
    static CTickerController controller;
    return controller;
}

void CTickerController::StartTickerController()
{
    m_started = true;
    m_buddyAlerts = GfxSettingInt("TickerOptions") >= 1;
}

void CTickerController::StopTickerController()
{
    m_started = false;
}

bool CTickerController::OnNews(const CDict& fields)
{
    if (!m_started)
        return false;
    m_news.clear();
    for (int i = 0;; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "M%d", i);
        TString value;
        if (!fields.Get(TString(key), value))
            break;
        m_news.push_back(ToStd(value));
    }
    for (CQZTicker* ticker : CQZTicker::All())
        ticker->SetRotation(m_news);
    return true;
}

bool CTickerController::OnAlert(const CDict& fields)
{
    if (!m_started)
        return false;
    TString alert;
    if (fields.Get(TString("M"), alert)) {
        const std::string text = ToStd(alert);
        for (CQZTicker* ticker : CQZTicker::All())
            ticker->AddAlert(text);
    }
    return true;
}

void CTickerController::ClearAlerts()
{
    for (CQZTicker* ticker : CQZTicker::All())
        ticker->ClearAlerts();
}

void CTickerController::AddBuddyAlert(std::string_view name)
{
    if (!m_buddyAlerts)
        return;
    const std::string text = "*** Buddy list alert: " + std::string(name) + " ***";
    for (CQZTicker* ticker : CQZTicker::All())
        ticker->AddAlert(text);
}
