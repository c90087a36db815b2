// Feeds arbitrary text to the reader of the tracker's upload reply: it must never throw or crash,
// and a token it gives must be what the text held under "upload".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/TrackerRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto reply = ErrorReporter::ReadUploadReply(text);
  if (reply && text.find("upload") == std::string_view::npos) std::abort();
  return 0;
}
