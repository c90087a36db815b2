#include "host/clients/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "host/core/Log.h"

namespace host {
namespace {

struct State {
  std::filesystem::path file;
  std::filesystem::path attributionFile;
  bool failing = false;
  std::uint64_t nextToken = 1;
  std::vector<std::pair<std::uint64_t, Analytics::Listener>> listeners;
};

State& state() {
  static State s;
  return s;
}

void AppendLine(const std::filesystem::path& file, const nlohmann::ordered_json& line) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in a parameter must not throw out of the game: replace it.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) Log::Warning("Analytics: " + file.string() + ": cannot append");
}

}  // namespace

void Analytics::LogEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters) {
  State& s = state();
  if (s.failing) {
    Log::Warning("Analytics: " + std::string(name) + ": not sent (the client is failing)");
    return;
  }
  const AnalyticsEvent event{std::string(name), std::move(parameters)};
  // A listener may subscribe or leave while it is called: walk a copy.
  const auto listeners = s.listeners;
  for (const auto& [token, listener] : listeners) listener(event);
  if (s.file.empty()) return;

  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.parameters) params[key] = value;
  AppendLine(s.file, {{"event", event.name}, {"params", params}});
}

void Analytics::TrackEvent(std::string_view token, std::vector<std::pair<std::string, std::string>> parameters) {
  State& s = state();
  if (s.failing) {
    Log::Warning("Analytics: attribution " + std::string(token) + ": not sent (the client is failing)");
    return;
  }
  if (s.attributionFile.empty()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  AppendLine(s.attributionFile, {{"event", token}, {"params", params}});
}

void Analytics::AdRevenue(std::string_view source, double revenue, std::string_view currency) {
  State& s = state();
  if (s.failing) {
    Log::Warning("Analytics: adRevenue: not sent (the client is failing)");
    return;
  }
  if (s.attributionFile.empty()) return;
  AppendLine(s.attributionFile,
             {{"event", "adRevenue"}, {"params", {{"source", source}, {"revenue", revenue}, {"currency", currency}}}});
}

void Analytics::SetAttributionFile(std::filesystem::path file) { state().attributionFile = std::move(file); }

void Analytics::SetLogFile(std::filesystem::path file) { state().file = std::move(file); }

void Analytics::SetFailing(bool failing) { state().failing = failing; }

std::uint64_t Analytics::Subscribe(Listener listener) {
  State& s = state();
  const std::uint64_t token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Analytics::Unsubscribe(std::uint64_t token) {
  std::erase_if(state().listeners, [token](const auto& entry) { return entry.first == token; });
}

void Analytics::Reset() {
  State& s = state();
  s.file.clear();
  s.attributionFile.clear();
  s.failing = false;
  s.listeners.clear();
}

}  // namespace host
