#include "ui/windows/ShopWindow.h"

#include <utility>

#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIScrollView.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "services/InAppPurchaser.h"
#include "ui/map/FreeCoins.h"
#include "ui/map/WorldMapUI.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/ShopItem.h"
#include "ui/windows/WindowAds.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

bool InPlay() {
  const GameManager* game = GameManager::Instance();
  return game && game->GetGameState() == GAMESTATE::ThreeMatch;
}

}  // namespace

void ShopWindow::AddBuySuccess(std::function<void()> reaction) {
  BuySuccessCall.push_back(std::move(reaction));
  InAppPurchaser::BuySuccessCall = [] { RunBuySuccess(); };
}

void ShopWindow::RunBuySuccess() {
  for (auto& reaction : std::exchange(BuySuccessCall, {}))
    if (reaction) reaction();
}

void ShopWindow::ReopenAfterBuy() {
  if (GameManager* game = GameManager::Instance()) game->m_GameData.ShopCloseAD = false;
  WindowManager* windows = WindowManager::Instance();
  if (!windows) return;
  if (auto* shop = windows->Open<ShopWindow>(WindowIds::shop_window)) shop->CloseCall = nullptr;
}

std::vector<const ShopList*> ShopWindow::GetShopList(int saletype) {
  std::vector<const ShopList*> out;
  for (const ShopList& row : TableDataManager::Instance()->m_ShopList)
    if (row.saletype == saletype) out.push_back(&row);
  return out;
}

void ShopWindow::OnInit() {
  const GameManager* game = GameManager::Instance();
  if (host::GameObject* cover = adfreeCover.get()) cover->SetActive(game && game->m_GameData.AdsFreeChk);
  FirebaseManager::Instance()->LogEvent_AdLocation(0, "Shop_Validate", "");
  GridSetting();
  if (host::UIScrollView* view = m_scrollView.get()) view->ResetPosition();
  if (host::UILabel* l = m_titleTxt.get()) l->SetText(WindowLook::Text(129));
  if (const GameManager* game = GameManager::Instance())
    if (host::UILabel* l = m_nowGold.get()) l->SetText(GoldCountUp::N0(game->m_GameData.MyGold));
  CashItemUpdate();
}

void ShopWindow::GridSetting() {
  const TimeManager* clock = TimeManager::Instance();
  const bool hot = clock && clock->IsHotTime();
  std::size_t slot = 0;
  const auto packages = GetShopList(3);
  if (!packages.empty()) {
    for (; slot < 3 && slot < m_grid.size() && slot < packages.size(); ++slot) {
      ShopItem* item = m_grid[slot].get();
      if (!item) continue;
      item->Init(packages[slot]->index);
      item->GoldSetting(packages[slot]->gold);
      item->PaySetting(packages[slot]->price);
    }
    slot = 3;
  }
  for (const ShopList* row : GetShopList(0)) {
    if (slot >= m_grid.size()) break;
    ShopItem* item = m_grid[slot++].get();
    if (!item) continue;
    item->Init(row->index);
    if (hot)
      item->SaleGoldSetting(row->gold, row->salegold);
    else
      item->GoldSetting(row->gold);
    item->PaySetting(row->price);
    item->displaybestvalue(row->display == 2);
    item->displaymostpopular(row->display == 1);
  }
}

void ShopWindow::CashItemUpdate() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  const auto& counts = game->m_GameData.MyItemCnt;
  for (std::size_t i = 0; i < List_CashData.size(); ++i)
    if (host::UILabel* l = List_CashData[i].get()) l->SetText(std::to_string(i < counts.size() ? counts[i] : 0));
}

void ShopWindow::GoldSetting(int gold) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  int& mine = game->m_GameData.MyGold;
  mine += gold;
  SecurityPlayerPrefs::SetInt("MyGold", mine);
  if (game->GetGameState() == GAMESTATE::WorldMap)
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
  m_countUp.Start(m_nowGold.get(), mine, gold);
}

void ShopWindow::OnEnable() {
  BackBaseWindow::OnEnable();
  // Leaving the shop on a new day offers 150 gold for an ad, once.
  GameManager* game = GameManager::Instance();
  if (!isMiniShop && game && game->m_GameData.ShopCloseAD) {
    game->m_GameData.ShopCloseAD = false;
    CloseCall = [] {
      WindowManager* windows = WindowManager::Instance();
      auto* offer = windows ? windows->Open<OneButtonWindow>(WindowIds::one_button_window) : nullptr;
      if (!offer) return;
      offer->SetUI(288, 289, 150, "gold_02", [] {
        AdManager::Instance()->ShowRewardedVideo("ShopOut", [] {
          if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldSetting(150);
        });
      }, true, true);
    };
  }
  WindowAds::ShowTopBanner(false);
  if (InPlay())
    if (MatchManager* match = MatchManager::Instance()) match->SetTouchState(TouchState::NotTouch);
}

void ShopWindow::OnDisable() {
  BackBaseWindow::OnDisable();
  if (!InPlay()) return;
  if (MatchManager* match = MatchManager::Instance()) match->SetTouchState(TouchState::Switching);
  WindowAds::ShowTopBanner(true);
}

void ShopWindow::ExitClick() {
  Close();
  if (WorldMapUI* hud = WorldMapUI::Instance()) hud->RefreshScreen();
}

void ShopWindow::BackButtonClick() { ExitClick(); }

void ShopWindow::OnClickAdfreeButton() {
  WindowManager* windows = WindowManager::Instance();
  if (!windows || !windows->Open(WindowIds::ad_free_window)) {
    Util::Debug::LogWarning("shop: the ad-removal window did not open");
    return;
  }
  // The ad-removal reaction replaces every other.
  const host::Ref<ShopWindow> self(this);
  BuySuccessCall.clear();
  AddBuySuccess([self] {
    const GameManager* game = GameManager::Instance();
    if (self && game && game->m_GameData.AdsFreeChk)
      if (host::GameObject* cover = self->adfreeCover.get()) cover->SetActive(true);
  });
}

void ShopWindow::freecoinclick() {
  const host::Ref<ShopWindow> self(this);
  FreeCoins::Offer([self] {
    if (self) self->ShowAd();
  });
}

void ShopWindow::ShowAd() { adFrames_ = 2; }

void ShopWindow::Update() {
  m_countUp.Tick();
  if (adFrames_ < 0 || --adFrames_ > 0) return;
  adFrames_ = -1;
  const host::Ref<ShopWindow> self(this);
  AdManager::Instance()->ShowRewardedVideo("Shop", [self] {
    if (TimeManager* clock = TimeManager::Instance()) clock->SetAdRewardCoolTime();
    if (self) self->UnityAdsRewardResult();
  });
}

void ShopWindow::UnityAdsRewardResult() {
  const FreeReward* row = FreeCoins::CurrentRow();
  if (!row) return;
  if (row->type != 1) {
    GoldSetting(row->reward);
    return;
  }
  if (FreeCoins::GrantBooster(*row)) CashItemUpdate();
}
