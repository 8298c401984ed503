/*
 * Turns parsed JSON documents into the typed catalogue databases. Each public reader hands
 * ReadDocument a function that fills its database; that function calls ReadList, which runs a row
 * reader over each object of a list, and the row reader fetches its fields through Row. Problems
 * do not stop the reading: they are noted on the JsonReader, so one pass can report many. At the
 * end ReadDocument looks at them and gives back either the whole database or nothing.
 */
#include "data/CatalogueJson.h"

#include "platform/storage/JsonReader.h"

namespace hideout {

namespace {

// Reads a required field with the reader's strict typing.
struct Row {
    // Only a reference, so a Row must not outlive its reader; the row readers make one on the
    // spot.
    const JsonReader& r;

    // The result of Require is not tested, here and in the other getters: the row is read to its
    // end with whatever value comes back, and the noted problem makes ReadDocument drop the
    // database.
    int32_t Int(const char* key) const {
        r.Require(key);
        return r.GetInt(key);
    }
    float Float(const char* key) const {
        r.Require(key);
        return r.GetFloat(key);
    }
    bool Bool(const char* key) const {
        r.Require(key);
        return r.GetBool(key);
    }
    std::string Text(const char* key) const {
        r.Require(key);
        return r.GetString(key);
    }
    template <class E>
    E Enum(const char* key) const {
        const int32_t v = Int(key);
        // The values of E must run from 0 without gaps for this test to hold. With three values, 0
        // to 2 pass and 3 fails with "value 3 is out of range 0..2". The E{} returned then is only
        // a filler.
        if (v < 0 || v >= EnumCount<E>()) {
            r.Fail("value " + std::to_string(v) + " is out of range 0.." + std::to_string(EnumCount<E>() - 1), key);
            return E{};
        }
        return static_cast<E>(v);
    }
    std::vector<int32_t> Ints(const char* key) const {
        r.Require(key);
        std::vector<int32_t> out;
        for (const JsonReader& e : r.Array(key)) {
            // A wrong element is noted and skipped, so that the ones after it are checked too. A
            // number written as 3.0 counts as a float and is refused.
            if (!e.Node().is_number_integer()) {
                e.Fail("expected an integer");
                continue;
            }
            out.push_back(e.Node().get<int32_t>());
        }
        return out;
    }
    // Works as Ints does, but wraps each text in a MaterialRef.
    std::vector<MaterialRef> Materials(const char* key) const {
        r.Require(key);
        std::vector<MaterialRef> out;
        for (const JsonReader& e : r.Array(key)) {
            if (!e.Node().is_string()) {
                e.Fail("expected a text");
                continue;
            }
            out.push_back({e.Node().get<std::string>()});
        }
        return out;
    }
    Color Colour(const char* key) const {
        r.Require(key);
        return r.GetColor(key);
    }
};

// The braces fix the order: the fields are read left to right and must match the order of the
// struct's members. Value stays a text whatever the Type is.
PrizeDataZuro ReadPrize(const JsonReader& r) {
    Row row{r};
    return PrizeDataZuro{{row.Text("Icon")}, row.Enum<PrizeTypeZuro>("Type"), row.Text("Value")};
}

// For a prize that is an object nested in its row under `key`.
PrizeDataZuro ReadPrizeField(const JsonReader& r, const char* key) {
    r.Require(key);
    return ReadPrize(r.Child(key));
}

// Runs `readRow` over the array `list` of the document; none when any problem was found.
template <class Row, class Fn>
bool ReadList(const JsonReader& root, const char* list, std::vector<Row>& out, Fn readRow) {
    // In this template Row is the element type of `out`, not the struct above. The result says
    // only whether the list was there: rows with problems still give true, and the callers leave
    // it to ReadDocument to find them.
    if (!root.Require(list)) return false;
    for (const JsonReader& r : root.Array(list)) {
        if (!r.Node().is_object()) {
            // A row that is no object is left out, so later rows move up by one; this has no
            // effect, as the noted problem discards the whole database.
            r.Fail("expected an object");
            continue;
        }
        out.push_back(readRow(r));
    }
    return true;
}

// All or nothing: one problem anywhere gives nullopt. The messages are appended to `errors` and
// earlier ones are kept, so a caller can collect those of several documents in one list. `fill`
// runs only when the top level is an object.
template <class Db, class Fill>
std::optional<Db> ReadDocument(const OrderedJson& doc, const std::string& file, std::vector<std::string>& errors,
                               Fill fill) {
    JsonReader root(doc, file);
    Db db;
    if (!doc.is_object())
        root.Fail("expected an object");
    else
        fill(root, db);
    if (root.Ok()) return db;
    errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
    return std::nullopt;
}

}  // namespace

std::optional<SkinDatabaseZuro> ReadSkinDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors) {
    // The outer function picks the list, the inner one builds a row; the other databases follow
    // the same pattern.
    return ReadDocument<SkinDatabaseZuro>(doc, file, errors, [](const JsonReader& root, SkinDatabaseZuro& db) {
        ReadList(root, "Data", db.Data, [](const JsonReader& r) {
            Row row{r};
            SkinDataZuro s;
            s.Name = row.Text("Name");
            s.IsInShop = r.GetBool("IsInShop", true);  // declared default: listed in the shop
            s.Type = row.Enum<SkinTypeZuro>("Type");
            s.UnlockType = row.Enum<SkinUnlockTypeZuro>("UnlockType");
            s.GemPrice = row.Int("GemPrice");
            s.VideoPrice = row.Int("VideoPrice");
            s.ShopIcon = {row.Text("ShopIcon")};
            s.PoolObjectId = row.Int("PoolObjectId");
            s.Scale = row.Float("Scale");
            s.Materials = row.Materials("Materials");
            s.TurnOnSkinObjects = row.Ints("TurnOnSkinObjects");
            return s;
        });
    });
}

