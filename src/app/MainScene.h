#pragma once
// The game's main scene as far as it is built: the object pool with every template the game has
// (models, the Hunt's props, item and bots) and the Hunt's part (HuntMainScene: camera, touch
// input, the player, the match controller, the keyboard HUD). The services, the data managers and
// the canvas are the app's and come first. `hideout --hunt` runs it.
#include "gameplay/hunt/HuntMainScene.h"

namespace hideout {

class World;

class MainScene {
public:
    static HuntMainScene::Parts Build(World& world);
};

}  // namespace hideout
