#pragma once
// Writes PNG screenshots of the current frame from a headless run: for each shot it lends a CPU
// backend (SoftRenderer) to the world's renderer, draws the current state once, reads it back and
// hands the null backend back, so the rest of the run stays free of drawing work. No GL context,
// window or display is needed: a picture costs the backend's two buffers, not a GL driver.
#include <filesystem>
#include <string>

namespace hideout {

class World;

class Screenshotter {
public:
    Screenshotter(World& world, int width, int height);
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    // False with the reason in `error` when the file cannot be written.
    bool Capture(const std::filesystem::path& png, std::string& error);

private:
    World& world;
    int width, height;
};

}  // namespace hideout
