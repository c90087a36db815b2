#pragma once
// MatchManager: the match controller, the spine of play (the scene's one controller).
//
// For now it holds what the cells and pieces read and call: the 81 cells, the drop starts, the step
// and the match and touch states, the stage being played, the colours that may appear, the combo and
// the score. The turn steps, swaps, set-up and windows come with the match flow; until then, while
// the step is Matching it walks gravity from every drop start each frame, as the Matching step does.

#include <functional>
#include <vector>

#include "board/flow/BoardEvent.h"
#include "frame/BoardEnums.h"
#include "frame/Stage.h"
#include "host/core/Component.h"

class Board;
class Item;

enum class StepType : int {
  Wait = 0,
  Shuffling = 1,
  Matching = 2,
  TimeBomb = 3,
  IceCream = 4,
  ConveyerBelt = 5,
  Chameleon = 6,
  MagicColor = 7,
  BearJump = 8,
  BearSpawn = 9,
  Mission = 10,
  Clear = 11,
  Fail = 12,
};
enum class MatchState : int { PrepareGame = 0, Playing = 1, Shuffling = 2, BonusTime = 3, GameClear = 4, GameFail = 5 };
enum class TouchState : int { Switching = 0, CashItemUse = 1, ZerevOzuDrop = 2, NotTouch = 3 };

// Board constants.
struct MatchDefine {
  static constexpr int MaxX = 9;
  static constexpr int MaxY = 9;
  static constexpr int MaxColor = 6;
  static constexpr float BoardWidth = 0.72f;
  static constexpr float BoardHeight = 0.72f;
};

class MatchManager : public host::Component {
 public:
  static MatchManager* Instance() { return instance.get(); }

  // Raised once for every move that stands.
  static inline BoardEvent<> SwitchingApply;

  host::GameObject* m_gameField = nullptr;
  std::vector<Board*> m_ListBoard;
  std::vector<Board*> m_ListDropStart;
  StepType m_StepType = StepType::Wait;
  MatchState m_MatchState = MatchState::Playing;
  TouchState m_TouchState = TouchState::Switching;
  Stage m_CSD;
  std::vector<ColorType> m_AppearColor;
  int ComboCnt = 1;
  int BonusComboCnt = 1;
  bool SpecialEffect = false;
  int GameScore = 0;
  bool isSwitching = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The cell at (x, y), null outside 0..8.
  Board* GetBoard(int x, int y) const {
    if (x < 0 || x >= MatchDefine::MaxX || y < 0 || y >= MatchDefine::MaxY ||
        m_ListBoard.size() != static_cast<std::size_t>(MatchDefine::MaxX * MatchDefine::MaxY))
      return nullptr;
    return m_ListBoard[x + y * MatchDefine::MaxX];
  }
  void SetStep(StepType type) { m_StepType = type; }
  // A colour the stage offers (None when it offers none).
  ColorType GetRandomColor() const;
  // Adds a burst's score to the stage score and shows it.
  void ScoreTextShow(Board* board, int score, ColorType color);
  // Starts the swap of two side neighbours; ignored while another swap runs. The swap itself comes
  // with the match flow: for now the pair is only taken.
  void Switching(Item* a, Item* b);

  // The drop starts of the stage: the List-marked cells, or the downstream end of every chain.
  void GetBoardDropStartSetting();
  // The downstream ends reached from `b` (a cell already walked is not walked again).
  std::vector<Board*> FindListDropBoards(Board* b) const;

 private:
  void FindListDropBoards(Board* b, std::vector<Board*>& out, std::vector<bool>& seen) const;
  static inline host::Ref<MatchManager> instance;
};
