#pragma once
// JsonForm: the indented JSON form of the game's records (stage files, weight tables, saved records).
// Records declare their members with host/io/JsonFields.h; this file reads and writes them.
//
//   std::optional<std::string> text = host::JsonForm::Write(info);
//   std::string error;
//   std::optional<MissionInfo> back = host::JsonForm::Parse<MissionInfo>(*text, &error);
//
// Writer layout: one member or element per line, one tab per nesting level, `"name":value` with no
// blank around the colon, "\n" line breaks, `[]`/`{}` for empty containers, no final line break.
// Enumerations are written by name; std::optional holds the nullable members (null when empty);
// std::map<int, V> is an object keyed by the decimal text of each key. A record the reader would
// refuse is not written: an enumeration value without a name gives nothing and the field's path.
//
// Reader: any white space, a leading UTF-8 byte-order mark, unknown members ignored. A record starts
// from its constructor defaults and sets only the members present; a member that is present is
// replaced whole (a nested record or list read from the text starts from its own defaults). It
// refuses documents nested deeper than 64 levels, wrong types, integers out of range, unknown
// enumeration names, std::array with another length, and null for a member that is not
// std::optional, unless the member is declared with `host::JsonNull::KeepsDefault` (then null
// leaves the default). Every refusal names the field by its path, e.g.
// "panels[3].listinfo[0].paneltype: unknown PanelType name \"Foo\"". Reading is linear in the
// text's length. Callers bound the text's size before they read it whole.

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/io/JsonFields.h"
#include "host/io/Number.h"

namespace host {

namespace jsonform_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class V, std::size_t N>
struct IsStdArray<std::array<V, N>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class V, class C, class A>
struct IsIntMap<std::map<int, V, C, A>> : std::true_type {};

template <class T>
concept HasCheck = requires(const T& t, std::string& e) {
  { t.JsonCheck(e) } -> std::same_as<bool>;
};

// Text pieces of the writer.
void AppendString(std::string& out, std::string_view text);
void AppendFloat(std::string& out, double value, bool single);
void AppendBreak(std::string& out, int depth);

// Parses a whole document (skipping a byte-order mark); false with the reason on failure.
bool ParseDocument(std::string_view text, nlohmann::json& doc, std::string& error);
std::string_view KindName(const nlohmann::json& value);
bool Fail(std::string& error, const std::string& path, std::string_view reason);

// The writer's state: the text so far, the path of the member being written and the first refusal.
struct Writer {
  std::string out;
  std::string path;
  std::string error;
};

template <class V>
void WriteValue(Writer& w, const V& value, int depth);

// Writes one element or member, with its path kept for a refusal.
template <class V>
void WriteNamed(Writer& w, std::string_view name, bool index, const V& value, int depth) {
  const std::size_t mark = w.path.size();
  if (index) {
    w.path += '[';
    w.path += name;
    w.path += ']';
  } else {
    if (!w.path.empty()) w.path += '.';
    w.path += name;
  }
  WriteValue(w, value, depth);
  w.path.resize(mark);
}

template <JsonRecord T>
void WriteRecord(Writer& w, const T& record, int depth) {
  const auto fields = T::JsonFields();
  if constexpr (std::tuple_size_v<decltype(fields)> == 0) {
    w.out += "{}";
  } else {
    w.out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((w.out += first ? "" : ",", first = false, AppendBreak(w.out, depth + 1), AppendString(w.out, field.name),
            w.out += ':', WriteNamed(w, field.name, false, record.*(field.member), depth + 1)),
           ...);
        },
        fields);
    AppendBreak(w.out, depth);
    w.out += '}';
  }
}

