// The icon sheet (start arrow, player marker, checkpoint signs), the
// window icon and the desktop's icons of the game.
#pragma once
#include "bake/bake.h"

// The sizes of the desktop's icons, in pixels square, and their file name
// in each size's folder of the icon theme.
inline constexpr int DESKTOP_ICON_SIZES[] = {32, 48, 64, 128, 256};
inline constexpr char DESKTOP_ICON_NAME[] = "kelvarostrindamuxelor.png";

bool bakeIcons(const BakeTarget& out);
