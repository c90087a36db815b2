#include "board/layers/PanelManager.h"

#include <functional>
#include <string>

#include "board/cells/Board.h"
#include "board/layers/BottleCagePanel.h"
#include "board/layers/BreadPanel.h"
#include "board/layers/Bulb.h"
#include "board/layers/CakePanel.h"
#include "board/layers/ConveyerBeltPanel.h"
#include "board/layers/CrackerPanel.h"
#include "board/layers/CreatorEmptyPanel.h"
#include "board/layers/CreatorPanel.h"
#include "board/layers/DefaultPanel.h"
#include "board/layers/EmptyPanel.h"
#include "board/layers/FixedPanel.h"
#include "board/layers/FoodArvPanel.h"
#include "board/layers/IceCagePanel.h"
#include "board/layers/IceCreamCreatorPanel.h"
#include "board/layers/IceCreamPanel.h"
#include "board/layers/JamPanel.h"
#include "board/layers/JewelTreePanel.h"
#include "board/layers/LollyCagePanel.h"
#include "board/layers/MagicColorPanel.h"
#include "board/layers/MarkPanel.h"
#include "board/layers/RingPanel.h"
#include "board/layers/S_TreePanel.h"
#include "board/layers/SteleHidePanel.h"
#include "board/layers/StelePanel.h"
#include "board/layers/WaferPanel.h"
#include "board/layers/WarpPanel.h"
#include "frame/ObjectPool.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/io/EnumTable.h"
#include "host/view/Animator.h"
#include "host/view/Collider2D.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"

