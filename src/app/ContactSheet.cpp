/*
 * Lays out pairs of pictures as a grid in a temporary interface world, renders it once and saves
 * the result as a PNG. Write sizes the grid from the largest pictures and resizes the window
 * before it makes the world and its GL renderer. Place turns top-left coordinates into anchored
 * ones for Thumb and Label, and Thumb sends each picture through Shrink into the world's sprite
 * atlas. The world lasts for one call, but the window keeps the sheet's size afterwards.
 */
#include "app/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hideout {

namespace {

constexpr float Pad = 24, Gap = 16, TitleHeight = 108, CaptionSize = 34, NoteSize = 22;

// An element at (x, y) from the sheet's top-left, w x h pixels.
RectTransform* Place(World& world, Transform& parent, const std::string& name, float x, float y, float w, float h,
                     float sheetHeight) {
    GameObject* go = world.CreateGameObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0, 0};
    // Anchors and pivot are at the bottom-left, so y is flipped and the height taken off to reach
    // the lower edge: on a sheet 1356 high, y = 14 with h = 52 gives 1290.
    rt->AnchoredPosition = {x, sheetHeight - y - h};
    rt->SizeDelta = {w, h};
    return rt;
}

UIText* Label(World& world, Transform& parent, const std::string& name, const std::string& text, float size,
              const Color& color, float x, float y, float w, float h, float sheetHeight) {
    auto* text_ = Place(world, parent, name, x, y, w, h, sheetHeight)->GetGameObject().AddComponent<UIText>();
    text_->Text = text;
    text_->FontSize = size;
    text_->SetColor(color);
    text_->Alignment = TextAnchor::UpperLeft;
    return text_;
}

void Thumb(World& world, Transform& parent, const std::string& name, const Image& picture, float x, float y,
           float sheetHeight) {
    // Rounded to whole pixels: 720 x 1280 becomes 216 x 384. The lower bound of 1 keeps a tiny or
    // empty picture from asking Shrink for a zero size.
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width()) * ContactSheet::ThumbScale)));
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Height()) * ContactSheet::ThumbScale)));
    // Has to precede the Get below, which finds the sprite by this same name.
    SpriteAtlas::Of(world).Add(name, ContactSheet::Shrink(picture, w, h));
    // A thin frame around each picture.
    auto* frame = Place(world, parent, name + "Frame", x - 2, y - 2, static_cast<float>(w) + 4,
                        static_cast<float>(h) + 4, sheetHeight);
    frame->GetGameObject().AddComponent<UIImage>()->SetColor(Color::Hex(0x4A5A78));
    auto* image = Place(world, parent, name, x, y, static_cast<float>(w), static_cast<float>(h), sheetHeight)
                      ->GetGameObject()
                      .AddComponent<UIImage>();
    image->SetSprite(SpriteAtlas::Of(world).Get(name));
}

}  // namespace

