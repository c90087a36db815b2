#pragma once
// Mesh and MeshFilter: a triangle mesh in the object's local space and the component that holds it
// (state only). A mesh may be shared by several filters; `indices` holds three per triangle.
//
// Without a sprite the mesh draws its vertex colours (white where it has none). With one, the
// sprite's picture is laid over it by the uv coordinates, tinted by the vertex colours and the
// filter's colour: v runs 0..1 across the picture's height and u repeats it every whole unit (a
// strip along a line tiles its picture). Meshes are drawn from both sides, so a mirrored transform
// shows them as well.

#include <memory>
#include <vector>

#include <string>

#include "host/core/Component.h"
#include "host/view/BlendMode.h"

namespace host {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    indices.clear();
  }
};

class MeshFilter : public Component {
 public:
  // Null until a mesh is set.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }

 private:
  std::string sprite_;
  Color color_ = Color::white();
  BlendMode blend_ = BlendMode::Normal;
  std::shared_ptr<Mesh> mesh_;
  int sortingOrder_ = 0;
};

}  // namespace host
