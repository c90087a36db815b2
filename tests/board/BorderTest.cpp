// The floor's outline: loops round the floor and its enclosed holes, rounded corners, the strip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/outline/Border.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/MeshFilter.h"

namespace {

// Floor cells from rows of '#' (floor) and '.' (none).
std::vector<Point> Floor(const std::vector<std::string>& rows) {
  std::vector<Point> out;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
      if (rows[y][x] == '#') out.push_back({x, y});
  return out;
}

std::vector<std::string> Full() { return std::vector<std::string>(9, "#########"); }

TEST(Border, LoopsRoundTheFloorAndItsEnclosedHoles) {
  struct Case {
    const char* name;
    std::vector<std::string> floor;
    int outlines, holes;
  };
  const Case cases[] = {
      {"a full board", Full(), 1, 0},
      {"one cell missing in the middle", {"###", "#.#", "###"}, 1, 1},
      {"floors touching at a corner are one outline", {"#.", ".#"}, 1, 0},
      {"holes touching at a corner are two", {"####", "#.##", "##.#", "####"}, 1, 2},
      {"a hole open to the edge is none", {"#.#", "###", "###"}, 1, 0},
      {"two floors apart", {"##..##", "##..##"}, 2, 0},
      {"a floor starting right of the first column", {"..###", "..#.#", "..###"}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Border::Loop> loops = Border::Loops(Floor(c.floor), 0.72f, 0.24f);
    int outlines = 0, holes = 0;
    for (const Border::Loop& l : loops) {
      (l.hole ? holes : outlines)++;
      ASSERT_GE(l.points.size(), 4u);
      EXPECT_EQ(l.points.front(), l.points.back()) << "closed";
    }
    EXPECT_EQ(outlines, c.outlines);
    EXPECT_EQ(holes, c.holes);
    // The strips: two vertices a point, 6(n - 1) indices each, every vertex finite.
    const auto mesh = Border::CreateBorderMesh(Floor(c.floor), 0.72f, 0.24f, 0.1f, 3);
    ASSERT_NE(mesh, nullptr);
    std::size_t points = 0, indices = 0;
    for (const Border::Loop& l : loops) {
      points += l.points.size();
      indices += 6 * (l.points.size() - 1);
    }
    EXPECT_EQ(mesh->vertices.size(), 2 * points);
    EXPECT_EQ(mesh->indices.size(), indices);
    for (const host::Vector3& v : mesh->vertices) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x;
  }
}

TEST(Border, CornersTurnIntoThreePointsAndStraightRunsStay) {
  // One cell: a square of four corners; each becomes three points, the loop closes on its first.
  const std::vector<Border::Loop> one = Border::Loops({{4, 4}}, 0.72f, 0.2f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].points.size(), 4u * 3u + 1u);
  // The full board: 36 grid points round it, four of them corners.
  const std::vector<Border::Loop> full = Border::Loops(Floor(Full()), 0.72f, 0.2f);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].points.size(), 36u - 4u + 12u + 1u);
  // Grid points lie half a cell beyond the cells' centres: (0.72 g + 0.36).
  float minX = 1e9f, maxX = -1e9f;
  for (const host::Vector3& p : full[0].points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, -0.36f, 1e-4f);
  EXPECT_NEAR(maxX, 8 * 0.72f + 0.36f, 1e-4f);
  // A corner cut round: the point, then a * r, (a + b) * 0.3 r, b * r.
  const std::vector<host::Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const std::vector<host::Vector3> round = Border::MakeRound(square, 0.2f);
  ASSERT_EQ(round.size(), 13u);
  EXPECT_LT(host::Vector3::Distance(round[0], {0, 0.2f, 0}), 1e-6f);
  EXPECT_LT(host::Vector3::Distance(round[1], {0.06f, 0.06f, 0}), 1e-6f);
  EXPECT_LT(host::Vector3::Distance(round[2], {0.2f, 0, 0}), 1e-6f);
  EXPECT_EQ(round.back(), round.front());
}

