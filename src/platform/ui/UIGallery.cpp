/*
 * Builds the demonstration screen in one pass: a canvas with a scaler, the template instantiated
 * under it, the arranging component, then the generated content and two text echoes. Parts of the
 * template are looked up by path, and one that is missing just leaves out what depends on it. The
 * order matters: the template tree must exist before its elements can be found, filled or wired.
 */
#include "platform/ui/UIGallery.h"

#include <memory>
#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIGalleryLayout.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIText.h"

namespace hideout {

namespace {

template <class T>
T* Find(GameObject& root, const std::string& path) {
    // Null both when the path leads nowhere and when the object there has no T, so callers need
    // only one check.
    Transform* t = root.transform.Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

void FillList(World& world, UIScrollView& list) {
    RectTransform* content = list.Content.Get();
    if (!content) return;
    constexpr int Items = 12;
    constexpr float Height = 64, Step = 72;
    for (int i = 0; i < Items; ++i) {
        GameObject* item = world.CreateGameObject("Item" + std::to_string(i + 1), &content->GetTransform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->Pivot = {0.5f, 1};
        // The anchors span the content's width, so -16 leaves the item 16 units narrower, 8 on
        // each side; the height is absolute because both y anchors are 1.
        rt->SizeDelta = {-16, Height};
        rt->AnchoredPosition = {0, -8 - Step * static_cast<float>(i)};
        auto* image = item->AddComponent<UIImage>();
        image->SetSprite(SpriteAtlas::Of(world).Get("button"));
        image->Type = ImageType::Sliced;
        image->BorderScale = 0.6f;
        // The colour goes on the button, not the image, because the button tints the graphic on
        // its own object with its state colour.
        item->AddComponent<UIButton>()->Colors.Normal = i % 2 ? Color::Hex(0x7E57C2) : Color::Hex(0x26A69A);
        GameObject* label = world.CreateGameObject("Label", &item->transform);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<UIText>();
        text->Text = "Item " + std::to_string(i + 1);
        text->FontSize = 24;
    }
    // Items start 8 down and repeat every 72, so the twelfth ends at 8 + 11 * 72 + 64 = 864; the
    // 880 set here leaves 16 below it.
    content->SizeDelta.y = 16 + Step * Items;  // as wide as the viewport
}

void FillIcons(World& world, RectTransform& grid) {
    const auto names = SpriteAtlas::Of(world).Names();
    const int cols = 9;
    // Rounds up so that a part-filled row counts: 20 names give 28 / 9 = 3 rows. With no names it
    // is 0, but then the loop that divides by it does not run.
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    for (size_t i = 0; i < names.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        GameObject* go = world.CreateGameObject(names[i], &grid.GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        // Row 0 is at the top while anchors run upwards, hence the subtraction from 1: with 3
        // rows, row 0 spans 2/3 to 1.
        rt->SetAnchors({static_cast<float>(col) / cols, 1.f - static_cast<float>(row + 1) / static_cast<float>(rows)},
                       {static_cast<float>(col + 1) / cols, 1.f - static_cast<float>(row) / static_cast<float>(rows)});
        rt->SizeDelta = {-4, -4};
        auto* image = go->AddComponent<UIImage>();
        image->SetSprite(SpriteAtlas::Of(world).Get(names[i]));
        image->PreserveAspect = true;
        image->RaycastTarget = false;
        // White glyphs would vanish on the light panel: tint them; coloured pictures stay as painted.
        static const std::set<std::string> coloured{"coin", "gem", "star", "gift", "wheel", "box", "lock", "trophy"};
        if (!coloured.count(names[i])) image->SetColor(Color::Hex(0x5B6B8C));
    }
}

}  // namespace

GameObject* BuildUiGallery(World& world) {
    GameObject* canvasObject = world.CreateGameObject("GalleryCanvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<UICanvas>();
    canvas->SortOrder = 0;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->ReferenceResolution = {720, 1280};

    const UITemplate layout = UITemplate::Load(world, "ui/UIGallery");
    GameObject* root = layout.Instantiate(world, &canvasObject->transform);
    // A template with errors still gives back its canvas, but without the layout component, the
    // generated content and the callbacks.
    if (!layout.Ok()) return canvasObject;

    auto* arrange = canvasObject->AddComponent<UIGalleryLayout>();
    arrange->Scaler = scaler;
    arrange->Safe = Find<RectTransform>(*root, "Safe");
    arrange->Cells = Find<RectTransform>(*root, "Safe/Cells");
    arrange->Arrange();

    if (auto* list = Find<UIScrollView>(*root, "Safe/Cells/Scroll/List")) FillList(world, *list);
    if (auto* grid = Find<RectTransform>(*root, "Safe/Cells/Icons/Body/Grid")) FillIcons(world, *grid);

    auto* taps = Find<UIText>(*root, "Safe/Cells/Buttons/Body/TapCount");
    if (auto* normal = Find<UIButton>(*root, "Safe/Cells/Buttons/Body/Normal"); normal && taps) {
        Handle<UIText> label(taps);
        // The count is shared with the callback because it must survive the return from this
        // function.
        auto count = std::make_shared<int>(0);
        normal->OnClick.Add(*taps, [label, count] {
            if (label) label->Text = "Taps: " + std::to_string(++*count);
        });
    }
    auto* typed = Find<UIText>(*root, "Safe/Cells/Input/Body/Typed");
    if (auto* field = Find<UIInputField>(*root, "Safe/Cells/Input/Body/Name"); field && typed) {
        Handle<UIText> label(typed);
        field->OnValueChanged.Add(*typed, [label](const std::string& text) {
            if (label) label->Text = "Typed: " + text;
        });
    }
    return canvasObject;
}

}  // namespace hideout
