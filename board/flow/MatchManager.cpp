#include "board/flow/MatchManager.h"

#include <string>

#include "board/cells/DropInput.h"
#include "board/flow/AbilityPort.h"
#include "board/flow/ItemSteps.h"
#include "board/flow/LayerSteps.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchingStep.h"
#include "board/flow/MissionManager.h"
#include "board/flow/Score.h"
#include "board/flow/TurnSteps.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/ObjectPool.h"
#include "frame/Util.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"
#include "host/view/SpriteRenderer.h"

namespace {

// The saved progress: the frame object's, or the store itself when the scene has none (tests).
const GameData& Saved() {
  // Static, because the function returns a reference that must outlive the call.
  static const GameData standalone;
  return GameManager::Instance() ? GameManager::Instance()->m_GameData : standalone;
}

}  // namespace

void MatchManager::Awake() {
  if (!instance) instance = this;
  // A new stage hands every pooled copy back but the cells, which live as long as the scene.
  ObjectPool::SetKeepOnRestoreAll([](const host::GameObject& copy) { return copy.GetComponent<Board>() != nullptr; });
  if (host::Camera* camera = host::Camera::main()) {
    const float size = camera->orthographicSize();
    Util::Debug::Log("background size " + std::to_string(size));
    // An orthographic size is half the view's height, so the height is twice that and the width
    // follows the screen's shape: size 5 on a 1080 by 1920 screen gives 5.625 by 10.
    if (m_Background && host::Screen::height() > 0)
      m_Background->SetSize({2 * size * host::Screen::width() / static_cast<float>(host::Screen::height()), 2 * size});
  }
  BuildSteps();
  BoardCreate();
}

void MatchManager::OnDestroy() {
  // Only the registered manager cleans up; a second one being destroyed must not wipe the lists
  // the first still uses.
  if (instance.get() != this) return;
  instance.reset();
  // The class-wide lists and the swap statics point into this scene's cells, layers and pieces;
  // a later scene must not hand those back to a pool or read them.
  Board::ForgetClassLists();
  Item::Swap_A = Item::Swap_B = nullptr;
  Item::SwitchStart = Item::SwitchingTouch = false;
}

void MatchManager::BuildSteps() {
  m_DicStep.clear();
  m_DicStep[StepType::Wait] = std::make_unique<WaitStep>(this);
  m_DicStep[StepType::Shuffling] = std::make_unique<ShufflingStep>(this);
  m_DicStep[StepType::Matching] = std::make_unique<MatchingStep>(this);
  m_DicStep[StepType::TimeBomb] = std::make_unique<TimeBombStep>(this);
  m_DicStep[StepType::IceCream] = std::make_unique<IceCreamStep>(this);
  m_DicStep[StepType::ConveyerBelt] = std::make_unique<ConveyerBeltStep>(this);
  m_DicStep[StepType::Chameleon] = std::make_unique<ChameleonStep>(this);
  m_DicStep[StepType::MagicColor] = std::make_unique<MagicColorStep>(this);
  m_DicStep[StepType::BearJump] = std::make_unique<BearJumpStep>(this);
  m_DicStep[StepType::BearSpawn] = std::make_unique<BearSpawnStep>(this);
  m_DicStep[StepType::Mission] = std::make_unique<MissionStep>(this);
  m_DicStep[StepType::Clear] = std::make_unique<ClearStep>(this);
  m_DicStep[StepType::Fail] = std::make_unique<FailStep>(this);
}

MissionManager* MatchManager::Mission() const { return MissionManager::Instance(); }

// Gives null for a type without a step; SetStep and Update both check for that.
BaseStep* MatchManager::GetStep(StepType type) const {
  const auto it = m_DicStep.find(type);
  return it == m_DicStep.end() ? nullptr : it->second.get();
}

void MatchManager::Update() {
  if (m_Step) m_Step->Step_Process();
}

void MatchManager::OnApplicationPause(bool paused) {
  // Stays off until the next StartGame. The play time is measured on the real-time clock and would
  // include the pause, so PlayTimeCheck then logs nothing.
  if (paused) IsPlaytimeChk = false;
}

void MatchManager::StartGame(int stage) { StartStage(stage, 0); }

void MatchManager::StartStage(int stage, int set) {
  m_StageIndex = stage;
  MatchHooks::Call(MatchHooks::CloseAllWindows);
  std::optional<Stage> record = DataManager::LoadStage(stage, set);
  if (!record) {
    // The loader logged why; nothing to play, so back to the map.
    Util::Debug::LogError("StartGame: stage " + std::to_string(stage) + " did not load");
    EndGame();
    return;
  }
  StartGame(*record);
}

