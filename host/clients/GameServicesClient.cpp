#include "host/clients/GameServicesClient.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/Log.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/Time.h"
#include "host/io/Files.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr std::uint64_t kMaxStateBytes = 4u << 20;
constexpr std::uint64_t kMaxSaveBytes = 64u << 20;

struct State {
  std::optional<bool> signedIn;  // read from the folder on first use
  json memoryAchievements = json::object();
  json memoryLeaderboards = json::object();
  std::optional<GameServicesClient::Overlay> overlay;
  unsigned generation = 0;
};

State& state() {
  static State s;
  return s;
}

std::string Dump(const json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void Record(const char* event, json params) {
  std::string error;
  if (!ClientRecord::Append("games.jsonl", Dump({{"event", event}, {"params", std::move(params)}}), error))
    Log::Warning("GameServicesClient: " + error);
}

// Runs `call` on the frame thread in the next frame, unless the client is reset first.
void Deliver(std::function<void()> call) {
  const unsigned generation = state().generation;
  MainThreadQueue::Post([generation, call = std::move(call)] {
    if (state().generation == generation) call();
  });
}

// A JSON object file of the folder; an empty object when missing. False on a read or parse failure.
bool ReadObject(const fs::path& path, json& out, std::string& error) {
  const auto read = files::ReadFile(path, kMaxStateBytes);
  if (read.status == files::ReadStatus::Missing) {
    out = json::object();
    return true;
  }
  if (!read) {
    error = read.error;
    return false;
  }
  out = json::parse(files::StripBom(read.bytes), nullptr, false);
  if (!out.is_object()) {
    error = path.string() + ": not a JSON object";
    return false;
  }
  return true;
}

// Applies `change` to the object kept in `file` (or in memory with no folder) and stores it.
bool UpdateObject(const char* file, json& memory, const std::function<void(json&)>& change) {
  const fs::path path = ClientRecord::PathOf(std::string("games/") + file);
  if (path.empty()) {
    change(memory);
    return true;
  }
  json object;
  std::string error;
  if (!ReadObject(path, object, error) ||
      (change(object), !files::WriteFileAtomic(path, Dump(object), error))) {
    Log::Warning("GameServicesClient: " + error);
    return false;
  }
  return true;
}

json LoadObject(const char* file, const json& memory) {
  const fs::path path = ClientRecord::PathOf(std::string("games/") + file);
  if (path.empty()) return memory;
  json object;
  std::string error;
  // Unreadable or damaged: nothing known (signed out, no reports), never a crash.
  if (!ReadObject(path, object, error)) {
    Log::Warning("GameServicesClient: " + error);
    return json::object();
  }
  return object;
}

bool SignedIn() {
  State& s = state();
  if (!s.signedIn) {
    const json user = LoadObject("user.json", json::object());
    s.signedIn = user.value("signedIn", false);
  }
  return *s.signedIn;
}

bool StoreSignedIn(bool on) {
  json memory = json::object();
  const bool ok = UpdateObject("user.json", memory, [on](json& user) { user["signedIn"] = on; });
  if (ok) state().signedIn = on;
  return ok;
}

fs::path CloudFolder(const std::string& name) {
  const fs::path folder = ClientRecord::PathOf("cloud");
  return folder.empty() ? folder : folder / name;
}

// A name that stays inside its folder: no separators, no dot names.
bool SafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void GameServicesClient::Configure(bool savedGames) { Record("configure", {{"savedGames", savedGames}}); }
void GameServicesClient::Initialize() { Record("initialize", json::object()); }
void GameServicesClient::Activate() { Record("activate", json::object()); }

bool GameServicesClient::IsAuthenticated() { return SignedIn(); }
std::string GameServicesClient::UserId() { return SignedIn() ? "local-player" : ""; }
std::string GameServicesClient::UserName() { return SignedIn() ? "Player" : ""; }

void GameServicesClient::Authenticate(std::function<void(bool, const std::string&)> done) {
  Record("sign_in", json::object());
  if (ClientSwitches::On("sign-in-silent")) return;
  const bool ok = !ClientSwitches::On("sign-in-fails") && StoreSignedIn(true);
  Deliver([done = std::move(done), ok] {
    if (done) done(ok, ok ? "Signed in." : "Sign-in failed.");
  });
}

void GameServicesClient::SignOut() {
  Record("sign_out", json::object());
  StoreSignedIn(false);
}

void GameServicesClient::ReportScore(const std::string& leaderboard, std::int64_t score, std::function<void(bool)> done) {
  Record("report_score", {{"leaderboard", leaderboard}, {"score", score}});
  const bool ok = SignedIn() && UpdateObject("leaderboards.json", state().memoryLeaderboards, [&](json& boards) {
    if (!boards.contains(leaderboard) || !boards[leaderboard].is_number_integer() ||
        boards[leaderboard].get<std::int64_t>() < score)
      boards[leaderboard] = score;
  });
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void GameServicesClient::ReportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) {
  Record("report_progress", {{"achievement", achievement}, {"progress", progress}});
  const bool ok = SignedIn() && UpdateObject("achievements.json", state().memoryAchievements, [&](json& all) {
    json& entry = all[achievement];
    if (!entry.is_object()) entry = json::object();
    entry["progress"] = std::max(entry.value("progress", 0.0), progress);
  });
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void GameServicesClient::IncrementAchievement(const std::string& achievement, int steps, std::function<void(bool)> done) {
  Record("increment_achievement", {{"achievement", achievement}, {"steps", steps}});
  const bool ok = SignedIn() && UpdateObject("achievements.json", state().memoryAchievements, [&](json& all) {
    json& entry = all[achievement];
    if (!entry.is_object()) entry = json::object();
    entry["steps"] = entry.value("steps", std::int64_t{0}) + steps;
  });
  Deliver([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void GameServicesClient::ShowAchievements() {
  Record("show_achievements", json::object());
  Overlay overlay{Overlay::Kind::Achievements, "Achievements", {}};
  const json all = LoadObject("achievements.json", state().memoryAchievements);
  for (const auto& [id, entry] : all.items()) {
    std::string value;
    if (entry.contains("progress")) value = std::to_string(static_cast<int>(entry.value("progress", 0.0))) + "%";
    if (entry.contains("steps")) value += (value.empty() ? "" : " ") + std::to_string(entry.value("steps", 0)) + " steps";
    overlay.rows.emplace_back(id, value);
  }
  std::sort(overlay.rows.begin(), overlay.rows.end());
  state().overlay = std::move(overlay);
}

void GameServicesClient::ShowLeaderboards(const std::string& leaderboard) {
  Record("show_leaderboards", {{"leaderboard", leaderboard}});
  Overlay overlay{Overlay::Kind::Leaderboards, "Leaderboards", {}};
  const json boards = LoadObject("leaderboards.json", state().memoryLeaderboards);
  for (const auto& [id, best] : boards.items()) {
    if (!leaderboard.empty() && id != leaderboard) continue;
    overlay.rows.emplace_back(id, best.is_number_integer() ? std::to_string(best.get<std::int64_t>()) : "");
  }
  std::sort(overlay.rows.begin(), overlay.rows.end());
  state().overlay = std::move(overlay);
}

std::optional<GameServicesClient::Overlay> GameServicesClient::CurrentOverlay() { return state().overlay; }

void GameServicesClient::CloseOverlay() { state().overlay.reset(); }

void GameServicesClient::Open(const std::string& name, std::function<void(Status, const SavedGame&)> done) {
  Record("open", {{"name", name}});
  const fs::path folder = CloudFolder(name);
  SavedGame game{name, "", 0, "", false};
  bool ok = !ClientSwitches::On("open-fails") && !folder.empty() && SafeName(name);
  if (ok) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Every copy's metadata; the longest played time wins, the others go.
    std::vector<SavedGame> copies;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".json") continue;
      json meta;
      std::string error;
      if (!ReadObject(entry.path(), meta, error)) {
        Log::Warning("GameServicesClient: " + error);
        continue;
      }
      copies.push_back({name, entry.path().stem().string(), meta.value("playedTime", std::int64_t{0}),
                        meta.value("description", std::string()), true});
    }
    if (ec) {
      Log::Warning("GameServicesClient: " + folder.string() + ": " + ec.message());
      ok = false;
    } else if (!copies.empty()) {
      const auto best = std::max_element(copies.begin(), copies.end(), [](const SavedGame& a, const SavedGame& b) {
        return a.playedTime < b.playedTime;
      });
      game = *best;
      for (const SavedGame& copy : copies) {
        if (copy.id == game.id) continue;
        fs::remove(folder / (copy.id + ".json"), ec);
        fs::remove(folder / (copy.id + ".bytes"), ec);
      }
    } else {
      game.id = "local";
      game.isOpen = true;
    }
  }
  Deliver([done = std::move(done), ok, game] {
    if (done) done(ok ? Status::Success : Status::Failure, game);
  });
}

void GameServicesClient::Read(const SavedGame& game, std::function<void(Status, const std::string&)> done) {
  Record("read", {{"name", game.name}, {"id", game.id}});
  Status status = Status::Failure;
  std::string bytes;
  const fs::path folder = CloudFolder(game.name);
  if (!ClientSwitches::On("read-fails") && game.isOpen && !folder.empty() && SafeName(game.name) && SafeName(game.id)) {
    if (ClientSwitches::On("read-empty")) {
      status = Status::Success;
    } else {
      auto read = files::ReadFile(folder / (game.id + ".bytes"), kMaxSaveBytes);
      if (read || read.status == files::ReadStatus::Missing) {
        status = Status::Success;
        bytes = std::move(read.bytes);
      } else {
        Log::Warning("GameServicesClient: " + read.error);
      }
    }
  }
  Deliver([done = std::move(done), status, bytes = std::move(bytes)] {
    if (done) done(status, bytes);
  });
}

void GameServicesClient::Commit(const SavedGame& game, std::int64_t playedTime, const std::string& description,
                                const std::string& bytes, std::function<void(Status, const SavedGame&)> done) {
  Record("commit", {{"name", game.name}, {"id", game.id}, {"playedTime", playedTime}, {"bytes", bytes.size()}});
  SavedGame written = game;
  bool ok = !ClientSwitches::On("commit-fails") && game.isOpen && SafeName(game.name) && SafeName(game.id);
  const fs::path folder = CloudFolder(game.name);
  ok = ok && !folder.empty();
  if (ok) {
    std::string error;
    const json meta = {{"playedTime", playedTime}, {"description", description}};
    ok = files::WriteFileAtomic(folder / (game.id + ".bytes"), bytes, error) &&
         files::WriteFileAtomic(folder / (game.id + ".json"), Dump(meta), error);
    if (!ok) Log::Warning("GameServicesClient: " + error);
    written.playedTime = playedTime;
    written.description = description;
  }
  Deliver([done = std::move(done), ok, written] {
    if (done) done(ok ? Status::Success : Status::Failure, written);
  });
}

void GameServicesClient::Reset() {
  State& s = state();
  s.signedIn.reset();
  s.memoryAchievements = json::object();
  s.memoryLeaderboards = json::object();
  s.overlay.reset();
  ++s.generation;
}

}  // namespace host
