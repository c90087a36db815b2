#pragma once
// UI_ThreeMatch: the in-game screen root and heads-up display of a stage.
//
// It shows the stage, the moves counter (red and shaking with few moves left), the score with its
// gauge and three star markers, one icon per goal with its remaining count, the three booster
// buttons (count, plus marker when none are left, lock cover) and the pause button. The match flow
// drives it through MatchHooks, which Awake sets; the booster buttons drive the board back through
// the touch state and the booster routines, started on this object so they stop with the display.
// Its timed pictures (UI_ThreeMatchAnims.cpp) come from the object pool: goal pieces flying to their
// icons, whose landing lowers the shown count, and the booster scenes before each ability. A stage
// start stops all of them and drops their landings and strikes.
//
// Every widget reference is optional: the simulator and the tests make a display with none, and
// the display then only keeps its numbers. One display exists at a time: Instance(), null while
// there is none. Its Awake also gives the saved progress the number of covers
// (GameData::DisplayCoverCount) and the board its booster-use hook.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "frame/BoardEnums.h"
#include "frame/MissionInfo.h"
#include "frame/UI_Base.h"
#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

class Board;
class GoalItem;
namespace host {
class Template;
class UILabel;
class UISprite;
class GameObject;
}  // namespace host

class UI_ThreeMatch : public UI_Base {
 public:
  // The selected booster; the value is the booster's index in the saved counts.
  enum class CashItem : int { None = -1, Hammer = 0, Bomb = 1, Lightning = 2 };

  // The scene's display, or null while there is none.
  static UI_ThreeMatch* Instance() { return instance.get(); }

