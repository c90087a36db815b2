#pragma once
// SceneHandOver: whole numbers handed from one scene to the next, in memory only (never
// persisted). The stage editor hands its stage and set to the play scene this way, and the play
// scene hands them back when it returns to the editor. Take reads a value and forgets it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class SceneHandOver {
 public:
  static void Set(std::string_view key, int value);
  static std::optional<int> Take(std::string_view key);
  static void Clear();

 private:
  static inline std::map<std::string, int, std::less<>> values_;
};
