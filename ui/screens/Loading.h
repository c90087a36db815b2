#pragma once
// Loading: the loading overlay shown over everything while the cloud save and sign-in work. Hidden
// when it first runs unless already asked to show; SetShow shows or hides it (and, shown, its
// spinner) and logs the change.

#include "host/core/Component.h"
#include "host/core/Object.h"

class Loading : public host::Component {
 public:
  enum class LoadingType : int { Circle = 0, Icon = 1 };

  static Loading* Instance() { return instance.get(); }

  host::Ref<host::GameObject> root;
  host::Ref<host::GameObject> loading1;
  bool m_isShow = false;

  void SetShow(bool show, LoadingType type = LoadingType::Circle);

  void Awake() override { instance = this; }
  void Start() override;

 private:
  static inline host::Ref<Loading> instance;
};
