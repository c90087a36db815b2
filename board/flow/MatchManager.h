#pragma once
// MatchManager: the match controller of the play scene and the spine of play. It owns the 81 cells,
// the table of turn steps and the current step, the match state (preparing, playing, shuffling,
// bonus time, cleared, failed), the touch state the pieces read, the stage record being played (its
// limit_Move is the live move counter), the colours new pieces may take, the combo and the score.
//
// Every frame it runs the current step's Step_Process; the steps hand over through SetStep, which
// runs the new step's Step_Play at once, inside the caller. The match state decides what happens
// around play: the shuffle, the bonus time, the result and continue windows (through MatchHooks).
// Everything runs on the frame thread; the timed parts are routines of this component.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "board/flow/BaseStep.h"
#include "board/flow/BoardEvent.h"
#include "board/flow/BoardPort.h"
#include "board/flow/MatchDefine.h"
#include "frame/Stage.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"
#include "host/core/Templates.h"

class MissionManager;

class Border;
class MatchManager : public host::Component {
 public:
  static MatchManager* Instance() { return instance.get(); }

  // Raised once for every move that stands; time bombs count down on it. Cleared at every start.
  static inline BoardEvent<> SwitchingApply;

  // Scene values.
  host::GameObject* m_gameField = nullptr;
  // The floor's outline, drawn again at each stage set-up; none in scenes without one.
  Border* m_border = nullptr;
  const host::Template* Board_Prefab = nullptr;
  // Full-screen background behind the board, sized to the match camera's view.
  host::SpriteRenderer* m_Background = nullptr;
  int m_DataSet = 0;

  std::vector<Board*> m_ListBoard;
  std::vector<Board*> m_ListDropStart;
  std::vector<Board*> m_ListDropHead;
  std::map<StepType, std::unique_ptr<BaseStep>> m_DicStep;
  StepType m_StepType = StepType::Wait;
  BaseStep* m_Step = nullptr;
  MatchState m_MatchState = MatchState::Playing;
  TouchState m_TouchState = TouchState::Switching;
  int m_StageIndex = 0;
  Stage m_CSD;
  std::vector<ColorType> m_AppearColor;
  int m_CrazyColorProb = 0;
  int ComboCnt = 1;
  int BonusComboCnt = 1;
  bool SpecialEffect = false;
  int CountineFail = 0;
  std::int64_t GameScore = 0;
  int TopEmptyCnt = 0;
  int BottomEmptyCnt = 0;
  bool IsPlaytimeChk = false;
  float GameStartTime = 0;
  bool IsTapToSkip = false;
  float y_Offset = 0;
  bool isSwitching = false;
  int CreateCnt = 0;
  int MaxShuffleTryCount = 999;
  bool m_IsFocus = false;
  std::vector<host::Ref<Item>> List_FocusItem;
  bool m_HintOffer = false;
  std::vector<host::Ref<Item>> List_HintItem;
  std::vector<Board*> bds;
  host::Vector3 direcpos{};
  float hintmove = 0.05f;
  std::vector<Board*> li_board_x;
  std::vector<Board*> li_board_y;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Starting and leaving a stage.
  void StartGame(int stage);
  void StartGame(const Stage& stage);
  void StartGame();
  void EndGame();

  void SetStep(StepType type);
  void SetMatchState(MatchState state);
  void SetTouchState(TouchState state) { m_TouchState = state; }
  BaseStep* GetStep(StepType type) const;

  void Shuffling();
  void BonusTime();
  void StageFailCount(bool isfail);
  void PlayTimeCheck();
  void Analytics_GameEnd(bool isClear);
  void Anlytics_BonusTime();
  bool TutorialCheck();
  std::string GetStageText() const;
  // Stars of a score against the record's thresholds (1 to 3).
  int GetStarCount(std::int64_t score) const;
  Board* GetBoard(int x, int y) const;
  void MissionPopupSetting(const Stage& stage);
  // Leaves for the stage editor scene.
  void GoToEditor();
  // Called by the goals window when it closes: the tutorial, then play.
  void MissionPopupClosed();

  template <class T>
  std::vector<Board*> GetItemBoards() const;
  template <class T>
  std::vector<Board*> GetPanelBoards() const;
  template <class T>
  bool FocusContainsItem() const;

