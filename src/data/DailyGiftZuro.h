#pragma once
// The daily gift's rules over the progress store and the "DailyGiftDatabase" calendar: the state
// of each day and the claims, each one store transaction.
//
//   a = CurDailyGift (the next day to claim), n = CheckNewDay() (a new local date since the last
//   claim). When n holds and every day has been claimed, the calendar starts over (a = 0, saved).
//   Day i < a: Pass; i == a: Current when n, else Video; i > a: Lock.
//   A claim (the Current day for free, the Video day after a completed video) pays the day's
//   offered prizes, advances CurDailyGift and dates the claim today (local midnight).
#include <optional>
#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"

namespace hideout {

class DynamicDataManagerZuro;
class KeyValueStore;

enum class DailyItemState : int32_t { Pass = 0, Current = 1, Lock = 2, Video = 3 };
std::string_view EnumName(DailyItemState v);

class DailyGiftZuro {
public:
    DailyGiftZuro(DynamicDataManagerZuro& store, const DailyGiftDatabaseZuro& data);

    int DayCount() const { return static_cast<int>(data->PrizeData.size()); }
    int PrizeCount(int day) const;

    // Every day's state, in day order; may start the calendar over (see above).
    std::vector<DailyItemState> States();
    // The day that can be claimed now, for free or for a video; none once all are claimed today.
    std::optional<int> ClaimableDay();

    bool IsPrimaryOffered(int day, int slot) const;
    PrizeDataZuro OfferedPrize(int day, int slot) const;

    // Claims `day`: the free claim needs it Current, the video claim needs it Video. Returns the
    // prizes paid, in slot order; none (nothing written) when that claim is not open now.
    std::optional<std::vector<PrizeDataZuro>> Claim(int day, bool byVideo);

private:
    KeyValueStore& Saved() const;
    bool Valid(int day, int slot) const;

    DynamicDataManagerZuro* store;
    const DailyGiftDatabaseZuro* data;
};

}  // namespace hideout
