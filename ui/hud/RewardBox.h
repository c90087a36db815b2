#pragma once
// RewardBox: the gift box that may drift once across the screen during a stage. Tapped, it offers a
// prize from the free-box table (gold, boosters or moves), taken plain or doubled by a rewarded ad.
//
// The stage start re-rolls it (MatchHooks::RewardBoxReStart, set while it lives): from stage 23 on a
// stage has a box with a chance of `Percentage` in 100. Play time counts towards the delay except
// while the box flies, in a tutorial, in cheat mode and after the clear; once it has passed the box
// comes up when the board rests. The flight takes 3 x `VisibleTime` seconds: in from the right, a
// rest in the middle, out to the left.
//
// The prize's picture is the booster's, a coin or the moves mark, never the coloured pieces' goal
// icons that "item_01".."item_06" name in the sprite book. A booster row whose digits name no
// booster 1 to 3 pays nothing and logs one line.

#include <string>

#include "frame/TableRows.h"
#include "host/core/Component.h"
#include "host/core/Sequence.h"

namespace host {
class GameObject;
}

class RewardBox : public host::Component {
 public:
  static constexpr float kEdgeX = 650;

  // Set with the scene.
  host::GameObject* m_RewardBoxObj = nullptr;
  host::GameObject* m_ShaftObj = nullptr;
  host::GameObject* Shine1 = nullptr;
  host::GameObject* Shine2 = nullptr;

  int m_StartDelayTiemMin = 30;
  int m_StartDelayTiemMax = 120;
  int m_StartDelayTiem = 30;
  int m_ExtensionDelayTiem = 3;
  float m_Time = 0;
  bool isPaly = false;
  int MaxCount = 1;
  int Count = 0;
  FreeBox m_CurrentReward;
  int Percentage = 7;
  int VisibleTime = 7;
  host::SequencePtr m_Sequence;
  bool isShowAd = false;

  static RewardBox* Instance() { return instance.get(); }

  // The box's objects under the display's root.
  static RewardBox* Build(host::GameObject* parent);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void ReStart();
  void Init();
  void PlayRewardBox();
  // Draws the prize from the table, filling its running sums; false when the table is empty.
  bool DrawReward();
  void OnRewardBoxClick();
  void ShowAd();
  void RewardResult();
  void GoldSetting(int amount);
  void Close();
  void ResetTime();

  // The sprite a prize is shown with.
  static std::string Picture(const FreeBox& row);
  // The booster index a booster row names (its digits less one), or -1 when that is no booster.
  static int BoosterIndex(const std::string& kind);

 private:
  void ShowBox(bool show);
  static inline host::Ref<RewardBox> instance;
};