template <class V>
void WriteValue(Writer& w, const V& value, int depth) {
  std::string& out = w.out;
  if constexpr (std::is_same_v<V, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_integral_v<V>) {
    out += std::to_string(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    AppendFloat(out, static_cast<double>(value), std::is_same_v<V, float>);
  } else if constexpr (std::is_same_v<V, std::string>) {
    AppendString(out, value);
  } else if constexpr (NamedEnum<V>) {
    const std::string_view name = EnumToName(value);
    // The reader takes names only: a value without one would save a record that never loads.
    if (name.empty() && w.error.empty()) {
      w.error = (w.path.empty() ? std::string() : w.path + ": ") + std::string(TableOf<V>().typeName) + " value " +
                std::to_string(static_cast<std::int64_t>(value)) + " has no name";
    }
    AppendString(out, name);
  } else if constexpr (IsOptional<V>::value) {
    if (value) {
      WriteValue(w, *value, depth);
    } else {
      out += "null";
    }
  } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
    if (value.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    std::size_t i = 0;
    for (const auto& element : value) {
      if (i) out += ',';
      AppendBreak(out, depth + 1);
      if constexpr (NamedEnum<typename V::value_type> || JsonRecord<typename V::value_type>) {
        WriteNamed(w, std::to_string(i), true, element, depth + 1);
      } else {
        WriteValue(w, element, depth + 1);
      }
      ++i;
    }
    AppendBreak(out, depth);
    out += ']';
  } else if constexpr (IsIntMap<V>::value) {
    if (value.empty()) {
      out += "{}";
      return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, element] : value) {
      if (!first) out += ',';
      first = false;
      AppendBreak(out, depth + 1);
      const std::string name = std::to_string(key);
      AppendString(out, name);
      out += ':';
      WriteNamed(w, name, true, element, depth + 1);
    }
    AppendBreak(out, depth);
    out += '}';
  } else if constexpr (JsonRecord<V>) {
    WriteRecord(w, value, depth);
  } else {
    static_assert(sizeof(V) == 0, "JsonForm: unsupported member type");
  }
}

template <class V>
bool ReadValue(const nlohmann::json& j, V& out, std::string& path, std::string& error);

template <JsonRecord T>
bool ReadRecord(const nlohmann::json& j, T& record, std::string& path, std::string& error) {
  if (!j.is_object()) return Fail(error, path, std::string("expected an object, got ") + std::string(KindName(j)));
  bool ok = true;
  std::apply(
      [&](const auto&... field) {
        (([&] {
           if (!ok) return;
           const auto it = j.find(field.name);
           if (it == j.end()) return;
           if (it->is_null() && field.null == JsonNull::KeepsDefault) return;
           const std::size_t mark = path.size();
           if (!path.empty()) path += '.';
           path += field.name;
           ok = ReadValue(*it, record.*(field.member), path, error);
           path.resize(mark);
         }()),
         ...);
      },
      T::JsonFields());
  if (!ok) return false;
  if constexpr (HasCheck<T>) {
    std::string reason;
    if (!record.JsonCheck(reason)) {
      if (path.empty()) {
        error = reason;
      } else {
        error = path + "." + reason;
      }
      return false;
    }
  }
  return true;
}

template <class V>
bool ReadInteger(const nlohmann::json& j, V& out, std::string& path, std::string& error) {
  if (!j.is_number_integer())
    return Fail(error, path, std::string("expected an integer, got ") + std::string(KindName(j)));
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return Fail(error, path, "integer out of range");
    out = static_cast<V>(u);
    return true;
  }
  const auto s = j.get<std::int64_t>();
  if constexpr (std::is_signed_v<V>) {
    if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
        s > static_cast<std::int64_t>(std::numeric_limits<V>::max())) {
      return Fail(error, path, "integer out of range");
    }
  } else {
    if (s < 0) return Fail(error, path, "integer out of range");
  }
  out = static_cast<V>(s);
  return true;
}

