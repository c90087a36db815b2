#include "frame/GameData.h"

#include <algorithm>
#include <variant>

#include "frame/DataManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/io/Number.h"
#include "host/io/Settings.h"

namespace {

using Prefs = SecurityPlayerPrefs;

constexpr int kBoosterCount = 3;
constexpr int kDefaultStageCount = 300;

// How a field is kept in the store: a number, a flag as 1 or 0, "True"/"False", or text.
struct AsInt {
  int GameData::*member;
  int byDefault;
};
struct AsOneZero {
  bool GameData::*member;
  int byDefault;
};
struct AsTrueFalse {
  bool GameData::*member;
  bool byDefault;
};
struct AsText {
  std::string GameData::*member;
};
struct StoredField {
  std::string_view key;
  std::variant<AsInt, AsOneZero, AsTrueFalse, AsText> form;
  bool loaded = true;  // false: written back only (the sign-in state comes from the game services)
};

// Every plain field of the saved progress, for the start-up load and the cloud write-back alike.
// The stars, boosters and covers are lists and have their own steps.
const StoredField kStoredFields[] = {
    {"MyGold", AsInt{&GameData::MyGold, 0}},
    {"MyStar", AsInt{&GameData::MyStar, 0}},
    {"MyBank", AsInt{&GameData::MyBank, 0}},
    {"MyCollectStar", AsInt{&GameData::MyCollectStar, 0}},
    {"MyCollectStarIndex", AsInt{&GameData::MyCollectStarIndex, 1}},
    {"GamePalyFirst", AsOneZero{&GameData::GamePlayFirst, 1}},
    {"Login", AsOneZero{&GameData::LoginChk, 0}, false},
    {"addfreechk", AsOneZero{&GameData::AdsFreeChk, 0}},
    {"raterecodechk", AsOneZero{&GameData::RateRecodeChk, 0}},
    {"sharechk", AsOneZero{&GameData::sharechk, 0}},
    {"adFreeCoolTime", AsText{&GameData::adFreeCoolTime}},
    {"GPGSclearstageindex", AsInt{&GameData::NowClearStageIndex, 0}},
    {"GPGSmystarindex", AsInt{&GameData::NowMyStarIndex, 0}},
    {"GPGScomboindex", AsInt{&GameData::NowComboIndex, 0}},
    {"GPGSclearpoint", AsInt{&GameData::NowClearPointIndex, 0}},
    {"GPGSmybestscore", AsInt{&GameData::MyBestScore, 0}},
    {"isBGM", AsOneZero{&GameData::Bg_Snd, 1}},
    {"notification", AsInt{&GameData::Notification, 1}},
    {"isEffect", AsOneZero{&GameData::Effect_Snd, 1}},
    {"isEventStage", AsTrueFalse{&GameData::is500EventStage, false}},
    {"CurrentStage", AsInt{&GameData::CurrentStage, 0}},
    {"FreeRewardnowindex", AsInt{&GameData::FreeRewardnowindex, 0}},
    {"PackageOpenStage", AsInt{&GameData::PackageOpenStage, 50}},
    // The milestone default matches the constructor: with 0 it would never be met.
    {"stageClearFirebaseValue", AsInt{&GameData::stageClearFirebaseValue, 50}},
    {"continuityCount", AsInt{&GameData::continuityCounts, 0}},
};

// Fields a cloud copy may not hold below zero: amounts and counters only ever grow from 0.
constexpr int GameData::*kCounts[] = {
    &GameData::MyGold,
    &GameData::MyStar,
    &GameData::MyBank,
    &GameData::MyCollectStar,
    &GameData::NowClearStageIndex,
    &GameData::NowMyStarIndex,
    &GameData::NowComboIndex,
    &GameData::NowClearPointIndex,
    &GameData::MyBestScore,
    &GameData::RewardAdViewCount,
};

void Load(GameData& data, const StoredField& field) {
  std::visit(
      [&](const auto& form) {
        using F = std::decay_t<decltype(form)>;
        if constexpr (std::is_same_v<F, AsInt>) {
          data.*form.member = Prefs::GetInt(field.key, form.byDefault);
        } else if constexpr (std::is_same_v<F, AsOneZero>) {
          data.*form.member = Prefs::GetInt(field.key, form.byDefault) == 1;
        } else if constexpr (std::is_same_v<F, AsTrueFalse>) {
          data.*form.member = Prefs::GetBool(field.key, form.byDefault);
        } else {
          data.*form.member = Prefs::GetString(field.key, "");
        }
      },
      field.form);
}

void Save(const GameData& data, const StoredField& field) {
  std::visit(
      [&](const auto& form) {
        using F = std::decay_t<decltype(form)>;
        if constexpr (std::is_same_v<F, AsInt>) {
          Prefs::SetInt(field.key, data.*form.member);
        } else if constexpr (std::is_same_v<F, AsOneZero>) {
          Prefs::SetInt(field.key, data.*form.member ? 1 : 0);
        } else if constexpr (std::is_same_v<F, AsTrueFalse>) {
          Prefs::SetBool(field.key, data.*form.member);
        } else {
          Prefs::SetString(field.key, data.*form.member);
        }
      },
      field.form);
}

// Covers the heads-up display has (all three while there is no display).
int CoverCount() {
  const std::optional<int> shown = GameData::DisplayCoverCount ? GameData::DisplayCoverCount() : std::nullopt;
  return std::clamp(shown.value_or(kBoosterCount), 0, kBoosterCount);
}

// Star texts hold one digit per stage; anything outside 0..3 would spoil the whole text.
char StarDigit(int stars) { return static_cast<char>('0' + std::clamp(stars, 0, 3)); }

// A stage counter bounded to the stages the game has, so no walk over stages runs away.
int Bounded(int stage) { return std::clamp(stage, 0, GameData::StageCount()); }

std::string Key(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

int GameData::StageCount() {
  const auto count = host::ParseNumber<int>(host::Settings::Get("stage_count"));
  return count && *count > 0 ? *count : kDefaultStageCount;
}

std::optional<StageSaveData> GameData::SSD_Load(int stage) const {
  return DataManager::LoadFromPlayerPrefs<StageSaveData>(Key(sd_key, stage));
}

StageSaveData GameData::SSD_GetData(int stage) const { return SSD_Load(stage).value_or(StageSaveData{}); }

void GameData::SSD_Save(int stage, const StageSaveData& record) const {
  DataManager::SaveToPlayerPrefs(Key(sd_key, stage), record);
}

int GameData::SSD_CounterPlus(int stage, int StageSaveData::*counter) const {
  StageSaveData record = SSD_GetData(stage);
  ++(record.*counter);
  SSD_Save(stage, record);
  return record.*counter;
}

int GameData::SSD_TotalPlayCnt_Plus(int stage) const { return SSD_CounterPlus(stage, &StageSaveData::TotalPlayCnt); }

int GameData::SSD_TotalClearCnt_Plus(int stage) const { return SSD_CounterPlus(stage, &StageSaveData::TotalClearCnt); }

int GameData::SSD_TotalFailCnt_Plus(int stage) const { return SSD_CounterPlus(stage, &StageSaveData::TotalFailCnt); }

void GameData::SSD_AllClear() const {
  for (int stage = 0; stage < Bounded(CurrentStage); ++stage) SSD_Save(stage, StageSaveData{});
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
  const std::optional<int> map = MapCurrentStage ? MapCurrentStage() : std::nullopt;
  const int last = Bounded(map.value_or(CurrentStage)) + 1;
  std::string digits;
  for (int s = 1; s <= last; ++s) digits.push_back(StarDigit(GetBestStarCount(s)));
  BestStartData = digits;
  Prefs::SetString("BestStartData", digits);
}

void GameData::LoadData_PlayerPrefs(bool isGoogleSave) {
  // 1. Best stars.
  if (isGoogleSave) {
    std::string digits;
    for (int s = 1; s <= Bounded(CurrentStage); ++s) digits.push_back(StarDigit(SSD_GetData(s).BestStartCnt));
    BestStartData = digits;
  } else {
    BestStartData = Prefs::GetString("BestStartData", "");
    const std::string& digits = *BestStartData;
    const std::size_t stages = std::min(digits.size(), static_cast<std::size_t>(StageCount()));
    for (std::size_t i = 0; i < stages; ++i) {
      if (digits[i] >= '0' && digits[i] <= '9')
        SetBestStarCount(static_cast<int>(i) + 1, std::min(digits[i] - '0', 3), true);
    }
  }

  // 2.-4. and 9. Counters, flags, settings, events and streak.
  for (const StoredField& field : kStoredFields) {
    if (field.loaded) Load(*this, field);
  }
  LoginChk = IsLocalUserSignedIn && IsLocalUserSignedIn();

  // 5. A package offer already passed moves ahead of the player (in memory only).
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
}

std::string GameData::CloudCopyFault() const {
  if (MyItemCnt.size() != static_cast<std::size_t>(kBoosterCount))
    return "the booster list holds " + std::to_string(MyItemCnt.size()) + " entries";
  if (std::any_of(MyItemCnt.begin(), MyItemCnt.end(), [](int n) { return n < 0; }))
    return "a booster count is negative";
  for (const auto count : kCounts) {
    if (this->*count < 0) return "a count is negative";
  }
  if (CurrentStage < 0 || CurrentStage > StageCount())
    return "the stage counter is outside 0 to " + std::to_string(StageCount());
  if (BestStartData) {
    if (BestStartData->size() > static_cast<std::size_t>(StageCount()))
      return "the best-star text holds more digits than the game has stages";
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
  Prefs::SetString("BestStartData", digits);

  // 2. and 5. Counters, flags, settings, streak and milestone.
  for (const StoredField& field : kStoredFields) Save(*this, field);

  // 3.-4. Boosters and covers.
  for (int i = 0; i < kBoosterCount; ++i) Prefs::SetInt(Key("MyItem", i), MyItemCnt[static_cast<std::size_t>(i)]);
  for (int j = 0; j < CoverCount(); ++j) Prefs::SetBool(Key("ItemCovers", j), CashItemCover[j]);

  // 6. Flush.
  Prefs::Save();
  return true;
}
