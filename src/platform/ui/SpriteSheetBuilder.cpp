/*
 * Collects named pictures with Add, then packs them in Build into as few draws of shared texture
 * as simple shelves allow: rows filled left to right, stacked downwards, with a new page when one
 * is full. Pictures too big for a page get a texture of their own. Build empties the collection,
 * so a second call returns only what was added since.
 */
#include "platform/ui/SpriteSheetBuilder.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"

namespace hideout {

namespace {

// Copies `src` to (x, y) of `page` and repeats its edge pixels `pad` pixels outwards.
void Blit(Image& page, const Image& src, int x, int y, int pad) {
    for (int sy = -pad; sy < src.Height() + pad; ++sy)
        for (int sx = -pad; sx < src.Width() + pad; ++sx) {
            // Clamping sends positions in the margin to the nearest edge pixel, so filtering at a
            // sprite's border does not pick up its neighbour. Add turns empty pictures away, which
            // keeps the upper bounds from falling below zero.
            const int cx = std::clamp(sx, 0, src.Width() - 1), cy = std::clamp(sy, 0, src.Height() - 1);
            page.SetPixel(x + sx, y + sy, src.GetPixel(cx, cy));
        }
}

}  // namespace

SpriteSheetBuilder::SpriteSheetBuilder(int size, int pad) : pageSize(std::max(16, size)), padding(std::max(0, pad)) {}

void SpriteSheetBuilder::Add(std::string name, Image picture, const Vector4& border) {
    if (picture.Empty()) {
        Log::Error("SpriteSheetBuilder: the picture for '" + name + "' is empty");
        return;
    }
    entries.push_back({std::move(name), std::move(picture), border});
}

std::vector<std::shared_ptr<Sprite>> SpriteSheetBuilder::Build() {
    std::vector<std::shared_ptr<Sprite>> sprites(entries.size());
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first, so the first picture on a shelf sets its height and later ones waste little
    // space. The stable sort keeps pictures of equal height in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].Picture.Height() > entries[b].Picture.Height(); });

    struct Placed {
        size_t Entry;
        int X, Y;
    };
    std::vector<std::vector<Placed>> pages(1);
    int cursorX = 0, shelfY = 0, shelfHeight = 0;
    std::vector<size_t> oversized;
    for (size_t i : order) {
        const Image& p = entries[i].Picture;
        const int w = p.Width() + padding * 2, h = p.Height() + padding * 2;
        if (w > pageSize || h > pageSize) {
            oversized.push_back(i);
            continue;
        }
        // With pages of 64 and padding 2, pictures 28 wide take 32 each: two fill a shelf and the
        // third starts the next one.
        if (cursorX + w > pageSize) {
            shelfY += shelfHeight;
            cursorX = 0;
            shelfHeight = 0;
        }
        // Tested after the shelf change, since that may have moved shelfY past the room left.
        // Heights never grow along the order, so only a shelf's first picture can trigger it.
        if (shelfY + h > pageSize) {
            pages.emplace_back();
            cursorX = shelfY = shelfHeight = 0;
        }
        // The stored position is the picture's own corner inside its padded cell, so Blit's margin
        // stays within that cell.
        pages.back().push_back({i, cursorX + padding, shelfY + padding});
        cursorX += w;
        shelfHeight = std::max(shelfHeight, h);
    }

    auto makeSprite = [&](size_t i, const std::shared_ptr<Texture>& tex, int x, int y) {
        const Entry& e = entries[i];
        auto s = std::make_shared<Sprite>();
        s->Name = e.Name;
        s->Tex = tex;
        const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        // Divides by the texture's size, not pageSize, because pages are trimmed in height. A
        // picture 32 wide at x 2 on a 64 wide page starts at 0.03125 and spans 0.5.
        s->UV = {static_cast<float>(x) / tw, static_cast<float>(y) / th, static_cast<float>(e.Picture.Width()) / tw,
                 static_cast<float>(e.Picture.Height()) / th};
        s->PixelSize = {static_cast<float>(e.Picture.Width()), static_cast<float>(e.Picture.Height())};
        s->Border = e.Border;
        // Stored by entry index, so the result follows the order of Add and not the packing order.
        sprites[i] = std::move(s);
    };

    pageCount = 0;
    for (const auto& placed : pages) {
        // The first page stays empty when nothing was added or every picture was oversized.
        if (placed.empty()) continue;
        // Trim the page to the rows in use (whole powers of two are not needed by GL 3.3).
        int used = 0;
        for (const Placed& p : placed) used = std::max(used, p.Y + entries[p.Entry].Picture.Height() + padding);
        Image page(pageSize, std::max(1, used));
        for (const Placed& p : placed) Blit(page, entries[p.Entry].Picture, p.X, p.Y, padding);
        auto tex = Texture::FromImage(page);
        ++pageCount;
        for (const Placed& p : placed) makeSprite(p.Entry, tex, p.X, p.Y);
    }
    for (size_t i : oversized) {
        makeSprite(i, Texture::FromImage(entries[i].Picture), 0, 0);
        ++pageCount;
    }
    entries.clear();
    return sprites;
}

}  // namespace hideout
