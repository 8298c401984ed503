/*
 * Turns the pool settings text into a checked PoolTable and compares that table with the ids used
 * elsewhere. Load fetches the text and hands it to Parse, which returns a table only when no
 * problem was found. CheckIds is a separate step on a finished table, since it needs the
 * catalogues as well.
 */
#include "gameplay/models/PoolTable.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

std::optional<PoolTable> PoolTable::Parse(std::string_view text, std::vector<std::string>& errors,
                                          const std::string& source) {
    auto doc = ParseJsonOrLog(text, source, {}, JsonShape::Any, &errors);
    if (!doc) return std::nullopt;
    JsonReader root(*doc, source);
    if (!doc->is_object() || !root.Require("Pools")) {
        // For an object without the list, the reader already holds the message from Require.
        // Anything that is not an object never reached Require, so its message is made here.
        if (doc->is_object()) {
            errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        } else {
            const std::string message = source + ": expected an object with a \"Pools\" list";
            Log::Error(message);
            errors.push_back(message);
        }
        return std::nullopt;
    }
    std::vector<PoolTableRow> rows;
    for (const JsonReader& entry : root.Array("Pools")) {
        PoolTableRow row;
        for (const char* field : {"Id", "Prefab", "InitNum"}) entry.Require(field);
        // The fallback of -1 can never equal a list index, so a missing id also fails the order
        // check below.
        row.Id = entry.GetInt("Id", -1);
        row.Prefab = entry.GetString("Prefab");
        row.InitNum = entry.GetInt("InitNum", 0);
        // Left unset when the field is absent, so that an explicit 0 stays different from no
        // value.
        if (entry.Has("RecycleTime")) row.RecycleTime = entry.GetFloat("RecycleTime", 0.f);
        row.About = entry.GetString("About");
        // Taken before the row is added, so it is this row's index. Ids 0, 1, 3 fail at the third
        // row, which expects 2. Bad rows are added as well, which keeps the expected id right for
        // the rows after them.
        const int expected = static_cast<int>(rows.size());
        if (row.Id != expected)
            entry.Fail("expected pool id " + std::to_string(expected) + " (the list's index is the pool id)", "Id");
        if (row.Prefab.empty()) entry.Fail("a template name is needed", "Prefab");
        if (row.InitNum < 0) entry.Fail("must be 0 or more", "InitNum");
        if (row.RecycleTime && *row.RecycleTime < 0.f) entry.Fail("must be 0 or more seconds", "RecycleTime");
        rows.push_back(std::move(row));
    }
    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return std::nullopt;
    }
    return PoolTable(std::move(rows));
}

std::optional<PoolTable> PoolTable::Load(const Resources& resources, std::vector<std::string>& errors) {
    auto text = resources.LoadText(ResourceName);
    if (!text) {
        const std::string message = std::string("PoolTable: the pool settings '") + ResourceName + "' are missing";
        Log::Error(message);
        errors.push_back(message);
        return std::nullopt;
    }
    return Parse(*text, errors);
}

std::vector<std::string> PoolTable::CheckIds(const Catalogues& c) const {
    std::vector<std::string> problems;
    auto need = [&](int id, const std::string& who) {
        if (!Has(id)) problems.push_back("pools.json: no pool " + std::to_string(id) + ", needed by " + who);
    };
    for (int id : FixedIds) need(id, "the game's code");
    // Walks one catalogue and lets `field` pick the pool id from each row; an absent catalogue is
    // skipped. With 28 pools, a gun in row 2 naming pool 30 gives "no pool 30, needed by
    // GunDatabase row 2 (BulletPoolId)". An id missing for several rows is reported once per row.
    auto rows = [&](const auto& catalogue, const char* file, auto field, const char* fieldName) {
        if (!catalogue) return;
        for (size_t i = 0; i < catalogue->Data.size(); ++i)
            need(field(catalogue->Data[i]), std::string(file) + " row " + std::to_string(i) + " (" + fieldName + ")");
    };
    rows(
        c.SkinData, "SkinDatabase", [](const SkinDataZuro& r) { return r.PoolObjectId; }, "PoolObjectId");
    rows(
        c.BoxData, "BoxDatabase", [](const BoxDataZuro& r) { return r.PoolObjectId; }, "PoolObjectId");
    rows(
        c.ObjectData, "ObjectDatabase", [](const BoxDataZuro& r) { return r.PoolObjectId; }, "PoolObjectId");
    rows(
        c.ModeData, "ModeDatabase", [](const ModeDataZuro& r) { return r.ItemCollectPoolId; }, "ItemCollectPoolId");
    rows(
        c.GunData, "GunDatabase", [](const GunDataZuro& r) { return r.BulletPoolId; }, "BulletPoolId");
    rows(
        c.SeekerData, "SeekerSkinDatabase", [](const SeekerSkinDataZuro& r) { return r.PoolObjectId; }, "PoolObjectId");
    return problems;
}

}  // namespace hideout
