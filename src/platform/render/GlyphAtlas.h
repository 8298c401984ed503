#pragma once
// Pages of 8-bit coverage (R8 textures) that glyph bitmaps are packed into, shelf by shelf
// (a row as tall as its tallest glyph). A new page is opened when one is full, up to maxPages
// (a page of 1024x1024 holds roughly 2,000 glyphs at 20 px). When every page is full, the page
// used least recently is emptied and filled again: Add says which, so that the font forgets the
// glyphs it held and rasterises them again when they are next drawn.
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

    // Copies a tightly packed w x h bitmap into a free spot. `evicted` is set to the page that
    // was emptied to make room (-1 when none was). False (error line) when the bitmap is larger
    // than a page.
    bool Add(int w, int h, const uint8_t* pixels, AtlasSlot& out, int& evicted);
    // A glyph on the page was drawn: the page is the last to be emptied.
    void Touch(int page);

    int PageSize() const { return pageSize; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    int MaxPages() const { return maxPages; }
    // Pages emptied so far: geometry that baked glyph coordinates in is rebuilt when it moves.
    uint64_t Evictions() const { return evictions; }
    const std::shared_ptr<Texture>& Page(int i) const { return pages[static_cast<size_t>(i)].Tex; }

private:
    struct PageState {
        std::shared_ptr<Texture> Tex;
        int ShelfY = 0, ShelfHeight = 0, CursorX = 0;
        uint64_t LastUsed = 0;
    };
    bool Place(PageState& p, int w, int h, int& x, int& y) const;

    int pageSize;
    int maxPages;
    std::vector<PageState> pages;
    // The page glyphs go into now.
    int current = -1;
    uint64_t clock = 0;
    uint64_t evictions = 0;
};

}  // namespace hideout
