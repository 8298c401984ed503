// Date-time text (stored times, --clock): what parses is in range and reads back unchanged.
#include "FuzzSupport.h"
#include "platform/core/DateTime.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto t = DateTime::ParseRoundTrip(fuzz::Text(data, size));
    if (!t) return 0;
    fuzz::Check(t->UtcTicks() >= DateTime::MinUtcTicks() && t->UtcTicks() <= DateTime::MaxUtcTicks());
    const std::string text = t->ToRoundTrip();
    const auto again = DateTime::ParseRoundTrip(text);
    fuzz::Check(again && *again == *t && again->ToRoundTrip() == text);
    (void)t->LocalDate();
    (void)t->AddDays(31).ToRoundTrip();
    return 0;
}
