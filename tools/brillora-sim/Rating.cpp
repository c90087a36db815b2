#include "Rating.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <iostream>
#include <string_view>

#include "HeadlessPlay.h"
#include "frame/BoardEnums.h"
#include "frame/DataManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"

namespace {

// The number after `"key":` in a JSON line, if any.
std::optional<long long> NumberAfter(const std::string& line, std::string_view key) {
  const std::string tag = "\"" + std::string(key) + "\":";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const char* start = line.c_str() + at + tag.size();
  const long long v = std::strtoll(start, &end, 10);
  if (end == start) return std::nullopt;
  return v;
}

std::string TextAfter(const std::string& line, std::string_view key) {
  const std::string tag = "\"" + std::string(key) + "\":\"";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return {};
  const std::size_t from = at + tag.size();
  return line.substr(from, line.find('"', from) - from);
}

// The goal kinds named inside the value of "goals_left" (an object or a list, up to its
// closing bracket); only names of goal kinds count, so the keys of a nested record do not.
std::vector<std::string> GoalKinds(const std::string& line) {
  std::vector<std::string> kinds;
  const std::string tag = "\"goals_left\":";
  std::size_t at = line.find(tag);
  if (at == std::string::npos) return kinds;
  at += tag.size();
  int depth = 0;
  for (std::size_t i = at; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      if (--depth <= 0) break;
    }
    if (c != '"') continue;
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string::npos) break;
    const std::string name = line.substr(i + 1, close - i - 1);
    if (host::EnumFromName<MissionKind>(name) && name != "None" &&
        std::find(kinds.begin(), kinds.end(), name) == kinds.end())
      kinds.push_back(name);
    i = close;
    if (depth == 0) break;
  }
  return kinds;
}

// Nearest-rank percentile of sorted values.
long long Percentile(const std::vector<long long>& sorted, int p) {
  const std::size_t n = sorted.size();
  std::size_t rank = static_cast<std::size_t>(std::ceil(static_cast<double>(p) * static_cast<double>(n) / 100.0));
  rank = std::clamp<std::size_t>(rank, 1, n);
  return sorted[rank - 1];
}

std::string Rate(long long clears, long long plays) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", plays > 0 ? static_cast<double>(clears) / static_cast<double>(plays) : 0.0);
  return text;
}

// Writes all of `text`, as long as the reader is there.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// A worker: plays the next unclaimed task until none is left, one "index<TAB>line" per play.
[[noreturn]] void Work(const RateOptions& o, std::atomic<long>& next, long total, int fd) {
  for (;;) {
    const long task = next.fetch_add(1);
    if (task >= total) break;
    const int stage = o.first + static_cast<int>(task / o.plays);
    const auto seed = static_cast<std::uint32_t>(1 + task % o.plays);
    const PlayResult r = HeadlessPlay::Play(stage, seed, o.resources);
    WriteAll(fd, std::to_string(task) + "\t" + r.Json() + "\n");
  }
  ::close(fd);
  std::fflush(nullptr);
  ::_exit(0);
}

// The move limit of every stage of the range, read as the game reads it; a stage that does not load
// is named in `missing` with the loader's last error.
std::vector<int> MoveLimits(const RateOptions& o, std::vector<std::string>& missing) {
  host::testing::Driver driver;
  host::Resources::SetRoot(o.resources);
  host::Settings::LoadFromResources();
  std::vector<int> limits;
  for (int stage = o.first; stage <= o.last; ++stage) {
    driver.ClearLogs();
    const std::optional<Stage> record = DataManager::LoadStage(stage, 0);
    limits.push_back(record ? record->limit_Move : -1);
    if (record) continue;
    std::string why = "stage " + std::to_string(stage) + " does not load";
    for (const auto& line : driver.logs())
      if (line.type == host::LogType::Error) why += ": " + line.message;
    missing.push_back(why);
  }
  return limits;
}

}  // namespace

RatedPlay Rating::FromLine(const std::string& line) {
  RatedPlay p;
  p.line = line;
  p.result = TextAfter(line, "result");
  if (p.result != "clear" && p.result != "fail") p.result = "error";
  p.moves = static_cast<int>(NumberAfter(line, "moves").value_or(0));
  p.score = NumberAfter(line, "score").value_or(0);
  p.goalsLeft = GoalKinds(line);
  return p;
}

