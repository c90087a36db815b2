#include "ui/UI_ThreeMatch.h"

#include <string>

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "frame/GameData.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/io/EnumTable.h"
#include "host/widgets/UILabel.h"

void UI_ThreeMatch::Awake() {
  instance = this;
  GameData::DisplayCoverCount = []() -> std::optional<int> {
    if (const UI_ThreeMatch* display = Instance()) return static_cast<int>(display->m_cashItemCovers.size());
    return std::nullopt;
  };
  BoardHooks::CashItemUse = [](Board* board) {
    if (UI_ThreeMatch* display = Instance()) display->CashItemUse(board);
  };
  MatchHooks::CashUseCnt = [] {
    const UI_ThreeMatch* display = Instance();
    return display ? display->m_cashUseCnt : std::array<int, 3>{};
  };
  MatchHooks::MoveLimitSetting = [](int left) {
    if (UI_ThreeMatch* display = Instance()) display->m_moves = left, display->RefreshLabels();
  };
  MatchHooks::ScoreUpdate = [](int score) {
    if (UI_ThreeMatch* display = Instance()) display->m_score = score, display->RefreshLabels();
  };
  MatchHooks::MissionInit = [](const std::vector<MissionInfo>& goals) {
    if (UI_ThreeMatch* display = Instance()) display->m_goals = goals, display->RefreshLabels();
  };
  MatchHooks::MissionUpdate = [](int slot, const MissionInfo& info) {
    UI_ThreeMatch* display = Instance();
    if (!display || slot < 0 || slot >= static_cast<int>(display->m_goals.size())) return;
    display->m_goals[static_cast<std::size_t>(slot)] = info;
    display->RefreshLabels();
  };
}

namespace {

// "LollyCage" -> "Lolly Cage", "Bomb_Line" -> "Bomb Line".
std::string GoalName(MissionKind kind) {
  std::string name;
  for (char c : host::EnumToName(kind)) {
    if (c == '_') c = ' ';
    if (c >= 'A' && c <= 'Z' && !name.empty() && name.back() >= 'a' && name.back() <= 'z') name += ' ';
    name += c;
  }
  return name;
}

}  // namespace

void UI_ThreeMatch::RefreshLabels() {
  const MatchManager* match = MatchManager::Instance();
  if (host::UILabel* l = m_stageLabel.get(); l && match) {
    std::string text = TableDataManager::Instance()->GetLocalizeText(362);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) text = "{0}";
    text.replace(text.find("{0}"), 3, match->GetStageText());
    l->SetText(text);
  }
  if (host::UILabel* l = m_movesLabel.get()) l->SetText(std::to_string(m_moves));
  if (host::UILabel* l = m_scoreLabel.get()) l->SetText(std::to_string(m_score));
  if (host::UILabel* l = m_goalsLabel.get()) {
    std::string text;
    for (const MissionInfo& g : m_goals) {
      if (!text.empty()) text += "   ";
      text += GoalName(g.kind) + " " + std::to_string(std::max(0, g.count));
    }
    l->SetText(text);
  }
}

void UI_ThreeMatch::OnDestroy() {
  UI_Base::OnDestroy();
  if (instance.get() != this) return;
  instance = nullptr;
  BoardHooks::CashItemUse = nullptr;
  MatchHooks::CashUseCnt = nullptr;
  MatchHooks::MoveLimitSetting = nullptr;
  MatchHooks::ScoreUpdate = nullptr;
  MatchHooks::MissionInit = nullptr;
  MatchHooks::MissionUpdate = nullptr;
}

int UI_ThreeMatch::BoosterCount(int k) {
  if (k < 0 || k > 2) return 0;
  if (GameManager* gm = GameManager::Instance(); gm && gm->m_GameData.MyItemCnt.size() == 3)
    return gm->m_GameData.MyItemCnt[static_cast<std::size_t>(k)];
  return SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(k), 0);
}

void UI_ThreeMatch::SetBoosterCount(int k, int count) {
  if (k < 0 || k > 2) return;
  if (GameManager* gm = GameManager::Instance(); gm && gm->m_GameData.MyItemCnt.size() == 3)
    gm->m_GameData.MyItemCnt[static_cast<std::size_t>(k)] = count;
  SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(k), count);
}

void UI_ThreeMatch::CashItemSelect(CashItem c) {
  MatchManager* mm = MatchManager::Instance();
  if (!mm || mm->m_StepType != StepType::Wait || c == SelectCashItem) return;
  if (c == CashItem::None) {
    SelectCashItem = CashItem::None;
    mm->SetTouchState(TouchState::Switching);
    return;
  }
  // The booster-buy window would open here; the pick does not change.
  if (BoosterCount(static_cast<int>(c)) <= 0) return;
  SelectCashItem = c;
  mm->SetTouchState(TouchState::CashItemUse);
}

void UI_ThreeMatch::CashItemUse(Board* cell) {
  AbilityManager* ability = AbilityManager::Instance();
  if (!cell || !ability || SelectCashItem == CashItem::None) return;
  const int k = static_cast<int>(SelectCashItem);
  switch (SelectCashItem) {
    case CashItem::Hammer: StartCoroutine(ability->Hammer(cell, nullptr)); break;
    case CashItem::Bomb: StartCoroutine(ability->CrossBomb(cell, nullptr)); break;
    case CashItem::Lightning:
      if (!cell->m_item || cell->m_item->m_Color == ColorType::None) return;
      StartCoroutine(ability->ColorThunder(cell, nullptr));
      break;
    default: return;
  }
  ++m_cashUseCnt[static_cast<std::size_t>(k)];
  CashItemUseApply();
}

void UI_ThreeMatch::CashItemUseApply() {
  const int k = static_cast<int>(SelectCashItem);
  if (k < 0) return;
  SetBoosterCount(k, BoosterCount(k) - 1);
  CashItemSelect(CashItem::None);
}