namespace {

// The nine rule flags of a kind, in the order ItemExist, ItemDrop, ItemMatch, ItemSwitch, ItemBrust,
// PanelBrust, PanelDestroy, ArountBrust, TogetherMission; 1 sets the flag.
struct Kind {
  PanelType type;
  // Adds the kind's own Panel class to a template root and returns it, so Build can fill in the
  // shared fields without knowing the class.
  std::function<Panel*(host::GameObject&)> add;
  // Exactly nine characters: Build reads indexes 0 to 8 without checking the length.
  const char* flags;
  // Must be at least 1, because Build shows the first picture name straight away.
  int pictures;  // one picture per hit point left (at least one)
  int score;     // DestoryScore
};

template <class T>
Panel* Add(host::GameObject& root) {
  // Returned as the base class, so that the instances for the different classes all fit the one
  // function type in Kind.
  return root.AddComponent<T>();
}

// Holes, fixed blocks and the never-hit kinds shield nothing and hold no piece; blocks take the
// place of the piece; cages keep it in place; floors and marks lie under it. A ring waits on an
// empty cell and is never hit (its Defence is its colour); a cracker breaks beside a burst of its
// colour; bulbs, cakes and trees stand in the piece's place. Pictures: one per hit point, per
// colour (ring, cracker), per stele type, straight and corner belt.
const std::vector<Kind>& Kinds() {
  // Built on first use and kept for the whole run; the build steps hold references into it, so it
  // must not be changed or rebuilt. Reading a row: Lolly_Cage has "101001101", so ItemExist,
  // ItemMatch, PanelBrust, PanelDestroy and TogetherMission are set, while ItemDrop, ItemSwitch,
  // ItemBrust and ArountBrust are clear. Its piece can therefore be matched but neither falls nor
  // is switched. The 3 stands for three pictures and the 100 for its DestoryScore.
  static const std::vector<Kind> kinds = {
      {PanelType::Default_Full, Add<DefaultPanel>, "111111101", 2, 0},
      {PanelType::Default_Empty, Add<EmptyPanel>, "000000000", 1, 0},
      {PanelType::Creator_Empty, Add<CreatorEmptyPanel>, "000000000", 1, 0},
      {PanelType::Bulb, Add<Bulb>, "000001110", 2, 100},
      {PanelType::Stele, Add<StelePanel>, "111110001", 5, 500},
      {PanelType::Stele_Hide, Add<SteleHidePanel>, "111111101", 1, 100},
      {PanelType::Wafer_floor, Add<WaferPanel>, "111111101", 2, 100},
      {PanelType::Jam, Add<JamPanel>, "111111001", 1, 0},
      {PanelType::JewelTree_A, Add<JewelTreePanel>, "000001010", 5, 0},
      {PanelType::JewelTree_B, Add<JewelTreePanel>, "000001010", 5, 0},
      {PanelType::JewelTree_C, Add<JewelTreePanel>, "000001010", 5, 0},
      {PanelType::JewelTree_D, Add<JewelTreePanel>, "000001010", 5, 0},
      {PanelType::Ring, Add<RingPanel>, "011110101", 6, 100},
      {PanelType::MagicColor, Add<MagicColorPanel>, "111110001", 1, 0},
      {PanelType::S_Tree, Add<S_TreePanel>, "000001110", 3, 100},
      {PanelType::Cracker, Add<CrackerPanel>, "000001110", 6, 100},
      {PanelType::Cake_A, Add<CakePanel>, "000001110", 3, 100},
      {PanelType::Cake_B, Add<CakePanel>, "000001110", 3, 100},
      {PanelType::Cake_C, Add<CakePanel>, "000001110", 3, 100},
      {PanelType::Cake_D, Add<CakePanel>, "000001110", 3, 100},
      {PanelType::ConveyerBelt, Add<ConveyerBeltPanel>, "111110001", 2, 0},
      {PanelType::IceCream_Block, Add<IceCreamPanel>, "000001110", 1, 100},
      {PanelType::IceCream_Creator, Add<IceCreamCreatorPanel>, "000001010", 1, 0},
      {PanelType::Bread_Block, Add<BreadPanel>, "000001110", 5, 100},
      {PanelType::Fixed_Block, Add<FixedPanel>, "000000000", 1, 0},
      {PanelType::Lolly_Cage, Add<LollyCagePanel>, "101001101", 3, 100},
      {PanelType::Ice_Cage, Add<IceCagePanel>, "101001101", 3, 100},
      {PanelType::Bottle_Cage, Add<BottleCagePanel>, "100000101", 1, 100},
      {PanelType::Creator_Food, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Sprial, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_TimeBomb, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Food_Sprial, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Food_TimeBomb, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Sprial_TimeBomb, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Key, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Key_Food, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Creator_Key_TimeBomb, Add<CreatorPanel>, "111110001", 1, 0},
      {PanelType::Warp_In, Add<WarpInPanel>, "111110001", 1, 0},
      {PanelType::Warp_Out, Add<WarpOutPanel>, "111110001", 1, 0},
      {PanelType::FoodArrive, Add<FoodArvPanel>, "111110001", 1, 0},
      {PanelType::JellyBearStart, Add<MarkPanel>, "111110001", 1, 0},
  };
  return kinds;
}

std::string TypeName(PanelType type) { return std::string(host::EnumToName(type)); }

host::GameObject* Child(host::GameObject& root, const char* name) {
  // Created directly under the root, so positions given to a child are relative to the layer.
  return host::GameObject::Create(name, &root.transform());
}

void Picture(host::GameObject& root, const char* name, const std::string& sprite, host::Vector3 at) {
  host::GameObject* o = Child(root, name);
  o->transform().SetLocalPosition(at);
  o->AddComponent<host::SpriteRenderer>()->SetSprite(sprite);
}

host::SpriteMask* Mask(host::GameObject& root, const std::string& sprite) {
  // The mask sits on a child of its own, apart from the main picture, and is returned so that the
  // caller can narrow its range.
  host::SpriteMask* mask = Child(root, "mask")->AddComponent<host::SpriteMask>();
  mask->SetSprite(sprite);
  return mask;
}

// The child objects a kind's behaviour works on (made after the main picture, which stays first).
void Children(PanelType type, host::GameObject& root, const std::string& base) {
  switch (type) {
    // Holes and belt ends place their mask by its lower left corner.
    case PanelType::Default_Empty:
    case PanelType::Creator_Empty: Mask(root, "board_edge"); break;
    case PanelType::JewelTree_A:
    case PanelType::JewelTree_B:
    case PanelType::JewelTree_C:
    case PanelType::JewelTree_D: {
      // Two columns (x 0.16 and 0.56) by two rows (y -0.06 and -0.46), 0.4 apart both ways. Index
      // 0 is top left, 1 top right, 2 bottom left and 3 bottom right.
      static const host::Vector3 kAt[] = {
          {0.16f, -0.06f, -0.01f}, {0.56f, -0.06f, -0.01f}, {0.16f, -0.46f, -0.01f}, {0.56f, -0.46f, -0.01f}};
      for (int i = 0; i < 4; ++i) {
        // Object names count from 0 but picture names from 1: "jewel0" shows
        // "panel_JewelTree_jewel_1". Keep the two in step when adding or renaming pictures.
        const std::string name = "jewel" + std::to_string(i);
        Picture(root, name.c_str(), "panel_JewelTree_jewel_" + std::to_string(i + 1), kAt[i]);
      }
      break;
    }
    case PanelType::ConveyerBelt: {
      // A belt's end lies over a playable cell, whose floor and piece must stay in sight: the mask
      // cuts nothing (an empty range) until the pieces it hides have a sorting order of their own.
      host::SpriteMask* mask = Mask(root, "board_edge");
      mask->SetCustomRangeActive(true);
      mask->SetBackSortingOrder(0);
      mask->SetFrontSortingOrder(0);
      Picture(root, "mark", "fx_ring", {});
      // Both arrows get the same looping slide and start from the same place; nothing here sets
      // them apart.
      for (const char* name : {"arrow1", "arrow2"}) {
        host::GameObject* o = Child(root, name);
        o->AddComponent<host::SpriteRenderer>()->SetSprite(base + "_arrow");
        host::AnimatorState arrows;
        arrows.name = "ConveyerBelt1";
        arrows.length = 0.6f;
        arrows.loop = true;
        // Moves the arrow from 0 up to a quarter of the cell pitch in 0.6 seconds, the same as the
        // state's length, so the loop restarts as soon as the slide ends.
        arrows.tracks.push_back({host::AnimationTrack::Property::LocalPosition,
                                 "",
                                 {{0, {0, 0, -0.01f}}, {0.6f, {0, Board::kPitch / 4, -0.01f}}}});
        o->AddComponent<host::Animator>()->AddState(arrows);
      }
      break;
    }
    case PanelType::Warp_In:
    case PanelType::Warp_Out: {
      host::GameObject* o = Child(root, "particles");
      auto* ps = o->AddComponent<host::ParticleSystem>();
      // The particles stay quiet until something plays them, instead of starting with the copy.
      ps->SetPlayOnAwake(false);
      ps->SetDuration(0.5f);
      // The two warp ends share this branch and differ only in the mask picture.
      Mask(root, type == PanelType::Warp_In ? "mask_warp_in" : "mask_warp_out");
      break;
    }
    // The creator kinds look alike apart from their main picture: they share one handle, set 0.2
    // above the middle.
    case PanelType::Creator_Food:
    case PanelType::Creator_Sprial:
    case PanelType::Creator_TimeBomb:
    case PanelType::Creator_Food_Sprial:
    case PanelType::Creator_Food_TimeBomb:
    case PanelType::Creator_Sprial_TimeBomb:
    case PanelType::Creator_Key:
    case PanelType::Creator_Key_Food:
    case PanelType::Creator_Key_TimeBomb: Picture(root, "handle", "panel_Creator_handle", {0, 0.2f, -0.01f}); break;
    case PanelType::Bulb: Picture(root, "light", "fx_flash", {0, 0, -0.01f}); break;
    // The remaining kinds need nothing beyond the main picture. A new kind whose class looks for
    // children of its own needs a case here.
    default: break;
  }
}

// A kind's picture names, spelled once per kind: every copy of its template takes the same ones.
struct Pictures {
  std::string base;
  std::vector<std::string> sprites;
};

const Pictures& PicturesOf(const Kind& kind) {
  static const std::vector<Pictures> all = [] {
    std::vector<Pictures> out;
    for (const Kind& k : Kinds()) {
      Pictures& p = out.emplace_back();
      p.base = "panel_" + TypeName(k.type);
      for (int i = 1; i <= k.pictures; ++i) p.sprites.push_back(k.pictures == 1 ? p.base : p.base + "_" + std::to_string(i));
    }
    return out;
  }();
  return all[static_cast<std::size_t>(&kind - Kinds().data())];
}

void Build(const Kind& kind, host::GameObject& root) {
  Panel* p = kind.add(root);
  bool* flags[] = {&p->ItemExist,  &p->ItemDrop,     &p->ItemMatch,   &p->ItemSwitch,     &p->ItemBrust,
                   &p->PanelBrust, &p->PanelDestroy, &p->ArountBrust, &p->TogetherMission};
  for (int i = 0; i < 9; ++i) *flags[i] = kind.flags[i] == '1';
  p->m_PanelType = kind.type;
  p->DestoryScore = kind.score;
  const Pictures& pictures = PicturesOf(kind);
  const std::string& base = pictures.base;
  p->List_Sprite = pictures.sprites;
  host::GameObject* picture = host::GameObject::Create("sprite", &root.transform());
  picture->AddComponent<host::SpriteRenderer>()->SetSprite(p->List_Sprite.front());
  // The marks drawn on a cell's edge reach over into the next cell; they take no press at all.
  const bool edgeMark = kind.type == PanelType::FoodArrive || kind.type == PanelType::JellyBearStart ||
                        kind.type == PanelType::Warp_In || kind.type == PanelType::Warp_Out;
  if (!edgeMark) root.AddComponent<host::BoxCollider2D>()->SetSize({0.72f, 0.72f});
  Children(kind.type, root, base);
}

}  // namespace

