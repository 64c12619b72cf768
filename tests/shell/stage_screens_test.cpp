#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "shell/config.h"
#include "shell/zu_stage.h"
#include "support/res_builders.h"
#include "support/stage_harness.h"
#include "text/textmode.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {
uint32_t Red(int32_t, int32_t) { return 0xFF0000; }
} // namespace

TEST(StageScreens, NewsPictureOfTheTextModeAndLoginBackground) {
  fs::path root = fs::temp_directory_path() / "stage_screens_root";
  fs::remove_all(root);
  const std::string jpeg = test::BuildJpeg(16, 8, false, Red);
  ASSERT_TRUE(test::WriteMrgPackage((root / "pic" / "newinfo.mrg").string(), {{"ver001s", jpeg}}));
  ASSERT_TRUE(test::WriteFileBytes((root / "backpic.jpg").string(), test::BuildJpeg(20, 10, false, Red)));
  DataRoot = root.string() + "/";
  SetClientFolder(root.string());
  FlushPathCache();
  TextMode = 0;
  {
    StageHarness h;
    auto &c = *zu_StageCtrl;
    ASSERT_TRUE(c.background);
    EXPECT_EQ(c.background->Width(), 16);
    SurfaceView v;
    ASSERT_TRUE(c.background->Lock(v));
    EXPECT_GT(v.row(4)[4] >> 11, 28); // red
    c.background->Unlock();
    c.LeaveStage();
    ASSERT_TRUE(c.background);
    EXPECT_EQ(c.background->Width(), 20); // the login background
  }
  TextMode = 1; // traditional: "ver001" is missing, the stage goes on without
  {
    StageHarness h;
    EXPECT_FALSE(zu_StageCtrl->background);
    EXPECT_EQ(zu_StageCtrl->currentStage, stNews);
  }
  TextMode = 0;
  EXPECT_EQ(LoginBackgroundFile(2), "backpic_gat.jpg");
  EXPECT_EQ(LoginBackgroundFile(0), "backpic.jpg");
  DataRoot.clear();
  SetClientFolder("");
  fs::remove_all(root);
}
