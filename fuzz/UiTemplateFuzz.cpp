// Screen templates: the document, and building its widgets in a world of their own.
#include "FuzzSupport.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UITemplate.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const UITemplate t = UITemplate::Parse(fuzz::Text(data, size), "ui/Fuzz.json");
    (void)t.Layer();
    (void)t.RootName();
    World world;
    world.Service<Screen>().SetSize(540, 960);
    world.Service<InputSystem>();
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<UICanvas>();
    fuzz::Check(t.Instantiate(world, &canvas->transform) != nullptr);
    return 0;
}
