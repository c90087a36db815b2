#pragma once
// UIBoxCollider: the box collider of user-interface objects. Beside the box it honours what the
// user interface shows: a point outside the clip region of the object's panels is not inside, nor
// is a point in the hole of a cut-out when the object's widget is cut by cut-outs (so the pointer
// passes through the hole to what lies behind). Enable, size and centre (offset) are those of
// BoxCollider2D. Its depth comes from the widget on its object; without one, from its panel, in
// front of the panels below it and behind every widget of its own panel.

#include <cstdint>

#include "host/core/Object.h"
#include "host/view/Collider2D.h"

namespace host {

class UIPanel;
class UIWidget;

class UIBoxCollider : public BoxCollider2D {
 public:
  void OnEnable() override;
  void LateUpdate() override;

 protected:
  bool ContainsLocal(Vector2 local) const override;

 private:
  void RefreshDepth();

  // Asked every frame: the widget is looked for again only when components came or went, the
  // panel only when the panels or this object's place in the hierarchy changed.
  Ref<UIWidget> widget_;
  std::uint64_t widgetLookedFor_ = 0;
  Ref<UIPanel> panel_;
  std::uint64_t panelStamp_ = 0, panelGeneration_ = 0;
  // What the last refresh read and set: while the interface counts no change, this object did not
  // move and the box still holds what was set, the refresh would set the same again.
  struct Refreshed {
    const UIWidget* widget = nullptr;
    std::uint64_t changes = 0, generation = 0, stamp = 0;
    int depth = 0;
    Vector2 size, offset;
  };
  Refreshed refreshed_;
  bool IsRefreshed(const UIWidget* w) const;
};

}  // namespace host