  UI_ThreeMatch() { m_GameState = GAMESTATE::ThreeMatch; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void StartUI() override;
  void EndUI() override;

  // Set with the scene (any may be unset).
  host::Ref<host::GameObject> m_threeMatchObject;
  host::Ref<host::GameObject> m_topPoint, m_bottomPoint;
  std::vector<GoalItem*> m_listGoalItem;
  host::Ref<host::UILabel> m_stage;
  host::Ref<host::UILabel> m_moveLabel;
  host::Ref<host::UILabel> m_scoreLabel;
  host::Ref<host::UISprite> m_scoreGauge;
  host::Ref<host::GameObject> m_star1, m_star2, m_star3;
  std::array<host::Ref<host::UILabel>, 3> m_cashItemLabels;
  std::array<host::Ref<host::GameObject>, 3> m_cashItemPlus;
  // The lock covers of the three booster buttons.
  std::vector<host::GameObject*> m_cashItemCovers;
  std::array<host::Ref<host::GameObject>, 3> m_cashItemButtons;
  host::Ref<host::GameObject> m_Block;
  // The bonus-time banner and the tap-to-skip prompt (a button).
  host::Ref<host::GameObject> PF_BonusTime, PF_TapToSkip;
  // The moves-added pop and its label.
  host::Ref<host::GameObject> m_moveCountAni;
  host::Ref<host::UILabel> m_moveCountLable;
  host::Ref<host::GameObject> m_zerevOzuText;
  host::Ref<host::GameObject> SelectCashItemObject;
  // The rewarded-piece button, shown while a rewarded ad is ready, and the piece it offers next
  // (0 and 1 a line, 2 a cross, 3 a bomb, 4 a rainbow).
  host::Ref<host::GameObject> m_adBtn;
  int m_adRewardItem = 0;
  // Templates taken from the object pool; unset ones show nothing (the waits stay the same).
  const host::Template* PF_GetMissionItem = nullptr;
  // The shuffle banner of bent texts ("ui/PF_ComboText"), looked up at its first show.
  const host::Template* PF_ComboText = nullptr;
  const host::Template* PF_MoveWarning = nullptr;
  const host::Template* PF_Cash_Hammer = nullptr;
  const host::Template* PF_Cash_Bomb = nullptr;
  const host::Template* PF_Cash_Thunder = nullptr;
  // The sprites of the plain goal flights still on their way.
  std::vector<host::Ref<host::GameObject>> m_loadedMissionItemTemps;
  float m_movesAnimationLoopTime = 1.f;
  host::Color m_movesColor = host::Color::white();
  host::Color m_movesEffectColor{0.12f, 0.1f, 0.25f, 1};
  host::Color _red{255 / 255.f, 40 / 255.f, 40 / 255.f, 1};
  host::Color _red_effect{125 / 255.f, 20 / 255.f, 20 / 255.f, 1};

  // What is shown: the moves left, the latest score, the goals of the stage.
  int m_moves = 0;
  std::int64_t m_score = 0;
  std::vector<MissionInfo> m_goals;
  // The few-moves look is on (red, shaking).
  bool m_movesFast = false;
  float Start1_Score_Percent = 0, Start2_Score_Percent = 0;
  bool m_bScoreUpdate = false;

  CashItem SelectCashItem = CashItem::None;
  // Boosters used in this stage, per kind.
  std::array<int, 3> m_cashUseCnt{};

  // Stage start: covers, counts, no pick, no dimmer, the normal moves look.
  void UI_Init();
  void CashItemInit();
  // Count label k, or the plus marker when none are left; neither while cover k shows.
  void CashItemUpdate(int k);
  void MissionInit(const std::vector<MissionInfo>& goals);
  void MissionUpdate(int index, const MissionInfo& goal);
  void MoveLimitSetting(int count);
  void MovesAnimationSetting(bool fast);
  void MoveWarning();
  // Pops "+count", then runs the action (at once when there is nothing to show).
  void MoveCountAni(int count, std::function<void()> action);
  void MoveWarning_Sound();
  void ScoreUIInit();
  void ScoreUpdate(std::int64_t total);
  void ZerevOzu_Select(bool on);
  void ShufflingText();
  void BonusTime();
  void ShowSkipToStap(bool on);
  void SkipToStap();

  // A collected piece flies from the cell object `target` to goal icon `index`, then `action` runs
  // (once, on the first frame the curve is passed). Later pieces of a batch (`sequence`) start
  // slower; `scale` pulses the sprite first. The stele form wobbles the stele in place first.
  host::Routine GetMissionItemAnim(host::GameObject* target, int index, MissionKind kind, int sequence, bool scale,
                                   std::function<void()> action);
  host::Routine GetMissionItemAnim_Stele(host::GameObject* target, int index, MissionKind kind, int sequence,
                                         bool scale, int steletype, std::function<void()> action);
  // Hands the plain flights' sprites back and stops those flights: their actions never run.
  void ClearMissionItemAnim();
  // A booster's scene over the cell, the ability at its moment, then the use counted.
  host::Routine C0_CashItemUse(host::Ref<Board> cell, CashItem booster);
  host::Routine Co_Hammer_Scene(host::Ref<Board> cell, std::function<void()> action);
  host::Routine Co_Bomb_Scene(host::Ref<Board> cell, std::function<void()> action);
  host::Routine Co_Thunder_Scene(host::Ref<Board> cell, std::function<void()> action);
  host::Routine ShowAd();
  // A booster scene is playing (the player waits for it).
  bool IsCashItemScene() const { return m_cashScene.IsRunning(); }

  // The rewarded-piece button: only while the board waits in play with a plain piece to change;
  // without a ready ad it says so.
  void AdClick();
  // Shows the button exactly while a rewarded ad is ready.
  void SetAdBtn();
  // The watched ad: the offered piece, on the player's OK.
  void AdReward();
  static const char* AdRewardSprite(int item);

  // The pause and booster buttons, by the button's object name.
  void ButtonClick(host::GameObject* button);
  // Picks a booster (None: drops the pick). Only while the board waits for a move; a booster with
  // none left opens the booster-buy window and keeps the pick.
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
  void SetStar(host::GameObject* star);
  void RaiseButton(host::GameObject* button, bool up);
  void Pulse(host::GameObject* target, float to, float up, float down);
  // A pooled copy under the display (a fresh one without a pool), and handing it back.
  host::GameObject* Take(const host::Template* prefab);
  void GiveBack(host::GameObject* copy);
  // A world position of the play field as a point of the display, z 0.
  host::Vector3 ToDisplay(const host::GameObject* target) const;
  host::Vector3 GoalIconPosition(int index) const;
  host::Ref<host::GameObject> m_raised;
  host::RoutineHandle m_cashScene;
  // Raised by ClearMissionItemAnim: a plain flight started before ends at its next step.
  unsigned m_flightRound = 0;
  // Everything else taken from the pool for a moment (stele sprites, scenes, warnings): handed
  // back at a stage start.
  std::vector<host::Ref<host::GameObject>> m_taken;
  static inline host::Ref<UI_ThreeMatch> instance;
};
