#pragma once
// GoalItem: one goal icon of the heads-up display: the goal's sprite, its remaining count, and a
// check mark (sprite greyed) once it is done. The sprite names by kind are shared with the goals
// window and the flying pieces.

#include <string_view>

#include "frame/BoardEnums.h"
#include "frame/MissionInfo.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
class UISprite;
class GameObject;
}  // namespace host

class GoalItem : public host::Component {
 public:
  // The sprite of a goal kind; empty for None and any value outside the table.
  static std::string_view GetMissionSpriteName(MissionKind kind);

  host::Ref<host::UISprite> m_Sprite;
  host::Ref<host::UILabel> m_Label;
  host::Ref<host::GameObject> m_Check;
  MissionInfo m_Info;

  void SetInfo(const MissionInfo& goal, int index, int total);
  // The count above 0: shown, sprite white; at 0 or less: the check mark, sprite grey.
  void SetLabel(int count, bool per, bool firstFill);
};
