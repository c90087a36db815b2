#pragma once
// JsonFields: how a record declares its JSON members. Record headers include this file only; the
// reader and writer (host/io/JsonForm.h, which carries the JSON library) are included where records
// are read or written.
//
// A record declares its fields ONCE, in declaration order; the writer, the reader and the tests all
// use that list:
//
//   struct MissionInfo {
//     MissionType type = MissionType::OrderN;   // a host::NamedEnum (see EnumTable.h)
//     int count = 0;
//     std::optional<std::string> note;           // null when empty
//     std::map<int, int> best;                   // {"12":3}
//     static constexpr auto JsonFields() {
//       return std::tuple{host::JsonMember("type", &MissionInfo::type),
//                         host::JsonMember("count", &MissionInfo::count),
//                         host::JsonMember("note", &MissionInfo::note),
//                         host::JsonMember("best", &MissionInfo::best)};
//     }
//     // Optional: checked after the members are read; false refuses the record.
//     bool JsonCheck(std::string& error) const;
//   };
//
// Value kinds: bool, int, std::int64_t (and other integers), float, double, std::string,
// host::NamedEnum, std::optional<V>, std::vector<V>, std::array<V, N>, std::map<int, V>, records.
// A member declared with `host::JsonNull::KeepsDefault` reads null as "leave the default".

#include <string_view>
#include <tuple>

#include "host/io/EnumTable.h"

namespace host {

enum class JsonNull { Refused, KeepsDefault };

// One declared member of a record: its name in the file and the pointer to it.
template <class T, class M>
struct JsonField {
  std::string_view name;
  M T::*member;
  JsonNull null = JsonNull::Refused;
};

template <class T, class M>
constexpr JsonField<T, M> JsonMember(std::string_view name, M T::*member, JsonNull null = JsonNull::Refused) {
  return JsonField<T, M>{name, member, null};
}

template <class T>
concept JsonRecord = requires {
  T::JsonFields();
};

}  // namespace host
