#pragma once
// Packs named pictures into shared textures (shelf packing, tallest first). Each picture is
// surrounded by `padding` pixels that repeat its edge pixels, so bilinear sampling at a sprite's
// border never picks up its neighbour. A picture larger than a page gets a page of its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

namespace hideout {

class SpriteSheetBuilder {
public:
    explicit SpriteSheetBuilder(int pageSize = 1024, int padding = 2);

    // Border: nine-slice margins in pixels (left, bottom, right, top). Empty pictures are refused.
    void Add(std::string name, Image picture, const Vector4& border = Vector4{0});
    size_t Count() const { return entries.size(); }

    // The sprites in the order they were added; the builder is empty afterwards.
    std::vector<std::shared_ptr<Sprite>> Build();
    // Pages made by the last Build.
    int PageCount() const { return pageCount; }

private:
    struct Entry {
        std::string Name;
        Image Picture;
        Vector4 Border;
    };
    int pageSize;
    int padding;
    int pageCount = 0;
    std::vector<Entry> entries;
};

}  // namespace hideout
