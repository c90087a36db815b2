// Fuzz target over the stage loader: packed archives, stage records and weight tables.
//
// The first byte picks the path: 0 a stage record's text (read and checked), 1 a weight table's
// text, anything else a packed archive opened with the stage password. Whatever is accepted must
// write back to a text that reads again to the same text.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "frame/DataManager.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/Stage.h"
#include "frame/StageCheck.h"
#include "frame/ZipManager.h"
#include "host/core/Log.h"

namespace {

// The fuzzer needs no real secret, only a fixed password that its seed archive uses.
const std::string kHex = ZipManager::PasswordToHex("fuzz");

template <class T>
void RoundTrip(std::string_view text) {
  const auto record = DataManager::Deserialize<T>(text);
  if (!record) return;
  const auto written = DataManager::Serialize(*record);
  if (!written) std::abort();
  const auto again = DataManager::Deserialize<T>(*written);
  if (!again || DataManager::Serialize(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (host::Log::SetEcho(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  switch (data[0]) {
    case 0: {
      RoundTrip<Stage>(text);
      // The checker reads what the reader reads, and accepts a record exactly when the reader does.
      const StageCheck::Result checked = StageCheck::Read(text);
      if (checked.stage.has_value() != DataManager::Deserialize<Stage>(text).has_value()) std::abort();
      break;
    }
    case 1: {
      RoundTrip<MysteryData>(text);
      RoundTrip<S_TreeData>(text);
      if (auto m = DataManager::Deserialize<MysteryData>(text)) {
        m->InitTotal();
        for (int row = 0; row < MysteryData::kRows; ++row) {
          const auto type = static_cast<MysterySettingType>(row);
          m->Draw(type, m->Total(type, false) / 2, false);
          m->Draw(type, m->Total(type, true) / 2, true);
        }
      }
      break;
    }
    default:
      std::string error;
      if (const auto unpacked = ZipManager::UnZipText(rest, kHex, error)) RoundTrip<Stage>(*unpacked);
      break;
  }
  return 0;
}
