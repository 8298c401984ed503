/*
 * Supplies the coin half of the shared currency bar: the base class waits for the store, writes
 * Count once, then rewrites the label with each number that the event from Changes carries.
 */
#include "ui/CoinBarControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

int CoinBarControllerKesto::Count(const DynamicDataManagerZuro& store) const { return store.NumCoin(); }

Event<int>& CoinBarControllerKesto::Changes(DynamicDataManagerZuro& store) const { return store.OnNumCoinChange; }

void CoinBarControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("CoinBar", {"text"}, [](UIComponentSpec& spec) {
        auto* bar = spec.Add<CoinBarControllerKesto>();
        bar->coinText = spec.ComponentAt<UIText>("text", "Value");
    });
}

}  // namespace hideout
