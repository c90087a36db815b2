#include "board/outline/Border.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "host/core/GameObject.h"
#include "host/view/MeshFilter.h"

void ListMeshInfo::Add(MeshInfo info) {
  first_.emplace(Key(info.x, info.y), static_cast<int>(items_.size()));
  items_.push_back(info);
}

MeshInfo* ListMeshInfo::operator()(int x, int y) {
  auto it = first_.find(Key(x, y));
  return it == first_.end() ? nullptr : &items_[static_cast<std::size_t>(it->second)];
}

const MeshInfo* ListMeshInfo::operator()(int x, int y) const {
  auto it = first_.find(Key(x, y));
  return it == first_.end() ? nullptr : &items_[static_cast<std::size_t>(it->second)];
}

namespace {

using host::Vector3;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Normalized(Vector3 v) {
  const float len = v.magnitude();
  return len < 0.00001f ? Vector3{} : v * (1.f / len);
}

// The grid of the points: x from 0 to the largest x, y over the points' rows, floor marked.
ListMeshInfo Grid(const std::vector<Point>& data, int& maxX, int& minY, int& maxY) {
  maxX = data.front().x;
  minY = maxY = data.front().y;
  for (const Point& p : data) {
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  ListMeshInfo grid;
  for (int y = minY; y <= maxY; ++y)
    for (int x = 0; x <= maxX; ++x) grid.Add(MeshInfo(x, y));
  for (const Point& p : data)
    if (MeshInfo* m = grid(p.x, p.y)) m->Exist = true;
  return grid;
}

std::vector<Vector3> Mapped(const std::vector<Vector3>& grid, float blockSize) {
  std::vector<Vector3> out;
  out.reserve(grid.size());
  for (const Vector3& g : grid) out.push_back({g.x * blockSize + blockSize / 2, g.y * blockSize + blockSize / 2, 0});
  return out;
}

void Append(host::Mesh& into, const host::Mesh& part) {
  const int base = static_cast<int>(into.vertices.size());
  into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
  into.uv.insert(into.uv.end(), part.uv.begin(), part.uv.end());
  for (int i : part.indices) into.indices.push_back(base + i);
}

}  // namespace

Border* Border::Create(host::GameObject* field) {
  host::GameObject* go = host::GameObject::Create("Border", field ? &field->transform() : nullptr);
  // Between the floors (z 0) and the pieces, which stand nearer the viewer.
  go->transform().SetLocalPosition({0, 0, -0.05f});
  go->transform().SetLocalScale({1, -1, 1});
  auto* filter = go->AddComponent<host::MeshFilter>();
  filter->SetSprite("board_border");
  auto* b = go->AddComponent<Border>();
  b->BlockPixel = 72;  // a grid step per 0.72 pitch
  b->round = 24;       // under half a cell
  b->lineWidth = 10;
  b->lineUVScale = 3;
  return b;
}

void Border::SetBorderMesh(const std::vector<Point>& data) {
  mesh.reset();
  m_Points = data;
  mesh = CreateBorderMesh(data, BlockPixel * 0.01f, round * 0.01f, lineWidth * 0.01f, lineUVScale);
  if (auto* filter = gameObject()->GetComponent<host::MeshFilter>()) filter->SetMesh(mesh);
}

int Border::ConnectedComponentLabeling(ListMeshInfo& data, bool dir8) {
  std::map<int, std::set<int>> same;
  int next = 1;
  for (MeshInfo& m : data.items()) {
    if (!m.Exist) continue;
    std::set<int> seen;
    auto look = [&](int x, int y) {
      if (const MeshInfo* n = data(x, y); n && n->Label != 0) seen.insert(n->Label);
    };
    look(m.x, m.y - 1);
    look(m.x - 1, m.y);
    if (dir8) {
      look(m.x + 1, m.y - 1);
      look(m.x - 1, m.y - 1);
    }
    if (seen.empty()) {
      m.Label = next;
      same[next] = {next};
      ++next;
      continue;
    }
    m.Label = *seen.begin();
    for (int l : seen) same[l].insert(seen.begin(), seen.end());
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& [label, set] : same) {
      const std::size_t before = set.size();
      const std::set<int> copy = set;
      for (int other : copy) set.insert(same[other].begin(), same[other].end());
      changed = changed || set.size() != before;
    }
  }
  int largest = 0;
  for (MeshInfo& m : data.items()) {
    if (!m.Exist) continue;
    m.Label = *same[m.Label].begin();
    largest = std::max(largest, m.Label);
  }
  return largest;
}