// A replay reads the stage from the data set it was played from.
void MatchManager::StartGame() { StartStage(m_StageIndex, m_DataSet); }

void MatchManager::StartGame(const Stage& stage) {
  if (AbilityPort* abilities = AbilityPort::Get()) abilities->StageReset();
  if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore_All();
  const int n = MatchHooks::Call(MatchHooks::NowPlayStage);
  MatchHooks::Call(MatchHooks::PlayBGM, "play_bgm" + std::to_string(((n % 3) + 3) % 3 + 1));

  m_CSD = stage;
  if (!m_CSD.isUseGravity) m_CSD.CreateGravity();
  // The spawn lines are read by the gravity walk's dry run.
  DropInputs::Touch();

  MissionManager* mission = Mission();
  for (auto& [type, step] : m_DicStep) {
    step->MissionMgr = mission;
    step->Step_Init();
  }
  if (ItemManager* items = ItemManager::Instance()) items->Init();
  MatchHooks::Call(MatchHooks::UI_Init);
  if (mission) mission->MissionSetting(m_CSD);

  m_StepType = StepType::Wait;
  m_Step = nullptr;
  m_MatchState = MatchState::Playing;
  m_TouchState = TouchState::Switching;
  SwitchingApply.Clear();
  ZerevOzu::StageReset();
  IsTapToSkip = false;
  ComboCnt = 1;
  BonusComboCnt = 1;
  CountineFail = 0;
  GameScore = 0;
  CreateCnt = 0;
  SpecialEffect = false;
  isSwitching = false;
  m_BonusPending.assign(MatchDefine::MaxX * MatchDefine::MaxY, false);
  MatchHooks::Call(MatchHooks::ScoreUpdate, 0);
  FocusInit();
  HintInit();

  MissionPopupSetting(m_CSD);

  StageSetting(m_CSD);
  CrazyLevelSetting();
  BoardSetting(m_CSD);
  PanelSetting(m_CSD);
  StartCoroutine(RegenMatches(&m_CSD));
  BoardPosionSetting();

  MatchHooks::Call(MatchHooks::RewardBoxReStart);
  MatchHooks::Call(MatchHooks::GravityClearData);
  SetMatchState(MatchState::PrepareGame);
  IsPlaytimeChk = true;
  GameStartTime = host::Time::realtimeSinceStartup();
}

void MatchManager::EndGame() {
  if (MatchHooks::Call(MatchHooks::IsTutorial)) MatchHooks::Call(MatchHooks::TutorialEnd);
  if (m_gameField) m_gameField->SetActive(false);
  MatchHooks::Call(MatchHooks::GoToWorldMap);
}

// Everything is recorded before Step_Play, because that call may itself call SetStep: an IceCream
// step without ice cream enters ConveyerBelt before this returns. Nothing may follow the call,
// since m_Step can already be a later step by then.
void MatchManager::SetStep(StepType type) {
  m_StepType = type;
  m_Step = GetStep(type);
  if (m_StepTrace) m_StepTrace->push_back(type);
  if (m_Step) m_Step->Step_Play();
}

void MatchManager::SetMatchState(MatchState state) {
  m_MatchState = state;
  switch (state) {
    case MatchState::PrepareGame: break;
    case MatchState::Playing: SetStep(StepType::Matching); break;
    case MatchState::Shuffling: Shuffling(); break;
    case MatchState::BonusTime:
      // Logged before the bonus time starts, so the value is the number of moves left at the end
      // of play.
      Anlytics_BonusTime();
      BonusTime();
      break;
    case MatchState::GameClear:
      MatchHooks::Call(MatchHooks::StopBGM, 0.5f);
      StageFailCount(false);
      Analytics_GameEnd(true);
      PlayTimeCheck();
      MatchHooks::Call(MatchHooks::OpenWindow, FlowWindow::game_result_window);
      break;
    case MatchState::GameFail: {
      // The cause is read from the mission manager, so m_FailType has to be set before the state
      // changes to GameFail.
      const FailType fail = Mission() ? Mission()->m_FailType : FailType::None;
      const int count = CountineFail + 1;
      if (fail == FailType::ShufflingOver) {
        MatchHooks::Call(MatchHooks::OpenWindow, FlowWindow::game_over_window);
      } else if (fail == FailType::TimeBombOver || fail == FailType::Limit_Move) {
        // The offer's kind rises with the continues already used and stops at the third: 0, 1, 2
        // for the move limit and 3, 4, 5 for time bombs. A first time-bomb loss gives kind 3 with
        // count 1; a third move-limit loss gives kind 2 with count 3.
        int kind = CountineFail < 2 ? CountineFail : 2;
        if (fail == FailType::TimeBombOver) kind = CountineFail < 2 ? CountineFail + 3 : 5;
        MatchHooks::Call(MatchHooks::OpenWindow, FlowWindow::game_continue_window);
        MatchHooks::Call(MatchHooks::ContinueSetUI, kind, count);
      }
      // Raised after the offer is worked out, which needs the number of earlier fails.
      ++CountineFail;
      StageFailCount(true);
      break;
    }
  }
}

