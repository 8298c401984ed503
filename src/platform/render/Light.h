#pragma once
// A directional light (the sun): light travels along its transform's forward (+Z). The scene
// uses one: the newest one enabled. Other kinds of light come later.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class Light : public Component {
public:
    Light() = default;
    Light(const Color& color, float intensity) : LightColor(color), Intensity(intensity) {}
    Light(const Light& other);

    Color LightColor = Color::White();
    float Intensity = 1.f;

    // World-space direction the light travels in (unit).
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint64_t enableOrder = 0;
};

}  // namespace hideout
