/*
 * Turns the saved calendar position and last claim date into a state for each day, and pays out
 * the day that is claimed. States() is the base of it: ClaimableDay() and Claim() call it afresh,
 * so they judge by the present clock and position. Only two pointers are held here; the position,
 * the date and the totals live in the progress manager, which also picks between primary and
 * backup prizes.
 */
#include "data/DailyGiftZuro.h"

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

std::string_view EnumName(DailyItemState v) {
    switch (v) {
        case DailyItemState::Pass:
            return "Pass";
        case DailyItemState::Current:
            return "Current";
        case DailyItemState::Lock:
            return "Lock";
        case DailyItemState::Video:
            return "Video";
    }
    return "?";
}

DailyGiftZuro::DailyGiftZuro(DynamicDataManagerZuro& s, const DailyGiftDatabaseZuro& d) : store(&s), data(&d) {}

KeyValueStore& DailyGiftZuro::Saved() const { return store->GetWorld().Service<PlayerPrefs>().Store(); }

int DailyGiftZuro::PrizeCount(int day) const {
    return day >= 0 && day < DayCount() ? static_cast<int>(data->PrizeData[static_cast<size_t>(day)].Prize.size()) : 0;
}

bool DailyGiftZuro::Valid(int day, int slot) const { return slot >= 0 && slot < PrizeCount(day); }

std::vector<DailyItemState> DailyGiftZuro::States() {
    // Must come before CheckNewDay(): a last claim dated after today is first pulled back to
    // today.
    store->ApplyClockRules();
    int a = store->CurDailyGift();
    const bool newDay = store->CheckNewDay();
    // With 7 days and a = 7, a new date restarts at day 0 as Current; on the same date all seven
    // stay Pass.
    if (newDay && a >= DayCount()) {
        store->SetCurDailyGift(0);
        a = 0;
    }
    std::vector<DailyItemState> states;
    for (int i = 0; i < DayCount(); ++i) {
        if (i < a)
            states.push_back(DailyItemState::Pass);
        else if (i == a)
            states.push_back(newDay ? DailyItemState::Current : DailyItemState::Video);
        else
            states.push_back(DailyItemState::Lock);
    }
    return states;
}

std::optional<int> DailyGiftZuro::ClaimableDay() {
    const std::vector<DailyItemState> states = States();
    // Only the day at the calendar position can be Current or Video, so the first match is the
    // sole one.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == DailyItemState::Current || states[i] == DailyItemState::Video) return static_cast<int>(i);
    return std::nullopt;
}

bool DailyGiftZuro::IsPrimaryOffered(int day, int slot) const {
    return Valid(day, slot) &&
           store->IsPrimaryPrizeOffered(
               data->PrizeData[static_cast<size_t>(day)].Prize[static_cast<size_t>(slot)].PrimaryPrize);
}

PrizeDataZuro DailyGiftZuro::OfferedPrize(int day, int slot) const {
    // A day or slot outside the calendar gives a default-built prize instead of an out-of-range
    // read.
    if (!Valid(day, slot)) return {};
    const DayPrizeDataZuro& p = data->PrizeData[static_cast<size_t>(day)].Prize[static_cast<size_t>(slot)];
    return store->OfferedPrize(p.PrimaryPrize, p.BackUpPrize);
}

std::optional<std::vector<PrizeDataZuro>> DailyGiftZuro::Claim(int day, bool byVideo) {
    const std::vector<DailyItemState> states = States();
    const DailyItemState needed = byVideo ? DailyItemState::Video : DailyItemState::Current;
    // The range tests come first so that a bad day never indexes the states.
    if (day < 0 || day >= DayCount() || states[static_cast<size_t>(day)] != needed) {
        Log::Info("DailyGift: day {} cannot be claimed {} now", day + 1, byVideo ? "for a video" : "for free");
        return std::nullopt;
    }
    std::vector<PrizeDataZuro> paid;
    // All slots are chosen before any is paid, because paying a skin or box changes what
    // IsPrimaryPrizeOffered() answers for it.
    for (int slot = 0; slot < PrizeCount(day); ++slot) paid.push_back(OfferedPrize(day, slot));
    // Position, date and prizes are written under one transaction, so a day is not marked claimed
    // without its prizes.
    KeyValueStore::Transaction tx(Saved());
    store->SetCurDailyGift(store->CurDailyGift() + 1);
    store->SetPreDailyGiftTime(store->GetWorld().GetWallClock().Now().Date());
    for (const PrizeDataZuro& p : paid) store->PayPrize(p);
    if (!tx.Commit()) return std::nullopt;
    return paid;
}

}  // namespace hideout
