#pragma once
// StageItemLien: one row of the world map, four stage buttons side by side. The wrapping list
// re-uses the rows as it scrolls; a row is shown while its last button has a record.

#include <span>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "ui/map/StageData.h"

class StageItem;

class StageItemLien : public host::Component {
 public:
  std::vector<host::Ref<StageItem>> Items;
  int ItemCount() const { return static_cast<int>(Items.size()); }

  // Button i gets record i when there is one.
  void Init(std::span<const StageData> records);
  // The first button whose record is that stage, or null.
  StageItem* FindStageToStageIndex(int number) const;
};
