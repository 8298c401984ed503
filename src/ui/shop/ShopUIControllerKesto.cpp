// "ShopUI": binding, opening, the tabs and the lists. The purchases are in ShopUIActions.cpp.
#include "ui/shop/ShopUIControllerKesto.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/automation/StateTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIText.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/shop/ItemIcons.h"
#include "ui/shop/ShopDemoControllerKesto.h"
#include "ui/shop/ShopScrollArrowControllerKesto.h"

namespace hideout {

namespace {

// Ends in a slash so that a relative path can be appended directly. It is turned into a
// std::string before use, because two plain literals cannot be joined with +.
constexpr const char* Safe = "Panel/Safe/";

}  // namespace

// Reports a path that finds nothing and returns null instead of stopping, so a layout lacking one
// element can still open. That is why the methods below test their handles before using them.
GameObject* ShopUIControllerKesto::ObjectAt(const std::string& path) const {
    if (Transform* t = GetTransform().Find(path)) return &t->GetGameObject();
    ReportMissing(path, "no element");
    return nullptr;
}

// Looks up the elements first and binds the buttons afterwards, since the later bindings go
// through the handles filled here. The item lists are not built yet: that waits for Init, when the
// catalogues are asked for.
void ShopUIControllerKesto::Awake() {
    const std::string s = Safe;
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    demo = FindElement<ShopDemoControllerKesto>(s + "Stage");
    demoNameText = FindElement<UIText>(s + "Stage/Name");
    closeButton = FindElement<ButtonScaleKesto>(s + "TopBar/CloseButton");
    skinButton = {ObjectAt(s + "Tabs/Skins/Off"), ObjectAt(s + "Tabs/Skins/On")};
    boxButton = {ObjectAt(s + "Tabs/Boxes/Off"), ObjectAt(s + "Tabs/Boxes/On")};
    equipButton = FindElement<ButtonScaleKesto>(s + "Actions/EquipButton");
    equippedButton = ObjectAt(s + "Actions/Worn");
    gemUnlockButton = FindElement<ButtonScaleKesto>(s + "Actions/GemUnlockButton");
    gemPriceText = FindElement<UIText>(s + "Actions/GemUnlockButton/Price");
    adsUnlockButton = FindElement<ButtonScaleKesto>(s + "Actions/AdsUnlockButton");
    videoPriceText = FindElement<UIText>(s + "Actions/AdsUnlockButton/Progress");
    randomUnlockButton = FindElement<ButtonScaleKesto>(s + "Actions/RandomUnlockButton");
    addCoinButton = FindElement<ButtonScaleKesto>(s + "Actions/AddCoinButton");
    skinGroup = ObjectAt(s + "Skins");
    skinScroll = FindElement<UIScrollView>(s + "Skins/List");
    skinArrows = FindElement<ShopScrollArrowControllerKesto>(s + "Skins/Arrows");
    skinItemParent = FindElement<RectTransform>(s + "Skins/List/Content");
    boxGroup = ObjectAt(s + "Boxes");
    boxScroll = FindElement<UIScrollView>(s + "Boxes/List");
    boxArrows = FindElement<ShopScrollArrowControllerKesto>(s + "Boxes/Arrows");
    boxItemParent = FindElement<RectTransform>(s + "Boxes/List/Content");
    shopItemPrefab = ObjectAt("Panel/ItemPrefab");
    coinFly = FindElement<CurrencyGetEffectControllerKesto>("CoinFly");
    // ShowStyleButtons compares an index in styleSelected with the enum value, so reordering these
    // names would highlight the wrong style button.
    for (const char* style : {"Blocky", "Bean", "Critter"})  // in SkinTypeZuro order
        styleSelected.emplace_back(ObjectAt(s + "Skins/Styles/" + style + "/Selected"));

    auto bind = [this](const std::string& path, std::function<void()> fn) {
        if (auto* b = FindElement<ButtonScaleKesto>(path)) b->OnClick.Add(*this, std::move(fn));
    };
    // Only the Off looks get a handler here, so pressing the tab that is already active does not
    // rebuild its list.
    bind(s + "Tabs/Skins/Off", [this] { OnSkinTab(true); });
    bind(s + "Tabs/Boxes/Off", [this] { OnBoxTab(); });
    bind(s + "Skins/Styles/Bean", [this] { OnStyle(SkinTypeZuro::Bean, true); });
    bind(s + "Skins/Styles/Blocky", [this] { OnStyle(SkinTypeZuro::Blocky, true); });
    bind(s + "Skins/Styles/Critter", [this] { OnStyle(SkinTypeZuro::Critter, true); });
    if (closeButton) closeButton->OnClick.Add(*this, [this] { OnCloseClick(); });
    if (equipButton) equipButton->OnClick.Add(*this, [this] { OnEquip(); });
    if (gemUnlockButton) gemUnlockButton->OnClick.Add(*this, [this] { OnGemUnlock(); });
    if (adsUnlockButton) adsUnlockButton->OnClick.Add(*this, [this] { OnVideoUnlock(); });
    if (randomUnlockButton) randomUnlockButton->OnClick.Add(*this, [this] { OnRandomUnlock(); });
    if (addCoinButton) addCoinButton->OnClick.Add(*this, [this] { OnAddCoin(); });
    // The template stays hidden; Tile copies it and switches each copy on by itself.
    if (shopItemPrefab) shopItemPrefab->SetActive(false);

    // The callback captures this screen, so OnDestroy has to unregister the same name before the
    // object goes away.
    GetWorld().Service<StateTree>().Register("shop", [this] { return ToState(); });
}

void ShopUIControllerKesto::OnDestroy() { GetWorld().Service<StateTree>().Unregister("shop"); }

// A set `data` marks the work as done. Init calls this on each opening, so a screen opened before
// the static data was loaded tries again next time, while later openings return at once. Without
// that test each opening would append all the rows to the style lists again.
void ShopUIControllerKesto::TakeCatalogues() {
    if (data || !StaticDataManagerZuro::Ins || !StaticDataManagerZuro::Ins->IsDataLoaded) return;
    data = StaticDataManagerZuro::Ins;
    const auto& skins = data->SkinData->Data;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i].IsInShop) continue;
        // The lists hold catalogue rows, not list positions, and the two drift apart as soon as a
        // row is left out or has another style. If rows 0, 1 and 3 are Bean skins in the shop and
        // row 2 is not, beanSkinId is {0, 1, 3} and tile 2 stands for row 3.
        const int id = static_cast<int>(i);
        switch (skins[i].Type) {
            case SkinTypeZuro::Blocky:
                blockySkinId.push_back(id);
                break;
            case SkinTypeZuro::Bean:
                beanSkinId.push_back(id);
                break;
            case SkinTypeZuro::Critter:
                critterSkinId.push_back(id);
                break;
        }
    }
    ItemIcons::Of(GetWorld()).Ensure();
    // Each style button shows its first skin.
    SpriteAtlas& atlas = SpriteAtlas::Of(GetWorld());
    const std::pair<const char*, const std::vector<int>*> styles[] = {
        {"Bean", &beanSkinId}, {"Blocky", &blockySkinId}, {"Critter", &critterSkinId}};
    // A style with no skin in the shop keeps the icon its layout came with, as front() may not be
    // called on an empty list.
    for (const auto& [name, rows] : styles)
        if (!rows->empty())
            if (auto* icon = FindElement<UIImage>(std::string(Safe) + "Skins/Styles/" + name + "/Icon"))
                icon->SetSprite(atlas.Get(skins[static_cast<size_t>(rows->front())].ShopIcon.Name));
}

