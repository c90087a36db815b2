/*
 * Copies a goal field by field, so a new field must be added here too.
 */
#include "frame/MissionInfo.h"

void MissionInfo::Copy(const MissionInfo& other) {
  type = other.type;
  kind = other.kind;
  count = other.count;
}
