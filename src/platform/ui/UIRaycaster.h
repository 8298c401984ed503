#pragma once
// Which elements take a touch at a screen point. Canvases are searched in draw order, each tree
// in draw order; the result lists the hits topmost first (the last drawn is on top). An element
// is hit when it is active, has an enabled graphic with RaycastTarget on whose rectangle holds
// the point, no mask above it clips the point away, the canvas groups above it block raycasts,
// and no raycast filter on it or above it lets the point through.
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class GameObject;
class UICanvas;
class UIGraphic;

struct UIRaycastHit {
    GameObject* Object = nullptr;
    UIGraphic* Graphic = nullptr;
    UICanvas* Canvas = nullptr;
};

class UIRaycaster {
public:
    static std::vector<UIRaycastHit> RaycastAll(const std::vector<UICanvas*>& canvasesInDrawOrder,
                                                const Vector2& screenPoint);
    // The nearest enabled component at or above `object` that implements T (IPointerHandler,
    // IDragHandler), or null.
    template <class T>
    static T* FindHandler(GameObject* object);
};

}  // namespace hideout

#include "platform/core/GameObject.h"

namespace hideout {

template <class T>
T* UIRaycaster::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled())
                if (auto* h = dynamic_cast<T*>(c.get())) return h;
    return nullptr;
}

}  // namespace hideout
