#include "frame/GameData.h"

#include <algorithm>

#include "frame/DataManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "ui/StageItemManager.h"
#include "ui/UI_ThreeMatch.h"

namespace {

using Prefs = SecurityPlayerPrefs;

constexpr int kBoosterCount = 3;

// Covers the heads-up display has (all three while there is no display).
int CoverCount() {
  if (!UI_ThreeMatch::Instance) return kBoosterCount;
  return std::min<int>(kBoosterCount, static_cast<int>(UI_ThreeMatch::Instance->m_cashItemCovers.size()));
}

// Star texts hold one digit per stage; anything outside 0..3 would spoil the whole text.
char StarDigit(int stars) { return static_cast<char>('0' + std::clamp(stars, 0, 3)); }

std::string Key(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

std::optional<StageSaveData> GameData::SSD_Load(int stage) const {
  return DataManager::LoadFromPlayerPrefs<StageSaveData>(Key(sd_key, stage));
}

StageSaveData GameData::SSD_GetData(int stage) const { return SSD_Load(stage).value_or(StageSaveData{}); }

void GameData::SSD_Save(int stage, const StageSaveData& record) const {
  DataManager::SaveToPlayerPrefs(Key(sd_key, stage), record);
}

int GameData::SSD_TotalPlayCnt_Plus(int stage) const {
  StageSaveData record = SSD_GetData(stage);
  ++record.TotalPlayCnt;
  SSD_Save(stage, record);
  return record.TotalPlayCnt;
}

int GameData::SSD_TotalClearCnt_Plus(int stage) const {
  StageSaveData record = SSD_GetData(stage);
  ++record.TotalClearCnt;
  SSD_Save(stage, record);
  return record.TotalClearCnt;
}

int GameData::SSD_TotalFailCnt_Plus(int stage) const {
  StageSaveData record = SSD_GetData(stage);
  ++record.TotalFailCnt;
  SSD_Save(stage, record);
  return record.TotalFailCnt;
}

void GameData::SSD_AllClear() const {
  for (int stage = 0; stage < CurrentStage; ++stage) SSD_Save(stage, StageSaveData{});
}

int GameData::GetBestStarCount(int stage) {
  auto it = BestStars.find(stage);
  if (it == BestStars.end()) it = BestStars.emplace(stage, SSD_GetData(stage).BestStartCnt).first;
  return it->second;
}

void GameData::SetBestStarCount(int stage, int starCount, bool isGoogleLoad) {
  auto [it, added] = BestStars.emplace(stage, starCount);
  if (!added && starCount > it->second) it->second = starCount;
  if (isGoogleLoad) return;

  // Without a map the saved counter is the same number the map would hold.
  const int last = (StageItemManager::Instance ? StageItemManager::Instance->CurrentStage : CurrentStage) + 1;
  std::string digits;
  for (int s = 1; s <= last; ++s) digits.push_back(StarDigit(GetBestStarCount(s)));
  BestStartData = digits;
  Prefs::SetString("BestStartData", digits);
}

void GameData::LoadData_PlayerPrefs(bool isGoogleSave) {
  // 1. Best stars.
  if (isGoogleSave) {
    std::string digits;
    for (int s = 1; s <= CurrentStage; ++s) digits.push_back(StarDigit(SSD_GetData(s).BestStartCnt));
    BestStartData = digits;
  } else {
    BestStartData = Prefs::GetString("BestStartData", "");
    const std::string digits = *BestStartData;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (digits[i] >= '0' && digits[i] <= '9') SetBestStarCount(static_cast<int>(i) + 1, digits[i] - '0', true);
    }
  }

  // 2.-4. Counters, flags and settings.
  MyGold = Prefs::GetInt("MyGold", 0);
  MyStar = Prefs::GetInt("MyStar", 0);
  MyBank = Prefs::GetInt("MyBank", 0);
  MyCollectStar = Prefs::GetInt("MyCollectStar", 0);
  MyCollectStarIndex = Prefs::GetInt("MyCollectStarIndex", 1);
  GamePlayFirst = Prefs::GetInt("GamePalyFirst", 1) == 1;
  LoginChk = IsLocalUserSignedIn && IsLocalUserSignedIn();
  AdsFreeChk = Prefs::GetInt("addfreechk", 0) == 1;
  RateRecodeChk = Prefs::GetInt("raterecodechk", 0) == 1;
  adFreeCoolTime = Prefs::GetString("adFreeCoolTime", "");
  NowClearStageIndex = Prefs::GetInt("GPGSclearstageindex", 0);
  NowMyStarIndex = Prefs::GetInt("GPGSmystarindex", 0);
  NowComboIndex = Prefs::GetInt("GPGScomboindex", 0);
  NowClearPointIndex = Prefs::GetInt("GPGSclearpoint", 0);
  MyBestScore = Prefs::GetInt("GPGSmybestscore", 0);
  Bg_Snd = Prefs::GetInt("isBGM", 1) == 1;
  Notification = Prefs::GetInt("notification", 1);
  Effect_Snd = Prefs::GetInt("isEffect", 1) == 1;
  CurrentStage = Prefs::GetInt("CurrentStage", 0);
  FreeRewardnowindex = Prefs::GetInt("FreeRewardnowindex", 0);
  sharechk = Prefs::GetInt("sharechk", 0) == 1;

  // 5. A package offer already passed moves ahead of the player (in memory only).
  PackageOpenStage = Prefs::GetInt("PackageOpenStage", 50);
  if (PackageOpenStage < CurrentStage) PackageOpenStage = CurrentStage + 10;

  // 6.-7. Boosters: two of each for a new player.
  if (GamePlayFirst) {
    for (int i = 0; i < kBoosterCount; ++i) Prefs::SetInt(Key("MyItem", i), 2);
  }
  MyItemCnt.clear();
  for (int i = 0; i < kBoosterCount; ++i) MyItemCnt.push_back(Prefs::GetInt(Key("MyItem", i), 0));

  // 8. Booster covers.
  CashItemCover = {false, false, false};
  for (int j = 0; j < CoverCount(); ++j) CashItemCover[j] = Prefs::GetBool(Key("ItemCovers", j), true);

  // 9. Events and streak. The milestone default matches the constructor: with 0 it would never be met.
  is500EventStage = Prefs::GetBool("isEventStage", false);
  stageClearFirebaseValue = Prefs::GetInt("stageClearFirebaseValue", 50);
  continuityCounts = Prefs::GetInt("continuityCount", 0);
}

std::string GameData::CloudCopyFault() const {
  if (MyItemCnt.size() != static_cast<std::size_t>(kBoosterCount))
    return "the booster list holds " + std::to_string(MyItemCnt.size()) + " entries";
  if (BestStartData) {
    for (char c : *BestStartData)
      if (c < '0' || c > '3') return "the best-star text holds a character other than 0 to 3";
  }
  return {};
}

bool GameData::SaveData_PlayerPrefs(bool isGoogleLoad) {
  (void)isGoogleLoad;  // the one caller passes false; the stars below never rebuild the text
  const std::string fault = CloudCopyFault();
  if (!fault.empty()) {
    Util::Debug::LogError("GameData: cloud copy refused, nothing written: " + fault);
    return false;
  }

  // 1. Stars: each device record keeps its scores and counts and takes the copy's stars where higher;
  // the star text keeps the higher of the two per stage.
  std::string digits = BestStartData.value_or("");
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int stage = static_cast<int>(i) + 1;
    StageSaveData record = SSD_GetData(stage);
    const int cloud = digits[i] - '0';
    if (cloud > record.BestStartCnt) {
      record.BestStartCnt = cloud;
      SSD_Save(stage, record);
    }
    digits[i] = StarDigit(record.BestStartCnt);
    SetBestStarCount(stage, record.BestStartCnt, true);
  }
  BestStartData = digits;

