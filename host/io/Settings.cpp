#include "host/io/Settings.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/io/Resources.h"

namespace host {
namespace {

std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
  Values().clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("settings: cannot open " + file.string());
    return false;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("settings: " + file.string() + " is not a JSON object");
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      Values()[key] = value.get<std::string>();
    } else if (value.is_primitive() && !value.is_null()) {
      Values()[key] = value.dump();
    }
  }
  return true;
}

bool Settings::LoadFromResources() { return Load(Resources::Root() / "settings.json"); }

std::string Settings::Get(std::string_view key, std::string_view fallback) {
  const auto it = Values().find(key);
  return it == Values().end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) { return Values().find(key) != Values().end(); }

void Settings::Set(std::string_view key, std::string_view value) {
  Values().insert_or_assign(std::string(key), std::string(value));
}

void Settings::Clear() { Values().clear(); }

}  // namespace host