namespace {
// A named function in place of a lambda; ReadList accepts either.
BoxDataZuro ReadBoxRow(const JsonReader& r) {
    Row row{r};
    BoxDataZuro b;
    b.Name = row.Text("Name");
    b.UnlockType = row.Enum<SkinUnlockTypeZuro>("UnlockType");
    b.Price = row.Int("Price");
    b.ShopIcon = {row.Text("ShopIcon")};
    b.PoolObjectId = row.Int("PoolObjectId");
    b.Mesh = {row.Text("Mesh")};
    b.Materials = row.Materials("Materials");
    return b;
}
}  // namespace

std::optional<BoxDatabaseZuro> ReadBoxDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors) {
    return ReadDocument<BoxDatabaseZuro>(doc, file, errors, [](const JsonReader& root, BoxDatabaseZuro& db) {
        ReadList(root, "Data", db.Data, ReadBoxRow);
    });
}

std::optional<ModeDatabaseZuro> ReadModeDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors) {
    return ReadDocument<ModeDatabaseZuro>(doc, file, errors, [](const JsonReader& root, ModeDatabaseZuro& db) {
        // Rows keep the order of the document, and that order matters: the map tour, for one,
        // takes the first row whose MapId fits.
        ReadList(root, "Data", db.Data, [](const JsonReader& r) {
            Row row{r};
            ModeDataZuro m;
            m.ModeName = row.Text("ModeName");
            m.DefaultUnlock = row.Bool("DefaultUnlock");
            m.MapId = row.Int("MapId");
            m.ItemCollectPoolId = row.Int("ItemCollectPoolId");
            m.DropOffType = row.Enum<DropOffType>("DropOffType");
            m.NumItemCollect = row.Int("NumItemCollect");
            m.NumCollector = row.Int("NumCollector");
            m.NumSeeker = row.Int("NumSeeker");
            m.PlayTime = row.Int("PlayTime");
            m.CollectIcon = {row.Text("CollectIcon")};
            m.CollectText = row.Text("CollectText");
            m.CollectTextColor = row.Colour("CollectTextColor");
            // A currency here, while the UnlockType of skins and boxes is a SkinUnlockTypeZuro;
            // the same number can mean different things.
            m.UnlockType = row.Enum<CurrencyZuro>("UnlockType");
            m.UnlockPrice = row.Int("UnlockPrice");
            m.WinCoinPrize = row.Int("WinCoinPrize");
            m.WinGemPrize = row.Int("WinGemPrize");
            m.HomeIcon = {row.Text("HomeIcon")};
            m.HomeFrame = {row.Text("HomeFrame")};
            m.RandomMonsterIds = row.Ints("RandomMonsterIds");
            m.IsFogOn = row.Bool("IsFogOn");
            return m;
        });
    });
}

std::optional<BotDatabaseZuro> ReadBotDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors) {
    return ReadDocument<BotDatabaseZuro>(doc, file, errors, [](const JsonReader& root, BotDatabaseZuro& db) {
        // The temporary Row lives until the end of the expression, and Text returns its own
        // string, so nothing refers to it afterwards.
        ReadList(root, "Data", db.Data, [](const JsonReader& r) { return BotDataZuro{Row{r}.Text("BotName")}; });
    });
}

