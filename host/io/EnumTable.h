#pragma once
// EnumTable: the name table of an enumeration, shared by the JSON form, Extensions and the editor.
//
// The names are part of the file formats, so each enumeration is declared from one list that
// gives both its enumerators and its table; no enumerator can then be left out of the table:
//
//   #define COLOR_TYPE(X) X(None, 0) X(RED, 1)
//   HOST_NAMED_ENUM(ColorType, std::int32_t, COLOR_TYPE)   // enum class ColorType and its table
//   #undef COLOR_TYPE
//
// The table is found by argument-dependent lookup (EnumTableOf(E)), in the list's order.
// `host::NamedEnum<E>` holds for every enumeration with such a table.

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

// Declares `enum class E : Base` with the enumerators of LIST, and its name table.
#define HOST_NAMED_ENUM(E, Base, LIST)                                                 \
  enum class E : Base { LIST(HOST_NAMED_ENUM_VALUE_) };                                \
  inline ::host::EnumTable<E> EnumTableOf(E) {                                         \
    using Self_ = E;                                                                   \
    static constexpr ::host::EnumEntry<E> kEntries[] = {LIST(HOST_NAMED_ENUM_ENTRY_)}; \
    return {#E, kEntries};                                                             \
  }
#define HOST_NAMED_ENUM_VALUE_(name, value) name = value,
#define HOST_NAMED_ENUM_ENTRY_(name, value) {Self_::name, #name},
