// Reading a record whose list holds many objects, as a large stage or saved copy would: 5,000,
// 20,000 and 80,000 objects. Reported as time per document and per object; the per-object figure
// stays flat when the reader is linear in the list's length.
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/io/JsonForm.h"

namespace {

struct Entry {
  int value = 0;
  std::string name;
  std::vector<int> cells;
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("value", &Entry::value), host::JsonMember("name", &Entry::name),
                      host::JsonMember("cells", &Entry::cells)};
  }
};

struct Document {
  std::vector<Entry> entries;
  static constexpr auto JsonFields() { return std::tuple{host::JsonMember("entries", &Document::entries)}; }
};

std::string Text(int count) {
  Document doc;
  doc.entries.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) doc.entries[static_cast<std::size_t>(i)] = {i, "entry", {i, i + 1}};
  return *host::JsonForm::Write(doc);
}

void BM_ParseObjectArray(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = Text(count);
  for (auto _ : state) {
    Document doc;
    std::string error;
    if (!host::JsonForm::Read(text, doc, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(doc.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel(std::to_string(count / 5000) + "x (" + std::to_string(text.size() / 1024) + " KiB)");
}
BENCHMARK(BM_ParseObjectArray)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