void PanelManager::Awake() { instance = this; }

void PanelManager::OnDestroy() {
  // Lets go only if this manager is still the current one. If another has already taken over in
  // Awake, its registration stays.
  if (instance.get() == this) instance.reset();
}

std::vector<PanelObj> PanelManager::RegisterTemplates() {
  std::vector<PanelObj> list;
  for (const Kind& kind : Kinds()) {
    // The build step keeps a reference to its table row, not a copy. That holds because the table
    // is static and constant, and the loop variable is itself a reference to the row.
    const host::Template* t = host::Templates::Register("panel/" + TypeName(kind.type),
                                                        [&kind](host::GameObject& root) { Build(kind, root); });
    // Keeps the table's order, one entry per row.
    list.push_back({kind.type, t});
  }
  return list;
}

// Finds the first catalogue entry of the type and asks the pool for a copy. Init is not called
// here, so the caller has to do that before using the layer. A missing pool, or a pool that gives
// no object, returns null without the log line; that line is kept for a type the catalogue does
// not hold.
Panel* PanelManager::CreatePanel(PanelType type, host::Transform* parentBoard) {
  for (const PanelObj& entry : List_Panel) {
    if (entry.m_PanelType != type) continue;
    ObjectPool* pool = ObjectPool::Instance();
    host::GameObject* copy = pool ? pool->GetObject(entry.m_PanelObj, parentBoard) : nullptr;
    return copy ? copy->GetComponent<Panel>() : nullptr;
  }
  Util::Debug::LogError("CreatePanel: no layer kind " + TypeName(type));
  return nullptr;
}

