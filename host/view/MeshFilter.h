#pragma once
// Mesh and MeshFilter: a triangle mesh in the object's local space and the component that holds it
// (state only). A mesh may be shared by several filters; `indices` holds three per triangle.

#include <memory>
#include <vector>

#include "host/core/Component.h"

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

 private:
  std::shared_ptr<Mesh> mesh_;
  int sortingOrder_ = 0;
};

}  // namespace host
