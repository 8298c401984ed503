#pragma once
// The world's user interface: keeps the enabled canvases, routes touches to elements, draws
// every canvas into the 2D layer, owns the text-entry focus and answers the questions the game
// and the automation ask ("is this finger over the interface?", "can this be tapped?").
//
// Each frame:
//   Input phase, InputHookOrder (after the input system, before other input hooks and Update):
//       typed text goes to the focused field, touches become pointer events, queued taps run
//   Render phase, DrawHookOrder (before the render system draws the 2D layer):
//       every canvas in sort order, each tree in order, into RenderSystem::Canvas()
// Button callbacks therefore run in the Input phase of the frame the finger lifted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIPointerRouter.h"
#include "platform/ui/UIRaycaster.h"

namespace hideout {

class Canvas2D;
class UIPainter;

enum class UITapCheck { Ok, Hidden, NotInteractable };

class UISystem : public WorldService {
public:
    static constexpr int InputHookOrder = -900;
    static constexpr int DrawHookOrder = 900;

    explicit UISystem(World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem& Of(World& world) { return world.Service<UISystem>(); }

    // Enabled canvases in draw order: ascending SortOrder, then the order they were enabled.
    std::vector<UICanvas*> Canvases() const;

    // --- touches (screen pixels, bottom-left origin) --------------------------------------------
    // Everything that takes a touch at the point, topmost first.
    std::vector<UIRaycastHit> RaycastAll(const Vector2& screenPoint) const;
    // The topmost element that takes a touch there, or null.
    GameObject* Raycast(const Vector2& screenPoint) const;
    // Whether the finger (the mouse is finger 0) is down this frame over an element that takes
    // touches. False for a finger that is not down.
    bool IsPointerOverGameObject(int fingerId) const;
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    void SetDragThreshold(float pixels) { router.DragThreshold = pixels; }
    float DragThreshold() const { return router.DragThreshold; }

    // --- text entry ------------------------------------------------------------------------------
    // Text typed on the keyboard (the app forwards SDL_TEXTINPUT here); the focused field gets it
    // at the next Input phase, in order. Dropped when no field is focused then.
    void InjectText(std::string utf8);
    UIInputField* FocusedField() const { return focused.Get(); }
    // Null ends editing. The field that loses the focus raises its OnEndEdit.
    void SetFocus(UIInputField* field);
    // True while a field is focused: the app starts SDL text input (and the on-screen keyboard).
    bool WantsTextInput() const { return focused.Get() != nullptr; }

    // --- automation ------------------------------------------------------------------------------
    // "Name/Child/Grandchild": the first name is the object of an enabled canvas, else an object
    // directly on one (the root of a screen built there); null when nothing matches.
    GameObject* FindPath(const std::string& path) const;
    // Shown: active, on an enabled canvas, not faded out by a canvas group, with a size, and not
    // clipped away by masks or the screen edges. `why` says what is wrong otherwise.
    bool IsShown(const GameObject& element, std::string* why = nullptr) const;
    // Whether a tap on it would press something: shown, takes touches, has an interactable
    // handler, and is not covered by another element at its centre.
    UITapCheck CheckTap(const GameObject& element, std::string* why = nullptr) const;
    // Presses it at the next Input phase as a finger would (down, up, click), whatever covers
    // it. Refused (false) when CheckTap is not Ok.
    bool QueueTap(GameObject& element);
    // The names from the root down: "Canvas/UI/Popup/SettingUI/CloseButton".
    static std::string PathOf(const GameObject& object);
    // The visible part of an element in screen pixels (empty when hidden).
    UIRect VisibleRect(const GameObject& element) const;

    // --- frame work (the hooks call these; tests may too) ---------------------------------------
    void ProcessInput();
    // Draws every canvas into `target` (emptied by its owner, not here).
    void Draw(Canvas2D& target);
    int LastQuadCount() const { return lastQuads; }

private:
    friend class UICanvas;
    uint64_t AddCanvas(UICanvas& canvas);
    void RemoveCanvas(UICanvas& canvas);
    void DrawNode(UIPainter& painter, GameObject& go, UICanvas& canvas, const UIFrame& parentFrame, float alpha,
                  bool isRoot);

    World& world;
    std::vector<Handle<UICanvas>> canvases;
    uint64_t enableCounter = 0;
    UIPointerRouter router{*this};
    Handle<UIInputField> focused;
    std::vector<std::string> typed;
    std::vector<Handle<GameObject>> taps;
    int inputHook = 0;
    int drawHook = 0;
    int lastQuads = 0;
};

}  // namespace hideout
