#pragma once
// The notice over everything while the player's progress cannot be saved (a full disk, an I/O
// error): a red bar at the top, "Warning: progress cannot be saved", until the store writes
// again. The store keeps the changes and tries them with each new one, so the notice only says
// that quitting now would lose them.
#include <string>

#include "platform/core/Component.h"

namespace hideout {

class SaveNotice : public Component {
public:
    // Above the ad overlay (950): the notice must show whatever covers the game.
    static constexpr int DrawHookOrder = 960;
    static constexpr const char* Title = "Warning: progress cannot be saved";
    static constexpr const char* Detail = "Your changes are kept and saved as soon as the disk takes them";

    void Awake() override;
    void OnDestroy() override;

    // True while the store cannot save.
    bool Visible() const;

private:
    void Draw();

    int drawHook = 0;
};

}  // namespace hideout
