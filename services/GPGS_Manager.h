#pragma once
// GPGS_Manager: the game's one door to the game services (host::GameServicesClient): sign-in, the
// achievements and leaderboards lists, score and achievement reports, and the cloud saved game
// "rf_sd" that holds the player's whole progress as the JSON of GameData.
//
// A save commits the progress read back from the store; a load checks the copy whole (UTF-8 JSON
// of a GameData that the store accepts) before anything changes, then writes it to the store and
// assigns it to the frame's progress in place. Each end of a saved-game request hides the loading
// overlay and ends in a notice with its code. The played time of a copy is the UTC time of the save
// in 100 ns ticks since 0001-01-01, so of two copies in conflict the later save wins.
//
// The client answers on the frame thread; everything here runs on it.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameData.h"
#include "frame/Singleton.h"
#include "host/clients/GameServicesClient.h"
#include "host/core/Object.h"
#include "services/GameServicesOverlay.h"
#include "services/ServiceHooks.h"

class GPGS_Manager : public Singleton<GPGS_Manager> {
 public:
  enum class SaveGameType : std::int32_t { None = 0, Save = 1, Load = 2 };

  struct Report {
    std::string kind;  // "score", "progress" or "popups"
    std::string id;
    double value = 0;
  };

  static constexpr std::string_view kSavedGame = "rf_sd";
  // Ticks of 100 ns from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

  bool IsLeadBoardOpen = false;
  bool IsAchivementOpen = false;
  // Result of the last sign-in.
  bool bLogin = false;
  // The saved-game request waiting for a sign-in.
  SaveGameType m_SaveGameChk = SaveGameType::None;

  // Whether the player chose to sign in (the saved progress's LoginChk).
  bool LoginChk() const;

  void InitializeGPGS();
  void LoginGPGS();
  void LoginCallBackGPGS(bool result, const std::string& message);
  void LogoutGPGS();
  void ShowAchievementsUI();
  void ShowLeaderboardUI();
  void ShowLeaderBoardUI_One(const std::string& id);
  void ReportScore(const std::string& id, long long value);
  void ReportProgress(const std::string& id, double progress);
  void IncrementAchievement(const std::string& id, int steps);
  void TestResetupPopups();
  std::string GetIDGPGS() const;
  std::string GetNameGPGS() const;
  // The desktop's players have no picture.
  std::string GetImageGPGS() const { return {}; }
  void loadLeaderboards() {}
  void getHighScoreFromLeaderboard() {}

  void OpenSavedGame(std::string_view name, SaveGameType type, bool bLogin, LoadingType loading);

  // The played time of a save made at `utc`.
  static std::int64_t PlayedTimeTicks(std::chrono::system_clock::time_point utc);

  // The frame's saved progress, or this object's own while no frame object exists (the tools).
  GameData& Progress();

  // The achievements and leaderboards list the client opens, drawn over the game.
  GameServicesOverlay* overlay() const { return overlay_.get(); }

  // Reports in the order they were made.
  const std::vector<Report>& reports() const { return reports_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void SavePath(bool opened, const host::GameServicesClient::SavedGame& game);
  void LoadPath(bool opened, const host::GameServicesClient::SavedGame& game);
  void Notice(int text, std::string_view code = {});
  void Loading(bool show, LoadingType type = LoadingType::Circle);

  std::vector<Report> reports_;
  GameData ownProgress_;
  host::Ref<GameServicesOverlay> overlay_;
};