int Border::CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label) {
  auto has = [&](int sx, int sy) {
    const MeshInfo* m = data(sx, sy);
    return m && m->Label == label;
  };
  return (has(x, y) ? 1 : 0) | (has(x + 1, y) ? 2 : 0) | (has(x + 1, y + 1) ? 4 : 0) | (has(x, y + 1) ? 8 : 0);
}

std::optional<std::vector<Vector3>> Border::DetectingMarchingSquares(const ListMeshInfo& data, int label) {
  const MeshInfo* first = nullptr;
  for (const MeshInfo& m : data.items())
    if (m.Label == label) {
      first = &m;
      break;
    }
  if (!first) return std::nullopt;
  const int sx = first->x - 1, sy = first->y - 1;
  const int startCase = CheckMarchingSquare(data, sx, sy, label);
  if (startCase == 0 || startCase == 15) return std::nullopt;
  enum class Move { None, Left, Up, Right, Down };
  std::vector<Vector3> points{{float(sx), float(sy), 0}};
  Move prev = Move::None;
  int x = sx, y = sy;
  // A boundary visits each square corner at most twice.
  const std::size_t limit = 2 * static_cast<std::size_t>(data.Count() + 8) * 4;
  while (points.size() <= limit) {
    Move move;
    switch (CheckMarchingSquare(data, x, y, label)) {
      case 1:
      case 3:
      case 7: move = Move::Left; break;
      case 2:
      case 6:
      case 14: move = Move::Up; break;
      case 4:
      case 12:
      case 13: move = Move::Right; break;
      case 8:
      case 9:
      case 11: move = Move::Down; break;
      case 5: move = prev == Move::Down ? Move::Right : Move::Left; break;
      case 10: move = prev == Move::Left ? Move::Down : Move::Up; break;
      default: return std::nullopt;
    }
    x += move == Move::Left ? -1 : move == Move::Right ? 1 : 0;
    y += move == Move::Up ? -1 : move == Move::Down ? 1 : 0;
    prev = move;
    points.push_back({float(x), float(y), 0});
    if (x == sx && y == sy) return points;
  }
  return std::nullopt;
}

std::vector<Vector3> Border::MakeRound(const std::vector<Vector3>& vec, float radius) {
  std::vector<Vector3> out;
  const std::size_t n = vec.size();
  if (n < 3) return vec;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vector3 p = vec[i];
    const Vector3 prev = i == 0 ? vec[n - 2] : vec[i - 1];
    const Vector3 a = Normalized(prev - p), b = Normalized(vec[i + 1] - p);
    if (std::fabs(Dot(a, b)) >= 0.1f) {
      out.push_back(p);
      continue;
    }
    out.push_back(p + a * radius);
    out.push_back(p + (a + b) * (radius * 0.3f));
    out.push_back(p + b * radius);
  }
  out.push_back(out.front());
  return out;
}