TEST(Border, StripTexturesAlongItsRoundedLength) {
  const std::vector<host::Vector3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1.3f, 0}, {0, 0, 0}};
  const auto mesh = Border::CreateLineMesh(line, 0.1f, 3, false, true, false, Border::LineOffset::Centered);
  float length = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) length += host::Vector3::Distance(line[i], line[i + 1]);
  const float R = std::floor(length + 0.5f);
  ASSERT_EQ(mesh->uv.size(), 10u);
  EXPECT_FLOAT_EQ(mesh->uv.front().x, 0);
  EXPECT_NEAR(mesh->uv.back().x, R * 3, 1e-4f);
  EXPECT_FLOAT_EQ(mesh->uv[0].y, 0);
  EXPECT_FLOAT_EQ(mesh->uv[1].y, 1);
  // On a straight run the strip is lineWidth wide, centred on the line; a hole's runs the other way.
  EXPECT_NEAR(host::Vector3::Distance(mesh->vertices[2], mesh->vertices[3]), 0.1f, 1e-5f);
  const auto hole = Border::CreateLineMesh(line, 0.1f, 3, false, true, true, Border::LineOffset::Centered);
  EXPECT_EQ(hole->vertices[2], mesh->vertices[3]);
  // The closing pair repeats the first.
  EXPECT_EQ(mesh->vertices[8], mesh->vertices[0]);
  EXPECT_EQ(mesh->vertices[9], mesh->vertices[1]);
  EXPECT_EQ(mesh->indices.size(), 6u * 4u);
}

TEST(Border, AnOutlineMadeAgainIsTheSameCopyAndAnyChangedInputIsWorkedOutAnew) {
  // A changed floor of as many cells, a changed strip width, then the first floor again.
  const std::vector<Point> ring = Floor({"###", "#.#", "###"});
  const std::vector<Point> block = Floor({"####", "####"});
  const auto first = Border::CreateBorderMesh(ring, 0.72f, 0.24f, 0.1f, 3);
  ASSERT_NE(first, nullptr);
  const std::vector<host::Vector3> seen = first->vertices;
  first->vertices.clear();  // the caller's copy is its own
  const auto again = Border::CreateBorderMesh(ring, 0.72f, 0.24f, 0.1f, 3);
  ASSERT_NE(again, first);
  EXPECT_EQ(again->vertices, seen);
  EXPECT_EQ(again->indices.size(), first->indices.size());

  std::size_t points = 0;
  for (const Border::Loop& l : Border::Loops(block, 0.72f, 0.24f)) points += l.points.size();
  const auto other = Border::CreateBorderMesh(block, 0.72f, 0.24f, 0.1f, 3);
  EXPECT_EQ(other->vertices.size(), 2 * points) << "a floor of as many cells is not the last one";
  const auto wider = Border::CreateBorderMesh(ring, 0.72f, 0.24f, 0.2f, 3);
  ASSERT_EQ(wider->vertices.size(), seen.size());
  EXPECT_NE(wider->vertices, seen) << "a wider strip is worked out, not the last one";
  EXPECT_EQ(Border::CreateBorderMesh(ring, 0.72f, 0.24f, 0.1f, 3)->vertices, seen);
}

TEST(Border, SetBorderMeshShowsTheOutlineAndNoPointsShowNone) {
  host::testing::Driver driver;
  Border* border = Border::Create(host::GameObject::Create("GameField"));
  auto* filter = border->GetComponent<host::MeshFilter>();
  EXPECT_EQ(border->transform().localScale(), (host::Vector3{1, -1, 1}));
  border->SetBorderMesh(Floor({"###", "#.#", "###"}));
  ASSERT_NE(filter->mesh(), nullptr);
  EXPECT_FALSE(filter->mesh()->vertices.empty());
  border->SetBorderMesh({});
  EXPECT_EQ(filter->mesh(), nullptr);
  EXPECT_EQ(border->mesh, nullptr);
}

}  // namespace
