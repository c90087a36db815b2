#include "HeadlessPlay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "app/play/PlayScene.h"
#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/BottleCagePanel.h"
#include "board/layers/CakePanel.h"
#include "board/layers/IceCreamCreatorPanel.h"
#include "board/layers/IceCreamPanel.h"
#include "board/pieces/ChameleonItem.h"
#include "board/pieces/DonutItem.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "board/pieces/KeyItem.h"
#include "board/pieces/MysteryItem.h"
#include "board/pieces/SpiralItem.h"
#include "frame/DataManager.h"
#include "frame/ObjectPool.h"
#include "host/clients/AdClient.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Templates.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "services/FirebaseManager.h"
#include "services/SoundManager.h"
#include "ui/UI_ThreeMatch.h"
#include "app/scenes/GameScene.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/io/EnumTable.h"
#include "host/io/PreferenceStore.h"
#include "host/widgets/UIButton.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/Splash.h"
#include "ui/windows/GameResultWindow.h"
#include "ui/windows/WindowManager.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialTemplate.h"

namespace {

// The kinds (bits) an object of one dynamic type belongs to, asked by cast once per type: the end of
// every play asks it of every layer and piece, and the board holds few distinct classes.
template <class Base>
class KindMask {
 public:
  using Test = bool (*)(const Base*);
  explicit KindMask(std::initializer_list<Test> tests) : tests_(tests) {}
  unsigned Of(const Base* object) {
    const std::type_index type(typeid(*object));
    for (const auto& [known, mask] : seen_)
      if (known == type) return mask;
    unsigned mask = 0;
    for (std::size_t k = 0; k < tests_.size(); ++k)
      if (tests_[k](object)) mask |= 1u << k;
    seen_.emplace_back(type, mask);
    return mask;
  }

 private:
  std::vector<Test> tests_;
  std::vector<std::pair<std::type_index, unsigned>> seen_;
};

template <class Kind, class Base>
bool Is(const Base* object) {
  return dynamic_cast<const Kind*>(object) != nullptr;
}

// What is left wrong on the board once a play has ended: a cell still busy, or a class-wide count or
// list of the layer kinds that disagrees with the objects standing; empty when all is well.
std::string LeftOver(const MatchManager& match) {
  for (const Board* b : match.m_ListBoard)
    if (b && (b->IsItemBrusting || b->IsPanelBrusting || b->PanelBrustingCount != 0 || b->IsDropAnim))
      return "cell " + std::to_string(b->Index()) + " is still busy (" +
             (b->IsItemBrusting    ? "piece bursting"
              : b->IsPanelBrusting ? "layer bursting"
              : b->IsDropAnim      ? "piece dropping"
                                   : std::to_string(b->PanelBrustingCount) + " layer hits in flight") +
             ")";
  // One walk of the scene for the four kinds.
  KindMask<Panel> kinds{Is<IceCreamPanel, Panel>, Is<IceCreamCreatorPanel, Panel>, Is<BottleCagePanel, Panel>,
                        Is<RingPanel, Panel>};
  int iceCream = 0, creators = 0, bottles = 0, rings = 0;
  for (const Panel* p : host::FindObjectsOfType<Panel>()) {
    const unsigned mask = kinds.Of(p);
    iceCream += mask & 1u ? 1 : 0;
    creators += mask & 2u ? 1 : 0;
    bottles += mask & 4u ? 1 : 0;
    rings += mask & 8u ? 1 : 0;
  }
  if (IceCreamPanel::m_Count != iceCream)
    return "ice-cream count " + std::to_string(IceCreamPanel::m_Count) + " disagrees with the board";
  if (IceCreamCreatorPanel::m_Count != creators) return "ice-cream creator count disagrees with the board";
  if (static_cast<int>(Board::ListBottlePanel.size()) != bottles) return "bottle cage list disagrees with the board";
  if (static_cast<int>(Board::ListRingPanel.size()) != rings) return "ring list disagrees with the board";
  if (CakePanel::CakePanelAbility) return "a cake blast is still marked running";
  return {};
}

// Makes text fit inside a JSON string: a quote or backslash gets a backslash before it, and a
// control character such as a newline becomes one space.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and UTF-8
    // text would be turned into spaces.
    if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out;
}

