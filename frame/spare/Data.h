#pragma once
// Data: a spare resource holder ("Data/Data"); nothing else in the game uses it.

#include <memory>
#include <string>
#include <string_view>

#include "host/io/Resources.h"

class Data {
 public:
  static constexpr std::string_view TypeName = "Data";

  // Loads "Data/Data" on every read and remembers it; null while the resource is missing.
  static std::shared_ptr<Data> Instance();

  // The resource path + "/" + T's name, or null when there is no such resource.
  template <class T>
  static std::shared_ptr<T> LoadScriptableObject(std::string_view path) {
    if (!host::Resources::LoadBytes(std::string(path) + "/" + std::string(T::TypeName))) return nullptr;
    return std::make_shared<T>();
  }

 private:
  static inline std::shared_ptr<Data> _Instance;
};