  // Swap, combo and score.
  void Switching(Item* a, Item* b);
  void ComboPlus(bool sound);
  void ComboText();
  void ScoreTextShow(Board* cell, std::int64_t score, ColorType color);
  // The per-move updates of a move that stands, in their order.
  void SpendMove(Item* a, Item* b);
  void MatchBrust(const std::vector<Board*>& boards);

  // Stage set-up.
  void BoardCreate();
  void StageSetting(const Stage& stage);
  void CrazyLevelSetting();
  bool TryCrazyLevelColor(ColorType c) const;
  ColorType GetRandomColor() const;
  void BoardSetting(const Stage& stage);
  void PanelSetting(const Stage& stage);
  void ConveyerBeltAddSetting();
  // The drop starts: the List-marked cells, or the downstream end of every chain.
  void GetBoardDropStartSetting();
  std::vector<Board*> FindListDropBoards(Board* b);
  static bool IsCheckSameDirection(const std::vector<DROP_DIR>& dirs, DROP_DIR dir);
  void GetGravitySetting();
  host::Routine RegenMatches(Stage* stage);
  void GenerateNewItems(const Stage& stage);
  bool MatchsCheckAndChange(const Stage& stage);
  void BoardPosionSetting();

  // Shuffle, hints and focus.
  bool ShufflingCheck();
  int GetCanSwitchingCount(Board* c);
  bool IsPossibleMatch(Board* n, ColorType color, SQR_DIR exception);
  bool IsPossibleCombin(Board* a, Board* b) const;
  void Start_Shuffling();
  host::Routine Co_Shuffling();
  void FocusShow();
  void FocusInit();
  void HintOffer();
  void HintInit();
  std::vector<Board*> GetHintBoard();
  std::vector<Board*> GetPossibleMatch(Board* n, ColorType color, SQR_DIR exception);
  void ShowGravity();

  // Bonus time and reward pieces.
  host::Routine Co_BonusTime();
  host::Routine CreateBonusItem(Board* cell, bool truckbonus);
  host::Routine Co_AllBrustSpecialPiece();
  Board* GetSpecialItem() const;
  Board* GetNormalItemBoard() const;
  std::vector<Board*> GetNormalItemBoards(int cnt) const;
  void Continue_BonusItem(int itemCount, std::function<void()> complete);
  host::Routine Co_Continue_BonusItem(int itemCount, std::function<void()> complete);
  void AdReward_Item(int item);
  host::Routine Co_AdReward_Item(int item);
  host::Routine Co_CreateSpecailItem(Board* cell, ItemType type, ColorType color);

  // Tests and the simulator read the step trace: every SetStep appends its type while set.
  std::vector<StepType>* m_StepTrace = nullptr;

 private:
  static inline host::Ref<MatchManager> instance;
  void BuildSteps();
  // Loads the stage from the data set and starts it; a stage that does not load leaves to the map.
  void StartStage(int stage, int set);
  bool IsShuffleEligible(const Item* item, bool withMystery) const;
  void RecolourPass(bool withMystery);
  host::Routine Co_Switching(host::Ref<Item> a, host::Ref<Item> b);
  host::Routine Co_FocusWatch();
  host::Routine Co_HintWatch();
  std::vector<Board*> FindListDropBoards(Board* b, std::vector<bool>& visited);
  // Cells bonus pieces are being made on, so one cell never gets two.
  std::vector<bool> m_BonusPending;
  MissionManager* Mission() const;
};

template <class T>
std::vector<Board*> MatchManager::GetItemBoards() const {
  std::vector<Board*> out;
  for (Board* b : m_ListBoard)
    if (b && b->m_item && b->IsPanelItemExist() && b->IsPanelItemBrust() && dynamic_cast<T*>(b->m_item))
      out.push_back(b);
  return out;
}

template <class T>
std::vector<Board*> MatchManager::GetPanelBoards() const {
  std::vector<Board*> out;
  for (Board* b : m_ListBoard)
    if (b && b->IsPanelItemExist() && b->IsPanelItemBrust() && b->template GetPanel<T>()) out.push_back(b);
  return out;
}

template <class T>
bool MatchManager::FocusContainsItem() const {
  for (const auto& item : List_FocusItem)
    if (dynamic_cast<T*>(item.get())) return true;
  return false;
}
