#pragma once
// The room's name as the player sees it. Plain data: the skin generator draws it too.
inline constexpr const char* kBrandProductName = "FerrowPoker";
