/*
 * Recomputes the gallery's scaler settings, safe panel and cell grid from the current screen.
 * Nothing is remembered between runs, so repeating it every frame gives the same result until its
 * inputs change, and a null handle skips only its own part.
 */
#include "platform/ui/UIGalleryLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"

namespace hideout {

void UIGalleryLayout::Arrange() {
    const Screen& screen = GetWorld().Service<Screen>();
    const bool portrait = screen.IsPortrait();
    // The same 720-unit short side either way, so texts keep their size when the screen turns.
    if (CanvasScaler* s = Scaler.Get()) {
        s->ReferenceResolution = portrait ? Vector2{720, 1280} : Vector2{1280, 720};
        s->MatchWidthOrHeight = portrait ? 0.f : 1.f;
    }
    if (RectTransform* safe = Safe.Get()) {
        const ScreenRect& a = screen.SafeArea();
        const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
        // Anchors are fractions of the screen, so no scale factor is needed: on a screen 2000
        // high, an area from 100 with height 1800 gives y anchors 0.05 and 0.95.
        safe->SetAnchors({a.X / w, a.Y / h}, {(a.X + a.Width) / w, (a.Y + a.Height) / h});
        safe->SizeDelta = {0, 0};
        safe->AnchoredPosition = {0, 0};
    }
    RectTransform* cells = Cells.Get();
    if (!cells) return;
    const int cols = portrait ? 2 : 3, rows = portrait ? 3 : 2;
    int i = 0;
    for (Transform* child : cells->GetTransform().Children()) {
        auto* rt = child->GetGameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = i % cols, row = i / cols;
        // Advances only for children with a RectTransform, so others leave no hole in the grid.
        ++i;
        // In portrait the fourth cell (i = 3) is column 1, row 1: x from 0.5 to 1, y from 1/3 to
        // 2/3.
        rt->SetAnchors({static_cast<float>(col) / static_cast<float>(cols), 1.f - static_cast<float>(row + 1) / rows},
                       {static_cast<float>(col + 1) / static_cast<float>(cols), 1.f - static_cast<float>(row) / rows});
        rt->Pivot = {0.5f, 0.5f};
        rt->AnchoredPosition = {0, 0};
        rt->SizeDelta = {-Gap, -Gap};
    }
}

}  // namespace hideout