  // 2. Counters, flags and settings.
  Prefs::SetString("BestStartData", digits);
  Prefs::SetInt("MyGold", MyGold);
  Prefs::SetInt("MyStar", MyStar);
  Prefs::SetInt("MyBank", MyBank);
  Prefs::SetInt("MyCollectStar", MyCollectStar);
  Prefs::SetInt("MyCollectStarIndex", MyCollectStarIndex);
  Prefs::SetInt("GamePalyFirst", GamePlayFirst ? 1 : 0);
  Prefs::SetInt("Login", LoginChk ? 1 : 0);
  Prefs::SetInt("addfreechk", AdsFreeChk ? 1 : 0);
  Prefs::SetInt("raterecodechk", RateRecodeChk ? 1 : 0);
  Prefs::SetInt("sharechk", sharechk ? 1 : 0);
  Prefs::SetString("adFreeCoolTime", adFreeCoolTime);
  Prefs::SetInt("GPGSclearstageindex", NowClearStageIndex);
  Prefs::SetInt("GPGSmystarindex", NowMyStarIndex);
  Prefs::SetInt("GPGScomboindex", NowComboIndex);
  Prefs::SetInt("GPGSclearpoint", NowClearPointIndex);
  Prefs::SetInt("GPGSmybestscore", MyBestScore);
  Prefs::SetInt("isBGM", Bg_Snd ? 1 : 0);
  Prefs::SetInt("notification", Notification);
  Prefs::SetInt("isEffect", Effect_Snd ? 1 : 0);
  Prefs::SetBool("isEventStage", is500EventStage);
  Prefs::SetInt("CurrentStage", CurrentStage);
  Prefs::SetInt("FreeRewardnowindex", FreeRewardnowindex);
  Prefs::SetInt("PackageOpenStage", PackageOpenStage);

  // 3.-5. Boosters, covers, streak and milestone.
  for (std::size_t i = 0; i < MyItemCnt.size(); ++i) Prefs::SetInt(Key("MyItem", static_cast<int>(i)), MyItemCnt[i]);
  for (int j = 0; j < CoverCount(); ++j) Prefs::SetBool(Key("ItemCovers", j), CashItemCover[j]);
  Prefs::SetInt("continuityCount", continuityCounts);
  Prefs::SetInt("stageClearFirebaseValue", stageClearFirebaseValue);

  // 6. Flush.
  Prefs::Save();
  return true;
}
