#pragma once
// The main scene until the home screen and the match controllers exist: a small lit backyard
// with crates, trees and a hider figure, a slowly circling camera and the title drawn on top.
// It exercises the whole frame (components, routines, rendering, text) in the window and headless.
namespace hideout {

class World;

void BuildDemoScene(World& world);

}  // namespace hideout
