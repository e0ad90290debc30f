#pragma once
#include <QString>

#include "skin/sheets.h"

namespace skin {

// The buddy list's icons and the community windows' backdrops (gfx/community_pictures.h).
bool WriteCommunityPictures(const QString& root, Pictures& written);

} // namespace skin
