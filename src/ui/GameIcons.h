#pragma once
// The game's own pictures beside the toolkit's built-in set: the in-match buttons' glyphs and
// badges. Painted once per process, packed into one texture, and added to a world's sprite atlas
// by the screen manager when it wakes, so every screen template can name them.
//
// White glyphs (tint them with the image colour), 128 x 128:
//   jump  eye  bolt  wand  pause  chat  pointer  camera_near  camera_mid  camera_far
// Coloured, 128 x 128: booster_on (an orange badge), booster_used (the same badge, grey).
// The Survival screens' pictures (SurvivalIcons) go onto the same texture.
#include <functional>
#include <string>
#include <vector>

namespace hideout {

class IconPainter;
class SpriteAtlas;

// One painted picture: its name and how it is painted (128 x 128 pixels, y down).
struct PaintedIcon {
    const char* Name;
    std::function<void(IconPainter&)> Paint;
};

class GameIcons {
public:
    static void AddTo(SpriteAtlas& atlas);
    // Every picture added, SurvivalIcons' among them.
    static std::vector<std::string> Names();
};

}  // namespace hideout