// The catalogues come before OnSkinTab, which fills the Bean list from them. Passing false there
// skips Accept, so opening makes no button sound and cannot be refused.
void ShopUIControllerKesto::Init(const InitParams& /*initParams*/) {
    TakeCatalogues();
    OnSkinTab(false);
    // Set before OpenPopup, so that the callback has the last word even if it runs at once. With
    // no effect there is nothing to wait for and the buttons must be released here.
    isAnimRuning = true;
    if (effect)
        effect->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
}

// The gate for a button press: false means the handler must return without doing anything. The
// sound is played only for an accepted press, so a handler should pass through here once; a second
// call for the same press would play it twice.
bool ShopUIControllerKesto::Accept() {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    return true;
}

// Returns a reference to the member list, not a copy. Bean leaves the switch for the last return,
// which also serves as the fallback for a value outside the enum.
const std::vector<int>& ShopUIControllerKesto::CurrentSkinList() const {
    switch (shopSkinType) {
        case SkinTypeZuro::Blocky:
            return blockySkinId;
        case SkinTypeZuro::Critter:
            return critterSkinId;
        case SkinTypeZuro::Bean:
            break;
    }
    return beanSkinId;
}

// Turns the selected position into a catalogue row. Box tiles show the whole catalogue in order,
// so position and row are equal there; skins go through the current style's list, and a position
// past its end gives -1.
int ShopUIControllerKesto::SelectedRow() const {
    if (curSelectedItemId < 0) return -1;
    if (!IsSkinTab()) return curSelectedItemId;
    const auto& list = CurrentSkinList();
    return static_cast<size_t>(curSelectedItemId) < list.size() ? list[static_cast<size_t>(curSelectedItemId)] : -1;
}

