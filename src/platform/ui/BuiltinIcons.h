#pragma once
// The pictures the sprite atlas is built from at start-up, painted procedurally (no image files):
//
//   currency and prizes (coloured)   coin, gem, star, gift, wheel, box, lock, trophy
//   glyphs (white, tinted by Image)   play, gear, close, check, plus, arrow_left, arrow_right,
//                                     arrow_up, arrow_down, video, person, hammer, speaker,
//                                     music, home, hand, clock, shirt, circle, ring
//   panels (white, nine-slice)        panel (rounded, with a rim), button (rounded, with a lower
//                                     edge), pill (fully round ends), frame (rim only)
//   fills                             white (plain), gradient (opaque top to clear bottom),
//                                     shade (soft round shadow)
// Icons are 128 x 128 pixels; panels 96 x 96 with 32-pixel borders; pill 64 x 64.
#include "platform/ui/SpriteSheetBuilder.h"

namespace hideout {

class BuiltinIcons {
public:
    static void AddTo(SpriteSheetBuilder& sheet);
    // The placeholder: a magenta and black checkerboard, 16 x 16, sampled without smoothing.
    static Image Placeholder();
};

}  // namespace hideout
