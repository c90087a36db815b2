#pragma once
// Splash: the splash scene's behaviour: the maker's logo shown (the platform logo hidden), then,
// after 2.5 s, the play scene "Threematch" loads.

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

class Splash : public host::Component {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr const char* kNextScene = "Threematch";

  host::Ref<host::GameObject> googlelogo;
  host::Ref<host::GameObject> companylogo;

  void Start() override;
  host::Routine IOSStart();
};
