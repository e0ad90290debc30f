#pragma once
// The generated skin's image set, loaded from where the build wrote it.
#include "gfx/image_set.h"
#include "gfx/sheet_table.h"
#include "platform/sys/folders.h"

struct SkinImages {
    SkinImages()
    {
        platform::SetProgramFolder(FP_SKIN_DIR);
        std::string error;
        loaded = set.Load(error, "Generic", g_gfxSheetTable, kGfxSheetCount) == 0;
    }
    ~SkinImages() { platform::SetProgramFolder(""); }
    GfxImageSet set;
    bool loaded = false;
};
