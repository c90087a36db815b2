#pragma once
// UISprite: a widget that draws a named sprite of the sprite book over its rectangle.
//
// Types: Simple stretches the picture; Sliced keeps the picture's borders at their size and
// stretches the middle (window frames, pills); Filled shows fillAmount (0..1) of it, cut
// horizontally, vertically or as a clock wipe (Radial90/180/360), from the far side when
// invertFill is set (progress bars, cool-down wipes).
//
// MakePixelPerfect sizes the widget to the picture's own size, which the sprite book knows: the
// window build installs the size lookup; headless the lookup is empty and the size stays.

#include <functional>
#include <string>

#include "host/widgets/UIWidget.h"

namespace host {

class UISprite : public UIWidget {
 public:
  using Type = DrawItem::SpriteType;
  using FillDirection = DrawItem::FillDirection;
  // Pixel size of a named sprite, or false when unknown.
  using SizeLookup = std::function<bool(std::string_view name, int& width, int& height)>;

  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);
  Type type() const { return type_; }
  void SetType(Type type);
  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection d);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool invertFill() const { return invertFill_; }
  void SetInvertFill(bool invert);
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlip(bool x, bool y);

  // Sizes the widget to the sprite's pixel size, when the lookup knows it.
  void MakePixelPerfect();
  static void SetSizeLookup(SizeLookup lookup);

  bool FillDrawItem(DrawItem& item) const override;

 private:
  std::string spriteName_;
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1;
  bool invertFill_ = false;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace host
