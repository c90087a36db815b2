#pragma once
// PanelData and Pannels: the layer objects of one cell of a stage record, lowest first.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

// One layer object of a cell.
struct PanelData {
  PanelType paneltype = PanelType::Default_Full;
  // Hit points; -1 for the plain floor.
  int defence = -1;
  // Warp_In/Warp_Out: the pair number; Stele: the index of the anchor cell; 0 otherwise.
  int value = 0;
  // ConveyerBelt: the JSON of its ConveyerBeltInfo; null otherwise.
  std::optional<std::string> addData;

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("paneltype", &PanelData::paneltype),
                      host::JsonMember("defence", &PanelData::defence), host::JsonMember("value", &PanelData::value),
                      host::JsonMember("addData", &PanelData::addData)};
  }
};

// The stack of layer objects of one cell.
struct Pannels {
  std::vector<PanelData> listinfo;

  static constexpr auto JsonFields() { return std::tuple{host::JsonMember("listinfo", &Pannels::listinfo)}; }
};
