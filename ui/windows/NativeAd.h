#pragma once
// NativeAd: on an object (a window template among them) while whose display the bottom ad banner
// shows. Nothing of it happens while the player owns the ad-free state.

#include "host/core/Component.h"
#include "host/core/Object.h"

class NativeAd : public host::Component {
 public:
  // The holder currently shown, or null.
  static NativeAd* Instance() { return instance.get(); }
  // Shows the bottom banner as soon as the holder is shown.
  bool isEnableInit = false;

  // Hides the top banner, shows the bottom one.
  void OnInit();
  // Shows (true) or hides the bottom banner.
  void SetColliderActive(bool active);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline host::Ref<NativeAd> instance;
};