// The swap the hint search offers: the piece to move and the one it changes place with.
bool HintSwap(MatchManager& match, Item*& a, Item*& b) {
  // The hint is held in a local vector, so clearing bds on the next line leaves it whole.
  const std::vector<Board*> hint = match.GetHintBoard();
  match.bds.clear();
  if (hint.size() < 2) return false;
  // Outside the pair case the last cell of the hint is the one that moves, and direcpos tells
  // which neighbour it goes to: (0, 1, 0) picks Top, (-1, 0, 0) picks Left. The vertical part is
  // tested first, and Right is what remains.
  Board* moving = hint.back();
  Board* other = nullptr;
  const host::Vector3 d = match.direcpos;
  if (hint.size() == 2 && d.z != 0) {
    // A pair: the two cells of the hint.
    moving = hint[0];
    other = hint[1];
  } else if (d.y > 0) {
    other = moving->Top();
  } else if (d.y < 0) {
    other = moving->Bottom();
  } else if (d.x < 0) {
    other = moving->Left();
  } else {
    other = moving->Right();
  }
  // Both cells need a piece. On false, a and b are left as the caller set them.
  if (!other || !moving->m_item || !other->m_item) return false;
  a = moving->m_item;
  b = other->m_item;
  return true;
}

// A full ZerevOzu, tapped, then a tap on a plain piece drawn at random: its launch. False when
// no ZerevOzu is full or no plain piece is there.
bool LaunchZerevOzu(MatchManager& match) {
  if (ZerevOzu::ZerevOzu_Fly) return false;
  ZerevOzu* full = nullptr;
  std::vector<Item*> plain;
  for (Board* b : match.m_ListBoard) {
    if (!b || !b->m_item) continue;
    // By kind first: the cast is only paid on the ZerevOzu cells.
    if (b->m_item->m_ItemType == ItemType::ZerevOzu && !full)
      if (auto* z = dynamic_cast<ZerevOzu*>(b->m_item); z && z->m_IsFull()) full = z;
    if (b->m_item->m_ItemType == ItemType::Normal && !b->IsItemBrusting && !b->IsDropAnim) plain.push_back(b->m_item);
  }
  if (!full || plain.empty()) return false;
  Item* target = plain[host::Random::Range(0, static_cast<int>(plain.size()))];
  const host::PointerEvent tap{};
  if (match.m_TouchState != TouchState::ZerevOzuDrop) {
    full->OnPointerDown(tap);
    full->OnPointerUp(tap);
  }
  target->OnPointerDown(tap);
  target->OnPointerUp(tap);
  return true;
}

// Every kind's live count against the pieces of that kind on the board; empty when they agree.
std::string CountMismatch(const MatchManager& match) {
  struct Kind {
    const char* name;
    int live;
  };
  const Kind kinds[] = {
      {"DonutItem", DonutItem::m_Count},         {"SpiralItem", SpiralItem::m_Count},
      {"JellyBearItem", JellyBearItem::m_Count}, {"TimeBombItem", TimeBombItem::m_Count},
      {"MysteryItem", MysteryItem::m_Count},     {"ChameleonItem", ChameleonItem::m_Count},
      {"KeyItem", KeyItem::m_Count},             {"FoodItem", FoodItem::m_Count},
  };
  KindMask<Item> masks{Is<DonutItem, Item>,   Is<SpiralItem, Item>,    Is<JellyBearItem, Item>, Is<TimeBombItem, Item>,
                       Is<MysteryItem, Item>, Is<ChameleonItem, Item>, Is<KeyItem, Item>,       Is<FoodItem, Item>};
  int on[std::size(kinds)] = {};
  for (const Board* b : match.m_ListBoard)
    if (b && b->m_item) {
      const unsigned mask = masks.Of(b->m_item);
      for (std::size_t k = 0; k < std::size(kinds); ++k) on[k] += (mask >> k) & 1u;
    }
  for (std::size_t k = 0; k < std::size(kinds); ++k)
    if (on[k] != kinds[k].live)
      return std::string("live count of ") + kinds[k].name + " is " + std::to_string(kinds[k].live) +
             ", the board holds " + std::to_string(on[k]);
  return {};
}

