/*
 * Fills in, places and then switches on a hint, so it never appears at its old spot.
 */
#include "gameplay/common/WorldTutorialControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/WorldText.h"

namespace hideout {

void WorldTutorialControllerZuro::Setup(const std::string& text, const Vector3& pos) {
    // A missing label is only logged; the hint still moves and shows.
    if (WorldText* label = tutorialText.Get())
        label->SetText(text);
    else
        Log::Error("WorldTutorialControllerZuro '" + GetGameObject().Name() + "': no text label for '" + text + "'");
    GetTransform().SetPosition(pos);
    GetGameObject().SetActive(true);
}

}  // namespace hideout
