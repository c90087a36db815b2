#pragma once
// MissionInfo: one goal of a stage, its kind and how many to collect.

#include <tuple>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

struct MissionInfo {
  MissionType type = MissionType::OrderN;
  MissionKind kind = MissionKind::None;
  int count = 0;

  // Takes over type, kind and count of the other record.
  void Copy(const MissionInfo& other);

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("type", &MissionInfo::type), host::JsonMember("kind", &MissionInfo::kind),
                      host::JsonMember("count", &MissionInfo::count)};
  }
};
