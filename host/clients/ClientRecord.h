#pragma once
// ClientRecord: where the phone-service stand-ins write down what a device would have sent.
//
// Every stand-in appends one JSON line {"event":N,"params":{...}} per request to its own file
// ("ads.jsonl", "games.jsonl", "store.jsonl", ...) in the data folder, and keeps its local state
// (saved-game copies, achievements) there too. With no data folder set (after Reset, as in tests)
// nothing is written and every append succeeds; the game sets the user's data folder at start-up,
// a tool its `--data DIR`. Appends are serialised, so any thread may record.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class ClientRecord {
 public:
  // The folder the stand-ins write in; empty for none.
  static void SetDataFolder(std::filesystem::path folder);
  static std::filesystem::path DataFolder();
  // `name` inside the data folder; empty when no folder is set.
  static std::filesystem::path PathOf(std::string_view name);

  // Appends `line` (one JSON object, no newline) to the JSON-lines file `file` of the data folder,
  // creating folder and file when missing. False with "<path>: <reason>" in `error` when the line
  // could not be written; true with no folder set.
  static bool Append(std::string_view file, std::string_view line, std::string& error);

  // Why `folder` cannot be a data folder (its files cannot be listed, or made and removed there), as
  // "cannot be read: <reason>" or "cannot be written: <reason>"; empty when it can. A tool asks before
  // it starts, so a folder it could not use is a bad command line and not a run that loses its work.
  static std::string Unusable(const std::filesystem::path& folder);

  // No folder.
  static void Reset();
};

}  // namespace host
