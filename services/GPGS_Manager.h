#pragma once
// GPGS_Manager: the game services (leaderboards, achievements). This desktop build has no service
// to sign in to: the player stays signed out, and every report is recorded (in order) instead of
// sent, so the game's calls can be seen. The leaderboard and achievement ids are settings, read by
// GameManager.

#include <string>
#include <vector>

#include "frame/Singleton.h"

class GPGS_Manager : public Singleton<GPGS_Manager> {
 public:
  struct Report {
    std::string kind;  // "score", "progress" or "popups"
    std::string id;
    double value = 0;
  };

  // Whether the local player is signed in (never here).
  bool LoginChk() const { return false; }

  void ReportScore(const std::string& id, long long value);
  void ReportProgress(const std::string& id, double progress);
  void TestResetupPopups();

  const std::vector<Report>& reports() const { return reports_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Report> reports_;
};
