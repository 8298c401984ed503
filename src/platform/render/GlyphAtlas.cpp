/*
 * Packs glyph bitmaps into fixed-size square textures, one shelf at a time. Add tries the current
 * page first, then opens a new page, and once the page limit is reached it empties the page with
 * the oldest LastUsed stamp. Add and Touch draw those stamps from one shared counter, so a page
 * that is drawn from but not touched looks old and may be emptied.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs so bilinear sampling does not bleed
}

GlyphAtlas::GlyphAtlas(int size, int max) : pageSize(std::max(16, size)), maxPages(std::max(1, max)) {}

// Moves the page's cursor as it goes. On a 16-texel page, 7x5 glyphs take 8x6 with padding: two
// land at (0,0) and (8,0), and the third starts a new shelf at (0,6).
bool GlyphAtlas::Place(PageState& p, int w, int h, int& x, int& y) const {
    const int pw = w + kPadding, ph = h + kPadding;
    if (p.CursorX + pw > pageSize) {  // next shelf
        p.ShelfY += p.ShelfHeight;
        p.ShelfHeight = 0;
        p.CursorX = 0;
    }
    if (p.ShelfY + ph > pageSize || pw > pageSize) return false;
    x = p.CursorX;
    y = p.ShelfY;
    p.CursorX += pw;
    p.ShelfHeight = std::max(p.ShelfHeight, ph);
    return true;
}

void GlyphAtlas::Touch(int page) {
    if (page >= 0 && page < PageCount()) pages[static_cast<size_t>(page)].LastUsed = ++clock;
}

bool GlyphAtlas::Add(int w, int h, const uint8_t* pixels, AtlasSlot& out, int& evicted) {
    evicted = -1;
    if (w <= 0 || h <= 0 || w + kPadding > pageSize || h + kPadding > pageSize) {
        Log::Error("GlyphAtlas: a " + std::to_string(w) + "x" + std::to_string(h) + " bitmap does not fit a page of " +
                   std::to_string(pageSize));
        return false;
    }
    int x = 0, y = 0;
    if (current < 0 || !Place(pages[static_cast<size_t>(current)], w, h, x, y)) {
        if (static_cast<int>(pages.size()) < maxPages) {
            pages.push_back({std::make_shared<Texture>(pageSize, pageSize, TextureFormat::R8)});
            current = static_cast<int>(pages.size()) - 1;
        } else {
            // Every page is full: empty the one drawn from least recently.
            const auto oldest = std::min_element(pages.begin(), pages.end(),
                                                 [](const auto& a, const auto& b) { return a.LastUsed < b.LastUsed; });
            current = static_cast<int>(oldest - pages.begin());
            evicted = current;
            ++evictions;
            PageState& p = *oldest;
            p.ShelfY = p.ShelfHeight = p.CursorX = 0;
            p.Tex->Fill(0);
        }
        // Cannot fail here: the page is empty and the size check above has already ensured that
        // the padded bitmap fits one.
        Place(pages[static_cast<size_t>(current)], w, h, x, y);
    }
    PageState& p = pages[static_cast<size_t>(current)];
    p.Tex->Write(x, y, w, h, pixels);
    p.LastUsed = ++clock;
    out = {current, x, y, w, h};
    return true;
}

}  // namespace hideout