Image ContactSheet::Shrink(const Image& source, int width, int height) {
    Image out(width, height);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    const int sw = source.Width(), sh = source.Height();
    const double sx = static_cast<double>(sw) / width, sy = static_cast<double>(sh) / height;
    const uint8_t* in = source.Pixels().data();
    uint8_t* o = out.MutablePixels().data();
    for (int y = 0; y < height; ++y) {
        // The source rows averaged into this target row. y0 stops at sh - 1 and y1 is at least y0
        // + 1, so a box holds one row or more; that keeps n above zero and the clamp's bounds in
        // order, even when enlarging. Shrinking 1280 to 384 steps by 3.33, so the first boxes
        // cover 0-2, 3-5 and 6-9.
        const int y0 = std::min(sh - 1, static_cast<int>(y * sy));
        const int y1 = std::clamp(static_cast<int>((y + 1) * sy), y0 + 1, sh);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::min(sw - 1, static_cast<int>(x * sx));
            const int x1 = std::clamp(static_cast<int>((x + 1) * sx), x0 + 1, sw);
            // 32 bits hold the sum of about 16.8 million pixels at 255. The division by n drops
            // the fraction, so 1 and 2 average to 1.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    for (int c = 0; c < 4; ++c) sum[c] += in[(static_cast<size_t>(v) * sw + u) * 4 + c];
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                o[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

bool ContactSheet::Write(const std::vector<ContactSheetEntry>& entries, Window& window,
                         const std::filesystem::path& png, std::string& error) {
    // Has to come first: with no entries, columns would be 0 and the row count would divide by it.
    if (entries.empty()) {
        error = "no screens to put on the sheet";
        return false;
    }
    // Every cell as wide as the widest portrait plus landscape, as tall as the tallest portrait.
    float portraitW = 0, portraitH = 0, landscapeW = 0;
    for (const auto& e : entries) {
        portraitW = std::max(portraitW, static_cast<float>(e.Portrait.Width()) * ThumbScale);
        portraitH = std::max(portraitH, static_cast<float>(e.Portrait.Height()) * ThumbScale);
        landscapeW = std::max(landscapeW, static_cast<float>(e.Landscape.Width()) * ThumbScale);
    }
    // With 720 x 1280 and 1280 x 720 pictures a cell is 216 + 16 + 384 = 616 wide and 384 high.
    // Seven entries then give 3 columns, (7 + 3 - 1) / 3 = 3 rows and a sheet of 1944 x 1356.
    const float cellW = portraitW + Gap + landscapeW, cellH = portraitH;
    const int columns = std::min<int>(MaxColumns, static_cast<int>(entries.size()));
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const float sheetW = std::ceil(Pad + columns * (cellW + Pad));
    const float sheetH = std::ceil(TitleHeight + rows * (cellH + Pad) + Pad);

    if (!window.Resize(static_cast<int>(sheetW), static_cast<int>(sheetH))) {
        error = "the offscreen target cannot be " + std::to_string(static_cast<int>(sheetW)) + "x" +
                std::to_string(static_cast<int>(sheetH));
        return false;
    }
    World world;
    world.Service<Screen>().SetSize(static_cast<int>(sheetW), static_cast<int>(sheetH));
    auto gl = GlRenderer::Create(window);
    if (!gl) {
        error = "the GL renderer could not be set up";
        return false;
    }
    world.Service<RenderSystem>().SetRenderer(std::move(gl));
    GameObject* canvasObject = world.CreateGameObject("Sheet");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<UICanvas>();
    Transform& root = canvasObject->transform;
    auto* back = Place(world, root, "Background", 0, 0, sheetW, sheetH, sheetH);
    back->GetGameObject().AddComponent<UIImage>()->SetColor(Color::Hex(0x141E2E));
    Label(world, root, "Title", "Screens", 40, Color::White(), Pad, 14, sheetW - 2 * Pad, 52, sheetH);
    Label(world, root, "Sizes", "portrait 720 x 1280, landscape 1280 x 720", NoteSize, Color::Hex(0x9AA7BD), Pad, 64,
          sheetW - 2 * Pad, 30, sheetH);

    for (size_t i = 0; i < entries.size(); ++i) {
        const ContactSheetEntry& e = entries[i];
        // Filled row by row: with the cell size above, index 4 falls in column 1, row 1, at x = 24
        // + 640 = 664 and y = 108 + 408 = 516.
        const float x = Pad + static_cast<float>(static_cast<int>(i) % columns) * (cellW + Pad);
        const float y = TitleHeight + static_cast<float>(static_cast<int>(i) / columns) * (cellH + Pad);
        Thumb(world, root, e.Name + "-portrait", e.Portrait, x, y, sheetH);
        const float lx = x + portraitW + Gap;
        Thumb(world, root, e.Name + "-landscape", e.Landscape, lx, y, sheetH);
        // Captions go under the landscape picture, beside the taller portrait: 216 + 14 + 48 + 60
        // = 338 pixels, within the cell's 384.
        const float below = y + static_cast<float>(e.Landscape.Height()) * ThumbScale + 14;
        Label(world, root, e.Name + "-name", e.Name, CaptionSize, Color::White(), lx, below, landscapeW, 44, sheetH);
        Label(world, root, e.Name + "-files", e.Name + "-portrait.png\n" + e.Name + "-landscape.png", NoteSize,
              Color::Hex(0x9AA7BD), lx, below + 48, landscapeW, 60, sheetH);
    }
    world.Step(1.0 / 60);
    Image sheet;
    if (!world.Service<RenderSystem>().RenderToImage(sheet)) {
        error = "the sheet could not be drawn";
        return false;
    }
    std::error_code ec;
    // The error code is not read: if the folders could not be made, the save below fails and
    // reports it.
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    if (!sheet.SavePng(png)) {
        error = "could not write " + png.string();
        return false;
    }
    return true;
}

}  // namespace hideout
