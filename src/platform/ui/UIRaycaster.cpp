/*
 * Finds what lies under a point by walking each canvas tree in draw order, handing frame, clip and
 * blocking state down from parent to child. Hits are collected bottom to top and reversed at the
 * end. The walk follows the same frame, nested canvas and mask rules as UISystem::DrawNode, so a
 * change to one usually needs the same change in the other.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIGraphic.h"

namespace hideout {

namespace {

bool PassesFilters(const GameObject& object, const Vector2& p) {
    // Climbs to the root of the hierarchy, so one refusing filter on an ancestor rejects
    // everything beneath it.
    for (const Transform* t = &object.transform; t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled())
                if (const auto* f = dynamic_cast<const IRaycastFilter*>(c.get()))
                    if (!f->IsRaycastLocationValid(p)) return false;
    return true;
}

struct Walker {
    Vector2 Point;
    UICanvas* Canvas;
    std::vector<UIRaycastHit>& Out;

    void Visit(GameObject& go, const UIFrame& parentFrame, UIRect clip, bool blocks, bool isRoot) {
        if (!go.ActiveInHierarchy()) return;
        if (!isRoot)
            if (const auto* c = go.GetComponent<UICanvas>(); c && c->IsActiveAndEnabled()) return;  // its own pass
        const auto* rt = go.GetComponent<RectTransform>();
        const UIFrame frame = isRoot ? Canvas->RootFrame() : rt ? rt->ChildFrame(parentFrame) : parentFrame;
        for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            // A group that ignores its parents restarts the state: under a parent that does not
            // block, it can still make its own subtree hittable.
            blocks = g->IgnoreParentGroups ? g->BlocksRaycasts : blocks && g->BlocksRaycasts;
        }
        // A miss here does not end the walk, because children may lie outside their parent's
        // rectangle.
        if (blocks && clip.Contains(Point) && frame.Contains(Point)) {
            for (UIGraphic* g : go.GetComponents<UIGraphic>())
                if (g->Enabled() && g->RaycastTarget && PassesFilters(go, Point)) {
                    Out.push_back({&go, g, Canvas});
                    break;
                }
        }
        if (const auto* m = go.GetComponent<RectMask>(); m && m->Enabled()) {
            // Narrowed after the element's own test, so a mask limits its descendants but not
            // itself. The clip is a by-value copy, which leaves siblings untouched.
            clip = clip.Intersect(frame.World());
            if (!clip.Contains(Point)) return;  // nothing below can be hit
        }
        for (Transform* child : go.transform.Children()) Visit(child->GetGameObject(), frame, clip, blocks, false);
    }
};

}  // namespace

std::vector<UIRaycastHit> UIRaycaster::RaycastAll(const std::vector<UICanvas*>& canvases, const Vector2& point) {
    std::vector<UIRaycastHit> hits;
    for (UICanvas* canvas : canvases) {
        const Vector2 screen = canvas->ScreenSize();
        Walker w{point, canvas, hits};
        w.Visit(canvas->GetGameObject(), canvas->RootFrame(), {0, 0, screen.x, screen.y}, true, true);
    }
    return {hits.rbegin(), hits.rend()};
}

}  // namespace hideout
