#pragma once
// Camera: an orthographic camera, as a component. Nothing is drawn here; the camera turns points
// between world and screen space and decides which objects the pointer can hit through it.
//
// The game has two: the play field (role PlayField, orthographic size 5.8: half the view height in
// world units) and the user interface (role UI, size 1). The UI toolkit scales its root by
// UiRootScale() so that its units are virtual pixels of a root kUiRootHeight tall at size 1.
// A camera looks along +z from its world position (its rotation is ignored); smaller z is nearer
// the viewer. It sees the objects whose layer is in its culling mask: by default the UI camera sees
// layer kUiLayer only and the play-field camera every other layer. Width over height comes from
// the Screen. Cameras count while their object is active and the component enabled.

#include <cstdint>
#include <vector>

#include "host/core/Component.h"

namespace host {

class Camera : public Component {
 public:
  enum class Role { PlayField, UI };
  static constexpr int kUiLayer = 5;
  static constexpr float kUiRootHeight = 1136.f;
  static constexpr float kDefaultPlayFieldSize = 5.8f;

  // Role sets the defaults: size, culling mask and depth (play field 0, UI 1).
  explicit Camera(Role role = Role::PlayField);
  ~Camera() override;

  Role role() const { return role_; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Bit n set: objects of layer n are seen.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  // Cameras with a higher depth draw later and take the pointer first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // Screen width over height.
  float aspect() const;
  // Pixel x, y (origin lower left) and, in z, the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point at screen x, y and `screen.z` units in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Viewport points run from 0, 0 (lower left) to 1, 1 (upper right); z as for screen points.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  bool Sees(const GameObject& object) const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

  // The first play-field camera, or null.
  static Camera* main();
  // The first UI camera, or null.
  static Camera* ui();
  // Every counting camera, highest depth first (then in order of enabling). The list is kept and
  // sorted again only when the cameras or their depths changed; it holds until then.
  static const std::vector<Camera*>& all();
  // The camera that takes the pointer first among those that see the object, or null.
  static Camera* ForObject(const GameObject& object);
  // The scale of a UI root whose units are virtual pixels.
  static constexpr float UiRootScale() { return 2.f / kUiRootHeight; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Role role_;
  float orthographicSize_;
  std::uint32_t cullingMask_;
  float depth_;
};

}  // namespace host