std::shared_ptr<host::Mesh> Border::CreateLineMesh(const std::vector<Vector3>& pos, float lineWidth, float uvScale,
                                                   bool flipY, bool closed, bool isHole, LineOffset Loffset) {
  auto mesh = std::make_shared<host::Mesh>();
  const int n = static_cast<int>(pos.size());
  if (n < 2) return mesh;
  std::vector<float> d(static_cast<std::size_t>(n), 0.f);
  for (int i = 0; i + 1 < n; ++i) d[i + 1] = d[i] + Vector3::Distance(pos[i + 1], pos[i]);
  const float L = d[n - 1];
  const float R = static_cast<float>(static_cast<int>(L + 0.5f));
  auto normal = [](Vector3 t) { return Normalized({-t.y, t.x, 0}); };
  Vector3 running = closed ? normal(pos[n - 1] - pos[n - 2]) : Vector3{};
  mesh->vertices.resize(static_cast<std::size_t>(2 * n));
  mesh->uv.resize(static_cast<std::size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    const Vector3 seg = i + 1 < n ? pos[i + 1] - pos[i] : pos[0] - pos[n - 1];
    const Vector3 segNormal = normal(seg);
    const Vector3 m = Normalized(running + segNormal);
    running = segNormal;
    const float lengths = seg.magnitude() * m.magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) angle = std::acos(std::clamp(Dot(seg, m) / lengths, -1.f, 1.f));
    const float s = std::sin(angle);
    Vector3 v0, v1;
    switch (Loffset) {
      case LineOffset::Inner:
        v0 = pos[i] - m * lineWidth;
        v1 = pos[i];
        break;
      case LineOffset::Outer:
        v0 = pos[i];
        v1 = pos[i] + m * lineWidth;
        break;
      default: {
        const float h = s > 1e-6f ? lineWidth * 0.5f / s : lineWidth * 0.5f;
        v0 = pos[i] - m * h;
        v1 = pos[i] + m * h;
        if (isHole) std::swap(v0, v1);
      }
    }
    // The closing point repeats the first: its pair is the first pair, so the strip closes.
    if (closed && i == n - 1 && s <= 1e-6f) {
      v0 = mesh->vertices[0];
      v1 = mesh->vertices[1];
    }
    mesh->vertices[2 * i] = v0;
    mesh->vertices[2 * i + 1] = v1;
    const float u = L > 0 ? R * uvScale * d[i] / L : 0.f;
    mesh->uv[2 * i] = {u, flipY ? 1.f : 0.f};
    mesh->uv[2 * i + 1] = {u, flipY ? 0.f : 1.f};
  }
  for (int k = 0; k < 2 * n - 3; k += 2)
    for (int i : {k, k + 1, k + 2, k + 1, k + 3, k + 2}) mesh->indices.push_back(i);
  return mesh;
}

std::vector<Border::Loop> Border::Loops(const std::vector<Point>& data, float blockSize, float round) {
  std::vector<Loop> loops;
  if (data.empty()) return loops;
  int maxX = 0, minY = 0, maxY = 0;
  ListMeshInfo grid = Grid(data, maxX, minY, maxY);
  const int outlines = ConnectedComponentLabeling(grid, true);
  for (int l = 1; l <= outlines; ++l)
    if (auto traced = DetectingMarchingSquares(grid, l))
      loops.push_back({false, MakeRound(Mapped(*traced, blockSize), round)});
  for (MeshInfo& m : grid.items()) {
    m.Label = 0;
    m.Exist = true;
  }
  for (const Point& p : data)
    if (MeshInfo* m = grid(p.x, p.y)) m->Exist = false;
  const int holes = ConnectedComponentLabeling(grid, false);
  std::set<int> labels;
  for (int l = 1; l <= holes; ++l) labels.insert(l);
  for (int y = minY; y <= maxY; ++y)
    for (int x : {0, maxX})
      if (const MeshInfo* m = grid(x, y)) labels.erase(m->Label);
  for (int x = 0; x <= maxX; ++x)
    for (int y : {minY, maxY})
      if (const MeshInfo* m = grid(x, y)) labels.erase(m->Label);
  for (int l : labels)
    if (auto traced = DetectingMarchingSquares(grid, l))
      loops.push_back({true, MakeRound(Mapped(*traced, blockSize), round)});
  return loops;
}

std::shared_ptr<host::Mesh> Border::CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round,
                                                     float lineWidth, float lineUVScale) {
  if (data.empty()) return nullptr;
  // Every play of a stage sets the same floor again: the last outline is kept and handed out as a
  // copy of its own, so a caller may change it.
  struct Last {
    std::vector<Point> data;
    float blockSize = 0, round = 0, lineWidth = 0, lineUVScale = 0;
    std::shared_ptr<const host::Mesh> mesh;
  };
  static Last last;
  if (last.mesh && last.blockSize == blockSize && last.round == round && last.lineWidth == lineWidth &&
      last.lineUVScale == lineUVScale && last.data == data)
    return std::make_shared<host::Mesh>(*last.mesh);
  auto combined = std::make_shared<host::Mesh>();
  for (const Loop& loop : Loops(data, blockSize, round)) {
    const auto part = CreateLineMesh(loop.points, lineWidth, lineUVScale, false, true, loop.hole, LineOffset::Centered);
    Append(*combined, *part);
  }
  last = {data, blockSize, round, lineWidth, lineUVScale, std::make_shared<const host::Mesh>(*combined)};
  return combined;
}
