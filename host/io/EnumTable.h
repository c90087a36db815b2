#pragma once
// EnumTable: the name table of an enumeration, shared by the JSON form, Extensions and the editor.
//
// The names are part of the file formats, so they live in one table per enumeration. Next to the
// enumeration, declare a function found by argument-dependent lookup:
//
//   enum class ColorType : std::int32_t { None = 0, RED = 1 };
//   host::EnumTable<ColorType> EnumTableOf(ColorType);
//
// and define it over a static array of entries (any order). `host::NamedEnum<E>` holds for every
// enumeration with such a table.

#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace host {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
struct EnumTable {
  std::string_view typeName;
  std::span<const EnumEntry<E>> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumTableOf(e) } -> std::convertible_to<EnumTable<E>>;
};

// The table of E.
template <NamedEnum E>
EnumTable<E> TableOf() {
  return EnumTableOf(E{});
}

// The name of a value, or empty when the value has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
  for (const auto& entry : TableOf<E>().entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The value of a name, matched letter for letter; nothing for an unknown name.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : TableOf<E>().entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace host
