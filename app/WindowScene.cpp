/*
 * Builds a fixed nine by nine picture of a board from a letter table, with no game rules behind
 * it. Register only hands Build to the scene manager; Build makes the objects. It walks the table,
 * asks PieceSprite for the sprite of each letter, and gives each piece a collider and a
 * PressHighlight so that it answers the pointer.
 */
#include "app/WindowScene.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/view/Camera.h"
#include "host/view/Collider2D.h"
#include "host/view/SpriteRenderer.h"

namespace {

constexpr float kCell = 0.72f;

// Grows a piece while the pointer holds it.
class PressHighlight : public host::Component {
 public:
  void OnPointerDown(const host::PointerEvent&) override { Scale(1.18f); }
  void OnPointerUp(const host::PointerEvent&) override { Scale(1.f); }

 private:
  // Sets an absolute scale, so repeated presses do not add up and a release goes back to 1
  // whatever the scale was before.
  void Scale(float s) { gameObject()->transform().SetLocalScale({s, s, 1}); }
};

// One letter per cell: 1..6 plain pieces, x/y line pieces, c cross, b bomb, r rainbow,
// d donut, s spiral, '#' a bread block, '.' an empty cell, ' ' a hole.
constexpr const char* kLayout[9] = {
    "123456123", "456x23456", "23456y612", "6r1234#56", "12c45d123", "345b12345", "5612s4561", "234..1234", "61234 612",
};

std::string PieceSprite(char c) {
  // Read only in the default case: '6' gives 5 % 6 + 1, so "item_06". A character with no case,
  // such as '.', yields an empty string, which Build takes as floor without a piece.
  const std::string colour = "0" + std::to_string((c - '1') % 6 + 1);
  switch (c) {
    case 'x': return "item_linex_04";
    case 'y': return "item_liney_02";
    case 'c': return "item_cross_05";
    case 'b': return "item_bomb_01";
    case 'r': return "item_rainbow";
    case 'd': return "item_donut";
    case 's': return "item_spiral";
    case '#': return "panel_bread_02";
    default: return c >= '1' && c <= '6' ? "item_" + colour : "";
  }
}

void Build() {
  host::GameObject* play = host::GameObject::Create("PlayCamera");
  play->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  play->transform().SetPosition({0, 0, -10});
  host::GameObject* ui = host::GameObject::Create("UICamera");
  ui->AddComponent<host::Camera>(host::Camera::Role::UI);
  ui->transform().SetPosition({0, 0, -10});

  host::GameObject* field = host::GameObject::Create("GameField");
  field->transform().SetPosition({0, -0.3f, 0});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const char c = kLayout[y][x];
      if (c == ' ') continue;
      // Centres the grid on the field: column 0 of row 0 lands at (-2.88, 2.88), column 4 of row 4
      // at the origin. Row 0 has the largest y.
      const host::Vector3 at{(x - 4) * kCell, (4 - y) * kCell, 0};
      host::GameObject* cell = host::GameObject::Create("Cell", &field->transform());
      cell->transform().SetLocalPosition({at.x, at.y, 1});
      auto* floor = cell->AddComponent<host::SpriteRenderer>();
      // The parity of x + y alternates the two floor sprites like a chequerboard.
      floor->SetSprite((x + y) & 1 ? "panel_floor_02" : "panel_floor_01");
      const std::string sprite = PieceSprite(c);
      if (sprite.empty()) continue;
      host::GameObject* piece = host::GameObject::Create("Piece", &field->transform());
      piece->transform().SetLocalPosition(at);
      auto* sr = piece->AddComponent<host::SpriteRenderer>();
      sr->SetSprite(sprite);
      sr->SetSortingOrder(c == '#' ? 2 : 1);
      piece->AddComponent<host::BoxCollider2D>()->SetSize({kCell, kCell});
      piece->AddComponent<PressHighlight>();
    }
}

}  // namespace

void WindowScene::Register() { host::SceneManager::RegisterScene(kName, Build); }
