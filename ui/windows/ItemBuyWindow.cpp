#include "ui/windows/ItemBuyWindow.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/widgets/UILabel.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

bool InPlay() {
  const GameManager* game = GameManager::Instance();
  return game && game->GetGameState() == GAMESTATE::ThreeMatch;
}

bool AdReady() {
  const AdManager* ads = AdManager::Instance();
  return ads && ads->IsAdRewardedReady();
}

}  // namespace

int ItemBuyWindow::Price(int kind) {
  const auto& rows = TableDataManager::Instance()->m_buyprice;
  const int row = kind + 4;
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].buyprice : 0;
}

void ItemBuyWindow::SetItem(int kind) {
  m_itemkind = kind;
  for (std::size_t k = 0; k < itemeffectlist.size(); ++k)
    if (itemeffectlist[k]) itemeffectlist[k]->SetActive(static_cast<int>(k) == kind);
  if (host::UILabel* l = m_titleTxt.get()) l->SetText(WindowLook::Text(185));
  if (host::UILabel* l = m_buyLabel.get()) l->SetText(WindowLook::Text(186));
  m_itemPrice = Price(kind);
  if (host::UILabel* l = m_itemPriceLabel.get()) l->SetText(std::to_string(m_itemPrice));
  SetButPos();
}

void ItemBuyWindow::SetButPos() {
  const bool ad = AdReady();
  if (host::GameObject* b = m_AdBut.get()) b->SetActive(ad);
  if (host::GameObject* b = m_But.get()) {
    const host::Vector3 at = b->transform().localPosition();
    b->transform().SetLocalPosition({ad ? -130.f : 0.f, at.y, 0});
  }
  const auto k = static_cast<std::size_t>(m_itemkind);
  if (k < itemeffectlist.size() && itemeffectlist[k]) {
    const host::Vector3 at = itemeffectlist[k]->transform().localPosition();
    itemeffectlist[k]->transform().SetLocalPosition({ad ? 0.f : 116.6f, ad ? 0.f : at.y, 0});
  }
  for (std::size_t i = 0; i < itemeffectlist2.size(); ++i)
    if (itemeffectlist2[i]) itemeffectlist2[i]->SetActive(ad && i == k);
}

void ItemBuyWindow::itembuy() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  GameData& data = game->m_GameData;
  if (data.MyGold < m_itemPrice) {
    WindowManager* wm = WindowManager::Instance();
    Close();
    if (wm) wm->Open(WindowIds::shop_window);
  } else {
    MatchHooks::Sound("buy", 0.6f);
    data.MyGold -= m_itemPrice;
    SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
    UI_ThreeMatch::SetBoosterCount(m_itemkind, UI_ThreeMatch::BoosterCount(m_itemkind) + kGoldCount);
    if (FirebaseManager* fb = FirebaseManager::Instance())
      fb->LogEvent_UseGold(MatchHooks::Call(MatchHooks::NowPlayStage), m_itemPrice);
    Close();
  }
  if (UI_ThreeMatch* hud = UI_ThreeMatch::Instance()) hud->CashItemUpdate(m_itemkind);
}

void ItemBuyWindow::OnClickAdButton() {
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsAdRewardedReady()) {
    SetButPos();
    return;
  }
  host::Ref<ItemBuyWindow> self(this);
  ads->ShowRewardedVideo("CashItemPlus" + std::to_string(m_itemkind), [self] {
    if (ItemBuyWindow* w = self.get()) w->Granted(kAdCount);
  });
}

void ItemBuyWindow::Granted(int count) {
  MatchHooks::Sound("buy", 0.6f);
  UI_ThreeMatch::SetBoosterCount(m_itemkind, UI_ThreeMatch::BoosterCount(m_itemkind) + count);
  Close();
  if (UI_ThreeMatch* hud = UI_ThreeMatch::Instance()) hud->CashItemUpdate(m_itemkind);
}

void ItemBuyWindow::BackButtonClick() { Close(); }

void ItemBuyWindow::OnEnable() {
  BaseWindow::OnEnable();
  if (InPlay())
    if (MatchManager* match = MatchManager::Instance()) match->SetTouchState(TouchState::NotTouch);
}

void ItemBuyWindow::OnDisable() {
  BaseWindow::OnDisable();
  if (!InPlay()) return;
  // A booster still picked keeps its touch (the board would otherwise swap under a pick).
  const UI_ThreeMatch* hud = UI_ThreeMatch::Instance();
  const bool picked = hud && hud->SelectCashItem != UI_ThreeMatch::CashItem::None;
  if (MatchManager* match = MatchManager::Instance())
    match->SetTouchState(picked ? TouchState::CashItemUse : TouchState::Switching);
}
