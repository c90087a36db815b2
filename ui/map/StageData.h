#pragma once
// StageData: what the world map shows of one stage, built from the saved progress.

struct StageData {
  // 1-based.
  int StageNum = 0;
  bool StageOpne = false;
  // The gold-box table has a row for this stage; the box has been paid out; the row's gold.
  bool isGoldBox = false;
  bool isGoldBoxOpen = false;
  int Gold = 0;
  // Best stars shown on the button.
  int StarCount = 0;
};
