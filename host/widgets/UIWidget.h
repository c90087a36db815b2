#pragma once
// UIWidget: a rectangle of the user interface with a depth, a size, a pivot, a colour and an alpha.
// A plain widget draws nothing (a container, a sizing box for a scroll view, a hit area) unless it
// is marked as a colour fill; UISprite and UILabel draw.
//
// Geometry: the rectangle is width × height units in the object's local space, placed so that the
// pivot point lies at the object's origin (Center: the middle; BottomLeft: the lower-left corner).
//
// Anchors: each edge may follow a target's edge: a widget (its rectangle), a panel (its clip region,
// or the screen when it does not clip) or the UI root (the screen, or its safe area). `relative` is
// where along the target the edge sits (0 its left or bottom edge, 1 its right or top, 0.5 its
// middle) and `absolute` is then added in units. Anchored edges are applied each frame in
// LateUpdate and by UpdateAnchors(); an edge without a target keeps its place.
//
// Depth: higher draws in front inside its panel, and is pressed first. The collider on the widget's
// object gets the depth of widget and panel, so the pointer meets the front-most widget first;
// with autoResizeBoxCollider the collider also follows the rectangle. A UIBoxCollider keeps up
// every frame (a widget moved under another panel, a panel's depth changed); any other collider
// when the widget's depth, size or enabled state changes.
//
// Alpha: finalAlpha is alpha × the alpha of every widget and panel above it (and of a panel on
// its own object).

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/widgets/UIDrawList.h"

namespace host {

class UIPanel;

class UIWidget : public Component {
 public:
  enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  // A target is set with SetAnchor or by assigning a whole anchor (`leftAnchor = {target, 0, 20}`):
  // an unanchored widget leaves the late pass, and the assignment brings it back.
  class Anchor {
   public:
    Anchor() = default;
    Anchor(Ref<GameObject> target, float relative = 0, float absolute = 0)
        : target_(std::move(target)), relative(relative), absolute(absolute) {}
    Anchor(const Anchor& other) : target_(other.target_), relative(other.relative), absolute(other.absolute) {}
    Anchor& operator=(const Anchor& other);
    const Ref<GameObject>& target() const { return target_; }
    bool isSet() const { return static_cast<bool>(target_); }

   private:
    friend class UIWidget;
    Ref<GameObject> target_;
    UIWidget* owner_ = nullptr;  // the widget holding it; null in a copy

   public:
    float relative = 0;
    float absolute = 0;
  };

  UIWidget();
  ~UIWidget() override;

