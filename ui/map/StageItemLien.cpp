#include "ui/map/StageItemLien.h"

#include "host/core/GameObject.h"
#include "ui/map/StageItem.h"

void StageItemLien::Init(std::span<const StageData> records) {
  bool lastFilled = false;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    StageItem* item = Items[i].get();
    if (!item) continue;
    const bool has = i < records.size();
    item->Init(has ? &records[i] : nullptr);
    lastFilled = has;
  }
  gameObject()->SetActive(lastFilled);
}

StageItem* StageItemLien::FindStageToStageIndex(int number) const {
  for (const host::Ref<StageItem>& item : Items)
    if (item && item->hasRecord() && item->record() && item->record()->StageNum == number) return item.get();
  return nullptr;
}