std::vector<RatedPlay> Rating::PlayAll(const RateOptions& o) {
  const long total = static_cast<long>(o.last - o.first + 1) * o.plays;
  std::vector<RatedPlay> plays(static_cast<std::size_t>(std::max(0L, total)));
  if (total <= 0) return plays;
  const int jobs = static_cast<int>(std::clamp<long>(o.jobs, 1, total));

  // The shared task counter lives in memory every worker maps.
  void* shared = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    for (auto& p : plays) p = FromLine("{\"result\":\"error\",\"reason\":\"no shared memory for the workers\"}");
    return plays;
  }
  auto* next = new (shared) std::atomic<long>(0);
  std::fflush(nullptr);
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
  };
  std::vector<Worker> workers;
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const Worker& other : workers) ::close(other.fd);
      Work(o, *next, total, fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    workers.push_back({pid, fds[0], {}});
  }
  std::vector<bool> got(plays.size(), false);
  std::vector<pollfd> open;
  for (const Worker& w : workers) open.push_back({w.fd, POLLIN, 0});
  while (!open.empty()) {
    if (::poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < open.size();) {
      if (open[i].revents == 0) {
        ++i;
        continue;
      }
      Worker& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == open[i].fd; });
      char buf[8192];
      const ssize_t n = ::read(w.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(w.fd);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      w.pending.append(buf, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
        const std::string record = w.pending.substr(0, nl);
        w.pending.erase(0, nl + 1);
        const std::size_t tab = record.find('\t');
        const long task = std::strtol(record.c_str(), nullptr, 10);
        if (tab == std::string::npos || task < 0 || task >= total) continue;
        plays[static_cast<std::size_t>(task)] = FromLine(record.substr(tab + 1));
        got[static_cast<std::size_t>(task)] = true;
      }
      open[i].revents = 0;
      ++i;
    }
  }
  std::string how = "ended";
  for (const Worker& w : workers) {
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) how = std::string("died of signal ") + std::to_string(WTERMSIG(status));
  }
  ::munmap(shared, sizeof(std::atomic<long>));
  for (std::size_t t = 0; t < plays.size(); ++t) {
    if (got[t]) continue;
    const int stage = o.first + static_cast<int>(static_cast<long>(t) / o.plays);
    const long seed = 1 + static_cast<long>(t) % o.plays;
    plays[t] = FromLine("{\"stage\":" + std::to_string(stage) + ",\"seed\":" + std::to_string(seed) +
                        ",\"result\":\"error\",\"reason\":\"the worker playing it " + how +
                        (workers.empty() ? " (no worker started)" : "") + " before the play was done\"}");
  }
  return plays;
}

