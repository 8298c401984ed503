/*
 * Registers a light with the world's RenderSystem while it is enabled and derives its direction
 * from the transform.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

// enableOrder is not copied; the new light starts at 0.
Light::Light(const Light& other) : Component(other), LightColor(other.LightColor), Intensity(other.Intensity) {}

Vector3 Light::Direction() const { return math::Normalized(GetTransform().Forward()); }

void Light::OnEnable() { GetWorld().Service<RenderSystem>().Add(*this); }
void Light::OnDisable() { GetWorld().Service<RenderSystem>().Remove(*this); }

}  // namespace hideout
