#pragma once
// The lucky spin's rules over the progress store and the "LuckySpinDatabase" catalogue: which
// slot a spin wins, what each slot and extra prize offers, when the free spin is back, and the
// spins and claims themselves, each one store transaction.
//
//   Weighted draw     with running totals R of the slots' Percent and T the last of them, an
//                     integer a is drawn from 0 to T inclusive; the slot is the first i with
//                     R[i] >= a (slot 0 if none). Slot 0 thus also wins a = 0:
//                     (Percent[0] + 1) / (T + 1); slot i > 0: Percent[i] / (T + 1).
//   Free spin         back FreeSpinIntervalSeconds after it is used; "hh:mm:ss" until then.
//   Extra prizes      row i can be claimed once, from CurNumSpin >= NumGet[i] on.
//   Offered prize     the primary, or the backup while the primary is a skin or box owned.
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"

namespace hideout {

class DynamicDataManagerZuro;
class KeyValueStore;
class Random;

class LuckySpinZuro {
public:
    struct SpinResult {
        int Slot = 0;
        PrizeDataZuro Prize;  // what was paid
    };

    LuckySpinZuro(DynamicDataManagerZuro& store, const LuckySpinDatabaseZuro& data);

    int SlotCount() const { return static_cast<int>(data->NormalPrizeData.size()); }
    int ExtraCount() const { return static_cast<int>(data->ExtraPrizeData.size()); }

    static std::vector<int> RunningTotals(const std::vector<LuckySpinPrizeDataZuro>& rows);
    static int SlotForDraw(const std::vector<int>& runningTotals, int draw);
    int DrawSlot(Random& random) const;

    bool IsPrimaryOffered(int slot) const;
    PrizeDataZuro OfferedPrize(int slot) const;

    // Whole seconds until the free spin (truncated, 0 when it is ready); never more than the
    // interval, whatever the clock did.
    int FreeSpinSecondsLeft() const;
    bool IsFreeSpinReady() const { return FreeSpinSecondsLeft() <= 0; }
    // 7199 -> "01:59:59": hours, minutes, seconds, each at least two digits.
    static std::string TimerText(int seconds);

    // A spin: CurNumSpin + 1, the drawn slot's offered prize paid and, for the free spin, the
    // next free spin two hours from now, all in one transaction. A free spin while the timer
    // runs is refused (none).
    std::optional<SpinResult> Spin(bool isFree, Random& random);

    // The bar of extra prizes: the threshold of the last row (its full length).
    int LastThreshold() const;
    bool IsExtraClaimed(int id) const;
    bool CanClaimExtra(int id) const;
    bool IsExtraPrimaryOffered(int id) const;
    PrizeDataZuro OfferedExtraPrize(int id) const;
    // Pays the extra prize and marks it claimed, in one transaction; none when it cannot be
    // claimed (threshold not reached, claimed already, no such row).
    std::optional<PrizeDataZuro> ClaimExtra(int id);

private:
    KeyValueStore& Saved() const;
    bool ValidSlot(int slot) const;
    bool ValidExtra(int id) const;

    DynamicDataManagerZuro* store;
    const LuckySpinDatabaseZuro* data;
    std::vector<int> totals;
};

}  // namespace hideout
