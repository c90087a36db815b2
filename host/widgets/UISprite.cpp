/*
 * Turns a sprite widget's settings into a draw item, and sizes the widget through one lookup
 * shared by all sprites, which stays empty until it is set.
 */
#include "host/widgets/UISprite.h"

namespace host {
namespace {

UISprite::SizeLookup& Lookup() {
  static UISprite::SizeLookup lookup;
  return lookup;
}

}  // namespace

void UISprite::SetSizeLookup(SizeLookup lookup) { Lookup() = std::move(lookup); }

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
