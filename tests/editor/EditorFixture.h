#pragma once
// The editor scene over a temporary stage folder, painted through the test driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/layers/PanelManager.h"
#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "frame/DataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIToggle.h"
#include "host/widgets/UIWidget.h"
#include "tests/frame/TempFolder.h"


inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    DataManager::Path_Stage = folder_.path().string() + "/";
    oldRoot_ = host::Resources::Root();
    host::Resources::SetRoot(folder_.path() / "res");
    EXPECT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    host::GameObject* ui = host::GameObject::Create("ui camera");
    ui->transform().SetPosition({0, 0, -1});
    ui->AddComponent<host::Camera>(host::Camera::Role::UI);
    // 1 unit = 1 pixel of a 2000 x 1000 view, so the whole editor is on screen.
    driver_.SetScreenSize(2000, 1200);
    host::GameObject* root = host::GameObject::Create("ui root");
    root->SetLayer(host::Camera::kUiLayer);
    const float s = host::Camera::UiRootScale();
    root->transform().SetLocalScale({s, s, s});
    host::GameObject* panels = host::GameObject::Create("PanelManager");
    auto* manager = panels->AddComponent<PanelManager>();
    manager->List_Panel = PanelManager::RegisterTemplates();
    manager->FillPanelInfo();
    std::string error;
    const auto rows = EditorScene::ParsePalette(ReadAll(BRILLORA_SOURCE_DIR "/content/editor/palette.txt"), error);
    EXPECT_TRUE(rows) << error;
    editor_ = EditorScene::Build(&root->transform(), rows.value_or(std::vector<EditorScene::Row>{}), 3, 0);
    driver_.Step(2);
    Blank();
  }
  ~EditorTest() override {
    DataManager::Path_Stage = "Assets/Data/Stage/";
    host::Resources::SetRoot(oldRoot_);
  }
  // The editor's file of its stage (3) in set A, and the packed stage.
  std::filesystem::path File() const { return folder_.path() / "A" / "3.txt"; }
  std::filesystem::path Packed() const { return folder_.path() / "res" / "Data" / "Stage" / "3"; }

  // A blank layout with the goals and moves of stage 1, so that saves pass the packer's checks.
  void Blank() {
    Stage blank = EditorManager::BlankStage();
    if (auto one = DataManager::LoadFromFile<Stage>(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/1.txt")) {
      blank.missionInfo = one->missionInfo;
      blank.limit_Move = one->limit_Move;
      blank.missionType = one->missionType;
      blank.isOrderNMission = one->isOrderNMission;
      blank.isOrderSMission = one->isOrderSMission;
    }
    editor_->CSD = blank;
    editor_->ShowRecord();
    editor_->SetNotice("");
  }
  EBoard* Cell(int x, int y) { return editor_->GetEBoard(x + y * 9); }
  PanelComp* Panel(PanelType t, int defence, int value = 0) { return CompManager::GetPanelComp(t, defence, value); }
  void Select(Comp* c) {
    ASSERT_NE(c, nullptr);
    editor_->SetSelectComp(c);
  }
  void LeftClick(int x, int y) { driver_.Click(Cell(x, y)->gameObject(), 0); }
  void RightClick(int x, int y) { driver_.Click(Cell(x, y)->gameObject(), 1); }
  void Drag(const std::vector<std::pair<int, int>>& cells, int button = 0) {
    driver_.Press(Cell(cells[0].first, cells[0].second)->gameObject(), button);
    for (std::size_t i = 1; i < cells.size(); ++i) driver_.MoveTo(Cell(cells[i].first, cells[i].second)->gameObject());
    driver_.Release();
  }
  const std::vector<PanelData>& Layers(int x, int y) { return editor_->CSD.panels[x + y * 9].listinfo; }
  bool Has(int x, int y, PanelType t) {
    for (const PanelData& d : Layers(x, y))
      if (d.paneltype == t) return true;
    return false;
  }
  // The record as the saved file holds it.
  Stage Saved() {
    EXPECT_TRUE(editor_->SaveStage()) << editor_->countText();
    auto s = DataManager::LoadFromFile<Stage>(DataManager::Path_Stage + "A/3.txt");
    EXPECT_TRUE(s);
    return s.value_or(Stage{});
  }

  TempFolder folder_;
  std::filesystem::path oldRoot_;
  host::testing::Driver driver_;
  EditorManager* editor_ = nullptr;
};

