// What the editor writes and packs: a stage saved without edits, refused records, New, a stage that
// is nowhere yet, a write that fails.
#include "frame/StagePack.h"
#include "tests/editor/EditorFixture.h"

namespace {

namespace fs = std::filesystem;

void Copy(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

TEST_F(EditorTest, AStageOpenedAndSavedUneditedReadsBackTheSame) {
  // Stages with and without gravity, belts, steles and warps among them.
  for (int n : {1, 5, 6, 40, 120, 300}) {
    SCOPED_TRACE("stage " + std::to_string(n));
    const fs::path source = fs::path(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A") / (std::to_string(n) + ".txt");
    Copy(source, File());
    fs::remove(Packed());
    editor_->LoadStage();
    EXPECT_TRUE(fs::exists(Packed())) << "loading packs the file first: " << editor_->countText();
    const std::string before = ReadAll(File());
    ASSERT_TRUE(editor_->SaveStage()) << editor_->countText();
    auto original = DataManager::Deserialize<Stage>(before);
    auto saved = DataManager::LoadFromFile<Stage>(File().string());
    ASSERT_TRUE(original && saved);
    if (!original->isUseGravity) {
      // Without gravity the drops become U and the row lines their defaults; nothing else changes.
      Stage defaults;
      original->DropDirs = saved->DropDirs;
      using Line = std::array<bool, Stage::kLine> Stage::*;
      for (Line line : {&Stage::defaultSpawnLineY, &Stage::foodSpawnLineY, &Stage::SpiralSpawnLineY,
                         &Stage::DonutSpawnLineY, &Stage::TimeBombSpawnLineY, &Stage::MysterySpawnLineY,
                         &Stage::ChameleonSpawnLineY, &Stage::KeySpawnLineY})
        (*original).*line = defaults.*line;
    }
    EXPECT_EQ(DataManager::Serialize(*saved), DataManager::Serialize(*original));
    std::string error;
    const auto formatted = StagePack::Normalized(File(), error);
    ASSERT_TRUE(formatted) << error;
    EXPECT_EQ("\xEF\xBB\xBF" + *formatted, ReadAll(File())) << "the file is in the packer's layout";
    // The packed stage is the one saved.
    EXPECT_EQ(DataManager::Serialize(DataManager::LoadStage(3, 0).value_or(Stage{})), DataManager::Serialize(*saved));
  }
}

TEST_F(EditorTest, EveryCommittedStageFileIsInThePackersLayout) {
  for (const auto& entry : fs::recursive_directory_iterator(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A")) {
    if (entry.path().extension() != ".txt") continue;
    std::string error;
    const auto formatted = StagePack::Normalized(entry.path(), error);
    ASSERT_TRUE(formatted) << error;
    EXPECT_EQ("\xEF\xBB\xBF" + *formatted, ReadAll(entry.path())) << entry.path();
  }
}

TEST_F(EditorTest, ARefusedRecordIsNotWrittenAndTheCountTextSaysWhy) {
  Copy(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/1.txt", File());
  editor_->LoadStage();
  const std::string before = ReadAll(File());
  editor_->CSD.limit_Move = 0;
  EXPECT_FALSE(editor_->SaveStage());
  EXPECT_EQ(ReadAll(File()), before);
  EXPECT_NE(editor_->countText().find("not saved"), std::string::npos) << editor_->countText();
  EXPECT_NE(editor_->countText().find("limit_Move"), std::string::npos) << editor_->countText();
  EXPECT_FALSE(editor_->PlayGame()) << "play stays in the editor";
}

TEST_F(EditorTest, NewShowsTheBlankStageAndAFaultyFileIsNotWrittenOver) {
  Copy(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/40.txt", File());
  editor_->LoadStage();
  editor_->NewStage();
  for (int i = 0; i < 81; ++i) {
    ASSERT_EQ(editor_->CSD.panels[i].listinfo.size(), 1u);
    EXPECT_EQ(editor_->CSD.panels[i].listinfo[0].paneltype, PanelType::Default_Full);
    EXPECT_EQ(editor_->CSD.colors[i], ColorType::Rnd);
  }
  // The blank stage has no goal yet: the packer refuses it, so it is shown but kept as it is.
  EXPECT_FALSE(editor_->diskFault().empty());
  EXPECT_NE(editor_->countText().find("New replaces it"), std::string::npos) << editor_->countText();
  const std::string blank = ReadAll(File());
  editor_->CSD.limit_Move = 20;
  EXPECT_FALSE(editor_->SaveStage());
  EXPECT_EQ(ReadAll(File()), blank);
}

TEST_F(EditorTest, AStageThatIsNowhereOpensBlankAndWritesNothing) {
  editor_->m_Stage = 999;
  editor_->LoadStage();
  EXPECT_EQ(editor_->CSD.panels[40].listinfo.size(), 1u);
  EXPECT_NE(editor_->countText().find("blank"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_.path() / "A"));
  EXPECT_FALSE(fs::exists(folder_.path() / "res" / "Data" / "Stage" / "999"));
}

TEST_F(EditorTest, AFailedWriteIsReportedAndPlayStaysInTheEditor) {
  Copy(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/1.txt", File());
  editor_->LoadStage();
  // A folder where the file belongs.
  fs::remove(File());
  fs::create_directories(File());
  EXPECT_FALSE(editor_->SaveStage());
  EXPECT_NE(editor_->countText().find("could not be written"), std::string::npos) << editor_->countText();
  EXPECT_FALSE(editor_->PlayGame());
  EXPECT_TRUE(fs::is_directory(File()));
}

}  // namespace
