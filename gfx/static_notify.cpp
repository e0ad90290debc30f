/*
 * A left press travels from OnMouse through OnClicked to a message posted to the owner; an image
 * id stored by SetImage is drawn at the next paint.
 */
#include "gfx/static_notify.h"

#include "gfx/main_images.h"

CStaticNotify::CStaticNotify(ui::Window* parent) : ui::Window(parent, ui::WindowKind::Child)
{
    setFocusPolicy(Qt::NoFocus);
}

void CStaticNotify::SetNotify(ui::Window* owner, uint32_t message, uintptr_t wParam)
{
    m_owner = owner ? owner->Ref() : ui::WindowRef();
    m_message = message;
    m_wParam = wParam;
}

void CStaticNotify::OnClicked()
{
    if (m_owner && m_message != 0)
        m_owner.Post(m_message, m_wParam, 0);
}

bool CStaticNotify::OnMouse(const ui::MouseEvent& event)
{
    // A static reports the press itself, as the platform's statics do.
    if (event.kind != ui::MouseKind::LeftDown)
        return false;
    // Virtual, so a derived class can replace the post and keep the press filtering.
    OnClicked();
    return true;
}

CStaticBmp::CStaticBmp(ui::Window* parent) : ui::Window(parent, ui::WindowKind::Child)
{
    setFocusPolicy(Qt::NoFocus);
}

void CStaticBmp::SetImage(GfxImageId id)
{
    if (m_image == id)
        return;
    m_image = id;
    update();
}

void CStaticBmp::OnPaint(ui::Dc& dc, const ui::Rect&)
{
    // Looked up at each paint; while there is no image set, nothing is drawn.
    if (GfxImageSet* images = GfxMainImages())
        images->DrawFrameAt(dc, m_image, 0, 0);
}
