#pragma once
// Extensions: the next and the previous value of an enumeration, wrapping around.
//
// The values are taken in ascending numeric order from the enumeration's name table, whatever the
// order of declaration. Only enumerations with a name table (host::NamedEnum) are accepted; any
// other type is refused when compiling.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "host/io/EnumTable.h"

class Extensions {
 public:
  // The value after `value`, the last wrapping to the first; a value not in the table gives the first.
  template <class T>
  static T Next(T value) {
    static_assert(host::NamedEnum<T>, "Argumnent T is not an Enum");
    if constexpr (host::NamedEnum<T>) {
      const auto& values = Sorted<T>();
      const auto it = std::find(values.begin(), values.end(), value);
      if (it == values.end() || it + 1 == values.end()) return values.front();
      return *(it + 1);
    } else {
      return value;
    }
  }

  // The value before `value`, the first wrapping to the last; a value not in the table gives the last.
  template <class T>
  static T Before(T value) {
    static_assert(host::NamedEnum<T>, "Argumnent T is not an Enum");
    if constexpr (host::NamedEnum<T>) {
      const auto& values = Sorted<T>();
      const auto it = std::find(values.begin(), values.end(), value);
      if (it == values.end() || it == values.begin()) return values.back();
      return *(it - 1);
    } else {
      return value;
    }
  }

 private:
  template <class T>
  static const std::vector<T>& Sorted() {
    static const std::vector<T> values = [] {
      std::vector<T> v;
      for (const auto& entry : host::TableOf<T>().entries) v.push_back(entry.value);
      std::sort(v.begin(), v.end(), [](T a, T b) {
        using U = std::underlying_type_t<T>;
        return static_cast<U>(a) < static_cast<U>(b);
      });
      return v;
    }();
    return values;
  }
};
