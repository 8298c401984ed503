#include "ui/CurrencyBarKesto.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"

namespace hideout {

void CurrencyBarKesto::Awake() {
    // Whatever the template wrote there is not the player's count.
    if (UIText* label = Label()) label->Text.clear();
}

void CurrencyBarKesto::OnEnable() {
    if (!following && !IsRoutineRunning(waiting)) waiting = StartCoroutine(WaitForData());
}

Routine CurrencyBarKesto::WaitForData() {
    co_await WaitUntil([] { return DynamicDataManagerZuro::Ins && DynamicDataManagerZuro::Ins->IsDataLoaded; });
    DynamicDataManagerZuro& store = *DynamicDataManagerZuro::Ins;
    following = true;
    Show(Count(store));
    // Dropped with this bar: the store never calls a destroyed bar.
    Changes(store).Add(*this, [this](int count) { Show(count); });
}

void CurrencyBarKesto::Show(int count) {
    if (UIText* label = Label()) label->Text = std::to_string(count);
}

}  // namespace hideout
