#pragma once
// StageItem: one stage button of the world map: its number, three stars and a lock cover that lies
// over a closed stage (the cover takes the press, so a closed stage's button is never clicked).
//
// A button shows the record it was given last (by stage number, looked up in the map's records);
// given none it is hidden and keeps the one it had. Its press starts the stage while input is on.
// The star reveal after a play is timed (a star slot each 0.3 s, then the gift) unless the player
// came through the result window's next-stage button, which reveals at once.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/map/StageData.h"

namespace host {
class UILabel;
}

class StageItem : public host::Component {
 public:
  static constexpr float kStarSeconds = 0.3f;
  static constexpr float kGiftSeconds = 0.5f;

  // Set by the result window's next-stage button: the next reveal is instant.
  static inline bool isNextPlayButtonClick = true;

  // Set with the template.
  std::vector<host::Ref<host::GameObject>> m_Stars;
  host::Ref<host::GameObject> m_Cover;
  host::Ref<host::UILabel> m_StageNum;

  // The record shown (the map's record of that stage), or null before the first.
  StageData* record() const;
  bool hasRecord() const { return stageNum_ > 0; }

  void Init(const StageData* data);
  void StarDisplay(int count);
  void NowPlay(int old);
  host::Routine IStarDisplay(int old);
  void OnStageStartButtonClick();

  void Start() override;

 private:
  void Fill();
  int stageNum_ = 0;
  // While a timed reveal runs: its stage and the stars it has shown so far (a refill of the row
  // meanwhile shows no more than that).
  int revealStage_ = 0;
  int revealShown_ = 0;
};