// A press on piece a dragged onto piece b, as the pointer would, so the player moves only when the
// game takes a drag (not while a ZerevOzu launch is under way, say); false when no swap started.
bool Drag(MatchManager& match, Item* a, Item* b) {
  const host::PointerEvent e{};
  a->OnPointerDown(e);
  b->OnPointerEnter(e);
  const bool started = match.isSwitching;
  a->OnPointerUp(e);
  return started;
}

// The drag of a scripted swap; false when the swap did not start (a cell off the board or empty, not
// neighbours, a piece that cannot move).
bool DragSwap(MatchManager& match, const ScriptedSwap& s) {
  Board* from = match.GetBoard(s.x1, s.y1);
  Board* to = match.GetBoard(s.x2, s.y2);
  if (!from || !to || !from->m_item || !to->m_item) return false;
  return Drag(match, from->m_item, to->m_item);
}

}  // namespace

std::string PlayResult::Json() const {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.3f", milliseconds);
  std::string goals = ",\"goals_left\":[";
  for (std::size_t i = 0; i < goalsLeft.size(); ++i) {
    goals += (i ? ",{\"kind\":\"" : "{\"kind\":\"") + goalsLeft[i].kind +
             "\",\"count\":" + std::to_string(goalsLeft[i].count) + "}";
  }
  goals += "]}";
  std::string line =
      "{\"stage\":" + std::to_string(stage) + ",\"seed\":" + std::to_string(seed) + ",\"result\":\"" + result + "\"";
  if (result == "error") return line + ",\"reason\":\"" + Escape(reason) + "\"" + goals;
  return line + ",\"failType\":\"" + failType + "\",\"moves\":" + std::to_string(moves) +
         ",\"score\":" + std::to_string(score) + ",\"stars\":" + std::to_string(stars) +
         ",\"frames\":" + std::to_string(frames) + ",\"milliseconds\":" + ms + goals;
}

PlayStage HeadlessPlay::Load(int stage, const std::filesystem::path& resources) {
  PlayStage out;
  out.stage = stage;
  out.resources = resources;
  host::Log::SetEcho(false);
  // The first error line is the reason: a damaged settings file explains the failures after it.
  const std::uint64_t token = host::Log::Subscribe([&out](const host::LogMessage& m) {
    if (m.type == host::LogType::Error && out.reason.empty()) out.reason = m.message;
  });
  host::Resources::SetRoot(resources);
  out.missing = !host::Resources::LoadBytes(DataManager::StageResource(stage));
  if (out.missing) out.stages = DataManager::StageCount();
  if (host::Settings::LoadFromResources() && !out.missing) out.record = DataManager::LoadStage(stage, 0);
  if (out.record) {
    out.mystery = DataManager::LoadMysteryData(0);
    out.trees = DataManager::LoadSTreeData(0);
    out.tutorial = TutorialBook::Load();
  }
  host::Log::Unsubscribe(token);
  host::Log::SetEcho(true);
  if (!out.record && out.reason.empty()) out.reason = "stage " + std::to_string(stage) + " does not load";
  if (out.record) out.reason.clear();
  return out;
}

PlayResult HeadlessPlay::Play(int stage, std::uint32_t seed, const std::filesystem::path& resources,
                              const PlayLimits& limits, std::optional<BoosterUse> booster,
                              std::vector<ScriptedSwap> swaps, const PlayPace& pace) {
  return Play(Load(stage, resources), seed, limits, booster, std::move(swaps), pace);
}

