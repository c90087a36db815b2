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
    Touch();
  }
  // What a drawer's lookup of the name found, kept under the drawer's tag (never 0) until the name
  // changes: the name is looked up once, not every frame.
  const void* found(std::uint64_t tag) const { return foundIn_ == tag ? found_ : nullptr; }
  void KeepFound(std::uint64_t tag, const void* found) const {
    foundIn_ = tag;
    found_ = found;
  }
  Color color() const { return color_; }
  void SetColor(Color color) {
    color_ = color;
    Touch();
  }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) {
    flipX_ = flip;
    Touch();
  }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) {
    flipY_ = flip;
    Touch();
  }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    Touch();
  }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    Touch();
  }
  DrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(DrawMode mode) {
    drawMode_ = mode;
    Touch();
  }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) {
    size_ = size;
    Touch();
  }

  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) {
    blend_ = mode;
    Touch();
  }
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) {
    maskInteraction_ = m;
    Touch();
  }

  // Moves with every setter, never 0 and never given twice: a drawer may keep what it worked out
  // from this renderer's state while it stays.
  std::uint64_t version() const { return version_; }
  // Puts it on DrawnChanges' list at its next change (a setter, its destruction), once.
  void Watch() const { watched_ = true; }
  ~SpriteRenderer() override;

  float alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override {
    color_.a = alpha;
    Touch();
  }

 private:
  void Touch() {
    version_ = ++versions_;
    if (watched_) Told();
  }
  void Told() const;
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
  mutable bool watched_ = false;
  static inline std::uint64_t versions_ = 0;
  std::uint64_t version_ = ++versions_;
};

}  // namespace host
