#pragma once
// GCIC_Manager: the other phone platform's door to its game services, on the same desktop client.
// Only sign-in and the lists work; it has no cloud saved game. Nothing in the game calls it.

#include <cstdint>
#include <string>

#include "frame/Singleton.h"

class GCIC_Manager : public Singleton<GCIC_Manager> {
 public:
  enum class SaveGameType : std::int32_t { None = 0, Save = 1, Load = 2 };

  bool IsLeadBoardOpen = false;
  bool IsAchivementOpen = false;
  SaveGameType m_SaveGameChk = SaveGameType::None;

  bool isLogin() const;
  void LoginGC();
  void LoginCallBackGPGS(bool result);
  void ShowAchievementsUI();
  void ShowLeaderboardUI();
  void ReportProgress(const std::string& id, double progress);
  void ReportScore(const std::string& id, long long value);
  void LogoutGPGS() {}
  // Waits one frame and does nothing.
  void OpenSavedGame(SaveGameType type, int loading);

  void Awake() override;
  void OnDestroy() override;
};
