#pragma once
// The game's layer plan. Name() writes the names into LayerMask, so code can ask for
// LayerMask::GetMask({"Collector"}) or NameToLayer("MapCollider"); call it once at start-up.
//
//   0  Default       floors and decoration; simulated items rest on it
//   6  Collector     collectors, Hunt props, hiders (strike rays hit this layer)
//   7  Item          pick-up items
//   8  DropOff       drop-off trigger volumes
//   10 Seeker        monsters and seekers (bullets hit this layer)
//   11 MapCollider   walls and tall obstacles (sight rays and bullets stop here)
//   12 Bullet        bullets (trigger spheres)
//   13 PlayerSensor  the magnet trigger and the weapon zone
//   14 Room          Hunt room trigger volumes
namespace hideout {

struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Collector = 6;
    static constexpr int Item = 7;
    static constexpr int DropOff = 8;
    static constexpr int Seeker = 10;
    static constexpr int MapCollider = 11;
    static constexpr int Bullet = 12;
    static constexpr int PlayerSensor = 13;
    static constexpr int Room = 14;

    static void Name();
};

}  // namespace hideout