std::optional<GunDatabaseZuro> ReadGunDatabase(const OrderedJson& doc, const std::string& file,
                                               std::vector<std::string>& errors) {
    return ReadDocument<GunDatabaseZuro>(doc, file, errors, [](const JsonReader& root, GunDatabaseZuro& db) {
        ReadList(root, "Data", db.Data, [](const JsonReader& r) {
            Row row{r};
            GunDataZuro g;
            // The Id comes from the row itself and not from its place in the list.
            g.Id = row.Int("Id");
            g.GunName = row.Text("GunName");
            g.BulletPoolId = row.Int("BulletPoolId");
            // Read as a plain number, so it gets no range test as the Enum fields do.
            g.EquipType = row.Int("EquipType");
            g.Icon = {row.Text("Icon")};
            g.NumBullet = row.Int("NumBullet");
            g.BulletSpeed = row.Int("BulletSpeed");
            g.UseGemPrice = row.Int("UseGemPrice");
            g.SoundId = row.Int("SoundId");
            return g;
        });
    });
}

std::optional<SeekerSkinDatabaseZuro> ReadSeekerSkinDatabase(const OrderedJson& doc, const std::string& file,
                                                             std::vector<std::string>& errors) {
    return ReadDocument<SeekerSkinDatabaseZuro>(
        doc, file, errors, [](const JsonReader& root, SeekerSkinDatabaseZuro& db) {
            ReadList(root, "Data", db.Data, [](const JsonReader& r) {
                Row row{r};
                // Read in the order of the struct's members: name, then pool id.
                return SeekerSkinDataZuro{row.Text("Name"), row.Int("PoolObjectId")};
            });
        });
}

std::optional<LuckySpinDatabaseZuro> ReadLuckySpinDatabase(const OrderedJson& doc, const std::string& file,
                                                           std::vector<std::string>& errors) {
    return ReadDocument<LuckySpinDatabaseZuro>(
        doc, file, errors, [](const JsonReader& root, LuckySpinDatabaseZuro& db) {
            // The two lists are independent: if this one is missing, the next is still read and
            // its problems are reported as well. Their rows differ in the last field, Percent here
            // and NumGet there.
            ReadList(root, "NormalPrizeData", db.NormalPrizeData, [](const JsonReader& r) {
                return LuckySpinPrizeDataZuro{ReadPrizeField(r, "PrimaryPrize"), ReadPrizeField(r, "BackUpPrize"),
                                              Row{r}.Int("Percent")};
            });
            ReadList(root, "ExtraPrizeData", db.ExtraPrizeData, [](const JsonReader& r) {
                return LuckySpinExtraPrizeDataZuro{ReadPrizeField(r, "PrimaryPrize"), ReadPrizeField(r, "BackUpPrize"),
                                                   Row{r}.Int("NumGet")};
            });
        });
}

std::optional<DailyGiftDatabaseZuro> ReadDailyGiftDatabase(const OrderedJson& doc, const std::string& file,
                                                           std::vector<std::string>& errors) {
    return ReadDocument<DailyGiftDatabaseZuro>(
        doc, file, errors, [](const JsonReader& root, DailyGiftDatabaseZuro& db) {
            ReadList(root, "PrizeData", db.PrizeData, [](const JsonReader& day) {
                DailyPrizeDataZuro d;
                // A list within a list: the day's reader takes the part of the root, so a day
                // without "Prize" is noted like any other problem and fails the whole document.
                ReadList(day, "Prize", d.Prize, [](const JsonReader& r) {
                    return DayPrizeDataZuro{ReadPrizeField(r, "PrimaryPrize"), ReadPrizeField(r, "BackUpPrize")};
                });
                return d;
            });
        });
}

std::optional<RoomDatabaseZuro> ReadRoomDatabase(const OrderedJson& doc, const std::string& file,
                                                 std::vector<std::string>& errors) {
    return ReadDocument<RoomDatabaseZuro>(doc, file, errors, [](const JsonReader& root, RoomDatabaseZuro& db) {
        ReadList(root, "Data", db.Data, [](const JsonReader& r) {
            Row row{r};
            // ObjectMatchValue is a list of its own in each row, and one wrong element in it
            // rejects the document.
            return RoomMatchDataZuro{row.Int("RoomType"), row.Ints("ObjectMatchValue")};
        });
    });
}

}  // namespace hideout
