#pragma once
// Pages of 8-bit coverage (R8 textures) that glyph bitmaps are packed into, shelf by shelf
// (a row as tall as its tallest glyph). A new page is opened when one is full, up to maxPages;
// nothing is evicted in this first cut (a page of 1024x1024 holds roughly 2,000 glyphs at 20 px).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace hideout {

struct AtlasSlot {
    int Page = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

    // Copies a tightly packed w x h bitmap into a free spot. False (error line once) when the
    // bitmap is larger than a page or every page is full.
    bool Add(int w, int h, const uint8_t* pixels, AtlasSlot& out);

    int PageSize() const { return pageSize; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    const std::shared_ptr<Texture>& Page(int i) const { return pages[static_cast<size_t>(i)].Tex; }

private:
    struct PageState {
        std::shared_ptr<Texture> Tex;
        int ShelfY = 0, ShelfHeight = 0, CursorX = 0;
    };
    bool Place(PageState& p, int w, int h, int& x, int& y) const;

    int pageSize;
    int maxPages;
    std::vector<PageState> pages;
    bool reportedFull = false;
};

}  // namespace hideout
