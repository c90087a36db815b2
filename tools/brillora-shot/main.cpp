// brillora-shot: plays a packed stage as brillora-sim does and records the frames asked for.
//
//   brillora-shot --stage N --out DIR [--seed S] [--resources DIR] [--think F] [--moves M]
//                 [--frames LIST] [--bmp]
//
// --think   frames the board rests before each move the player makes (default 30)
// --moves   after M moves the player only waits
// --frames  the frames to record, e.g. "0-300,900" (default "0"); the play stops after the last
// --out     the folder written (made when missing)
// --bmp     also draws each recorded frame offscreen at 540x960 as DIR/F.bmp
//
// DIR/outline.json holds the floor's outline after set-up: "loops" (each "hole" and its rounded
// "points"), the strip's "vertices" and "indices", in the play field's units (cell X, Y stands at
// 0.72 X, -0.72 Y). DIR/frames.jsonl has a line per recorded frame: "frame", "step", "moves",
// "rest" (frames since the board came to rest), the effects playing ("effects", copies by
// template) and the arrows in sight ("arrows": cell and opacity). Exit 0 when the frames were
// recorded, 1 when the play failed to start or a file could not be written, 2 on a bad command line.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "HeadlessPlay.h"
#include "board/cells/Board.h"
#include "board/cells/GravityDisplayer.h"
#include "board/flow/MatchManager.h"
#include "board/outline/Border.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "host/sdl/Renderer.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"

namespace {

constexpr const char* kUsage =
    "usage: brillora-shot --stage N --out DIR [--seed S] [--resources DIR] [--think F] [--moves M]\n"
    "                     [--frames LIST] [--bmp]\n"
    "Plays a packed stage headless and records the listed frames (LIST like 0-300,900).\n";

int Bad(const std::string& why) {
  std::cerr << "brillora-shot: " << why << "\n" << kUsage;
  return 2;
}

bool ParseLong(std::string_view text, long& value) {
  const std::string s(text);
  char* end = nullptr;
  value = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && end != s.c_str() && *end == '\0' && value >= 0;
}

// "A-B,C,...": whole frame numbers and ranges, at most this many frames in all.
constexpr long kMaxFrames = 60L * 60 * 60;
bool ParseFrames(std::string_view text, std::set<long>& frames) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view item = text.substr(at, comma - at);
    const std::size_t dash = item.find('-');
    long a = 0, b = 0;
    if (dash == std::string_view::npos) {
      if (!ParseLong(item, a)) return false;
      b = a;
    } else if (!ParseLong(item.substr(0, dash), a) || !ParseLong(item.substr(dash + 1), b) || b < a) {
      return false;
    }
    if (b >= kMaxFrames) return false;
    for (long f = a; f <= b; ++f) frames.insert(f);
    at = comma + 1;
  }
  return !frames.empty();
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

// The outline in the play field's units: the border object mirrors the grid's downward rows.
std::string OutlineJson(const MatchManager& match) {
  std::ostringstream o;
  o << "{\"loops\":[";
  const Border* border = match.m_border;
  if (border) {
    bool firstLoop = true;
    for (const Border::Loop& loop :
         Border::Loops(border->m_Points, border->BlockPixel * 0.01f, border->round * 0.01f)) {
      o << (firstLoop ? "" : ",") << "{\"hole\":" << (loop.hole ? "true" : "false") << ",\"points\":[";
      for (std::size_t i = 0; i < loop.points.size(); ++i)
        o << (i ? "," : "") << "[" << Num(loop.points[i].x) << "," << Num(-loop.points[i].y) << "]";
      o << "]}";
      firstLoop = false;
    }
  }
  o << "],\"vertices\":[";
  if (border && border->mesh) {
    const auto& v = border->mesh->vertices;
    for (std::size_t i = 0; i < v.size(); ++i) o << (i ? "," : "") << "[" << Num(v[i].x) << "," << Num(-v[i].y) << "]";
  }
  o << "],\"indices\":[";
  if (border && border->mesh) {
    const auto& idx = border->mesh->indices;
    for (std::size_t i = 0; i < idx.size(); ++i) o << (i ? "," : "") << idx[i];
  }
  o << "]}\n";
  return o.str();
}

