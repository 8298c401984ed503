#pragma once
// Writes PNG screenshots of the current frame from a headless run: on first use it opens an
// offscreen GL context (SDL's offscreen video driver when there is no display), and for each shot
// it lends a GL backend to the world's renderer, draws the current state once, reads it back and
// hands the null backend back, so the rest of the run stays free of GL work.
#include <filesystem>
#include <memory>
#include <string>

namespace hideout {

class Window;
class World;

class Screenshotter {
public:
    Screenshotter(World& world, int width, int height);
    ~Screenshotter();
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    // False with the reason in `error` when no GL context can be had or the file cannot be written.
    bool Capture(const std::filesystem::path& png, std::string& error);

private:
    World& world;
    int width, height;
    std::unique_ptr<Window> window;
};

}  // namespace hideout
