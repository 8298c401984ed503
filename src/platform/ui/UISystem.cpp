/*
 * Connects the interface to the world's frame through two phase hooks: one delivers typed text,
 * touches and queued taps, the other draws. Both drawing and hit testing start from Canvases(),
 * whose sorted list decides what is on top. DrawNode walks each tree, passing frame and alpha
 * down. The automation methods build on the same data: IsShown explains why an element cannot be
 * seen, CheckTap adds a raycast to find out whether it can be pressed, and QueueTap stores it for
 * the next ProcessInput. Canvases, focus and queued taps are held as handles, so destroyed objects
 * drop out instead of dangling.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIPainter.h"

namespace hideout {

UISystem::UISystem(World& w) : world(w) {
    // The hooks capture this, so the destructor has to remove both before the object goes away.
    inputHook = world.AddPhaseHook(
        Phase::Input, [this] { ProcessInput(); }, InputHookOrder);
    drawHook = world.AddPhaseHook(
        Phase::Render,
        [this] {
            // Looked up every frame, so a world without a render system simply draws nothing.
            if (auto* rs = world.FindService<RenderSystem>()) Draw(rs->Canvas());
        },
        DrawHookOrder);
}

UISystem::~UISystem() {
    world.RemovePhaseHook(inputHook);
    world.RemovePhaseHook(drawHook);
}

uint64_t UISystem::AddCanvas(UICanvas& canvas) {
    // Keeps a canvas from being listed twice. The returned number grows with every call, so a
    // canvas added again gets a later place among those with equal SortOrder.
    RemoveCanvas(canvas);
    canvases.emplace_back(&canvas);
    return ++enableCounter;
}

void UISystem::RemoveCanvas(UICanvas& canvas) {
    // Also sweeps out handles whose canvas no longer exists.
    std::erase_if(canvases, [&](const Handle<UICanvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<UICanvas*> UISystem::Canvases() const {
    std::vector<UICanvas*> out;
    for (const auto& h : canvases)
        if (UICanvas* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const UICanvas* a, const UICanvas* b) {
        if (a->SortOrder != b->SortOrder) return a->SortOrder < b->SortOrder;
        return a->EnableSequence() < b->EnableSequence();
    });
    return out;
}

std::vector<UIRaycastHit> UISystem::RaycastAll(const Vector2& p) const {
    return UIRaycaster::RaycastAll(Canvases(), p);
}

GameObject* UISystem::Raycast(const Vector2& p) const {
    const auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().Object;
}

bool UISystem::IsPointerOverGameObject(int fingerId) const {
    const auto* input = world.FindService<InputSystem>();
    const Touch* t = input ? input->FindTouch(fingerId) : nullptr;
    return t && router.IsOver(fingerId, t->Position, world.GetTime().FrameCount());
}

void UISystem::InjectText(std::string utf8) {
    if (!utf8.empty()) typed.push_back(std::move(utf8));
}

void UISystem::SetFocus(UIInputField* field) {
    UIInputField* old = focused.Get();
    // Without this, focusing the same field again would end its own edit.
    if (old == field) return;
    // Set before LoseFocus, so code that runs from it already sees the new field as focused.
    focused = field;
    if (old) old->LoseFocus();
}

void UISystem::ProcessInput() {
    // Under a full-screen ad the game is suspended: its buttons must not hear touches meant for the ad.
    if (world.IsSuspended()) {
        // Text typed meanwhile is dropped, while queued taps stay in the list until input is
        // processed again.
        typed.clear();
        return;
    }
    // Takes the list away first, so text injected during the loop waits for the next frame instead
    // of changing the list being read. Text runs before touches, so it reaches the field that had
    // the focus before this frame's presses could move it.
    const auto text = std::move(typed);
    typed.clear();
    if (UIInputField* f = focused.Get())
        for (const std::string& s : text) f->Insert(s);

    if (const auto* input = world.FindService<InputSystem>())
        router.Process(input->Touches(), world.GetTime().FrameCount());

    // Emptied before the taps run, because a callback may queue another one; that tap then runs in
    // the next Input phase.
    const auto queued = std::move(taps);
    taps.clear();
    // The point is computed now rather than when the tap was queued, so an element that has moved
    // since is pressed where it is. Destroyed elements are skipped.
    for (const auto& h : queued)
        if (GameObject* go = h.Get()) router.Tap(*go, VisibleRect(*go).Center());
}

void UISystem::Draw(Canvas2D& target) {
    const Screen& screen = world.Service<Screen>();
    UIPainter painter(target, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    for (UICanvas* canvas : Canvases())
        DrawNode(painter, canvas->GetGameObject(), *canvas, canvas->RootFrame(), 1.f, true);
    lastQuads = painter.QuadsDrawn();
}

// Draws an object before its children, so children appear on top, and later siblings over earlier
// ones. An enabled nested canvas is left out here because Canvases() lists it separately; isRoot
// keeps a canvas from skipping itself for that reason.
void UISystem::DrawNode(UIPainter& painter, GameObject& go, UICanvas& canvas, const UIFrame& parentFrame, float alpha,
                        bool isRoot) {
    if (!go.ActiveInHierarchy()) return;
    if (!isRoot)
        if (const auto* c = go.GetComponent<UICanvas>(); c && c->IsActiveAndEnabled()) return;  // drawn by itself
    const auto* rt = go.GetComponent<RectTransform>();
    const UIFrame frame = isRoot ? canvas.RootFrame() : rt ? rt->ChildFrame(parentFrame) : parentFrame;
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->Enabled()) alpha = g->IgnoreParentGroups ? g->Alpha : alpha * g->Alpha;
    // Only this object's graphics are skipped at zero; the children are still visited, because a
    // group below may ignore its parents and be visible.
    if (alpha > 0.f) {
        painter.SetTurn(frame.Origin, frame.Rotation);
        for (UIGraphic* g : go.GetComponents<UIGraphic>())
            if (g->Enabled()) g->Draw(painter, frame, alpha);
    }
    const auto* mask = go.GetComponent<RectMask>();
    const bool clips = mask && mask->Enabled();
    // Pushed after the object's own graphics, so the mask clips only what is below it. Each push
    // needs its pop after the children, or the clip would spill over to siblings.
    if (clips) painter.PushClip(frame.World());
    for (Transform* child : go.transform.Children())
        DrawNode(painter, child->GetGameObject(), canvas, frame, alpha, false);
    if (clips) painter.PopClip();
}

// --- automation ------------------------------------------------------------------------------

std::string UISystem::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.transform.Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// For "Canvas/UI/Popup" the head is "Canvas" and the rest "UI/Popup". Canvases are tried from the
// topmost down, and a matching head whose rest is not found does not end the search, so several
// canvases may share a name.
GameObject* UISystem::FindPath(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto below = [&](GameObject& root) -> GameObject* {
        if (rest.empty()) return &root;
        Transform* t = root.transform.Find(rest);
        return t ? &t->GetGameObject() : nullptr;
    };
    const auto list = Canvases();
    // A canvas object by name first, then an object directly on a canvas (a screen's root).
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetGameObject().Name() == head)
            if (GameObject* found = below((*it)->GetGameObject())) return found;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        for (Transform* child : (*it)->GetGameObject().transform.Children())
            if (child->GetGameObject().Name() == head)
                if (GameObject* found = below(child->GetGameObject())) return found;
    return nullptr;
}

UIRect UISystem::VisibleRect(const GameObject& element) const {
    UIRect rect;
    // An element without a rectangle of its own borrows the nearest one above it; with none at all
    // the result stays empty.
    for (const Transform* t = &element.transform; t; t = t->Parent())
        if (const auto* rt = t->GetGameObject().GetComponent<RectTransform>()) {
            rect = rt->WorldRect();
            break;
        }
    for (const Transform* t = element.transform.Parent(); t; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        // Tested before the canvas check below, so a mask on the canvas object itself still
        // counts.
        if (const auto* m = go.GetComponent<RectMask>(); m && m->Enabled())
            if (const auto* rt = go.GetComponent<RectTransform>()) rect = rect.Intersect(rt->WorldRect());
        if (go.GetComponent<UICanvas>()) break;  // masks above a canvas do not reach into it
    }
    const Screen& screen = world.Service<Screen>();
    return rect.Intersect({0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

// The checks run from general to specific and the first failure supplies the reason, so the
// rectangle's own size is tested before clipping; otherwise an element of zero size would be
// reported as clipped.
bool UISystem::IsShown(const GameObject& element, std::string* why) const {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const std::string& name = element.Name();
    if (!element.ActiveInHierarchy()) {
        if (!element.ActiveSelf()) return fail(name + " is not active");
        // Names the nearest inactive ancestor, the first one that has to be activated.
        for (const Transform* t = element.transform.Parent(); t; t = t->Parent())
            if (!t->GetGameObject().ActiveSelf())
                return fail(name + " is not shown (" + t->GetGameObject().Name() + " is not active)");
        return fail(name + " is not shown");
    }
    const auto* canvas = element.GetComponentInParent<UICanvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return fail(name + " is not on a shown canvas");
    if (CanvasGroup::AlphaOf(element) <= 0.f) return fail(name + " is faded out (a canvas group's alpha is 0)");
    const auto* rt = element.GetComponentInParent<RectTransform>();
    if (rt && rt->WorldRect().Empty()) return fail(name + " has no size (its rectangle or scale is 0)");
    if (VisibleRect(element).Empty()) return fail(name + " is clipped away (by a mask or the screen's edges)");
    return true;
}

UITapCheck UISystem::CheckTap(const GameObject& element, std::string* why) const {
    if (!IsShown(element, why)) return UITapCheck::Hidden;
    auto refuse = [&](UITapCheck c, const std::string& text) {
        if (why) *why = text;
        return c;
    };
    const std::string& name = element.Name();
    // FindHandler takes a mutable object; nothing here changes it.
    GameObject* self = const_cast<GameObject*>(&element);
    if (!CanvasGroup::AllowsRaycasts(element))
        return refuse(UITapCheck::NotInteractable, name + " takes no touches (a canvas group blocks no raycasts)");
    IPointerHandler* handler = UIRaycaster::FindHandler<IPointerHandler>(self);
    if (!handler) return refuse(UITapCheck::NotInteractable, name + " does not react to taps");
    if (const auto* b = dynamic_cast<const UIButton*>(handler); b && !b->IsInteractable())
        return refuse(UITapCheck::NotInteractable, name + " is not interactable");
    if (const auto* f = dynamic_cast<const UIInputField*>(handler); f && !f->IsInteractable())
        return refuse(UITapCheck::NotInteractable, name + " is not interactable");
    // Uses the centre of the visible part: an entry from 80 to 120 under a mask ending at 100 is
    // tested at 90, not at the clipped edge.
    GameObject* top = Raycast(VisibleRect(element).Center());
    if (!top) return refuse(UITapCheck::NotInteractable, name + " takes no touches");
    // Compares handlers rather than objects, because the topmost hit is often a child, such as a
    // label on a button, whose nearest handler is still the button.
    if (UIRaycaster::FindHandler<IPointerHandler>(top) != handler)
        return refuse(UITapCheck::Hidden, name + " is covered by " + PathOf(*top));
    return UITapCheck::Ok;
}

bool UISystem::QueueTap(GameObject& element) {
    if (CheckTap(element) != UITapCheck::Ok) return false;
    taps.emplace_back(&element);
    return true;
}

}  // namespace hideout
