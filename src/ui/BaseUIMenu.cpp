#include "ui/BaseUIMenu.h"

namespace hideout {

void BaseUIMenu::Init(const InitParams& /*initParams*/) {}

void BaseUIMenu::Close() { GetGameObject().SetActive(false); }

void BaseUIMenu::OnBackClick() {}

}  // namespace hideout
