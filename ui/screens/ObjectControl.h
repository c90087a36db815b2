#pragma once
// ObjectControl: shows its listed objects one by one, 0.1 s apart, each time its object is shown;
// hidden, it stops and hides them all again.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

class ObjectControl : public host::Component {
 public:
  static constexpr float kStagger = 0.1f;
  std::vector<host::Ref<host::GameObject>> m_ListObj;

  void Awake() override { HideAll(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  host::Routine ShowInTurn();
  void HideAll();
  host::RoutineHandle routine_;
};
