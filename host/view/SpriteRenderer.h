#pragma once
// SpriteRenderer: the state of one drawn sprite (nothing is drawn headless). The sprite is named;
// the window build's sprite book draws it. Sorting layer, then sorting order (higher in front),
// decide the drawing order among renderers; a sliced or tiled sprite is drawn at `size` (in world
// units) instead of its natural size. The blend mode says how it meets what is under it; the mask
// interaction which sprite masks cut it (none by default: a mask cuts only the sprites that ask).

#include <cstdint>
#include <string>

#include "host/core/Component.h"
#include "host/view/AlphaTarget.h"
#include "host/view/BlendMode.h"

namespace host {

class SpriteRenderer : public Component, public AlphaTarget {
 public:
  enum class DrawMode { Simple, Sliced, Tiled };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) {
    sprite_ = std::move(name);
    foundIn_ = 0;
    found_ = nullptr;
  }
  // What a drawer's lookup of the name found, kept under the drawer's tag (never 0) until the name
  // changes: the name is looked up once, not every frame.
  const void* found(std::uint64_t tag) const { return foundIn_ == tag ? found_ : nullptr; }
  void KeepFound(std::uint64_t tag, const void* found) const {
    foundIn_ = tag;
    found_ = found;
  }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  DrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  float alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  DrawMode drawMode_ = DrawMode::Simple;
  Vector2 size_{1, 1};
  BlendMode blend_ = BlendMode::Normal;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  mutable std::uint64_t foundIn_ = 0;
  mutable const void* found_ = nullptr;
};

}  // namespace host
