#pragma once
// `hideout --screens DIR`: every screen of the game (GameScreens::Samples) in its sample state,
// in portrait (720 x 1280) and landscape (1280 x 720), rendered offscreen to
// DIR/<Name>-portrait.png and DIR/<Name>-landscape.png, and a contact sheet of them all.
//
// Each picture comes from a fresh world: the shipped data, a progress store in an empty
// temporary folder (the player's own progress is never touched), a silent sound manager, the
// screens' canvas and a fixed clock and seed, so the same build gives the same pictures.
//
// Every text shown in a picture must fit its box at the text size chosen (TextSize): one that
// runs past its sides, drops lines or runs several lines past its bottom is an error line
// naming the screen, the element and the text, like any other error of a screen; so is every
// shown button less than 96 units on a side.
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace hideout {

struct ScreenAlbumOptions {
    std::filesystem::path OutDir;
    // Where the contact sheet goes (empty: DIR/screens.png).
    std::filesystem::path ContactSheet;
    std::optional<std::filesystem::path> Assets;
    // The player's text size (percent) the pictures are taken at.
    int TextSize = 100;
};

class ScreenAlbum {
public:
    static constexpr int ShortSide = 720;
    static constexpr int LongSide = 1280;

    explicit ScreenAlbum(ScreenAlbumOptions options) : options(std::move(options)) {}

    // 0 when every picture was written and no screen reported an error; 4 when a screen wrote
    // error lines (its pictures are still written); 3 when DIR cannot be used; 5 without OpenGL.
    int Run(std::ostream& out, std::ostream& err);

private:
    ScreenAlbumOptions options;
};

}  // namespace hideout
