#include "ui/map/FreeCoins.h"

#include <cstdio>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/Util.h"
#include "services/AdManager.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

const FreeReward* FreeCoins::CurrentRow() {
  const GameManager* game = GameManager::Instance();
  if (!game) return nullptr;
  const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
  const int i = game->m_GameData.FreeRewardnowindex;
  if (i < 0 || i >= static_cast<int>(rows.size())) {
    Util::Debug::LogWarning("free coins: row " + std::to_string(i) + " is not in the free-coin table");
    return nullptr;
  }
  return &rows[static_cast<std::size_t>(i)];
}

const char* FreeCoins::Picture(const FreeReward& row) {
  if (row.type != 1) return "gold_02";
  static constexpr const char* kBoosters[] = {"item_01", "item_02", "item_03"};
  return row.kind >= 1 && row.kind <= 3 ? kBoosters[row.kind - 1] : "gold_02";
}

bool FreeCoins::Offer(std::function<void()> accept) {
  WindowManager* windows = WindowManager::Instance();
  if (!windows) return false;
  if (!AdManager::Instance()->IsAdRewardedReady()) {
    if (auto* notice = windows->Open<NoticeWindow>(WindowIds::notice_window))
      notice->notice_setting(WindowLook::Text(199), nullptr);
    else
      Util::Debug::LogWarning("free coins: the notice window did not open");
    return false;
  }
  const TimeManager* clock = TimeManager::Instance();
  if (clock && clock->IsAdRewardCoolTime()) return false;
  const FreeReward* row = CurrentRow();
  if (!row) return false;
  auto* offer = windows->Open<OneButtonWindow>(WindowIds::one_button_window);
  if (!offer) {
    Util::Debug::LogWarning("free coins: the offer window did not open");
    return false;
  }
  offer->SetUI(288, 289, row->reward, Picture(*row), std::move(accept), true, true);
  return true;
}

std::string FreeCoins::TimerText(TimeManager::TimeSpan remaining) {
  const long long total = remaining.count() > 0 ? static_cast<long long>(remaining.count()) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
  return text;
}

bool FreeCoins::GrantBooster(const FreeReward& row) {
  GameManager* game = GameManager::Instance();
  if (!game) return false;
  auto& counts = game->m_GameData.MyItemCnt;
  const int kind = row.kind - 1;
  if (kind < 0 || kind >= static_cast<int>(counts.size())) {
    Util::Debug::LogWarning("free coins: booster kind " + std::to_string(row.kind) + " is not one of the boosters");
    return false;
  }
  int& count = counts[static_cast<std::size_t>(kind)];
  count += 1;
  SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(kind), count);
  if (UI_ThreeMatch* hud = UI_ThreeMatch::Instance()) hud->CashItemUpdate(kind);
  if (WindowManager* windows = WindowManager::Instance()) {
    if (auto* notice = windows->Open<OneButtonWindow>(WindowIds::one_button_window))
      notice->SetUI(18, -1, row.reward, Picture(row), nullptr, false, false);
    else
      Util::Debug::LogWarning("free coins: the result window did not open");
  }
  return true;
}
