#pragma once
// Border: the outline of the stage's floor, one mesh built each time a stage is set up. The floor
// cells are sampled on a grid; the 8-connected components of floor are traced by marching squares
// into closed loops, their right-angle corners cut round, and each loop extruded into a strip whose
// texture repeats along it. Holes (4-connected non-floor enclosed by floor, not open to the grid's
// edge) get a strip of their own. Grid points map to (gx, gy) * blockSize + blockSize / 2 with rows
// running down; the border object's transform (scale (1, -1, 1) at the field's origin) puts them on
// the play field. A list of no points shows no outline.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/core/Component.h"

namespace host {
class GameObject;
struct Mesh;
}  // namespace host

// A floor cell: column and row.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// One grid sample: inside the shape being traced or not, and its component label (0: none).
struct MeshInfo {
  int x = 0, y = 0;
  bool Exist = false;
  int Label = 0;
  MeshInfo(int _x, int _y) : x(_x), y(_y) {}
};

// The samples in order; the indexer gives the first sample at (x, y), or null (outside).
class ListMeshInfo {
 public:
  void Add(MeshInfo info);
  MeshInfo* operator()(int x, int y);
  const MeshInfo* operator()(int x, int y) const;
  std::vector<MeshInfo>& items() { return items_; }
  const std::vector<MeshInfo>& items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  static long long Key(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }
  std::vector<MeshInfo> items_;
  std::unordered_map<long long, int> first_;
};

class Border : public host::Component {
 public:
  enum class LineOffset { Centered = 0, Inner = 1, Outer = 2 };

  std::shared_ptr<host::Mesh> mesh;
  float BlockPixel = 1;
  float round = 7;
  float lineWidth = 15;
  float lineUVScale = 3;
  // The floor cells of the last mesh.
  std::vector<Point> m_Points;

  // The play field's border object (scale (1, -1, 1) at the field's origin, between the floors and
  // the pieces) with its strip texture.
  static Border* Create(host::GameObject* field);

  void SetBorderMesh(const std::vector<Point>& data);
  // The combined strips; null for no points.
  static std::shared_ptr<host::Mesh> CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round,
                                                      float lineWidth, float lineUVScale);
  static int ConnectedComponentLabeling(ListMeshInfo& data, bool dir8);
  static int CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label);
  // The closed boundary (its last point repeats the first), or none.
  static std::optional<std::vector<host::Vector3>> DetectingMarchingSquares(const ListMeshInfo& data, int label);
  static std::vector<host::Vector3> MakeRound(const std::vector<host::Vector3>& vec, float radius);
  static std::shared_ptr<host::Mesh> CreateLineMesh(const std::vector<host::Vector3>& pos, float lineWidth,
                                                    float uvScale, bool flipY, bool closed, bool isHole,
                                                    LineOffset Loffset);

  // The traced loops of the last mesh (rounded points in grid units mapped as above), holes marked.
  struct Loop {
    bool hole = false;
    std::vector<host::Vector3> points;
  };
  static std::vector<Loop> Loops(const std::vector<Point>& data, float blockSize, float round);
};