const char* PanelManager::Flags(PanelType type) {
  // Searches the static table, so the answer is there even when no manager exists. The pointer is
  // to constant text owned by the table and must not be freed.
  for (const Kind& kind : Kinds())
    if (kind.type == type) return kind.flags;
  return nullptr;
}

void PanelManager::FillPanelInfo() {
  // Goes through GetPanelInfo, so it makes the inactive copy of a listed kind that has not been
  // asked for yet. Kinds that give no Panel are left out of the map.
  for (const PanelObj& entry : List_Panel)
    if (Panel* p = GetPanelInfo(entry.m_PanelType)) Dic_PanelInfo[entry.m_PanelType] = p;
}

Panel* PanelManager::GetPanelInfo(PanelType type) {
  // The first answer is kept, a null one included: a copy that failed is not tried again, and
  // replacing List_Panel later does not refresh the types already read.
  if (auto it = info_.find(type); it != info_.end()) return it->second;
  for (const PanelObj& entry : List_Panel) {
    if (entry.m_PanelType != type) continue;
    // An inactive copy under an inactive holder: its flags are the template's, nothing of it runs.
    host::GameObject* holder = host::GameObject::Create("panel info", &transform());
    // Must come before the copy is made. Under an active holder the copy would itself be active.
    holder->SetActive(false);
    host::GameObject* copy = host::Instantiate(entry.m_PanelObj, &holder->transform());
    Panel* p = copy ? copy->GetComponent<Panel>() : nullptr;
    info_[type] = p;
    return p;
  }
  // Nothing is stored for a type missing from the catalogue, so the next call searches again and
  // can succeed once List_Panel has been filled.
  return nullptr;
}
