#pragma once
// The Survival screens' own pictures, painted onto GameIcons' texture (GameIcons::AddTo), so any
// template can name them.
//
// White glyphs (tint them with the image colour), 128 x 128: magnet  gun  tower
// Coloured, 128 x 128: the modes' item icons (the mode rows' CollectIcon) icon_item_balls,
// icon_item_batteries, icon_item_pumpkins, icon_item_gifts, icon_item_lanterns,
// icon_item_moon_rocks; the guns' (the gun rows' Icon) icon_gun_stun_pistol, icon_gun_foam_blaster,
// icon_gun_freeze_ray.
#include <vector>

#include "ui/GameIcons.h"

namespace hideout {

class SurvivalIcons {
public:
    static const std::vector<PaintedIcon>& Entries();
};

}  // namespace hideout