// --- tabs ---------------------------------------------------------------------------------------

void ShopUIControllerKesto::ShowTab(bool skins) {
    // A position names a different item in the other tab's list, so the selection cannot survive
    // the switch.
    curSelectedItemId = -1;
    // Entry 1 is the highlighted look of the active tab, entry 0 the pressable one.
    const std::pair<std::vector<Handle<GameObject>>*, bool> looks[] = {{&skinButton, skins}, {&boxButton, !skins}};
    for (const auto& [buttons, active] : looks) {
        if ((*buttons)[1]) (*buttons)[1]->SetActive(active);
        if ((*buttons)[0]) (*buttons)[0]->SetActive(!active);
    }
    // IsSkinTab reads this group's active state, so this call is what changes the tab for the
    // other methods. Code that asks for the current tab must run after it.
    if (skinGroup) skinGroup->SetActive(skins);
    if (boxGroup) boxGroup->SetActive(!skins);
}

// `sound` also tells a press from a call by Init: true goes through Accept and may be refused,
// false always goes on.
void ShopUIControllerKesto::OnSkinTab(bool sound) {
    if (sound && !Accept()) return;
    ShowTab(true);
    // The press has been accepted above, hence false. The tab starts at the Bean list even when
    // the worn skin has another style.
    OnStyle(SkinTypeZuro::Bean, false);
    const DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    // The stage shows the worn skin although no tile is selected. The name is read back from the
    // stage, so ShowDemoName has to follow SetDemo.
    if (data && store && demo) demo->SetDemo(data->SkinData->Data[static_cast<size_t>(store->CurSkin())]);
    ShowDemoName();
}

void ShopUIControllerKesto::OnBoxTab() {
    if (!Accept()) return;
    ShowTab(false);
    HideActions();
    const DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    if (data && store && demo) demo->SetDemo(data->BoxData->Data[static_cast<size_t>(store->CurBox())]);
    ShowDemoName();
    BuildBoxItems();
}

// Sets shopSkinType before asking for CurrentSkinList, which depends on it. The stage is left
// alone, so after a press on a style button it still shows the item it had.
void ShopUIControllerKesto::OnStyle(SkinTypeZuro style, bool sound) {
    if (sound && !Accept()) return;
    curSelectedItemId = -1;
    shopSkinType = style;
    BuildSkinItems(CurrentSkinList());
    HideActions();
    ShowStyleButtons();
}