PlayResult HeadlessPlay::Play(const PlayStage& loaded, std::uint32_t seed, const PlayLimits& limits,
                              std::optional<BoosterUse> booster, std::vector<ScriptedSwap> swaps,
                              const PlayPace& pace) {
  const auto wallStart = std::chrono::steady_clock::now();
  PlayResult out;
  const int stage = loaded.stage;
  out.stage = stage;
  out.seed = seed;
  if (!loaded.record) {
    out.result = "error";
    out.reason = loaded.reason;
    return out;
  }
  const Stage& record = *loaded.record;

  host::testing::Driver driver;
  driver.SeedRandom(seed);
  host::Resources::SetRoot(loaded.resources);
  MatchHooks::Reset();

  const PlayScene scene = PlayScene::Build();
  if (!eventsFolder.empty()) FirebaseManager::SetLogFolder(eventsFolder);
  MatchManager& match = *scene.match;
  if (ItemManager* items = ItemManager::Instance()) {
    items->m_MysteryData = loaded.mystery;
    items->m_S_TreeData = loaded.trees;
  }
  UI_ThreeMatch* display = host::GameObject::Create("UI_ThreeMatch")->AddComponent<UI_ThreeMatch>();
  TutorialManager* tutorial = TutorialTemplate::Build(host::GameObject::Create("UI"), loaded.tutorial);
  bool pageShown = false;
  int triedPage = -1;
  bool goalsOpen = false;
  bool ended = false;
  // Nobody listens: the flow's effects go nowhere and the board's sound player is switched off.
  MatchHooks::PlayEffect = [](std::string_view, float) {};
  SoundManager::Instance()->isEffect = false;
  MatchHooks::OpenWindow = [&](FlowWindow w) {
    if (w == FlowWindow::mission_window) goalsOpen = true;
    if (w == FlowWindow::game_result_window) {
      out.result = "clear";
      ended = true;
    }
    if (w == FlowWindow::game_continue_window || w == FlowWindow::game_over_window) {
      out.result = "fail";
      ended = true;
    }
  };

  match.m_StageIndex = stage;
  match.StartGame(record);
  match.SwitchingApply.Add([&out] { ++out.moves; });

  const long stepFrames = static_cast<long>(limits.stepSeconds * 60);
  // A long stage may take its time: ten seconds a move is more than any move's cascades last.
  const long playFrames = static_cast<long>(std::max(limits.playSeconds, 10.0 * record.limit_Move) * 60);
  StepType lastStep = match.m_StepType;
  MatchState lastState = match.m_MatchState;
  long sameSince = 0;
  long frame = 0;
  long rest = 0;
  bool stopped = false;
  std::size_t next = 0;
  for (; frame < playFrames && !ended; ++frame) {
    // The goals window's button, once the first pieces are in place.
    if (goalsOpen && frame >= 2) {
      goalsOpen = false;
      match.MissionPopupClosed();
    }
    // A booster's scene is watched to its end before the next move.
    const bool rests = match.m_MatchState == MatchState::Playing && match.m_StepType == StepType::Wait &&
                       !match.isSwitching && !display->IsCashItemScene();
    // The player thinks `think` frames at rest, and past its move limit only waits.
    const bool waits = rests && rest >= pace.think && (pace.moves < 0 || out.moves < pace.moves);
    if (rests && !waits) sameSince = frame;
    bool boosted = false;
    if (waits && booster) {
      const auto k = static_cast<UI_ThreeMatch::CashItem>(booster->kind);
      UI_ThreeMatch::SetBoosterCount(booster->kind, UI_ThreeMatch::BoosterCount(booster->kind) + 1);
      display->CashItemSelect(k);
      if (BoardHooks::CashItemUse) BoardHooks::CashItemUse(match.GetBoard(booster->x, booster->y));
      boosted = display->SelectCashItem == UI_ThreeMatch::CashItem::None;
      if (!boosted) {
        std::fprintf(stderr, "brillora-sim: booster %d refused the cell %d,%d\n", booster->kind, booster->x,
                     booster->y);
        ++out.unplayed;
        display->CashItemSelect(UI_ThreeMatch::CashItem::None);
      }
      booster.reset();
    }
    // A tutorial page: the shown swap, or Next.
    bool taught = false;
    if (waits && !boosted && tutorial->isDirty && !tutorial->PageEnding()) {
      std::vector<Item*> shown;
      for (const BoardInfo& b : tutorial->Page()->List_MaskBoard) {
        Board* cell = b.touch ? match.GetBoard(static_cast<int>(b.coordinate[0]), static_cast<int>(b.coordinate[1])) : nullptr;
        if (cell && cell->m_item) shown.push_back(cell->m_item);
      }
      if (shown.size() == 2 && triedPage != out.tutorialPages) {
        // Once per page: a shown swap that did not stand is skipped.
        triedPage = out.tutorialPages;
        taught = Drag(match, shown[0], shown[1]);
      } else if (shown.size() == 2) {
        tutorial->OnClick_Skip();
      } else {
        tutorial->OnClick_Next();
        taught = true;
      }
    }
    bool scripted = false;
    if (waits && !boosted && !taught && next < swaps.size()) {
      scripted = DragSwap(match, swaps[next]);
      if (!scripted) {
        std::fprintf(stderr, "brillora-sim: swap %d,%d,%d,%d refused\n", swaps[next].x1, swaps[next].y1, swaps[next].x2,
                     swaps[next].y2);
        ++out.unplayed;
      }
      ++next;
    }
    if (waits && !boosted && !taught && !scripted) {
      Item* a = nullptr;
      Item* b = nullptr;
      if (!LaunchZerevOzu(match) && HintSwap(match, a, b)) Drag(match, a, b);
    }
    driver.Step();
    if (tutorial->isDirty && !pageShown) ++out.tutorialPages;
    pageShown = tutorial->isDirty;
    rest = match.m_MatchState == MatchState::Playing && match.m_StepType == StepType::Wait && !match.isSwitching
               ? rest + 1
               : 0;
    if (pace.onFrame && !pace.onFrame({frame, out.moves, rest, &match})) {
      out.result = "stopped";
      stopped = true;
      ++frame;
      break;
    }
    if (match.m_StepType != lastStep || match.m_MatchState != lastState) {
      lastStep = match.m_StepType;
      lastState = match.m_MatchState;
      sameSince = frame;
    } else if (frame - sameSince > stepFrames && match.m_MatchState != MatchState::PrepareGame) {
      out.result = "error";
      out.reason = std::string("step ") + StepTypeName(match.m_StepType) + " waited longer than " +
                   std::to_string(static_cast<int>(limits.stepSeconds)) + " s";
      if (std::string wrong = LeftOver(match); !wrong.empty()) out.reason += " (" + wrong + ")";
      break;
    }
  }
  out.frames = frame;
  if (booster && !stopped) {
    std::fprintf(stderr, "brillora-sim: booster %d not used: the play ended first\n", booster->kind);
    ++out.unplayed;
  }
  for (; !stopped && next < swaps.size(); ++next) {
    std::fprintf(stderr, "brillora-sim: swap %d,%d,%d,%d not played: the play ended first\n", swaps[next].x1,
                 swaps[next].y1, swaps[next].x2, swaps[next].y2);
    ++out.unplayed;
  }
  if (!ended && out.result.empty()) {
    out.result = "error";
    out.reason = "the play lasted longer than " + std::to_string(playFrames / 60) + " s";
  }
  if (out.result == "clear" || out.result == "fail") {
    // Let what the last window left running finish, then the board must be at rest.
    driver.Step(60);
    if (std::string wrong = LeftOver(match); !wrong.empty()) {
      out.result = "error";
      out.reason = wrong + " after the play";
    } else if (std::string why = CountMismatch(match); !why.empty()) {
      // Every piece kind's count is what the board holds.
      out.result = "error";
      out.reason = why;
    }
  }
  out.score = match.GameScore;
  if (scene.mission)
    for (const MissionInfo& goal : scene.mission->List_MsInfo_PC)
      if (goal.count > 0) out.goalsLeft.push_back({std::string(host::EnumToName(goal.kind)), goal.count});
  if (out.result == "fail" && scene.mission) out.failType = FailTypeName(scene.mission->m_FailType);
  if (out.result == "clear") out.stars = match.GetStarCount(match.GameScore);
  out.events = driver.analyticsEvents();
  MatchHooks::Reset();
  out.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  return out;
}

