#include "frame/TutorialBook.h"

#include <set>
#include <utility>

#include "host/core/Log.h"
#include "host/io/JsonForm.h"
#include "host/io/Resources.h"

namespace {
bool OnBoard(const std::array<float, 2>& c) { return c[0] >= 0 && c[0] < 9 && c[1] >= 0 && c[1] < 9; }
}  // namespace

bool BoardInfo::JsonCheck(std::string& error) const {
  if (OnBoard(coordinate)) return true;
  error = "coordinate: outside the 9 by 9 board";
  return false;
}

bool TargetInfo::JsonCheck(std::string& error) const {
  if (bound[0] > 0 && bound[1] > 0) return true;
  error = "bound: the hole needs a positive width and height";
  return false;
}

bool TutorialInfo::JsonCheck(std::string& error) const {
  if (m_Stage < 1) {
    error = "m_Stage: stages start at 1";
    return false;
  }
  if (m_Page < 0 || m_Page > 10) {
    error = "m_Page: pages run from 0 to 10";
    return false;
  }
  for (ColorType c : List_Seed) {
    if (c == ColorType::None || c == ColorType::Rnd) {
      error = "List_Seed: a seed is one of the six piece colours";
      return false;
    }
  }
  return true;
}

bool TutorialBook::JsonCheck(std::string& error) const {
  std::set<std::pair<int, int>> keys;
  for (const TutorialInfo& info : List_TutoInfo) {
    if (!keys.insert({info.m_Stage, info.m_Page}).second) {
      error = "List_TutoInfo: stage " + std::to_string(info.m_Stage) + " has page " + std::to_string(info.m_Page) +
              " twice";
      return false;
    }
  }
  for (int stage : TutorialItemUnlockStage) {
    if (stage < 1) {
      error = "TutorialItemUnlockStage: stages start at 1";
      return false;
    }
  }
  return true;
}

std::optional<TutorialBook> TutorialBook::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxBytes) {
    if (error) *error = "the tutorial file is larger than 1 MiB";
    return std::nullopt;
  }
  return host::JsonForm::Parse<TutorialBook>(text, error);
}

TutorialBook TutorialBook::Load() {
  std::optional<std::string> text = host::Resources::LoadText(kResource);
  if (!text) {
    host::Log::Warning("tutorial: cannot read " + std::string(kResource) + ", no pages");
    return {};
  }
  std::string error;
  std::optional<TutorialBook> book = Parse(*text, &error);
  if (!book) {
    host::Log::Warning("tutorial: " + std::string(kResource) + ": " + error + ", no pages");
    return {};
  }
  return std::move(*book);
}
