#pragma once
// UI_ThreeMatch: the in-game heads-up display.
//
// For now the booster covers that the saved progress counts, and the boosters' choice and use:
// a booster picked (as its button would) puts the board's touch in booster mode; the next cell the
// player taps gets the booster's routine, started on this object (so it stops with the display),
// and one booster is spent from the saved counts. One display exists at a time: Instance(), null
// while there is none. Its Awake gives the saved progress the number of covers
// (GameData::DisplayCoverCount) and the board its booster-use hook.
//
// It is the in-game screen root. Until the full display lands it shows the stage, moves, score and
// goals as plain labels, kept up by the match flow's display hooks.

#include <array>
#include <vector>

#include "frame/MissionInfo.h"
#include "frame/UI_Base.h"
#include "host/core/Object.h"

class Board;
namespace host {
class UILabel;
}

class UI_ThreeMatch : public UI_Base {
 public:
  // The selected booster; the value is the booster's index in the saved counts.
  enum class CashItem : int { None = -1, Hammer = 0, Bomb = 1, Lightning = 2 };

  // The scene's display, or null while there is none.
  static UI_ThreeMatch* Instance() { return instance.get(); }

  UI_ThreeMatch() { m_GameState = GAMESTATE::ThreeMatch; }

  void Awake() override;
  void OnDestroy() override;
  void StartUI() override {}
  void EndUI() override {}

  // The plain labels, set with the scene (any may be unset).
  host::Ref<host::UILabel> m_stageLabel;
  host::Ref<host::UILabel> m_movesLabel;
  host::Ref<host::UILabel> m_scoreLabel;
  host::Ref<host::UILabel> m_goalsLabel;
  int m_moves = 0;
  int m_score = 0;
  std::vector<MissionInfo> m_goals;

  // The lock covers of the three booster buttons, set with the scene.
  std::vector<host::GameObject*> m_cashItemCovers;
  CashItem SelectCashItem = CashItem::None;
  // Boosters used in this stage, per kind.
  std::array<int, 3> m_cashUseCnt{};

  // Picks a booster (None: drops the pick). Only while the board waits for a move; a booster with
  // none left is not picked.
  void CashItemSelect(CashItem c);
  // The picked booster on the tapped cell. The thunder needs a piece with a colour there: on any
  // other cell nothing happens and the pick stays.
  void CashItemUse(Board* cell);
  // Spends one of the picked booster and drops the pick.
  void CashItemUseApply();

  // The saved count of booster k (0 to 2), and setting it (stored at once).
  static int BoosterCount(int k);
  static void SetBoosterCount(int k, int count);

 private:
  void RefreshLabels();
  static inline host::Ref<UI_ThreeMatch> instance;
};
