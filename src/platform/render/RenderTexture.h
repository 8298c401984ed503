#pragma once
// A texture a camera draws into (Camera::TargetTexture): a model turning in a menu, a portrait,
// an icon taken from a model. UI images and materials draw ColorTexture() like any texture.
//
// On a backend that draws (GL), the picture stays on the GPU and is what ColorTexture() shows;
// RenderSystem::RenderCameraNow(camera, true) also copies it into the texture's CPU pixels, so it
// survives a change of backend (an icon taken once). On the null backend nothing is drawn and
// ColorTexture() keeps its placeholder: faint diagonal stripes, never mistaken for a picture.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

namespace hideout {

class Texture;

class RenderTexture {
public:
    // Sizes are clamped to 1..MaxSize pixels.
    static constexpr int MaxSize = 2048;
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    glm::ivec2 Size() const { return size; }
    const std::shared_ptr<Texture>& ColorTexture() const { return texture; }
    // Passes drawn into it so far, on any backend.
    int64_t Passes() const { return passes; }
    // A backend that draws has filled it at least once (on the null backend: never).
    bool Drawn() const { return drawn; }

private:
    friend class RenderSystem;
    RenderTexture(int width, int height);

    glm::ivec2 size;
    std::shared_ptr<Texture> texture;
    int64_t passes = 0;
    bool drawn = false;
};

}  // namespace hideout
