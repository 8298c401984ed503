#pragma once
// "ShopUI": skins (three body styles: Bean first, Blocky, Critter) and boxes, with the selected
// item turning on the stage. Bean and Critter skins are bought for gems or unlocked by watching
// videos (each pays a gem; the count is kept); Blocky skins and boxes come from the random roll
// ("SkinRollUI", 2000 coins), and a video adds 500 coins. Owned items can be worn. Every purchase
// is one call into the progress store (one store transaction); this screen only shows and asks.
//
// Opened with no parameters; each opening shows the skin tab, the Bean list, nothing selected and
// the worn skin on the stage, while the panel slides in. The close button shows an interstitial
// ("shop_back"), slides the panel out and closes the screen. Buttons are ignored while the panel
// slides; tile presses never are. A price that cannot be paid opens "NotEnoughUI" and spends
// nothing.
//
// Tap paths (portrait and landscape alike), under ShopUI/Panel/Safe/: Tabs/Skins/Off, Tabs/Boxes/Off,
// Skins/Styles/Bean|Blocky|Critter, Skins/List/Content/Item<N> and Boxes/List/Content/Item<N> (N
// from 0: the position in the list shown), Actions/GemUnlockButton, Actions/AdsUnlockButton,
// Actions/RandomUnlockButton, Actions/AddCoinButton, Actions/EquipButton, TopBar/CloseButton.
#include <string>
#include <vector>

#include "data/Catalogues.h"
#include "data/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/storage/Json.h"
#include "ui/BaseUIMenu.h"
#include "ui/shop/ShopItemControllerKesto.h"

namespace hideout {

class ButtonScaleKesto;
class CurrencyGetEffectControllerKesto;
class GameObject;
class PopupEffectControllerKesto;
class RectTransform;
class ScreenSampleStage;
class ShopDemoControllerKesto;
class ShopScrollArrowControllerKesto;
class StaticDataManagerZuro;
class UIScrollView;
class UIText;

class ShopUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int ShopVideoCoins = 500;
    static constexpr int Columns = 4;
    static constexpr float TileSize = 150.f, TileGap = 16.f;

    Handle<PopupEffectControllerKesto> effect;
    Handle<ShopDemoControllerKesto> demo;
    Handle<ButtonScaleKesto> closeButton;
    // Entry 0: the pressable look shown while the tab is not active; entry 1: the highlighted look.
    std::vector<Handle<GameObject>> skinButton, boxButton;
    Handle<ButtonScaleKesto> equipButton;
    Handle<GameObject> equippedButton;
    Handle<ButtonScaleKesto> gemUnlockButton;
    Handle<UIText> gemPriceText;
    Handle<ButtonScaleKesto> adsUnlockButton;
    Handle<UIText> videoPriceText;
    Handle<ButtonScaleKesto> randomUnlockButton;
    Handle<ButtonScaleKesto> addCoinButton;
    Handle<GameObject> skinGroup;
    Handle<RectTransform> skinItemParent;
    std::vector<Handle<ShopItemControllerKesto>> skinItem;
    Handle<GameObject> boxGroup;
    Handle<RectTransform> boxItemParent;
    std::vector<Handle<ShopItemControllerKesto>> boxItem;
    Handle<GameObject> shopItemPrefab;
    int curSelectedItemId = -1;
    bool isAnimRuning = false;
    std::vector<int> beanSkinId, blockySkinId, critterSkinId;
    SkinTypeZuro shopSkinType = SkinTypeZuro::Bean;
    int curSkinPrice = 0;

    void Init(const InitParams& initParams) override;
    void Awake() override;
    void OnDestroy() override;

    // The tabs and the style buttons, as their buttons call them (`sound`: the button sound).
    void OnSkinTab(bool sound);
    void OnBoxTab();
    void OnStyle(SkinTypeZuro style, bool sound);
    void OnShopItemClick(int id, ShopItemState state);
    // The action buttons.
    void OnEquip();
    void OnGemUnlock();
    void OnVideoUnlock();
    void OnRandomUnlock();
    void OnAddCoin();
    void OnCloseClick();

    bool IsSkinTab() const { return skinGroup && skinGroup->ActiveSelf(); }
    // The skin rows of the list shown on the skin tab.
    const std::vector<int>& CurrentSkinList() const;
    // The catalogue row of the selected tile; -1 for none.
    int SelectedRow() const;

    // The pictures' states of "ShopUI" (hideout --screens): the skin tab with a Critter skin
    // selected; the box tab with a locked box selected.
    static void Sample(ScreenSampleStage& stage);
    static void SampleBoxes(ScreenSampleStage& stage);

private:
    bool Accept();
    void TakeCatalogues();
    // Nothing selected; the tab looks and the lists of the skin or the box tab.
    void ShowTab(bool skins);
    ShopItemControllerKesto* Tile(std::vector<Handle<ShopItemControllerKesto>>& list, RectTransform* parent,
                                  size_t index);
    void BuildSkinItems(const std::vector<int>& ids);
    void BuildBoxItems();
    // Hides the tiles past `shown`, sizes the list to its rows and scrolls it to the top.
    void HideSurplus(std::vector<Handle<ShopItemControllerKesto>>& list, size_t shown, UIScrollView* scroll,
                     ShopScrollArrowControllerKesto* arrows);
    GameObject* ObjectAt(const std::string& path) const;
    ShopItemState StateOf(bool box, int row) const;
    // Every shown tile's state again from the store (after wearing or unlocking); then only the
    // worn mark among the actions.
    void ShowWorn();
    void HideActions();
    void ShowActions(bool box, int row, ShopItemState state);
    void ShowVideoProgress(int row);
    void ShowStyleButtons();
    void OnRollResult(bool box, int row);
    void ScrollTo(UIScrollView* scroll, int id);
    void ShowDemoName();
    OrderedJson ToState() const;

    const StaticDataManagerZuro* data = nullptr;
    std::vector<Handle<GameObject>> styleSelected;  // the highlight of each style button, by style
    Handle<UIText> demoNameText;
    Handle<UIScrollView> skinScroll, boxScroll;
    Handle<ShopScrollArrowControllerKesto> skinArrows, boxArrows;
    Handle<CurrencyGetEffectControllerKesto> coinFly;
    bool waitingForVideo = false;
};

}  // namespace hideout
