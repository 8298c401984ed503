#pragma once
// Base of the components that make their geometry fresh for every frame and every point of view:
// particle systems, trails, billboards, world-space text. While enabled and active they are in
// the RenderSystem's list, and in the Render phase each one hands its geometry for the frame's
// view to the queue (RenderQueue::Submit). Collect may run more than once a frame (a screenshot
// renders the frame again), so it must not advance any simulation.
//
// Derived classes that override OnEnable / OnDisable call these first.
#include "platform/core/Component.h"

namespace hideout {

class RenderQueue;
struct RenderView;

class DynamicRenderer : public Component {
public:
    DynamicRenderer() = default;
    DynamicRenderer(const DynamicRenderer& other) : Component(other) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual void Collect(const RenderView& view, RenderQueue& queue) = 0;

private:
    friend class RenderSystem;
    int registryIndex = -1;
};

}  // namespace hideout