  int depth() const { return depth_; }
  void SetDepth(int depth);
  int width() const { return width_; }
  int height() const { return height_; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetDimensions(int w, int h);
  Pivot pivot() const { return pivot_; }
  void SetPivot(Pivot pivot);
  // 0..1 across and up: where the pivot lies in the rectangle.
  Vector2 pivotOffset() const;

  Color color() const { return color_; }
  void SetColor(Color c);
  float alpha() const { return color_.a; }
  void SetAlpha(float a);
  float finalAlpha() const;
  // The alpha an object's widgets inherit: the product of the alphas of every enabled widget and
  // panel above the object, and of a panel on the object itself. `memo` (optional) keeps what was
  // found per object, for walks over many widgets.
  // What a walk found per object, in storage kept from one walk to the next (the UI's draw list
  // asks for every widget's alpha every frame).
  class AlphaMemo {
   public:
    void Clear();
    const float* Find(const GameObject* object) const;
    void Put(const GameObject* object, float alpha);

   private:
    std::vector<std::pair<const GameObject*, float>> slots_;  // open addressing, a power of two long
    std::size_t used_ = 0;
  };
  static float InheritedAlpha(const GameObject& object, AlphaMemo* memo = nullptr);

  // A plain widget that draws its rectangle in its colour (a dimmer, a backdrop).
  bool drawsFill() const { return drawsFill_; }
  void SetDrawsFill(bool fill);
  // Holes of enabled UICutouts are cut through this widget: not drawn there and not pressed there.
  bool cutByCutouts() const { return cutByCutouts_; }
  void SetCutByCutouts(bool cut);

  // Anchors: leftAnchor, bottomAnchor, rightAnchor and topAnchor, at the end of the class.
  // Every edge to one target, with absolute offsets only (relative 0 for left/bottom, 1 for
  // right/top, so zero offsets fill the target).
  void SetAnchor(GameObject* target, float left = 0, float bottom = 0, float right = 0, float top = 0);
  void ResetAnchors();
  bool isAnchored() const;
  void UpdateAnchors();

  // Rectangle in local units, lower-left corner first.
  Rect localRect() const;
  // Corners lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> localCorners() const;
  std::array<Vector3, 4> worldCorners() const;

  bool autoResizeBoxCollider() const { return autoResizeCollider_; }
  void SetAutoResizeBoxCollider(bool resize);
  // Brings the collider on this object up to date with depth (and, when resizing, the rectangle).
  void RefreshCollider();

  // The panel this widget belongs to, or null. Looked up again whenever a panel is enabled or
  // disabled, or this object or one above it moves in the hierarchy (or at all).
  UIPanel* panel() const;
  // The key the pointer compares: the panel's depth first, then the widget's.
  int raycastDepth() const;
  std::uint64_t order() const { return order_; }
  // Moves with every real change of what this widget hands the draw list (its fields, not its
  // place): an item filled from it may be kept while this stays.
  std::uint64_t version() const { return version_; }

  // Fills what a renderer draws; false when this widget draws nothing. Positions, colour and clip
  // are filled by the caller.
  virtual bool FillDrawItem(DrawItem& item) const;

  void OnEnable() override;
  void OnDisable() override;
  // Unanchored, it steps out of the late pass (a subclass with late work of its own brings itself
  // back when that work is due).
  void LateUpdate() override;

  // What the draw list last worked out for this widget, with what it was worked out from: taken
  // again while the transform's stamp, the size and pivot, the panels and the UI camera's view stay.
  struct KeptPlace {
    std::uint64_t stamp = 0, panels = 0, generation = 0, view = 0;
    int width = -1, height = -1;
    Pivot pivot = Pivot::Center;
    bool outside = false;  // wholly outside its panel's clip, or clipped away
    Vector3 world[4];
    Vector2 screen[4];
    float pixelsPerUnit = 1;
    bool clipped = false;
    Rect clip;
  };
  // Its inherited alpha, while its stamp and every alpha above stay.
  struct KeptAlpha {
    std::uint64_t stamp = 0, alphas = 0, generation = 0;
    float alpha = 1;
  };

 protected:
  // Called after the size changed (labels lay their text out again).
  virtual void OnResize() {}
  // Every setter calls it when the value really changes.
  void Touch();
  // A setter's whole work for a plain field: a value equal to the one held marks nothing.
  template <class T, class V>
  void Assign(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    Touch();
  }

 private:
  int depth_ = 0;
  int width_ = 100;
  int height_ = 100;
  Pivot pivot_ = Pivot::Center;
  Color color_ = Color::white();
  bool drawsFill_ = false;
  bool cutByCutouts_ = false;
  bool autoResizeCollider_ = false;
  std::uint64_t order_ = 0;
  std::uint64_t version_ = 0;
  mutable Ref<UIPanel> panel_;
  mutable std::uint64_t panelStamp_ = 0;
  mutable std::uint64_t panelGeneration_ = 0;

  mutable KeptPlace keptPlace_;
  mutable KeptAlpha keptAlpha_;
  friend class UIDrawList;

 public:
  // Last: read only while anchored, away from what drawing reads every frame.
  Anchor leftAnchor, bottomAnchor, rightAnchor, topAnchor;
};

}  // namespace host
