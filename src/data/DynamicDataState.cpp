// The progress store as the automation state tree shows it.
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"

namespace hideout {

// Builds a snapshot from the in-memory values, not from the store. It must also work before the
// catalogues exist, so each lookup of a name falls back to an empty string while the numbers are
// still reported.
OrderedJson DynamicDataManagerZuro::ToState() const {
    OrderedJson j;
    j["IsDataLoaded"] = IsDataLoaded;
    j["IsCheat"] = IsCheat;
    j["CurGameMode"] = std::string(EnumName(CurGameMode));
    j["NumCoin"] = numCoin;
    j["NumGem"] = numGem;
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    auto skinName = [&](int id) -> std::string {
        // The pointers are tested before the list is read, and a negative id is ruled out before
        // the cast to an unsigned index.
        if (!data || !data->SkinData || id < 0 || static_cast<size_t>(id) >= data->SkinData->Data.size()) return "";
        return data->SkinData->Data[static_cast<size_t>(id)].Name;
    };
    auto boxName = [&](int id) -> std::string {
        if (!data || !data->BoxData || id < 0 || static_cast<size_t>(id) >= data->BoxData->Data.size()) return "";
        return data->BoxData->Data[static_cast<size_t>(id)].Name;
    };
    j["CurSkin"] = curSkin;
    j["CurSkinName"] = skinName(curSkin);
    j["CurBox"] = curBox;
    j["CurBoxName"] = boxName(curBox);
    j["SkinUnlockData"] = SkinUnlockData;
    j["BoxUnlockData"] = BoxUnlockData;
    j["VideoSkinUnlockData"] = VideoSkinUnlockData;
    j["LuckySpinExtraPrizeData"] = LuckySpinExtraPrizeData;
    OrderedJson modes = OrderedJson::array();
    // Runs over the saved records rather than the catalogue, so a record without a matching row is
    // still shown, with an empty name.
    for (size_t i = 0; i < ModeSaveData.size(); ++i) {
        OrderedJson m;
        m["ModeName"] =
            data && data->ModeData && i < data->ModeData->Data.size() ? data->ModeData->Data[i].ModeName : "";
        m["Unlock"] = ModeSaveData[i].Unlock;
        m["NumWin"] = ModeSaveData[i].NumWin;
        m["NumLose"] = ModeSaveData[i].NumLose;
        modes.push_back(std::move(m));
    }
    j["ModeSaveData"] = std::move(modes);
    j["CurNumSpin"] = curNumSpin;
    j["NextSpinTime"] = nextSpinTime;
    j["PreDailyGiftTime"] = preDailyGiftTime;
    j["CurDailyGift"] = curDailyGift;
    j["UserName"] = userName;
    j["TutorialStep"] = tutorialStep;
    j["NumLevelPlay"] = numLevelPlay;
    j["CurCameraSizeId"] = curCameraSizeId;
    j["TotalWinNum"] = totalWinNum;
    // The short circuit keeps CheckNewDay from being called before the progress is loaded; until
    // then the answer is false.
    j["CheckNewDay"] = IsDataLoaded && CheckNewDay();
    return j;
}

}  // namespace hideout
