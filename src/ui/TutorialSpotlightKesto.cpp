/*
 * Fits a tutorial page's touch hole, four shade pieces and pointer around one target control.
 * Follow does the geometry: it reads the target's world rectangle, converts it to the page's
 * canvas units and lays the pieces out from that, while the hole is given the target itself and
 * the pointer its world centre. SetTarget, OnEnable and LateUpdate all end in Follow, which works
 * everything out afresh from the handles.
 */
#include "ui/TutorialSpotlightKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UITouchHole.h"

namespace hideout {

void TutorialSpotlightKesto::SetTarget(RectTransform* t) {
    target = t;
    Follow();
}

void TutorialSpotlightKesto::Follow() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    RectTransform* t = target.Get();
    if (t && !t->GetGameObject().ActiveInHierarchy()) t = nullptr;
    // Canvas units from screen pixels, measured on this stretched page.
    const UIRect screen = self->WorldRect();
    const Vector2 units = self->RectSize();
    // Pixels per canvas unit, measured on the width and used for both axes: 1080 pixels over 540
    // units give 2.
    const float scale = units.x > 0 ? screen.Width / units.x : 1.f;
    // An empty rectangle on the page's lower edge makes y0 and y1 both 0, so Above gets the full
    // height and the other three pieces get none.
    UIRect spot{screen.X + screen.Width * 0.5f, screen.Y, 0, 0};  // none: all shaded
    if (t) spot = t->WorldRect();
    const float x0 = (spot.X - screen.X) / scale, y0 = (spot.Y - screen.Y) / scale;
    const float x1 = x0 + spot.Width / scale, y1 = y0 + spot.Height / scale;
    // Below and above span the width; left and right fill the band beside the target.
    const UIRect pieces[4] = {
        {0, 0, units.x, y0}, {0, y1, units.x, units.y - y1}, {0, y0, x0, y1 - y0}, {x1, y0, units.x - x1, y1 - y0}};
    if (UITouchHole* h = hole.Get()) {
        h->Hole = t;
        h->ScreenHole = {};
    }
    for (int k = 0; k < 4; ++k)
        if (RectTransform* rt = shade[k].Get()) {
            // With anchors and pivot at the parent's origin, the position and size below are plain
            // canvas units.
            rt->AnchorMin = rt->AnchorMax = rt->Pivot = Vector2{0.f};
            rt->AnchoredPosition = {pieces[k].X, pieces[k].Y};
            // A target reaching past the page's edge gives a negative size: x0 of -20 would make
            // Left -20 wide, so it is cut to 0.
            rt->SizeDelta = {std::max(0.f, pieces[k].Width), std::max(0.f, pieces[k].Height)};
        }
    if (RectTransform* p = pointer.Get()) {
        p->GetGameObject().SetActive(t != nullptr);
        if (t) p->SetWorldPosition(spot.Center());
    }
}

void TutorialSpotlightKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("TutorialSpotlight", {"dim", "shade", "pointer"}, [](UIComponentSpec& spec) {
        auto* s = spec.Add<TutorialSpotlightKesto>();
        if (GameObject* dim = spec.ElementAt("dim", "Dim")) {
            s->hole = dim->GetComponent<UITouchHole>();
            if (!s->hole) s->hole = dim->AddComponent<UITouchHole>();
        }
        if (GameObject* shade = spec.ElementAt("shade", "Shade")) {
            const char* sides[] = {"Below", "Above", "Left", "Right"};
            for (int k = 0; k < 4; ++k)
                if (Transform* t = shade->transform.Find(sides[k]))
                    s->shade[k] = t->GetGameObject().GetComponent<RectTransform>();
        }
        if (!spec.Has("pointer")) {
            if (Transform* t = spec.Element().transform.Find("Pointer"))
                s->pointer = t->GetGameObject().GetComponent<RectTransform>();
        } else if (GameObject* p = spec.ElementAt("pointer")) {
            s->pointer = p->GetComponent<RectTransform>();
        }
    });
}

}  // namespace hideout
