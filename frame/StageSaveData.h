#pragma once
// StageSaveData: the saved record of one stage, stored as its JSON text under "SSD_" + the stage
// number in the settings store.

#include <tuple>

#include "host/io/JsonFields.h"

class StageSaveData {
 public:
  int BestScore = 0;
  int BestStartCnt = 0;  // best stars
  int FailCount = 0;     // fails since the last clear; drives the dynamic difficulty
  int TotalPlayCnt = 0;
  int TotalClearCnt = 0;
  int TotalFailCnt = 0;

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("BestScore", &StageSaveData::BestScore),
                      host::JsonMember("BestStartCnt", &StageSaveData::BestStartCnt),
                      host::JsonMember("FailCount", &StageSaveData::FailCount),
                      host::JsonMember("TotalPlayCnt", &StageSaveData::TotalPlayCnt),
                      host::JsonMember("TotalClearCnt", &StageSaveData::TotalClearCnt),
                      host::JsonMember("TotalFailCnt", &StageSaveData::TotalFailCnt)};
  }
};
