#include "app/play/StagePlay.h"

#include <algorithm>
#include <optional>

#include "app/play/PlayScene.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "effects/fx/EffectManager.h"
#include "frame/DataManager.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/io/EnumTable.h"
#include "host/sdl/Renderer.h"
#include "host/view/Camera.h"

namespace {

// "LollyCage" -> "Lolly Cage", "Bomb_Line" -> "Bomb Line".
std::string GoalName(MissionKind kind) {
  // A space goes in only where a capital follows a small letter. In "Bomb_Line" the underscore has
  // already become a space when 'L' arrives, so no second one is added.
  std::string name;
  for (char c : host::EnumToName(kind)) {
    if (c == '_') c = ' ';
    if (c >= 'A' && c <= 'Z' && !name.empty() && name.back() >= 'a' && name.back() <= 'z') name += ' ';
    name += c;
  }
  return name;
}

void Build() {
  host::GameObject* play = host::GameObject::Create("PlayCamera");
  play->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  play->transform().SetPosition({0, 0, -10});
  host::GameObject* ui = host::GameObject::Create("UICamera");
  ui->AddComponent<host::Camera>(host::Camera::Role::UI);
  ui->transform().SetPosition({0, 0, -10});
  const PlayScene scene = PlayScene::Build();
  StagePlay* stage = host::GameObject::Create("StagePlay")->AddComponent<StagePlay>();
  // Begin does nothing while match is null, so this must be set by the time Start runs.
  stage->match = scene.match;
}

}  // namespace

void StagePlay::Register(int first) {
  stage_ = first;
  host::SceneManager::RegisterScene(PlayScene::kName, Build);
}

bool StagePlay::Loads(int s) { return DataManager::LoadStage(s, 0).has_value(); }

void StagePlay::Awake() {
  instance = this;
  stage = stage_;
}

void StagePlay::OnDestroy() {
  // If another StagePlay has already become the instance, the hooks may be its own, so this one
  // leaves them alone.
  if (instance.get() != this) return;
  instance.reset();
  MatchHooks::Reset();
}

void StagePlay::SetHooks() {
  MatchHooks::Reset();
  if (EffectManager* fx = EffectManager::Instance()) fx->SetHooks();
  MatchHooks::OpenWindow = [this](FlowWindow w) {
    switch (w) {
      case FlowWindow::mission_window: goalsOpenFrame_ = host::Time::frameCount(); break;
      case FlowWindow::game_result_window: ended = "clear"; break;
      case FlowWindow::game_continue_window:
      case FlowWindow::game_over_window: ended = "fail"; break;
      default: return;
    }
    if (!ended.empty() && endFrame_ < 0) endFrame_ = host::Time::frameCount();
  };
  MatchHooks::MoveLimitSetting = [this](int left) { moves = left; };
  MatchHooks::ScoreUpdate = [this](int s) { score = s; };
  MatchHooks::MissionInit = [this](const std::vector<MissionInfo>& list) { goals = list; };
  MatchHooks::MissionUpdate = [this](int slot, const MissionInfo& info) {
    if (slot >= 0 && slot < static_cast<int>(goals.size())) goals[slot] = info;
  };
}

void StagePlay::Begin() {
  std::optional<Stage> record = DataManager::LoadStage(stage, 0);
  if (!record && stage != 1) {
    // Past the last stage: round again from the first.
    stage = stage_ = 1;
    record = DataManager::LoadStage(stage, 0);
  }
  if (!record || !match) return;
  // Installed before StartGame so that whatever the match reports while starting is received.
  SetHooks();
  match->m_StageIndex = stage;
  match->StartGame(*record);
  moves = match->m_CSD.limit_Move;
}

void StagePlay::Start() { Begin(); }

void StagePlay::Update() {
  const int frame = host::Time::frameCount();
  // The goals window's button, once the first pieces are in place.
  if (goalsOpenFrame_ >= 0 && frame - goalsOpenFrame_ >= 2) {
    // Cleared before the call, so a goals window opened during it would keep its own mark. A
    // window opened on frame 10 is closed on frame 12.
    goalsOpenFrame_ = -1;
    if (match) match->MissionPopupClosed();
  }
  if (endFrame_ >= 0 && frame - endFrame_ >= kEndFrames) {
    endFrame_ = -1;
    // A clear of stage 3 stores 4, a fail stores 3 again. If the next stage does not load, Begin
    // falls back to stage 1.
    stage_ = ended == "clear" ? stage + 1 : stage;
    host::SceneManager::LoadScene(PlayScene::kName);
  }
}

void StagePlay::Draw(host::sdl::Renderer& r, const host::Camera& camera) {
  const StagePlay* play = Instance();
  if (!play || camera.role() != host::Camera::Role::UI) return;
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height()), u = h / 960.f;
  const int outline = std::max(1, static_cast<int>(2 * u));
  host::sdl::TextStyle big{"Font/Cafe24Ohsquare", static_cast<int>(30 * u)};
  big.outline = outline;
  const float top = h - 70 * u, pad = 16 * u, third = (w - 2 * pad) / 3;
  // The display's band: what flies past the field's top edge passes under it.
  r.DrawBackdrop({0, top - 95 * u, w, h - top + 95 * u});
  big.align = host::sdl::TextAlign::Left;
  r.DrawText("Stage " + std::to_string(play->stage), {pad, top, third, 50 * u}, big);
  big.align = host::sdl::TextAlign::Center;
  r.DrawText("Moves " + std::to_string(play->moves), {pad + third, top, third, 50 * u}, big);
  big.align = host::sdl::TextAlign::Right;
  r.DrawText("Score " + std::to_string(play->score), {pad + 2 * third, top, third, 50 * u}, big);

  std::string goals;
  for (const MissionInfo& g : play->goals) {
    if (!goals.empty()) goals += "   ";
    goals += GoalName(g.kind) + " " + std::to_string(std::max(0, g.count));
  }
  host::sdl::TextStyle small{"Font/Body", static_cast<int>(24 * u)};
  small.outline = outline;
  if (!goals.empty()) r.DrawText("Goals: " + goals, {pad, top - 50 * u, w - 2 * pad, 40 * u}, small);

  if (play->ended.empty()) return;
  host::sdl::TextStyle banner{"Font/Cafe24Ohsquare Bold", static_cast<int>(44 * u), {1.f, 0.93f, 0.55f, 1.f}};
  banner.outline = std::max(2, static_cast<int>(4 * u));
  const std::string line = play->ended == "clear" ? "Stage " + std::to_string(play->stage) + " cleared!"
                                                  : "Stage " + std::to_string(play->stage) + " failed: again";
  r.DrawText(line, {0, h / 2 - 40 * u, w, 80 * u}, banner);
}