void ShopUIControllerKesto::ShowStyleButtons() {
    for (size_t i = 0; i < styleSelected.size(); ++i)
        if (styleSelected[i]) styleSelected[i]->SetActive(static_cast<int>(i) == static_cast<int>(shopSkinType));
}

void ShopUIControllerKesto::ShowDemoName() {
    if (demoNameText && demo) demoNameText->Text = demo->ShownName();
}

// --- lists --------------------------------------------------------------------------------------

ShopItemControllerKesto* ShopUIControllerKesto::Tile(std::vector<Handle<ShopItemControllerKesto>>& list,
                                                     RectTransform* parent, size_t index) {
    // Tiles are kept and reused between lists rather than destroyed, and copies are made only
    // until `index` exists. Each copy is named by its position, so Item0 is the first tile
    // whichever style is shown.
    while (list.size() <= index) {
        if (!shopItemPrefab || !parent) return nullptr;
        GameObject* go = GetWorld().Instantiate(*shopItemPrefab, &parent->GetTransform());
        go->SetName("Item" + std::to_string(list.size()));
        // An entry is added even if the copy lacks the component, so the loop still ends; the null
        // test below deals with such a tile.
        list.emplace_back(go->GetComponent<ShopItemControllerKesto>());
    }
    ShopItemControllerKesto* tile = list[index].Get();
    if (!tile) return nullptr;
    // A grid of Columns tiles a row, hanging from the top of the list.
    auto* rect = tile->GetComponent<RectTransform>();
    const float step = TileSize + TileGap;
    rect->AnchorMin = rect->AnchorMax = {0.f, 1.f};
    rect->Pivot = {0.f, 1.f};
    rect->SizeDelta = {TileSize, TileSize};
    // With 4 columns and a step of 150 + 16 = 166, index 6 falls in column 2 of row 1 and is
    // placed at (332, -166). Y is negative because the anchor and pivot are the top left corner
    // and rows go down.
    rect->AnchoredPosition = {static_cast<float>(index % Columns) * step, -static_cast<float>(index / Columns) * step};
    tile->GetGameObject().SetActive(true);
    return tile;
}

void ShopUIControllerKesto::HideSurplus(std::vector<Handle<ShopItemControllerKesto>>& list, size_t shown,
                                        UIScrollView* scroll, ShopScrollArrowControllerKesto* arrows) {
    // A shorter list leaves tiles of a longer one behind; they are hidden and wait for Tile to
    // switch them on again.
    for (size_t i = shown; i < list.size(); ++i)
        if (list[i]) list[i]->GetGameObject().SetActive(false);
    // Rounds up so that a partly filled row counts: 9 tiles give (9 + 3) / 4 = 3 rows and a height
    // of 3 * 166 - 16 = 482, with no gap under the last row. Zero rows are handled apart, as the
    // formula would give -16.
    const size_t rows = (shown + Columns - 1) / Columns;
    const float height = rows ? static_cast<float>(rows) * (TileSize + TileGap) - TileGap : 0.f;
    if (scroll) {
        // As wide as the view; as tall as the rows.
        if (RectTransform* content = scroll->Content.Get()) content->SizeDelta = {0.f, height};
        scroll->SetVerticalNormalizedPosition(1.f);
        // Motion left over from the previous list could otherwise carry the new one away from the
        // top.
        scroll->StopMovement();
    }
    // Comes last because the content height and the scroll position have both just changed.
    if (arrows) arrows->Refresh();
}

// Works out a state from the store each time. With no store, a row outside the unlock list or a
// count of zero or less, the item is locked, so a catalogue longer than the saved list is not read
// past its end. The lock test comes first: a worn row is Used only if it is unlocked too.
ShopItemState ShopUIControllerKesto::StateOf(bool box, int row) const {
    const DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    if (!store) return ShopItemState::Lock;
    const auto& unlocked = box ? store->BoxUnlockData : store->SkinUnlockData;
    if (row < 0 || static_cast<size_t>(row) >= unlocked.size() || unlocked[static_cast<size_t>(row)] <= 0)
        return ShopItemState::Lock;
    return row == (box ? store->CurBox() : store->CurSkin()) ? ShopItemState::Used : ShopItemState::Unlock;
}

