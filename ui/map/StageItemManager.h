#pragma once
// StageItemManager: the world map's list of stage buttons, four to a row, and the player's place on
// it.
//
// It keeps one record per stage (StageData), built from the saved progress by Init, and feeds them
// to the rows the toolkit's wrapping list re-uses while scrolling (stage 1 in the top row, real
// index 0; the list runs down). It places the list at the player's stage, keeps the walking marker
// on the next stage to play, reveals new stars after a play, walks the marker on after the newest
// stage is cleared (storing the cleared count) and starts stages from the buttons.
//
// One map exists at a time: Instance(), null while there is none. Its Awake gives the saved
// progress the map's counter (GameData::MapCurrentStage) and the frame object its map hooks.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/map/StageData.h"

namespace host {
class UILabel;
class UIScrollView;
class UIWidget;
class UIWrapContent;
}  // namespace host
class StageItem;
class StageItemLien;

class StageItemManager : public host::Component {
 public:
  static constexpr float kMarkerSeconds = 0.1f;
  // The text id of the next-stage label, a format with one number.
  static constexpr int kStageLabelText = 362;

  // The scene's map, or null while there is none.
  static StageItemManager* Instance() { return instance.get(); }

  // One per stage, index = stage number − 1.
  std::vector<StageData> m_StageDatas;
  // Set with the scene.
  std::vector<host::Ref<StageItemLien>> m_NewStageItemLiens;
  host::Ref<host::UIScrollView> m_ScrollView;
  host::Ref<host::UIWrapContent> m_WrapContent;
  host::Ref<host::UIWidget> m_Widget;
  // The scroll panel's object, which the spring moves.
  host::Ref<host::GameObject> m_SpringPnael;
  host::Ref<host::GameObject> m_MyCharacter;
  host::Ref<host::UILabel> m_stageText;

  // Cleared stages as saved, and as the map shows them (the newest open stage is TotalnowStage + 1).
  int CurrentStage = 0;
  int TotalnowStage = 0;
  int LastStage = 300;
  // Best stars of the last result (set by the result window), consumed by StageSartSetting.
  int rewardstar = 0;
  // The stage being played or just played, 0-based.
  int nowplaystage = 0;
  host::Vector3 StartPos{0, 190, 0};
  // The newest stage has just been cleared (set by the result window's next-stage setting).
  bool IsNewStageClear = false;

  bool isLastStage() const { return TotalnowStage == LastStage; }
  bool isNewStage() const { return nowplaystage == TotalnowStage; }

  // Rebuilds the records from the saved progress; with refresh the rows are filled again.
  void Init(bool refresh);
  // Scrolls the list to the current stage.
  void MyPostionSetting();
  // The star reveal of the stage just played (at each map entry).
  void StageSartSetting(int stars);
  // The wrapping list's row fill.
  void OnInitailizeItem(host::GameObject* row, int wrapIndex, int realIndex);
  // The button showing that stage, or null.
  StageItem* FindStageToStageIndex(int number) const;
  // The map's play button: the next stage to play.
  void OnStageStartButtonClick();
  // What a stage button does (input on): the click sound, the in-game state, the stage start.
  static void StartStage(int stage);

  void NextStageMove();
  void CharactermoveStart();
  void OpneStage(int number);
  void UpdateStageData(int number);
  void stageStart();
  // |y ÷ itemSize| rounded, halves to even.
  int PostionToIndex(float y) const;
  void ItemAllRePostion(float x, float y, float z);
  void ItemAllUpdata();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  float itemSize() const;
  int rowCount() const { return static_cast<int>(m_StageDatas.size()) / 4; }
  void StartPlacement();
  host::Routine Placement();
  // Puts the marker on a button at its centre (shown), or hides it without one.
  void PutMarker(StageItem* button);

  static inline host::Ref<StageItemManager> instance;
  host::RoutineHandle placement_;
};