template <class V>
bool ReadValue(const nlohmann::json& j, V& out, std::string& path, std::string& error) {
  if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean())
      return Fail(error, path, std::string("expected true or false, got ") + std::string(KindName(j)));
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<V>) {
    return ReadInteger(j, out, path, error);
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!j.is_number()) return Fail(error, path, std::string("expected a number, got ") + std::string(KindName(j)));
    const double value = j.get<double>();
    if (value > static_cast<double>(std::numeric_limits<V>::max()) ||
        value < -static_cast<double>(std::numeric_limits<V>::max())) {
      return Fail(error, path, "number out of range");
    }
    out = static_cast<V>(value);
    return true;
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) return Fail(error, path, std::string("expected a text, got ") + std::string(KindName(j)));
    out = j.get<std::string>();
    return true;
  } else if constexpr (NamedEnum<V>) {
    const auto table = TableOf<V>();
    if (!j.is_string()) {
      return Fail(error, path, "expected a " + std::string(table.typeName) + " name, got " + std::string(KindName(j)));
    }
    const auto& name = j.get_ref<const std::string&>();
    const auto value = EnumFromName<V>(name);
    if (!value) return Fail(error, path, "unknown " + std::string(table.typeName) + " name \"" + name + "\"");
    out = *value;
    return true;
  } else if constexpr (IsOptional<V>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename V::value_type inner{};
    if (!ReadValue(j, inner, path, error)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
    if (!j.is_array()) return Fail(error, path, std::string("expected an array, got ") + std::string(KindName(j)));
    V result{};
    if constexpr (IsStdArray<V>::value) {
      if (j.size() != result.size()) {
        return Fail(error, path,
                    "expected " + std::to_string(result.size()) + " entries, got " + std::to_string(j.size()));
      }
    } else {
      result.resize(j.size());
    }
    const std::size_t mark = path.size();
    for (std::size_t i = 0; i < j.size(); ++i) {
      path += '[';
      path += std::to_string(i);
      path += ']';
      if (!ReadValue(j[i], result[i], path, error)) return false;
      path.resize(mark);
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsIntMap<V>::value) {
    if (!j.is_object()) return Fail(error, path, std::string("expected an object, got ") + std::string(KindName(j)));
    V result;
    const std::size_t mark = path.size();
    for (const auto& [key, element] : j.items()) {
      const auto number = ParseNumber<int>(key);
      if (!number) return Fail(error, path, "key \"" + key + "\" is not a whole number");
      path += '[';
      path += key;
      path += ']';
      typename V::mapped_type value{};
      if (!ReadValue(element, value, path, error)) return false;
      path.resize(mark);
      result[*number] = std::move(value);
    }
    out = std::move(result);
    return true;
  } else if constexpr (JsonRecord<V>) {
    V result{};
    if (!ReadRecord(j, result, path, error)) return false;
    out = std::move(result);
    return true;
  } else {
    static_assert(sizeof(V) == 0, "JsonForm: unsupported member type");
  }
}

}  // namespace jsonform_detail

class JsonForm {
 public:
  // The indented JSON text of a record (no byte-order mark, no final line break), or nothing when
  // the reader would refuse it (the path and the reason in `error` when given).
  template <JsonRecord T>
  static std::optional<std::string> Write(const T& record, std::string* error = nullptr) {
    jsonform_detail::Writer w;
    jsonform_detail::WriteRecord(w, record, 0);
    if (!w.error.empty()) {
      if (error) *error = std::move(w.error);
      return std::nullopt;
    }
    return std::move(w.out);
  }

  // Reads the members present in `text` into `record`. On failure `record` may be partly set and
  // `error` names the field and the reason.
  template <JsonRecord T>
  static bool Read(std::string_view text, T& record, std::string& error) {
    nlohmann::json doc;
    if (!jsonform_detail::ParseDocument(text, doc, error)) return false;
    return ReadJson(doc, record, error);
  }

  // The same over an already parsed document.
  template <JsonRecord T>
  static bool ReadJson(const nlohmann::json& doc, T& record, std::string& error) {
    std::string path;
    return jsonform_detail::ReadRecord(doc, record, path, error);
  }

  // A new record from its constructor defaults and the members in `text`, or nothing (with the
  // reason in `error` when given).
  template <JsonRecord T>
  static std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
    T record{};
    std::string reason;
    if (!Read(text, record, reason)) {
      if (error) *error = std::move(reason);
      return std::nullopt;
    }
    return record;
  }
};

}  // namespace host