void ShopUIControllerKesto::BuildSkinItems(const std::vector<int>& ids) {
    if (!data) return;
    SpriteAtlas& atlas = SpriteAtlas::Of(GetWorld());
    for (size_t i = 0; i < ids.size(); ++i) {
        ShopItemControllerKesto* tile = Tile(skinItem, skinItemParent.Get(), i);
        if (!tile) break;
        const SkinDataZuro& skin = data->SkinData->Data[static_cast<size_t>(ids[i])];
        // The tile is given its position `i`, while its state is asked for by catalogue row
        // `ids[i]`. The click hands the position back, and OnShopItemClick turns it into a row
        // again.
        tile->Setup(static_cast<int>(i), atlas.Get(skin.ShopIcon.Name), StateOf(false, ids[i]),
                    [this](int id, ShopItemState s) { OnShopItemClick(id, s); });
    }
    HideSurplus(skinItem, ids.size(), skinScroll.Get(), skinArrows.Get());
}

void ShopUIControllerKesto::BuildBoxItems() {
    if (!data) return;
    SpriteAtlas& atlas = SpriteAtlas::Of(GetWorld());
    const auto& boxes = data->BoxData->Data;
    // Boxes have no shop filter or styles, so here the position serves as the row as well.
    for (size_t i = 0; i < boxes.size(); ++i) {
        ShopItemControllerKesto* tile = Tile(boxItem, boxItemParent.Get(), i);
        if (!tile) break;
        tile->Setup(static_cast<int>(i), atlas.Get(boxes[i].ShopIcon.Name), StateOf(true, static_cast<int>(i)),
                    [this](int id, ShopItemState s) { OnShopItemClick(id, s); });
    }
    HideSurplus(boxItem, boxes.size(), boxScroll.Get(), boxArrows.Get());
}

void ShopUIControllerKesto::ShowWorn() {
    const bool box = !IsSkinTab();
    auto& list = box ? boxItem : skinItem;
    const std::vector<int>* rows = box ? nullptr : &CurrentSkinList();
    for (size_t i = 0; i < list.size(); ++i) {
        ShopItemControllerKesto* tile = list[i].Get();
        // Hidden tiles are leftovers of a longer list and stand for no item now.
        if (!tile || !tile->GetGameObject().ActiveSelf()) continue;
        // A tile with no matching row gets -1, which StateOf answers with Lock.
        const int row = box ? static_cast<int>(i) : (i < rows->size() ? (*rows)[i] : -1);
        const bool selected = static_cast<int>(i) == curSelectedItemId;
        tile->UpdateState(StateOf(box, row));
        // Turned on after UpdateState, so the selected tile keeps its frame whatever that call did
        // to it.
        if (selected && tile->selectedFrame) tile->selectedFrame->SetActive(true);
    }
    HideActions();
    if (equippedButton) equippedButton->SetActive(true);
}

// ShowActions and ShowWorn start from this blank state and then switch on what applies, so no
// button of the previous selection remains.
void ShopUIControllerKesto::HideActions() {
    for (ButtonScaleKesto* b : {equipButton.Get(), gemUnlockButton.Get(), adsUnlockButton.Get(),
                                randomUnlockButton.Get(), addCoinButton.Get()})
        if (b) b->GetGameObject().SetActive(false);
    if (equippedButton) equippedButton->SetActive(false);
}