std::string Rating::StageLine(int stage, int limit, const std::vector<RatedPlay>& plays) {
  std::vector<long long> scores;
  std::vector<long long> left;
  std::map<std::string, int> open;
  int errors = 0;
  for (const RatedPlay& p : plays) {
    if (p.result == "clear") {
      scores.push_back(p.score);
      if (limit >= 0) left.push_back(limit - p.moves);
    } else if (p.result == "fail") {
      for (const std::string& kind : p.goalsLeft) ++open[kind];
    } else {
      ++errors;
    }
  }
  std::sort(scores.begin(), scores.end());
  std::sort(left.begin(), left.end());
  std::vector<std::pair<std::string, int>> often(open.begin(), open.end());
  // Most often first; a tie keeps the names' order, so the line never depends on the run.
  std::stable_sort(often.begin(), often.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string goals = "{";
  for (const auto& [kind, times] : often) goals += (goals.size() > 1 ? ",\"" : "\"") + kind + "\":" + std::to_string(times);
  goals += "}";
  const auto pct = [&](int p) { return scores.empty() ? std::string("null") : std::to_string(Percentile(scores, p)); };
  const auto clears = static_cast<long long>(scores.size());
  return "{\"stage\":" + std::to_string(stage) + ",\"moves\":" + (limit >= 0 ? std::to_string(limit) : "null") +
         ",\"plays\":" + std::to_string(plays.size()) + ",\"clears\":" + std::to_string(clears) +
         ",\"clear_rate\":" + Rate(clears, static_cast<long long>(plays.size())) +
         ",\"moves_left\":" + (left.empty() ? std::string("null") : std::to_string(Percentile(left, 50))) +
         ",\"goals_left\":" + goals + ",\"score_p25\":" + pct(25) + ",\"score_p50\":" + pct(50) +
         ",\"score_p90\":" + pct(90) + ",\"errors\":" + std::to_string(errors) + "}";
}

int Rating::Run(const RateOptions& o, std::ostream& out, std::ostream& err) {
  // Every stage must load before any is played: a range past the map is a wrong command, not a
  // rating of thousands of error plays.
  std::vector<std::string> missing;
  const std::vector<int> limits = MoveLimits(o, missing);
  for (const std::string& why : missing) err << "brillora-sim: --rate: " << why << "\n";
  if (!missing.empty()) return 2;
  const std::vector<RatedPlay> plays = PlayAll(o);
  long long clears = 0, errors = 0;
  for (int stage = o.first; stage <= o.last; ++stage) {
    const auto from = plays.begin() + static_cast<std::ptrdiff_t>(stage - o.first) * o.plays;
    const std::vector<RatedPlay> mine(from, from + o.plays);
    for (const RatedPlay& p : mine) {
      clears += p.result == "clear";
      if (p.result == "error") {
        ++errors;
        err << p.line << "\n";
      }
    }
    out << StageLine(stage, limits[static_cast<std::size_t>(stage - o.first)], mine) << std::endl;
  }
  out << "{\"stages\":" << (o.last - o.first + 1) << ",\"plays\":" << plays.size() << ",\"clears\":" << clears
      << ",\"clear_rate\":" << Rate(clears, static_cast<long long>(plays.size())) << ",\"errors\":" << errors << "}"
      << std::endl;
  return errors > 0 ? 1 : 0;
}

bool ParseRateArg(std::string_view arg, const char* value, RateArgs& args) {
  const auto whole = [](const char* text, long max, long& v) {
    char* end = nullptr;
    errno = 0;
    v = std::strtol(text, &end, 10);
    return end != text && errno == 0 && v >= 1 && v <= max;
  };
  if (arg == "--rate") {
    // FIRST-LAST, or one stage N.
    const std::string text = value;
    const std::size_t dash = text.find('-');
    long first = 0, last = 0;
    const std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    char* end = nullptr;
    bool ok = whole(a.c_str(), 1'000'000, first) && whole(b.c_str(), 1'000'000, last);
    if (ok) {
      std::strtol(a.c_str(), &end, 10);
      ok = *end == '\0';
      std::strtol(b.c_str(), &end, 10);
      ok = ok && *end == '\0' && first <= last;
    }
    if (!ok) args.error = "--rate: not a range of stages FIRST-LAST (1 <= FIRST <= LAST): " + text;
    args.first = static_cast<int>(first);
    args.last = static_cast<int>(last);
    return true;
  }
  if (arg == "--jobs") {
    long jobs = 0;
    char* end = nullptr;
    std::strtol(value, &end, 10);
    if (!whole(value, 4096, jobs) || *end != '\0') args.error = "--jobs: not a count of workers (1 to 4096): " + std::string(value);
    args.jobs = static_cast<int>(jobs);
    return true;
  }
  return false;
}

int RateStages(const RateArgs& args, long plays, const std::filesystem::path& resources) {
  // Every play's outcome is kept until its stage is summed up; far past any map, refuse up front.
  constexpr long long kMostPlays = 10'000'000;
  const long long total = static_cast<long long>(args.last - args.first + 1) * (plays < 0 ? 200 : plays);
  if (total > kMostPlays) {
    std::cerr << "brillora-sim: --rate " << args.first << "-" << args.last << " at " << (plays < 0 ? 200 : plays)
              << " plays is " << total << " plays, more than the " << kMostPlays << " one rating takes\n";
    return 2;
  }
  RateOptions o;
  o.first = args.first;
  o.last = args.last;
  o.plays = plays < 0 ? 200 : static_cast<int>(std::min<long>(plays, 1'000'000));
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  o.jobs = args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1L, cores));
  o.resources = resources;
  return Rating::Run(o, std::cout, std::cerr);
}
