#pragma once
// Text in the 3D world that faces the camera: names over heads, chat bubbles, floating hints.
// Size is the line height in metres (times the object's scale); the block of lines sits on the
// object at Pivot (0.5, 0: bottom centre, so a name rests above the point it is attached to).
// Lines break at '\n' and, when MaxWidth > 0, between words to stay within MaxWidth metres.
// With Background on, a rounded panel (chat bubble) is drawn behind the text with Padding
// around it.
//
// Names are usually drawn OnTop (seen through walls) and faded out between FadeStart and FadeEnd
// metres from the camera. Glyphs come from the default font chain (shared by every label) at
// RasterPx pixels and are scaled to Size, so labels stay crisp close up.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/render/DynamicRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderView.h"

namespace hideout {

class Font;

class WorldText : public DynamicRenderer {
public:
    static constexpr float RasterPx = 48.f;

    WorldText() = default;
    explicit WorldText(std::string text) : text(std::move(text)) {}
    // Copies the look and the text; meshes are built again for the copy.
    WorldText(const WorldText& other);

    float Size = 0.5f;
    Color TextColor = Color::White();
    TextAlign Align = TextAlign::Center;
    Vector2 Pivot{0.5f, 0.f};
    float MaxWidth = 0.f;
    BillboardFacing Facing = BillboardFacing::ViewAligned;
    bool OnTop = true;
    float FadeStart = 25.f;
    float FadeEnd = 35.f;
    bool Background = false;
    Color BackgroundColor{0.f, 0.f, 0.f, 0.55f};
    Vector2 Padding{0.2f, 0.12f};
    float CornerRadius = 0.18f;

    const std::string& Text() const { return text; }
    void SetText(std::string utf8);
    // Null keeps the shared default chain.
    void SetFont(std::shared_ptr<Font> font);

    // Width and height of the drawn block (background included) in metres, before the object's scale.
    Vector2 Extent();
    // Alpha factor at a distance from the camera: 1 up to FadeStart, 0 from FadeEnd.
    float FadeAt(float distance) const;
    // Lines after breaking, as laid out (UTF-8).
    std::vector<std::string> Lines();

    void Collect(const RenderView& view, RenderQueue& queue) override;

private:
    struct PageMesh {
        int Page = 0;
        std::shared_ptr<Mesh> Glyphs;
        Material Look;
    };
    // The parameters the meshes were built from; any change rebuilds them.
    struct LayoutKey {
        std::string Text;
        float Size, MaxWidth, CornerRadius;
        Vector2 Pivot, Padding;
        TextAlign Align;
        bool Background;
        bool operator==(const LayoutKey&) const = default;
    };
    Font* GetFont();
    // BuildMeshes, noting the atlas's evictions.
    void Rebuild();
    void BuildMeshes();
    LayoutKey CurrentKey() const;

    std::string text;
    std::shared_ptr<Font> font;
    bool fontMissing = false;
    std::vector<PageMesh> pages;
    std::shared_ptr<Mesh> panel;
    Material panelLook;
    std::vector<std::u32string> lines;
    Vector2 extent{0.f};
    LayoutKey built{};
    // The atlas's eviction count the glyph meshes were built at.
    uint64_t builtEvictions = 0;
    bool dirty = true;
};

}  // namespace hideout