// For a locked skin `data` is read without a test, so the caller must have checked it, as
// OnShopItemClick does.
void ShopUIControllerKesto::ShowActions(bool box, int row, ShopItemState state) {
    HideActions();
    if (state == ShopItemState::Used) {
        if (equippedButton) equippedButton->SetActive(true);
        return;
    }
    if (state == ShopItemState::Unlock) {
        if (equipButton) equipButton->GetGameObject().SetActive(true);
        return;
    }
    // `box` is tested first, so a box row is never used as an index into the skin catalogue.
    const bool rolled = box || data->SkinData->Data[static_cast<size_t>(row)].Type == SkinTypeZuro::Blocky;
    if (rolled) {
        if (randomUnlockButton) randomUnlockButton->GetGameObject().SetActive(true);
        if (addCoinButton) addCoinButton->GetGameObject().SetActive(true);
        return;
    }
    if (gemUnlockButton) gemUnlockButton->GetGameObject().SetActive(true);
    if (adsUnlockButton) adsUnlockButton->GetGameObject().SetActive(true);
    ShowVideoProgress(row);
}

void ShopUIControllerKesto::ShowVideoProgress(int row) {
    const DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    if (!videoPriceText || !store || !data) return;
    // Videos watched so far over videos needed: a count of 2 with a VideoPrice of 5 reads "2/5".
    videoPriceText->Text = std::to_string(store->VideoSkinUnlockData[static_cast<size_t>(row)]) + "/" +
                           std::to_string(data->SkinData->Data[static_cast<size_t>(row)].VideoPrice);
}

// `id` is a position in the shown list. It is turned into a row, which drives the price, the stage
// and the action buttons. There is no call to Accept, so a tile can be chosen while the panel is
// still sliding.
void ShopUIControllerKesto::OnShopItemClick(int id, ShopItemState state) {
    if (!data) return;
    const bool box = !IsSkinTab();
    auto& list = box ? boxItem : skinItem;
    int row = id;
    if (box) {
        curSkinPrice = data->BoxData->Data[static_cast<size_t>(row)].Price;
        if (demo) demo->SetDemo(data->BoxData->Data[static_cast<size_t>(row)]);
    } else {
        const auto& rows = CurrentSkinList();
        if (id < 0 || static_cast<size_t>(id) >= rows.size()) return;
        row = rows[static_cast<size_t>(id)];
        const SkinDataZuro& skin = data->SkinData->Data[static_cast<size_t>(row)];
        // The price is remembered for both kinds of item, but only a skin writes it to the gem
        // button, which ShowActions never shows for a box.
        curSkinPrice = skin.GemPrice;
        if (gemPriceText) gemPriceText->Text = std::to_string(curSkinPrice);
        if (demo) demo->SetDemo(skin);
    }
    // Needs the old selection, so curSelectedItemId is overwritten only at the end. Pressing the
    // selected tile again leaves it selected.
    if (curSelectedItemId >= 0 && curSelectedItemId != id && static_cast<size_t>(curSelectedItemId) < list.size())
        if (auto* previous = list[static_cast<size_t>(curSelectedItemId)].Get()) previous->OnUnSelect();
    ShowDemoName();
    ShowActions(box, row, state);
    curSelectedItemId = id;
}

OrderedJson ShopUIControllerKesto::ToState() const {
    OrderedJson j;
    j["tab"] = IsSkinTab() ? "Skins" : "Boxes";
    j["style"] = std::string(EnumName(shopSkinType));
    j["selected"] = curSelectedItemId;
    // The catalogue row beside the list position above; they can differ on the skin tab.
    j["selectedRow"] = SelectedRow();
    j["isAnimRuning"] = isAnimRuning;
    // Without a stage these keys are left out rather than filled with defaults.
    if (demo) {
        j["demo"] = demo->ShownName();
        j["demoModelShown"] = demo->IsModelShown();
        j["demoYaw"] = demo->StageYaw();
    }
    const ItemIcons& icons = ItemIcons::Of(GetWorld());
    j["iconsTaken"] = icons.Taken();
    j["iconsPending"] = icons.Pending();
    return j;
}

}  // namespace hideout
