#pragma once
// GameResultWindow: the stage clear. Opening settles it (stars from the score, the stage's best
// score and stars saved, gold for stars above the old best, the coin bank on a first clear, the
// star totals, the newest stage unlocked); its buttons replay the stage, go to the next one or leave
// to the world map. When shown it reveals the stars earned one stamp after another on a clocked
// timeline, counts the gold label up, and only then shows its buttons (after an interstitial from
// stage 11 on).

#include <array>
#include <string>
#include <vector>

#include "host/core/Routine.h"

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class BankIcon;
class CollecteIcon;
class StarBurst;

class GameResultWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_myScore, m_titleTxt, m_nextLabel, m_rewardGold, m_nowGold;
  host::Ref<host::GameObject> m_restart, m_nextLevel, m_Root;
  // The extra-coins button (a rewarded ad) and the cover laid over it once used.
  host::Ref<host::GameObject> m_adObj, m_adCoverObj;
  // The coin bank's icon and one coin per stamp, flown into it on a first clear.
  host::Ref<BankIcon> m_BankIcon;
  // The collected stars against their maximum; a press opens the star box once full.
  host::Ref<CollecteIcon> m_CollecteIcon;
  // The shortcut to the ad-removal offer, shown while ads are not removed.
  host::Ref<host::GameObject> m_adfreeBtn;
  std::vector<host::GameObject*> BankCoin;
  // One burst per stamp, played as its star lands.
  std::vector<StarBurst*> m_effectStar;
  // The three stamps (each with its ResultStarAni).
  std::vector<host::GameObject*> m_resultStamps;
  int m_nowCnt = 0;
  int nowgold = 0;
  int addgold = 0;
  int m_starCnt = 1;
  int m_bestStarCnt = 0;
  int m_nowScore = 0;
  int m_bestScore = 0;
  int m_beforeStarCnt = 0;
  bool m_nextLevelClick = false;
  bool isFirstPlay = false;
  int m_totalRewardGold = 0;
  // Gold of star 1, 2, 3 for this clear (0 for stars earned before).
  std::array<int, 3> m_rewardStarList{};

  // Stars earned by a score against the stage's two thresholds (at least 1).
  static int StarCount(long long score, long long star2, long long star3);
  // Coins into the bank for star number 1, 2 or 3 (30, 120, 150), else 0.
  static int GetBackCoint(int star);
  static constexpr int kBankMax = 3000;

  // The stamps' events.
  void ResultStarNext();
  void RewardGoldSetting();
  void starEffect();
  void ButtonShow();
  // Counts `label` up from `current` to `target` over `duration` seconds, showing `prefix` first.
  static host::Routine Count(int target, float current, float duration, host::Ref<host::UILabel> label,
                             std::string prefix);

  void restartclick();
  void nextlevelclick();
  void PlayExit();
  // Extra coins: a rewarded ad for 100 gold, once per opening.
  void NativeClose();
  static constexpr int kAdditionalGold = 100;
  // Where next stands while the extra-coins offer shows beside it.
  static constexpr float kNextAside = -100;
  void OnClickColloctObj();
  void OnClickADFreeButton();
  // The coin bank's offer; a purchase counts the gold label up to the new total.
  void OnClickBankButton();
  void BackButtonClick() override;
  void NextStageSetting();
  // The stage-clear milestones of the first hundred stages, one each 50 stages.
  void StageClearMilestone(int stage);
  // The attribution event of reaching stage 500, once per install.
  void SettingAdjustEvent();
  static constexpr const char* kStage500Token = "t5q0dz";
  // The gold of the new stars, the coin bank on a first clear, the star totals.
  void rewardachive();

  void OnInit() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  host::Routine ResultStarAni();
  host::Routine rewardgoldani();
  host::Routine ButtonDiaplay();
  host::Routine BankCollet(int index);
  void ShowStamp(int index);
};
