#pragma once
// Panel: the base of every layer object on a cell (floors, holes, blocks, cages, jam, wafers, cakes,
// trees, steles, rings, conveyors, warps, creators and marks).
//
// Each kind is a class derived from Panel; its template (PanelManager's catalogue) carries the nine
// rule flags, Defence, scores and pictures. Contract of Brust for every kind: apply the hit and call
// Complete(isbrust, this) exactly once, at once or when the kind's own sequence ends; isbrust true
// means the hit counted. The base Brust never calls Complete, so a kind that keeps it must never be
// reached by the layer burst (PanelBrust false or Defence below 1).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"

class Board;
class Item;
class EffectPort;
namespace host {
class SpriteRenderer;
}

class Panel : public host::Component {
 public:
  using Callback = std::function<void(bool isbrust, Panel* panel)>;

  std::vector<std::string> List_Sprite;
  int CreateScore = 0;
  int DestoryScore = 0;
  bool ItemExist = true;
  bool ItemDrop = true;
  bool ItemMatch = true;
  bool ItemSwitch = true;
  bool ItemBrust = true;
  bool PanelBrust = true;
  bool PanelDestroy = true;
  bool ArountBrust = true;
  bool TogetherMission = true;
  host::SpriteRenderer* m_SpriteRender = nullptr;
  Board* m_Board = nullptr;
  PanelType m_PanelType = PanelType::Default_Empty;
  int Defence = 1;
  int Value = 0;

  void Awake() override;
  virtual void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo);
  virtual void Brust(Board* arroundRoot, Callback Complete);
  virtual void Create() {}
  virtual void MissionApply() {}
  virtual void SetSprite(int def);
  virtual void AddAction() {}
  virtual void PlaySpriteTweenScale(float size);
  virtual void PlayEffect() {}

  void SetVisible(bool visible);
  // A layer that lets its piece swap passes the press, the drag onto it and the release to the
  // piece on its cell, so whatever lies over a piece the press reaches it; other layers (cages,
  // blocks, a cell without a piece) take a press only to aim a booster at their cell.
  void OnPointerDown(const host::PointerEvent& e) override;
  void OnPointerEnter(const host::PointerEvent& e) override;
  void OnPointerUp(const host::PointerEvent& e) override;

 protected:
  // The plain hit of a single-cell layer: one hit point less, the picture of what is left, counted.
  void HitOnce(Callback& Complete);
  // The piece on the cell when this layer lets it swap, the one a press over the layer is for.
  Item* PieceUnder() const;
  // The cell's position (the layer's own when it has no cell).
  host::Vector3 CellPos() const;
  // Plays an effect clip at the stage's effect volume unless told otherwise.
  static void Sound(std::string_view clip, float volume = 0.6f);
  // Plays one of the effect manager's numbered effects at the cell (skipped without one).
  using IndexedEffect = void (EffectPort::*)(float, float, float, int);
  void PlayAt(IndexedEffect effect, int index) const;
  // Reports this layer to the goals.
  void Report(MissionType type, MissionKind kind);
};
