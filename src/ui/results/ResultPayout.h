#pragma once
// What a result screen pays, written to the progress store in one transaction: coins and gems
// land together or not at all, whenever the game is stopped.
//   Shown    the bars change at once (the base reward as the screen opens)
//   Quiet    the bars keep the old count until the flying icons land (the video's extra)
namespace hideout {

class World;

class ResultPayout {
public:
    static void Shown(World& world, int coins, int gems);
    static void Quiet(World& world, int coins, int gems);
};

}  // namespace hideout
