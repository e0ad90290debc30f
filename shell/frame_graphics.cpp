/*
 * Owns the picture set and lends it to the drawing library through global setters. LoadImages
 * installs the picture pointer and the settings access once the set has loaded, and Release, which
 * the destructor also runs, takes both back before the set is freed. LoadCardSheets replaces
 * sheets inside the loaded set, so it has an effect only after LoadImages has succeeded.
 */
#include "shell/frame_graphics.h"

#include "gfx/gfx_settings.h"
#include "gfx/image_set.h"
#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "platform/ui/message_box_style.h"
#include "shell/settings.h"

FrameGraphics::FrameGraphics(std::function<void()> dropTablePictures)
    : m_dropTablePictures(std::move(dropTablePictures))
{}

FrameGraphics::~FrameGraphics()
{
    Release();
}

bool FrameGraphics::LoadImages(std::string& failures)
{
    SkinColors::LoadConfigIni();
    m_images = std::make_unique<GfxImageSet>();
    // A nonzero result discards the set before the global pointer is given to it, so
    // LoadCardSheets and Release then find null and skip their picture work.
    if (m_images->Load(failures, "CageVosk", g_gfxSheetTable, kGfxSheetCount) != 0) {
        m_images.reset();
        return false;
    }
    SetGfxMainImages(m_images.get());
    // Felts composed from an earlier skin must not outlive it.
    if (m_dropTablePictures)
        m_dropTablePictures();
    // The drawing library's ticker options live in the player's settings.
    SetGfxSettingsAccess({&GetSettingInt, &SetSettingInt});
    return true;
}

bool FrameGraphics::MakeFonts()
{
    m_fontsMade = SharedFonts::Create();
    // Boxes stand beside skinned windows: they take the skin's look too.
    ui::SetMessageBoxStyle(SkinMessageBoxStyleSheet().toStdString());
    return m_fontsMade;
}

void FrameGraphics::LoadCardSheets()
{
    if (!m_images)
        return;
    const bool four = GetSettingBool("4ColorCards");
    m_images->ReloadSheet(kSheetCardsUp, four ? "imageFiles\\CardsUp4.bmp" : "imageFiles\\CardsUp.bmp");
    m_images->ReloadSheet(kSheetSmallCardsUp, four ? "imageFiles\\SmallCardsUp4.bmp" : "imageFiles\\SmallCardsUp.bmp");
    m_images->ReloadSheet(kSheetCommCards, four ? "imageFiles\\CommCards4.jpg" : "imageFiles\\CommCards.jpg");
}

void FrameGraphics::Release()
{
    if (m_fontsMade)
        SharedFonts::Destroy();
    // Clearing the flag lets the destructor follow an explicit Release without destroying the
    // fonts twice.
    m_fontsMade = false;
    if (m_images) {
        if (m_dropTablePictures)
            m_dropTablePictures();
        // The global pointer is withdrawn while the set still exists; freeing first would leave it
        // dangling.
        SetGfxMainImages(nullptr);
        SetGfxSettingsAccess({});
    }
    m_images.reset();
}
