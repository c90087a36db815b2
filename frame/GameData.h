#pragma once
// GameData: the player's whole progress and settings in memory.
//
// The frame object owns the one GameData; it is loaded from the enciphered settings store at start-up
// (LoadData_PlayerPrefs). Every later change is written to the store at once by the part that makes
// it. The JSON form (every public field in declaration order) is the payload of the cloud saved
// game; SaveData_PlayerPrefs writes a cloud copy back to the store after a cloud load. Per-stage
// records (StageSaveData) are not cached: each SSD_ call reads or writes the store.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/StageSaveData.h"
#include "host/io/JsonFields.h"

class GameData {
 public:
  std::map<int, int> BestStars;              // stage number to best stars, filled on demand
  std::optional<std::string> BestStartData;  // best stars of stages 1, 2, 3, ... one digit each
  int MyGold = 0;
  int MyStar = 0;
  int MyBank = 0;
  int MyCollectStar = 0;
  int MyCollectStarIndex = 1;
  bool GamePlayFirst = false;
  std::vector<int> MyItemCnt;  // count of each of the three boosters
  bool LoginChk = false;
  bool AdsFreeChk = false;
  bool RateRecodeChk = false;
  bool sharechk = false;
  std::string adFreeCoolTime;
  int NowClearStageIndex = 0;
  int NowMyStarIndex = 0;
  int NowComboIndex = 0;
  int NowClearPointIndex = 0;
  int MyBestScore = 0;
  bool Bg_Snd = false;
  bool Effect_Snd = false;
  int Notification = 0;
  int CurrentStage = 0;  // the player's stage progress counter
  int FreeRewardnowindex = 0;
  int PackageOpenStage = 50;
  bool ShopCloseAD = false;
  bool BankOpen = false;
  bool is500EventStage = false;
  std::array<bool, 3> CashItemCover{true, true, true};
  int continuityCounts = 1;
  int stageClearFirebaseValue = 50;
  int RewardAdViewCount = 0;

  // Whether the platform's local user is signed in to the game services; the game-services client
  // sets this. Without one the player counts as signed out.
  static inline std::function<bool()> IsLocalUserSignedIn;
  // The world map's progress counter while a map exists (the map sets this); otherwise, or when it
  // gives nothing, the saved CurrentStage stands in.
  static inline std::function<std::optional<int>()> MapCurrentStage;
  // How many booster covers the heads-up display has while one exists (the display sets this);
  // otherwise all three.
  static inline std::function<std::optional<int>()> DisplayCoverCount;

  // How many stages the game has: the setting "stage_count", else 300. Stage walks and cloud copies
  // are bounded by it.
  static int StageCount();

  // The stage's record, or nothing when none is stored.
  std::optional<StageSaveData> SSD_Load(int stage) const;
  // The stored record, or a new all-zero one (not stored).
  StageSaveData SSD_GetData(int stage) const;
  void SSD_Save(int stage, const StageSaveData& record) const;
  // Each adds 1 to its counter of the stage's record, stores it and gives the new value.
  int SSD_TotalPlayCnt_Plus(int stage) const;
  int SSD_TotalClearCnt_Plus(int stage) const;
  int SSD_TotalFailCnt_Plus(int stage) const;
  // Stores a fresh record for each stage number from 0 to CurrentStage - 1 (at most StageCount()).
  void SSD_AllClear() const;

  // Best stars of the stage, taken from its record the first time.
  int GetBestStarCount(int stage);
  // Raises (never lowers) the stage's best stars; unless isGoogleLoad, rebuilds BestStartData for
  // stages 1 .. the map's CurrentStage + 1 (the counter bounded to 0 .. StageCount()) and stores it.
  void SetBestStarCount(int stage, int starCount, bool isGoogleLoad = false);

  // Loads everything from the store: with false at start-up, with true just before a cloud save
  // (then BestStartData is rebuilt from the stage records instead of read).
  void LoadData_PlayerPrefs(bool isGoogleSave);
  // Writes this (cloud) copy back to the store and flushes it. Device stage records keep their scores
  // and counts and take the copy's stars only where higher. A malformed copy is refused whole: a
  // log line, nothing written, false.
  bool SaveData_PlayerPrefs(bool isGoogleLoad = false);

  // Why this copy cannot be written back (empty when it can): not three boosters, a star digit
  // outside 0 to 3 or more digits than stages, CurrentStage outside 0 to StageCount(), or a
  // negative count.
  std::string CloudCopyFault() const;

  static constexpr auto JsonFields() {
    using host::JsonMember;
    return std::tuple{JsonMember("BestStars", &GameData::BestStars),
                      JsonMember("BestStartData", &GameData::BestStartData),
                      JsonMember("MyGold", &GameData::MyGold),
                      JsonMember("MyStar", &GameData::MyStar),
                      JsonMember("MyBank", &GameData::MyBank),
                      JsonMember("MyCollectStar", &GameData::MyCollectStar),
                      JsonMember("MyCollectStarIndex", &GameData::MyCollectStarIndex),
                      JsonMember("GamePlayFirst", &GameData::GamePlayFirst),
                      JsonMember("MyItemCnt", &GameData::MyItemCnt),
                      JsonMember("LoginChk", &GameData::LoginChk),
                      JsonMember("AdsFreeChk", &GameData::AdsFreeChk),
                      JsonMember("RateRecodeChk", &GameData::RateRecodeChk),
                      JsonMember("sharechk", &GameData::sharechk),
                      JsonMember("adFreeCoolTime", &GameData::adFreeCoolTime),
                      JsonMember("NowClearStageIndex", &GameData::NowClearStageIndex),
                      JsonMember("NowMyStarIndex", &GameData::NowMyStarIndex),
                      JsonMember("NowComboIndex", &GameData::NowComboIndex),
                      JsonMember("NowClearPointIndex", &GameData::NowClearPointIndex),
                      JsonMember("MyBestScore", &GameData::MyBestScore),
                      JsonMember("Bg_Snd", &GameData::Bg_Snd),
                      JsonMember("Effect_Snd", &GameData::Effect_Snd),
                      JsonMember("Notification", &GameData::Notification),
                      JsonMember("CurrentStage", &GameData::CurrentStage),
                      JsonMember("FreeRewardnowindex", &GameData::FreeRewardnowindex),
                      JsonMember("PackageOpenStage", &GameData::PackageOpenStage),
                      JsonMember("ShopCloseAD", &GameData::ShopCloseAD),
                      JsonMember("BankOpen", &GameData::BankOpen),
                      JsonMember("is500EventStage", &GameData::is500EventStage),
                      JsonMember("CashItemCover", &GameData::CashItemCover),
                      JsonMember("continuityCounts", &GameData::continuityCounts),
                      JsonMember("stageClearFirebaseValue", &GameData::stageClearFirebaseValue),
                      JsonMember("RewardAdViewCount", &GameData::RewardAdViewCount)};
  }

 private:
  // Adds 1 to one counter of the stage's record, stores it and gives the new value.
  int SSD_CounterPlus(int stage, int StageSaveData::*counter) const;

  std::string sd_key = "SSD_";
};
