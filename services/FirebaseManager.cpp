#include "services/FirebaseManager.h"

#include <cstdio>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/clients/Analytics.h"

std::string FirebaseManager::GetCategoryStage(int stage) {
  char text[32];
  std::snprintf(text, sizeof text, stage >= 0 ? "Stage_%05d" : "Stage_%d", stage);
  return text;
}

void FirebaseManager::SetLogFolder(const std::filesystem::path& folder) {
  host::Analytics::SetLogFile(folder.empty() ? std::filesystem::path() : folder / "analytics.jsonl");
  host::Analytics::SetAttributionFile(folder.empty() ? std::filesystem::path() : folder / "attribution.jsonl");
}

void FirebaseManager::Awake() {
  if (!instance) instance = this;
  isLogScreen = SecurityPlayerPrefs::GetInt("LogScreen", 0);
}

void FirebaseManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void FirebaseManager::OnApplicationQuit() {
  if (isLogScreen != 0) return;
  Util::Debug::Log("더이상 안날린다.");
  SecurityPlayerPrefs::SetInt("LogScreen", 1);
}

void FirebaseManager::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  std::string event(name);
  if (const GameManager* gm = GameManager::Instance(); gm && gm->isCheatMode) event += "_test";
  host::Analytics::LogEvent(event, {{std::string(parameter), std::string(value)}});
}

void FirebaseManager::LogEvent(std::string_view name) {
  Util::Debug::Log("파이어베이스 추가" + std::string(name));
  host::Analytics::LogEvent(name);
}

void FirebaseManager::StageEvent(int stage, std::string_view moment, long long value) {
  LogEvent("Stage", GetCategoryStage(stage) + std::string(moment), std::to_string(value));
}

void FirebaseManager::LogEvent_Start(int stage) { StageEvent(stage, "_Start", 1); }
void FirebaseManager::LogEvent_Play(int stage) { StageEvent(stage, "_Play", 1); }
void FirebaseManager::LogEvent_Clear_One(int stage) { StageEvent(stage, "_Clear_One", 1); }
void FirebaseManager::LogEvent_Clear(int stage) { StageEvent(stage, "_Clear", 1); }
void FirebaseManager::LogEvent_Score(int stage, int score) { StageEvent(stage, "_Score", score); }
void FirebaseManager::LogEvent_Star(int stage, int stars) { StageEvent(stage, "_Star", stars); }
void FirebaseManager::LogEvent_Fail(int stage) { StageEvent(stage, "_Fail", 1); }
void FirebaseManager::LogEvent_CashItem_H(int stage, int uses) { StageEvent(stage, "_CashItem_H", uses); }
void FirebaseManager::LogEvent_CashItem_B(int stage, int uses) { StageEvent(stage, "_CashItem_B", uses); }
void FirebaseManager::LogEvent_CashItem_L(int stage, int uses) { StageEvent(stage, "_CashItem_L", uses); }
void FirebaseManager::LogEvent_PlayTime(int stage, int seconds) { StageEvent(stage, "_Time", seconds); }
void FirebaseManager::LogEvent_RemainMove(int stage, int moves) { StageEvent(stage, "_Move", moves); }
void FirebaseManager::LogEvent_UseGold(int stage, int gold) { StageEvent(stage, ":UseGold", gold); }

void FirebaseManager::LogEvent_AdLocation(int stage, std::string_view location, std::string_view adName) {
  LogEvent("AD_" + std::string(adName), location, GetCategoryStage(stage));
}

void FirebaseManager::LogEvent_Retention(int count) { host::Analytics::LogEvent("Retention" + std::to_string(count)); }

void FirebaseManager::LogEvent_StageClear(int stage) { LogEvent("stageClear" + std::to_string(stage)); }

bool FirebaseManager::LogByName(std::string_view operation, int stage, int value) {
  struct Entry {
    std::string_view name;
    std::string_view moment;
    bool valued;  // the value is the parameter; else "1"
  };
  static constexpr Entry kStage[] = {
      {"LogEvent_Start", "_Start", false},
      {"LogEvent_Play", "_Play", false},
      {"LogEvent_Clear_One", "_Clear_One", false},
      {"LogEvent_Clear", "_Clear", false},
      {"LogEvent_Score", "_Score", true},
      {"LogEvent_Star", "_Star", true},
      {"LogEvent_Fail", "_Fail", false},
      {"LogEvent_CashItem_H", "_CashItem_H", true},
      {"LogEvent_CashItem_B", "_CashItem_B", true},
      {"LogEvent_CashItem_L", "_CashItem_L", true},
      {"LogEvent_PlayTime", "_Time", true},
      {"LogEvent_RemainMove", "_Move", true},
      {"LogEvent_UseGold", ":UseGold", true},
  };
  for (const Entry& e : kStage)
    if (e.name == operation) {
      StageEvent(stage, e.moment, e.valued ? value : 1);
      return true;
    }
  if (operation == "LogEvent_StageClear") {
    LogEvent_StageClear(stage);
    return true;
  }
  return false;
}

void FirebaseManager::LogEvent_AdNotLocation(int stage, std::string_view location) {
  LogEvent("AD", location, GetCategoryStage(stage));
}

void FirebaseManager::LogEvent_LoadingTime(std::int64_t time) { LogEvent("Info", "LoadingTime", std::to_string(time)); }

void FirebaseManager::LogEvent_RewardAdView() { host::Analytics::LogEvent("Reward_Ad_Earn"); }

// The analytics service's own name for a finished tutorial.
void FirebaseManager::Tutorial_Complete() { host::Analytics::LogEvent("tutorial_complete"); }
