#pragma once
// ConveyerData: a spare record of the data layer; nothing reads or writes it.

class ConveyerData {
 public:
  int conveyertype = 0;
};