void MatchManager::Shuffling() { StartCoroutine(Co_Shuffling()); }

void MatchManager::BonusTime() { StartCoroutine(Co_BonusTime()); }

void MatchManager::StageFailCount(bool isfail) {
  const GameData& data = Saved();
  StageSaveData record = data.SSD_GetData(m_StageIndex);
  // Counts fails in a row: a clear sets the saved number back to 0.
  record.FailCount = isfail ? record.FailCount + 1 : 0;
  data.SSD_Save(m_StageIndex, record);
}

void MatchManager::PlayTimeCheck() {
  if (!IsPlaytimeChk) return;
  MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_PlayTime", m_StageIndex,
                   static_cast<int>(host::Time::realtimeSinceStartup() - GameStartTime));
}

int MatchManager::GetStarCount(std::int64_t score) const {
  int stars = 1;
  if (score >= m_CSD.scoreStar2) ++stars;
  if (score >= m_CSD.scoreStar3) ++stars;
  return stars;
}

void MatchManager::Analytics_GameEnd(bool isClear) {
  const GameData& data = Saved();
  const int stage = m_StageIndex;
  data.SSD_TotalPlayCnt_Plus(stage);
  MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Play", stage, 0);
  if (isClear) {
    if (data.SSD_TotalClearCnt_Plus(stage) == 1) MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Clear_One", stage, 0);
    MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Clear", stage, 0);
    MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Score", stage, Score::Clamped(GameScore));
    MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Star", stage, GetStarCount(GameScore));
  } else {
    data.SSD_TotalFailCnt_Plus(stage);
    MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_Fail", stage, 0);
  }
  const std::array<int, 3> used = MatchHooks::Call(MatchHooks::CashUseCnt);
  static constexpr const char* kCash[3] = {"LogEvent_CashItem_H", "LogEvent_CashItem_B", "LogEvent_CashItem_L"};
  for (int i = 0; i < 3; ++i)
    if (used[i] > 0) MatchHooks::Call(MatchHooks::LogEvent, kCash[i], stage, used[i]);
}

void MatchManager::Anlytics_BonusTime() {
  MatchHooks::Call(MatchHooks::LogEvent, "LogEvent_RemainMove", m_StageIndex, m_CSD.limit_Move);
}

bool MatchManager::TutorialCheck() {
  // A non-zero m_DataSet plays without the tutorial.
  if (m_DataSet != 0) return false;
  return MatchHooks::Call(MatchHooks::TutorialStart, m_StageIndex, 0, 10);
}

std::string MatchManager::GetStageText() const { return std::to_string(m_StageIndex); }

Board* MatchManager::GetBoard(int x, int y) const {
  // Both axes are checked before they are combined, as x = 9, y = 0 would otherwise give index 9,
  // which is the cell at (0, 1).
  if (x < 0 || x >= MatchDefine::MaxX || y < 0 || y >= MatchDefine::MaxY) return nullptr;
  // Cells are stored row by row: x = 2, y = 3 is index 29. The size check below covers a list that
  // is not filled yet.
  const std::size_t i = static_cast<std::size_t>(x + y * MatchDefine::MaxX);
  return i < m_ListBoard.size() ? m_ListBoard[i] : nullptr;
}

void MatchManager::MissionPopupSetting(const Stage& stage) {
  MatchHooks::Call(MatchHooks::OpenWindow, FlowWindow::mission_window);
  MatchHooks::Call(MatchHooks::MissioninfoSetting, stage);
}

void MatchManager::GoToEditor() { host::SceneManager::LoadScene("EditorMode"); }

// The tutorial goes first because entering Playing runs the Matching step at once. Its answer is
// not used: play starts either way.
void MatchManager::MissionPopupClosed() {
  TutorialCheck();
  SetMatchState(MatchState::Playing);
}
