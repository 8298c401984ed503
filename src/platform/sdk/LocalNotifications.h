#pragma once
// The device's local notifications as the reminder service needs them: show one with an id, a
// delay, a title, a message and a sound switch; cancel one; cancel all. A notification whose
// time comes while the game runs raises Delivered on the main thread (a phone would show it as a
// banner over the game; the window shows it as a toast).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

namespace hideout {

struct LocalNotification {
    int32_t Id = 0;
    DateTime Due;
    std::string Title;
    std::string Message;
    bool Sound = false;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Due `delayMilliseconds` from now on the device clock, at its nearest whole second (alarm
    // services fire on whole seconds). An id that is already pending is
    // replaced. A negative delay is refused with an error line.
    virtual void Show(int32_t id, int64_t delayMilliseconds, const std::string& title, const std::string& message,
                      bool sound) = 0;
    // An id that is not pending is fine.
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAll() = 0;
    // In due order (ties by id).
    virtual std::vector<LocalNotification> Pending() const = 0;
    // Between BeginChanges and EndChanges (nested pairs count as one) the notifications change at
    // once but their record is written once, at the last EndChanges: a schedule of sixty
    // reminders built over sixty frames is one write.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}

    Event<const LocalNotification&> Delivered;
};

}  // namespace hideout
