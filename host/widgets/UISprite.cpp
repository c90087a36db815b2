#include "host/widgets/UISprite.h"

#include <bit>
#include <cstdint>

namespace host {
namespace {

UISprite::SizeLookup& Lookup() {
  static UISprite::SizeLookup lookup;
  return lookup;
}

}  // namespace

void UISprite::SetSizeLookup(SizeLookup lookup) { Lookup() = std::move(lookup); }

// Each setter marks the widget only when the value changes: progress bars and toggles set theirs
// frame after frame.
void UISprite::SetSpriteName(std::string name) { Assign(spriteName_, std::move(name)); }

void UISprite::SetType(Type type) { Assign(type_, type); }

void UISprite::SetFillDirection(FillDirection d) { Assign(fillDirection_, d); }

void UISprite::SetFillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  if (std::bit_cast<std::uint32_t>(amount) == std::bit_cast<std::uint32_t>(fillAmount_)) return;
  fillAmount_ = amount;
  Touch();
}

void UISprite::SetInvertFill(bool invert) { Assign(invertFill_, invert); }

void UISprite::SetFlip(bool x, bool y) {
  if (x == flipX_ && y == flipY_) return;
  flipX_ = x, flipY_ = y;
  Touch();
}

void UISprite::MakePixelPerfect() {
  int w = 0, h = 0;
  if (Lookup() && Lookup()(spriteName_, w, h)) SetDimensions(w, h);
}

bool UISprite::FillDrawItem(DrawItem& item) const {
  if (spriteName_.empty()) return false;
  // A filled sprite at amount 0 shows nothing, so no item is issued.
  if (type_ == Type::Filled && fillAmount_ <= 0) return false;
  item.kind = DrawItem::Kind::Sprite;
  item.spriteName = spriteName_;
  item.spriteType = type_;
  item.fillDirection = fillDirection_;
  item.fillAmount = type_ == Type::Filled ? fillAmount_ : 1.f;
  item.invertFill = invertFill_;
  item.flipX = flipX_;
  item.flipY = flipY_;
  return true;
}

}  // namespace host
