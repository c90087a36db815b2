#include "host/io/PreferenceStore.h"

#include <utility>

namespace host {
namespace {

std::unique_ptr<PreferenceStore>& CurrentStore() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
  return store;
}

std::function<void()>& RefusedListener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

PreferenceStore& PreferenceStore::Current() { return *CurrentStore(); }

// Null is ignored, so Current() has a store to dereference. Installing destroys the previous
// store, so references obtained earlier from Current() must not be used afterwards.
void PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
  if (store) CurrentStore() = std::move(store);
}

void PreferenceStore::SetSaveRefusedListener(std::function<void()> listener) { RefusedListener() = std::move(listener); }

void PreferenceStore::NotifySaveRefused() {
  // A copy: the listener may replace itself.
  if (auto listener = RefusedListener()) listener();
}

}  // namespace host
