/*
 * Supplies the gem count and the gem change event to the shared currency bar, and lets templates
 * attach it.
 */
#include "ui/GemBarControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

int GemBarControllerKesto::Count(const DynamicDataManagerZuro& store) const { return store.NumGem(); }

// Returned by reference, so a listener joins the store's own event and not a copy.
Event<int>& GemBarControllerKesto::Changes(DynamicDataManagerZuro& store) const { return store.OnNumGemChange; }

void GemBarControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("GemBar", {"text"}, [](UIComponentSpec& spec) {
        auto* bar = spec.Add<GemBarControllerKesto>();
        bar->gemText = spec.ComponentAt<UIText>("text", "Value");
    });
}

}  // namespace hideout
