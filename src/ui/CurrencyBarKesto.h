#pragma once
// What the coin and gem bars share: once the progress store has loaded the saved data, the label
// shows the count in decimal and follows every change the store announces. Before that it shows
// nothing. The wait starts when the bar is first enabled, and again if the bar was hidden before
// the data arrived (hiding stops the wait).
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class DynamicDataManagerZuro;

class CurrencyBarKesto : public BaseUIComp {
public:
    // True once the bar shows the stored count and follows it.
    bool IsFollowing() const { return following; }

    void Awake() override;
    void OnEnable() override;

protected:
    // The label the count goes to.
    virtual UIText* Label() const = 0;
    virtual int Count(const DynamicDataManagerZuro& store) const = 0;
    virtual Event<int>& Changes(DynamicDataManagerZuro& store) const = 0;

private:
    Routine WaitForData();
    void Show(int count);

    bool following = false;
    RoutineHandle waiting;
};

}  // namespace hideout
