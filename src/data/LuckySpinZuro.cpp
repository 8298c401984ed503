/*
 * Draws prizes for the wheel and hands out the extra prizes earned by the number of spins. The
 * catalogue supplies weights and prizes, while the progress store holds the spin count, the timer
 * and the claims, so this class keeps only the running totals of its own. Spin and ClaimExtra both
 * check first, fix the prize next, then pay and record it inside one transaction on the same
 * store.
 */
#include "data/LuckySpinZuro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

// Both arguments are kept as pointers and must outlive this object. The totals are computed once,
// so later changes to Percent would not reach the draw.
LuckySpinZuro::LuckySpinZuro(DynamicDataManagerZuro& s, const LuckySpinDatabaseZuro& d)
    : store(&s), data(&d), totals(RunningTotals(d.NormalPrizeData)) {}

KeyValueStore& LuckySpinZuro::Saved() const { return store->GetWorld().Service<PlayerPrefs>().Store(); }

// Percents of 10, 20 and 70 give 10, 30 and 100; a draw of 11 then lands on slot 1.
std::vector<int> LuckySpinZuro::RunningTotals(const std::vector<LuckySpinPrizeDataZuro>& rows) {
    std::vector<int> out;
    int sum = 0;
    for (const auto& r : rows) out.push_back(sum += r.Percent);
    return out;
}

int LuckySpinZuro::SlotForDraw(const std::vector<int>& runningTotals, int draw) {
    for (size_t i = 0; i < runningTotals.size(); ++i)
        if (runningTotals[i] >= draw) return static_cast<int>(i);
    return 0;
}

int LuckySpinZuro::DrawSlot(Random& random) const {
    // Without slots the total is 0, and SlotForDraw answers 0 although no such slot exists. Spin
    // rules that case out before drawing.
    const int total = totals.empty() ? 0 : totals.back();
    return SlotForDraw(totals, random.Range(0, total + 1));
}

bool LuckySpinZuro::ValidSlot(int slot) const { return slot >= 0 && slot < SlotCount(); }

bool LuckySpinZuro::ValidExtra(int id) const { return id >= 0 && id < ExtraCount(); }

bool LuckySpinZuro::IsPrimaryOffered(int slot) const {
    return ValidSlot(slot) &&
           store->IsPrimaryPrizeOffered(data->NormalPrizeData[static_cast<size_t>(slot)].PrimaryPrize);
}

PrizeDataZuro LuckySpinZuro::OfferedPrize(int slot) const {
    if (!ValidSlot(slot)) return {};
    const auto& row = data->NormalPrizeData[static_cast<size_t>(slot)];
    return store->OfferedPrize(row.PrimaryPrize, row.BackUpPrize);
}

int LuckySpinZuro::FreeSpinSecondsLeft() const {
    // ApplyClockRules keeps the time at most one interval ahead; the clamp covers the frame in
    // which the clock moved.
    const double left = store->NextSpinTime().SecondsSince(store->GetWorld().GetWallClock().Now());
    // Truncation makes the last part of a second count as ready: 0.9 becomes 0. A time already
    // past is negative and is clamped to 0.
    return static_cast<int>(std::clamp(std::trunc(left), 0.0, DynamicDataManagerZuro::FreeSpinIntervalSeconds));
}

std::string LuckySpinZuro::TimerText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    // For 7199, the minutes are 119 % 60 = 59. Hours are not wrapped, so they may take more than
    // two digits.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::optional<LuckySpinZuro::SpinResult> LuckySpinZuro::Spin(bool isFree, Random& random) {
    if (SlotCount() == 0) {
        Log::Error("LuckySpin: the wheel has no slots");
        return std::nullopt;
    }
    if (isFree && !IsFreeSpinReady()) {
        Log::Info("LuckySpin: the free spin is not ready ({} s left)", FreeSpinSecondsLeft());
        return std::nullopt;
    }
    SpinResult result;
    result.Slot = DrawSlot(random);
    // Fixed before paying, because a skin or box just paid counts as owned and the same slot would
    // then offer its backup.
    result.Prize = OfferedPrize(result.Slot);
    KeyValueStore::Transaction tx(Saved());
    store->SetCurNumSpin(store->CurNumSpin() + 1);
    store->PayPrize(result.Prize);
    // Counted from now rather than from the previous time, so waiting longer does not save up free
    // spins.
    if (isFree)
        store->SetNextSpinTime(
            store->GetWorld().GetWallClock().Now().AddSeconds(DynamicDataManagerZuro::FreeSpinIntervalSeconds));
    if (!tx.Commit()) return std::nullopt;
    return result;
}

int LuckySpinZuro::LastThreshold() const {
    // The last row is the full length only if the rows are in ascending order of NumGet.
    return data->ExtraPrizeData.empty() ? 0 : data->ExtraPrizeData.back().NumGet;
}

bool LuckySpinZuro::IsExtraClaimed(int id) const {
    const auto& claimed = store->LuckySpinExtraPrizeData;
    // An id beyond the saved list reads as not claimed, which covers a catalogue longer than the
    // saved progress.
    return id >= 0 && static_cast<size_t>(id) < claimed.size() && claimed[static_cast<size_t>(id)] == 1;
}

bool LuckySpinZuro::CanClaimExtra(int id) const {
    return ValidExtra(id) && !IsExtraClaimed(id) &&
           store->CurNumSpin() >= data->ExtraPrizeData[static_cast<size_t>(id)].NumGet;
}

bool LuckySpinZuro::IsExtraPrimaryOffered(int id) const {
    return ValidExtra(id) && store->IsPrimaryPrizeOffered(data->ExtraPrizeData[static_cast<size_t>(id)].PrimaryPrize);
}

PrizeDataZuro LuckySpinZuro::OfferedExtraPrize(int id) const {
    if (!ValidExtra(id)) return {};
    const auto& row = data->ExtraPrizeData[static_cast<size_t>(id)];
    return store->OfferedPrize(row.PrimaryPrize, row.BackUpPrize);
}

std::optional<PrizeDataZuro> LuckySpinZuro::ClaimExtra(int id) {
    if (!CanClaimExtra(id)) {
        Log::Info("LuckySpin: extra prize {} cannot be claimed now", id);
        return std::nullopt;
    }
    const PrizeDataZuro prize = OfferedExtraPrize(id);
    KeyValueStore::Transaction tx(Saved());
    store->PayPrize(prize);
    // Despite its name, this is the call that marks the row claimed.
    store->GetLuckySpinExtraPrizeData(id);
    if (!tx.Commit()) return std::nullopt;
    return prize;
}

}  // namespace hideout
