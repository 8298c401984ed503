#pragma once
// hideout --gallery: every character skin, monster look, box skin and disguise prop of the
// catalogues in a grid with its name, taken from the object pool and dressed as the game does,
// each going round its states (idle, a run that leaves afterimages, attacks with its weapon or
// effect, a win, the see-through look, and a death: half the time the fade and a fresh model
// from the pool, half the time a revival). Boxes and props turn on their stands and hop.
//
// The grid is cut into pages that fit the window (landscape windows take eight across);
// the camera moves to the next page every few seconds, Left / Right flip pages by hand.
// With --screenshot the gallery runs offscreen for a few seconds and writes the picture.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hideout {

class World;

class ModelGallery : public Component {
public:
    // Seconds a page is shown before the camera moves on (0 keeps the first page).
    static constexpr float PageSeconds = 14.f;
    // Simulated seconds of a --gallery --screenshot run without --seconds.
    static constexpr double ScreenshotSeconds = 9.0;

    // Builds the gallery scene into the world: camera, light, floor, the pool manager (from
    // assets/data/pools.json) and this component, which waits for the catalogues and the pools.
    static ModelGallery* Build(World& world);

    int PageCount() const { return static_cast<int>(pageCentres.size()); }
    int Page() const { return page; }
    void ShowPage(int index);
    // Off: the page stays until flipped by hand (Left / Right turn it off too).
    void SetAutoPages(bool on) { manualPages = !on; }
    int SlotCount() const { return slots; }
    bool IsReady() const { return ready; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Routine BuildWhenReady();
    void Layout();

    std::vector<float> pageCentres;  // x of each page's centre
    std::vector<float> pageWidths;   // from the first stand to the last, metres
    std::vector<std::string> pageTitles;
    int page = 0;
    int slots = 0;
    int columns = 6;
    int rows = 2;
    float pageClock = 0.f;
    bool manualPages = false;
    bool ready = false;
};

}  // namespace hideout