// The run through the game's windows.

std::string WindowedResult::Json() const {
  std::string line = play.Json();
  line.pop_back();  // the closing brace: the run's keys follow
  if (play.result != "error") line += ",\"continues\":" + std::to_string(continues);
  line += ",\"gold\":" + std::to_string(gold) + ",\"bank\":" + std::to_string(bank) +
          ",\"star_total\":" + std::to_string(starTotal) + ",\"best_stars\":" + std::to_string(bestStars) +
          ",\"best_score\":" + std::to_string(bestScore) + ",\"cleared\":" + std::to_string(cleared) + "}";
  return line;
}

namespace {

// The named button of an open window, or null (also while the window hides it).
host::GameObject* WindowButton(WindowIds id, std::string_view name) {
  const WindowManager* w = WindowManager::Instance();
  BaseWindow* window = w && w->IsActive(id) ? w->GetWindow(id) : nullptr;
  if (!window) return nullptr;
  for (host::UIButton* b : window->gameObject()->GetComponentsInChildren<host::UIButton>())
    if (b->gameObject()->name() == name) return b->gameObject();
  return nullptr;
}

}  // namespace

std::vector<WindowedResult> HeadlessPlay::PlayThroughWindows(int stage, std::uint32_t seed, long plays,
                                                             const std::filesystem::path& resources,
                                                             const WindowedRun& run, std::optional<BoosterUse> booster,
                                                             std::vector<ScriptedSwap> swaps) {
  std::vector<WindowedResult> results;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::testing::Driver driver;
  driver.SeedRandom(seed);
  driver.SetScreenSize(540, 960);
  host::Log::SetEcho(false);
  host::Resources::SetRoot(resources);
  host::Settings::LoadFromResources();
  if (!eventsFolder.empty()) FirebaseManager::SetLogFolder(eventsFolder);
  // The desktop ad client as the game configures it: with ads, every load and ad ends at once; without,
  // the network has none to give.
  if (run.ads) {
    host::Settings::Set("ad_load_delay_s", "0");
    host::Settings::Set("ad_countdown_s", "0");
  } else {
    host::ClientSwitches::Set("ad-load-fails");
  }
  // Each frame first takes what the ad client reported since the last, however fast its thread runs.
  auto step = [&driver](int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      host::AdClient::Settle();
      driver.Step();
    }
  };
  if (!run.progress.empty())
    host::PreferenceStore::Install(std::make_unique<host::FilePreferenceStore>(run.progress / "preferences.dat"));
  // The map first (no first-play shortcut), so the stage starts as the map's button starts it.
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  StageItem::isNextPlayButtonClick = true;
  GameScene::Register();
  driver.LoadScene(GameScene::kSplash);
  driver.Advance(Splash::kSeconds + 0.1f);
  auto until = [&step](const std::function<bool()>& done, long frames) {
    for (long f = 0; f < frames; ++f) {
      if (done()) return true;
      step();
    }
    return done();
  };
  auto game = [] { return GameManager::Instance(); };
  until([&] { return game() && game()->GetGameState() == GAMESTATE::WorldMap; }, 600);
  if (SoundManager* sound = SoundManager::Instance()) sound->isEffect = false;
  // As the map's start button starts it: the game is in play from here (the ad events name the stage).
  if (StageItemManager* map = StageItemManager::Instance()) {
    map->StartStage(stage);
  } else if (game()) {
    game()->GameStart(stage);
  }
  std::size_t next = 0;
  for (long k = 0; k < plays; ++k) {
    const auto wallStart = std::chrono::steady_clock::now();
    WindowedResult r;
    PlayResult& out = r.play;
    out.stage = stage;
    out.seed = seed + static_cast<std::uint32_t>(k);
    const bool last = k == plays - 1;
    MatchManager* match = nullptr;
    // Play until a window ends the play; the player takes the moves and the continue offers.
    long frame = 0;
    constexpr long kFrames = 60L * 3600;
    std::uint64_t token = 0;
    bool counting = false;
    bool prepared = false;
    for (; frame < kFrames; ++frame) {
      match = MatchManager::Instance();
      // Counted once the stage has started behind its goals window (its start clears what
      // listened before).
      if (match && match->m_MatchState == MatchState::PrepareGame) prepared = true;
      if (match && !counting && prepared && match->m_MatchState == MatchState::Playing) {
        token = match->SwitchingApply.Add([&out] { ++out.moves; });
        counting = true;
      }
      if (WindowManager::Instance() && WindowManager::Instance()->IsActive(WindowIds::game_result_window)) {
        out.result = "clear";
        break;
      }
      if (WindowManager::Instance() && WindowManager::Instance()->IsActive(WindowIds::game_over_window)) {
        out.result = "fail";
        break;
      }
      if (host::GameObject* offer = WindowButton(WindowIds::game_continue_window, "Continue")) {
        if (r.continues < run.continues) {
          driver.Click(offer);
          step();
          if (!WindowManager::Instance()->IsActive(WindowIds::game_continue_window)) {
            ++r.continues;
            continue;
          }
        }
        // Not taken, or it could not be paid: give up (the shop may lie over the offer).
        if (WindowManager::Instance()->IsActive(WindowIds::shop_window)) WindowManager::Instance()->Close(WindowIds::shop_window);
        if (host::GameObject* give = WindowButton(WindowIds::game_continue_window, "GiveUp")) driver.Click(give);
        continue;
      }
      const bool waits = match && match->m_MatchState == MatchState::Playing && match->m_StepType == StepType::Wait &&
                         !match->isSwitching && !WindowManager::Instance()->IsActive(WindowIds::game_continue_window) &&
                         !(UI_ThreeMatch::Instance() && UI_ThreeMatch::Instance()->IsCashItemScene());
      if (waits && booster) {
        UI_ThreeMatch* display = UI_ThreeMatch::Instance();
        UI_ThreeMatch::SetBoosterCount(booster->kind, UI_ThreeMatch::BoosterCount(booster->kind) + 1);
        display->CashItemSelect(static_cast<UI_ThreeMatch::CashItem>(booster->kind));
        if (BoardHooks::CashItemUse) BoardHooks::CashItemUse(match->GetBoard(booster->x, booster->y));
        if (display->SelectCashItem != UI_ThreeMatch::CashItem::None) {
          std::fprintf(stderr, "brillora-sim: booster %d refused the cell %d,%d\n", booster->kind, booster->x,
                       booster->y);
          ++out.unplayed;
          display->CashItemSelect(UI_ThreeMatch::CashItem::None);
        }
        booster.reset();
      } else if (waits && next < swaps.size()) {
        if (!DragSwap(*match, swaps[next])) {
          std::fprintf(stderr, "brillora-sim: swap %d,%d,%d,%d refused\n", swaps[next].x1, swaps[next].y1,
                       swaps[next].x2, swaps[next].y2);
          ++out.unplayed;
        }
        ++next;
      } else if (waits) {
        Item* a = nullptr;
        Item* b = nullptr;
        if (!LaunchZerevOzu(*match) && HintSwap(*match, a, b)) Drag(*match, a, b);
      }
      step();
    }
    if (match && counting) match->SwitchingApply.Remove(token);
    out.frames = frame;
    if (out.result.empty()) {
      out.result = "error";
      out.reason = "no window ended the play within " + std::to_string(kFrames / 60) + " s";
    }
    if (match) {
      out.score = match->GameScore;
      if (MissionManager* mission = MissionManager::Instance()) {
        if (out.result == "fail") out.failType = FailTypeName(mission->m_FailType);
        for (const MissionInfo& goal : mission->List_MsInfo_PC)
          if (goal.count > 0) out.goalsLeft.push_back({std::string(host::EnumToName(goal.kind)), goal.count});
      }
    }
    // The end window's button once it shows: replay for the next play, exit after the last.
    const WindowIds end = out.result == "clear" ? WindowIds::game_result_window : WindowIds::game_over_window;
    const char* press = last ? (out.result == "clear" ? "Exit" : "Exit") : "Replay";
    if (out.result != "error") {
      if (out.result == "clear")
        if (auto* w = WindowManager::Instance()->GetWindow<GameResultWindow>(end)) out.stars = w->m_starCnt;
      until([&] { return WindowButton(end, press) != nullptr; }, 600);
      if (host::GameObject* b = WindowButton(end, press)) driver.Click(b);
      until([&] { return !WindowManager::Instance()->IsActive(end); }, 600);
      step(30);
    }
    out.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (GameManager* g = game()) {
      const GameData& data = g->m_GameData;
      r.gold = data.MyGold;
      r.bank = data.MyBank;
      r.starTotal = data.MyStar;
      const StageSaveData saved = data.SSD_GetData(stage);
      r.bestStars = saved.BestStartCnt;
      r.bestScore = saved.BestScore;
    }
    r.cleared = SecurityPlayerPrefs::GetInt("CurrentStage", 0);
    results.push_back(r);
    if (out.result == "error") break;
  }
  for (; next < swaps.size(); ++next) {
    std::fprintf(stderr, "brillora-sim: swap %d,%d,%d,%d not played: the play ended first\n", swaps[next].x1,
                 swaps[next].y1, swaps[next].x2, swaps[next].y2);
    if (!results.empty()) ++results.back().play.unplayed;
  }
  if (booster && !results.empty()) {
    std::fprintf(stderr, "brillora-sim: booster %d not used: the play ended first\n", booster->kind);
    ++results.back().play.unplayed;
  }
  host::PreferenceStore::Current().Save();
  host::Log::SetEcho(true);
  return results;
}
