/*
 * Loads the catalogues in a coroutine begun by Start and serves rows from them afterwards. Load
 * requests each text and passes it to Take, which parses it into the matching field; once all are
 * in, the content rules and the side-file checks run over the whole set. A failure goes through
 * Fail and ends the coroutine, so IsDataLoaded stays false. The look-ups dereference the catalogue
 * pointers directly, so they may be called only after loading has succeeded.
 */
#include "data/StaticDataManagerZuro.h"

#include "data/CatalogueJson.h"
#include "data/CatalogueValidator.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

// A row by id; out of range gives row 0 with an error line (the catalogues are never empty once
// loaded, which loading checks).
template <class Row>
const Row& RowAt(const std::vector<Row>& rows, int id, const char* what) {
    if (id < 0 || static_cast<size_t>(id) >= rows.size()) {
        Log::Error(std::string(what) + ": no row " + std::to_string(id) + ", using row 0");
        return rows.front();
    }
    return rows[static_cast<size_t>(id)];
}

// A reader's empty result becomes a null pointer. Such a reader must also add an error, because
// Take returns on errors before it dereferences the field.
template <class Db>
std::shared_ptr<const Db> Keep(std::optional<Db>&& db) {
    return db ? std::make_shared<const Db>(std::move(*db)) : nullptr;
}

}  // namespace

void StaticDataManagerZuro::Awake() { ClaimInstance(Ins, this); }

void StaticDataManagerZuro::OnDestroy() { ReleaseInstance(Ins, this); }

// Start returns while loading is still under way; IsDataLoaded and LoadError tell how it ended.
void StaticDataManagerZuro::Start() { StartCoroutine(Load()); }

Routine StaticDataManagerZuro::Load() {
    // The index ties together ResourceNames, this bound and the cases in Take, so a new catalogue
    // needs all three changed, and All as well.
    for (int i = 0; i < 10; ++i) {
        const std::string name = ResourceNames[i];
        // One request in flight at a time, in the listed order.
        auto request = GetWorld().GetResources().LoadAsync("data/" + name);
        co_await WaitUntil([request] { return request->IsDone; });
        if (!request->Found) {
            Fail("The catalogue \"" + name + "\" is missing (assets/data/" + name + ".json)");
            co_return;
        }
        // Take has already reported the failure through Fail, so there is only the coroutine left
        // to end.
        if (!Take(i, request->Text)) co_return;
    }
    for (const std::string& problem : CatalogueValidator::Validate(All())) Log::Error(problem);
    for (const SideFileCheck& check : SideFileChecks) {
        const std::vector<std::string> problems = check(All());
        if (problems.empty()) continue;
        // Starts at 1 because Fail logs the first problem itself. With three problems, the second
        // and third are logged here, then the first with "(and 2 more)".
        for (size_t i = 1; i < problems.size(); ++i) Log::Error(problems[i]);
        Fail("The game's data is not valid: " + problems.front() +
             (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
        co_return;
    }
    IsDataLoaded = true;
    Log::Info("Catalogues loaded");
}

bool StaticDataManagerZuro::Take(int index, const std::string& text) {
    const std::string name = ResourceNames[index];
    const std::string file = name + ".json";
    std::string parseError;
    auto doc = ParseJson(text, parseError, file);
    if (!doc) {
        Fail("The catalogue \"" + name + "\" cannot be read: " + parseError);
        return false;
    }
    std::vector<std::string> errors;
    // The cases are positions in ResourceNames: reordering the names without the cases would hand
    // a document to the wrong reader. Cases 1 and 9 share a reader because both catalogues have
    // the same row type.
    switch (index) {
        case 0:
            SkinData = Keep(ReadSkinDatabase(*doc, file, errors));
            break;
        case 1:
            BoxData = Keep(ReadBoxDatabase(*doc, file, errors));
            break;
        case 2:
            ModeData = Keep(ReadModeDatabase(*doc, file, errors));
            break;
        case 3:
            BotData = Keep(ReadBotDatabase(*doc, file, errors));
            break;
        case 4:
            GunData = Keep(ReadGunDatabase(*doc, file, errors));
            break;
        case 5:
            SeekerData = Keep(ReadSeekerSkinDatabase(*doc, file, errors));
            break;
        case 6:
            LuckySpinData = Keep(ReadLuckySpinDatabase(*doc, file, errors));
            break;
        case 7:
            DailyGiftData = Keep(ReadDailyGiftDatabase(*doc, file, errors));
            break;
        case 8:
            RoomData = Keep(ReadRoomDatabase(*doc, file, errors));
            break;
        case 9:
            ObjectData = Keep(ReadBoxDatabase(*doc, file, errors));
            break;
        default:
            break;
    }
    // Only the first error is spelled out and the rest are counted: three errors give the first
    // and "(and 2 more)".
    if (!errors.empty()) {
        Fail("The catalogue \"" + name + "\" is not valid: " + errors.front() +
             (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : ""));
        return false;
    }
    // The look-ups index these; an empty one can never be used.
    const bool empty = (index == 0 && SkinData->Data.empty()) || (index == 1 && BoxData->Data.empty()) ||
                       (index == 5 && SeekerData->Data.empty()) || (index == 9 && ObjectData->Data.empty());
    // Only the four catalogues tested above must have rows; an empty one among the other six does
    // not stop loading here.
    if (empty) {
        Fail("The catalogue \"" + name + "\" has no rows");
        return false;
    }
    return true;
}

// Quitting is only requested, so each caller has to stop by itself after this. Nothing already
// loaded is cleared.
void StaticDataManagerZuro::Fail(const std::string& message) {
    LoadError = message;
    Log::Error(message);
    GetWorld().Service<Application>().RequestQuit(BadDataExitCode, message);
}

const SeekerSkinDataZuro& StaticDataManagerZuro::GetRandomSeekerSkinData() const {
    // The upper bound is exclusive: four rows give 0 to 3. At least one row is needed, which Take
    // ensures.
    const auto& rows = SeekerData->Data;
    return rows[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(rows.size())))];
}

const SeekerSkinDataZuro& StaticDataManagerZuro::GetSeekerSurvivorSkinData(int id) const {
    return RowAt(SeekerData->Data, id, "SeekerSkinDatabase");
}

const SkinDataZuro& StaticDataManagerZuro::GetSeekerSkinData(int id) const {
    return RowAt(SkinData->Data, id, "SkinDatabase");
}

int StaticDataManagerZuro::GetRandomObjectId() const {
    return GetWorld().GetRandom().Range(0, static_cast<int>(BoxData->Data.size()));
}

// The id is drawn from the row count of BoxData but looked up in ObjectData, so the two catalogues
// must keep matching rows for the id and the row to agree.
int StaticDataManagerZuro::GetRandomObjectData(const BoxDataZuro*& data) const {
    const int id = GetRandomObjectId();
    data = &RowAt(ObjectData->Data, id, "ObjectDatabase");
    return id;
}

// The order is positional. BoxData and ObjectData have the same type, so swapping them would still
// compile.
Catalogues StaticDataManagerZuro::All() const {
    return Catalogues{SkinData,   BoxData,       ModeData,      BotData,  GunData,
                      SeekerData, LuckySpinData, DailyGiftData, RoomData, ObjectData};
}

}  // namespace hideout
