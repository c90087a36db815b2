#pragma once
// GameServicesClient: the desktop stand-in for the phone's game-services client (sign-in,
// achievements, leaderboards and the cloud saved game).
//
// Everything happens in the client data folder (ClientRecord): sign-in succeeds at once and is
// remembered in "games/user.json" until sign-out; achievement progress and leaderboard bests are
// kept in "games/achievements.json" and "games/leaderboards.json"; the folder "cloud/" stands for
// the cloud. A saved-game copy is "cloud/<name>/<id>.bytes" with "cloud/<name>/<id>.json" beside it
// ({"playedTime":N,"description":T}), as two devices leave them: Open keeps the copy with the
// largest played time and deletes the rest; Commit writes both files atomically. Each request is
// recorded as one JSON line in "games.jsonl". Results reach their callbacks on the frame thread in
// the next frame, as the phone's client delivers them; a request whose files cannot be read or
// written fails. With no data folder, sign-in and reports work in memory and saved games fail.
//
// Showing achievements or leaderboards opens a list overlay: Overlay() gives its rows, which the
// game draws, and CloseOverlay() ends it.
//
// Switches (ClientSwitches): "sign-in-fails", "sign-in-silent" (sign-in never answers),
// "open-fails", "read-fails", "read-empty" (the copy reads as no bytes), "commit-fails".
// Frame thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class GameServicesClient {
 public:
  enum class Status { Success, Failure };

  struct SavedGame {
    std::string name;
    std::string id;
    std::int64_t playedTime = 0;
    std::string description;
    bool isOpen = false;
  };

  struct Overlay {
    enum class Kind { Achievements, Leaderboards } kind = Kind::Achievements;
    std::string title;
    // Name and value of each row, sorted by name.
    std::vector<std::pair<std::string, std::string>> rows;
  };

  // Set-up calls of the phone client; recorded, nothing else to do here.
  static void Configure(bool savedGames);
  static void Initialize();
  static void Activate();

  static bool IsAuthenticated();
  static std::string UserId();
  static std::string UserName();
  // Signs in; `done` gets (success, message).
  static void Authenticate(std::function<void(bool, const std::string&)> done);
  static void SignOut();

  static void ReportScore(const std::string& leaderboard, std::int64_t score, std::function<void(bool)> done);
  static void ReportProgress(const std::string& achievement, double progress, std::function<void(bool)> done);
  static void IncrementAchievement(const std::string& achievement, int steps, std::function<void(bool)> done);

  // Opens the list overlay: every achievement, or every leaderboard (or just `leaderboard`).
  static void ShowAchievements();
  static void ShowLeaderboards(const std::string& leaderboard = {});
  static std::optional<Overlay> CurrentOverlay();
  static void CloseOverlay();

  // Opens the saved game `name`, resolving copies by the longest played time.
  static void Open(const std::string& name, std::function<void(Status, const SavedGame&)> done);
  // Reads the bytes of an opened saved game.
  static void Read(const SavedGame& game, std::function<void(Status, const std::string&)> done);
  // Writes new bytes and metadata for an opened saved game.
  static void Commit(const SavedGame& game, std::int64_t playedTime, const std::string& description,
                     const std::string& bytes, std::function<void(Status, const SavedGame&)> done);

  // Signed out, no overlay, results not yet delivered dropped.
  static void Reset();
};

}  // namespace host
