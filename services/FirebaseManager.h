#pragma once
// FirebaseManager: the game's one door to analytics. Every event goes through host::Analytics
// (which appends it to the analytics file when one is set). Stage events share the event name
// "Stage" and carry one parameter named after the stage's category ("Stage_00007") and the moment
// ("_Play", "_Clear", ...), valued in decimal text; in cheat mode their name gets "_test".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/Singleton.h"

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  // "Stage_" and the stage number padded to five digits.
  static std::string GetCategoryStage(int stage);
  // Events are appended to <folder>/analytics.jsonl, attribution records to <folder>/attribution.jsonl.
  static void SetLogFolder(const std::filesystem::path& folder);

  // A parameterised event; in cheat mode the name gets "_test".
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
  // A plain event (never suffixed).
  void LogEvent(std::string_view name);

  void LogEvent_Start(int stage);
  void LogEvent_Play(int stage);
  void LogEvent_Clear_One(int stage);
  void LogEvent_Clear(int stage);
  void LogEvent_Score(int stage, int score);
  void LogEvent_Star(int stage, int stars);
  void LogEvent_Fail(int stage);
  void LogEvent_CashItem_H(int stage, int uses);
  void LogEvent_CashItem_B(int stage, int uses);
  void LogEvent_CashItem_L(int stage, int uses);
  void LogEvent_PlayTime(int stage, int seconds);
  void LogEvent_RemainMove(int stage, int moves);
  void LogEvent_UseGold(int stage, int gold);
  void LogEvent_AdLocation(int stage, std::string_view location, std::string_view adName);
  void LogEvent_Retention(int count);
  void LogEvent_StageClear(int stage);
  void LogEvent_AdNotLocation(int stage, std::string_view location);
  void LogEvent_LoadingTime(std::int64_t time);
  void LogEvent_RewardAdView();
  void Tutorial_Complete();
  // Nothing observable; nothing calls them.
  void LogEvent_NewUser(int stage, int clears) { (void)stage, (void)clears; }
  void LogScreen(std::string_view log, int stage) { (void)log, (void)stage; }
  std::string RemoteConfigValue(std::string_view key) const { return (void)key, std::string(); }
  bool ApplicationVersionCheck() const { return false; }

  // The board's events by operation name ("LogEvent_Play", ...) with the stage and a value; false
  // for a name it does not know.
  bool LogByName(std::string_view operation, int stage, int value);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void StageEvent(int stage, std::string_view moment, long long value);
  int isLogScreen = 0;
};
