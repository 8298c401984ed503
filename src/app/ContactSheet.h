#pragma once
// One picture of every screen: for each, its portrait and landscape pictures scaled down side by
// side with its name, in a grid of up to three columns under a title, drawn with the game's own
// interface toolkit offscreen. `hideout --screens` writes it; docs/images/screens.png is one.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace hideout {

class Window;

struct ContactSheetEntry {
    std::string Name;
    Image Portrait;
    Image Landscape;
};

class ContactSheet {
public:
    // Thumbnails are this share of the pictures' size.
    static constexpr float ThumbScale = 0.3f;
    static constexpr int MaxColumns = 3;

    // Draws the sheet through `window`'s GL context and writes it as a PNG; false with the reason.
    static bool Write(const std::vector<ContactSheetEntry>& entries, Window& window, const std::filesystem::path& png,
                      std::string& error);
    // The picture averaged down to `width` x `height` (each target pixel is the mean of the
    // source pixels it covers).
    static Image Shrink(const Image& source, int width, int height);
};

}  // namespace hideout
