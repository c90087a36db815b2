#include "frame/SceneHandOver.h"

void SceneHandOver::Set(std::string_view key, int value) { values_[std::string(key)] = value; }

std::optional<int> SceneHandOver::Take(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const int value = it->second;
  values_.erase(it);
  return value;
}

void SceneHandOver::Clear() { values_.clear(); }
