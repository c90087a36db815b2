#pragma once
// ConveyerBeltInfo: the place of a conveyor cell in its chain, kept as JSON in PanelData::addData.

#include <tuple>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

struct ConveyerBeltInfo {
  ConveyerBeltType Type = ConveyerBeltType::Start;
  ConveyerBeltDir Dir_In = ConveyerBeltDir::Left;
  ConveyerBeltDir Dir_Out = ConveyerBeltDir::Left;
  // The index of the first cell of the chain.
  int WaropIndex = 0;

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("Type", &ConveyerBeltInfo::Type),
                      host::JsonMember("Dir_In", &ConveyerBeltInfo::Dir_In),
                      host::JsonMember("Dir_Out", &ConveyerBeltInfo::Dir_Out),
                      host::JsonMember("WaropIndex", &ConveyerBeltInfo::WaropIndex)};
  }
};
