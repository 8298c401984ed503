/*
 * Puts a renderer into its world's RenderSystem when enabled and takes it out when disabled.
 */
#include "platform/render/DynamicRenderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

void DynamicRenderer::OnEnable() { GetWorld().Service<RenderSystem>().Add(*this); }
void DynamicRenderer::OnDisable() { GetWorld().Service<RenderSystem>().Remove(*this); }

}  // namespace hideout
