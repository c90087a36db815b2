#pragma once
// TypeName: the unqualified class name of a type ("SoundManager"), as the singletons name their
// objects and write it in their log lines.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

template <class T>
std::string TypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  // Drop namespaces, but not those of template arguments.
  const auto args = name.find('<');
  const auto colon = name.rfind("::", args);
  if (colon != std::string::npos && (args == std::string::npos || colon < args)) name.erase(0, colon + 2);
  return name;
}