std::string FrameJson(const PlayFrame& f) {
  std::ostringstream o;
  o << "{\"frame\":" << f.frame << ",\"step\":\"" << StepTypeName(f.match->m_StepType) << "\",\"moves\":" << f.moves
    << ",\"rest\":" << f.rest << ",\"effects\":{";
  bool first = true;
  if (EffectManager* fx = EffectManager::Instance())
    for (const auto& [name, count] : fx->ActiveCopies()) {
      o << (first ? "" : ",") << "\"" << name << "\":" << count;
      first = false;
    }
  o << "},\"arrows\":[";
  first = true;
  for (const Board* b : f.match->m_ListBoard) {
    if (!b || !b->m_GravityDisplayer || b->m_GravityDisplayer->opacity() <= 0) continue;
    o << (first ? "" : ",") << "{\"x\":" << b->X << ",\"y\":" << b->Y
      << ",\"opacity\":" << Num(b->m_GravityDisplayer->opacity()) << "}";
    first = false;
  }
  o << "]}\n";
  return o.str();
}

}  // namespace

int main(int argc, char** argv) {
  long stage = -1, seed = 1, think = 30, moves = -1;
  std::string resources = BRILLORA_RES_DIR, out;
  std::set<long> frames;
  bool bmp = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--bmp") {
      bmp = true;
      continue;
    }
    if (i + 1 >= argc) return Bad(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--stage") {
      if (!ParseLong(value, stage)) return Bad("--stage: not a stage number: " + value);
    } else if (arg == "--seed") {
      if (!ParseLong(value, seed)) return Bad("--seed: not a seed: " + value);
    } else if (arg == "--think") {
      if (!ParseLong(value, think) || think > 100000) return Bad("--think: not a number of frames: " + value);
    } else if (arg == "--moves") {
      if (!ParseLong(value, moves) || moves > 100000) return Bad("--moves: not a number of moves: " + value);
    } else if (arg == "--frames") {
      if (!ParseFrames(value, frames))
        return Bad("--frames: not a list of frames and ranges like 0-300,900 (each below " +
                   std::to_string(kMaxFrames) + "): " + value);
    } else if (arg == "--out") {
      out = value;
    } else if (arg == "--resources") {
      resources = value;
    } else {
      return Bad("unknown option " + std::string(arg));
    }
  }
  if (stage < 0) return Bad("--stage is needed");
  if (out.empty()) return Bad("--out is needed");
  if (frames.empty()) frames.insert(0);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (!std::filesystem::is_directory(out)) {
    std::cerr << "brillora-shot: cannot make the folder " << out << "\n";
    return 1;
  }
  const std::filesystem::path dir(out);
  std::ofstream lines(dir / "frames.jsonl", std::ios::trunc);
  if (!lines) {
    std::cerr << "brillora-shot: cannot write " << (dir / "frames.jsonl").string() << "\n";
    return 1;
  }
  const long last = *frames.rbegin();
  bool failed = false;
  std::unique_ptr<host::sdl::Renderer> renderer;
  PlayPace pace;
  pace.think = static_cast<int>(think);
  pace.moves = static_cast<int>(moves);
  pace.onFrame = [&](const PlayFrame& f) {
    if (f.frame == 0) {
      std::ofstream outline(dir / "outline.json", std::ios::trunc);
      outline << OutlineJson(*f.match);
      if (!outline) {
        std::cerr << "brillora-shot: cannot write " << (dir / "outline.json").string() << "\n";
        failed = true;
        return false;
      }
      if (bmp) {
        // The window's cameras: the play field, then the interface over it.
        host::GameObject* play = host::GameObject::Create("PlayCamera");
        play->AddComponent<host::Camera>(host::Camera::Role::PlayField);
        play->transform().SetPosition({0, 0, -10});
        host::GameObject* ui = host::GameObject::Create("UICamera");
        ui->AddComponent<host::Camera>(host::Camera::Role::UI);
        ui->transform().SetPosition({0, 0, -10});
        renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
        if (!renderer) {
          std::cerr << "brillora-shot: cannot draw offscreen\n";
          failed = true;
          return false;
        }
      }
    }
    if (frames.count(f.frame)) {
      lines << FrameJson(f);
      if (renderer) {
        renderer->DrawScene();
        const std::filesystem::path file = dir / (std::to_string(f.frame) + ".bmp");
        if (!renderer->SaveBmp(file)) {
          std::cerr << "brillora-shot: cannot write " << file.string() << "\n";
          failed = true;
          return false;
        }
      }
    }
    return f.frame < last;
  };
  const PlayResult r =
      HeadlessPlay::Play(static_cast<int>(stage), static_cast<std::uint32_t>(seed), resources, {}, {}, {}, pace);
  if (r.result == "error") {
    std::cerr << "brillora-shot: " << r.reason << "\n";
    return 1;
  }
  lines.flush();
  if (!lines) {
    std::cerr << "brillora-shot: cannot write " << (dir / "frames.jsonl").string() << "\n";
    return 1;
  }
  std::cout << r.Json() << std::endl;
  return failed ? 1 : 0;
}
