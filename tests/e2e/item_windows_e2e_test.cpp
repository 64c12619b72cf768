// The quiz banner, the inner-elixir window and the offline self-study window
// in the whole client against the local gateway: an "elixir" account gets a
// quiz question, uses its wood elixir from the shortcut bar (the window asks
// for the state and shows it), trains the level, strengthens with a bead in
// the full window, and picks an art for offline practice with its token.
// Frames of each window are written beside the data (quiz.png, elixir.png,
// elixir_full.png, study.png); then the guardian gods' offering list and a
// god item's tooltip (guardian.png, guardian_tip.png). The whole client's
// frame of the quiz banner is dumped too (quiz_banner/quiz.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/clock.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/hud_items/item_use_windows.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/inventory/zu_ownbag.h"
#include "items/use/zu_itemuse.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_normalform.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class ItemWindows : public test::LiveWorld {
protected:
  ItemWindows() : LiveWorld(40000) {}
  void ClickAt(int32_t x, int32_t y) { ClickWindowsAt(x, y); }
  // The in-process client reads no art tables: the blade art's record, as
  // the sample's table has it (a blade art of class 2, whose own test the
  // role fails before the base-art test passes it). True when the tables
  // were made here, for the caller to free.
  static bool AddBladeArtRecord() {
    const bool ownTables = !QI_KFManager;
    if (ownTables)
      QI_KFManager = std::make_unique<TQI_KFManager>();
    if (QI_KFManager->FindSkillAttrIndex(1001) < 0) {
      TKFAtrRec r;
      r.artId = 1001;
      r.klass = 2;
      r.categories[0] = 1;
      QI_KFManager->Attrs.push_back(r);
    }
    return ownTables;
  }
  // Some pixel of the 36 x 36 cell at (x, y) of a dumped frame is plainly
  // green.
  bool CellShowsGreen(const std::string &frameName, int32_t x, int32_t y) {
    test::RgbPicture frame;
    if (!test::DecodeDumpedPng(test::ReadFileText(dir + "/" + frameName), frame))
      return false;
    for (int32_t py = y; py < y + 36; ++py)
      for (int32_t px = x; px < x + 36; ++px) {
        const auto c = frame.At(px, py);
        if (c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40)
          return true;
      }
    return false;
  }
};

TEST_F(ItemWindows, QuizElixirAndOfflineStudyAgainstTheGateway) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("elixir1", [] {
    return zu_Role && zu_Role->SkillCount == 2 && zu_Role->CountItem(37310) > 0 && zu_ControlForm;
  }));

  // The quiz question of the gateway: question 26 with the doubled reward.
  ASSERT_TRUE(RunUntil([] { return Hob_NormalForm && Hob_NormalForm->Mode == 1; }));
  EXPECT_EQ(Hob_NormalForm->TitleLine.Text, "第26题");
  EXPECT_EQ(Hob_NormalForm->BonusOn, 1);
  EXPECT_EQ(Hob_NormalForm->RewardLine.Text, "名声:100 江湖历练:100");
  DumpWindows("quiz.png");
  // Five seconds later the banner has gone by itself (its countdown runs
  // as the windows are drawn).
  ASSERT_TRUE(RunUntil([this] {
    PaintWindows();
    return !Hob_NormalForm;
  }));

  // The wood elixir from the first slot of the bar: the window opens and
  // asks for the state, which fills its lines.
  // The aid is carried, but the bag has not been opened to note it.
  zu_ItemForm->HasStrengthenAid = false;
  const int32_t entry = FindOwnBagSlotByItemId(37310);
  ASSERT_GE(entry, 0);
  const int32_t slot = zu_Role->PutOnShortcutBar(3, entry);
  ASSERT_GE(slot, 0);
  zu_ControlForm->ShortcutSlots[static_cast<size_t>(slot)]->RightDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return Hob_NormalForm && !Hob_NormalForm->InfoLines.empty(); }));
  EXPECT_EQ(Hob_NormalForm->Mode, 3);
  EXPECT_EQ(Hob_NormalForm->InfoLines[0].Text, "内丹属性:木");
  EXPECT_EQ(Hob_NormalForm->InfoLines[1].Text, "内丹等级:9级50%");
  Frame();
  DumpWindows("elixir.png");
  // Its item cell shows the wood elixir's picture (a green pill on the
  // cell's dark ground), as the bag shows it.
  EXPECT_TRUE(CellShowsGreen("elixir.png", Hob_NormalForm->Left + 59, Hob_NormalForm->Top + 99));
  // 修炼, as the player presses it, asks for the learning points to spend;
  // the sample character has them, and 100 sends 50, the rest to the top.
  ClickAt(Hob_NormalForm->Left + 16 + 38, Hob_NormalForm->Top + 205 + 14);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要修炼的学识点数");
  zu_TextInputForm->Editor->SetText("100");
  zu_TextInputForm->OKButton->LeftDown(TShiftState{}, 0, 0);
  ASSERT_TRUE(Logged("REQ 49 af 03 32 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_NormalForm && Hob_NormalForm->InfoLines[1].Text == "内丹等级:10级0%"; }));
  EXPECT_EQ(Hob_NormalForm->InfoLines[2].Text, "内丹效果:增加攻击威力65%");

  // With the strengthening aid carried the full window opens; a calm bead
  // strengthens the elixir one level.
  zu_ItemForm->HasStrengthenAid = true;
  zu_ControlForm->ShortcutSlots[static_cast<size_t>(slot)]->RightDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return Hob_NormalForm && Hob_NormalForm->Mode == 4 && Hob_NormalForm->InfoFullOn; }));
  EXPECT_EQ(Hob_NormalForm->InfoLines[3].Text, "增加攻30");
  Hob_NormalForm->ButtonClick(5);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "是否要用定性珠强化");
  // Answered with its OK button, as the player does: the question box
  // closes and leaves its text over none of the window's lines.
  zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([this] { return SystemSaid("强化成功"); }));
  EXPECT_EQ(Hob_NormalForm->InfoLines[3].Text, "增加攻40");
  ASSERT_TRUE(RunUntil([this] {
    PaintWindows();
    return !zu_OKCancelForm->Visible;
  }));
  Frame();
  DumpWindows("elixir_full.png");
  Hob_NormalForm->ButtonClick(3); // gather: sent, and the window closes
  ASSERT_TRUE(RunUntil([] { return TElixirView(ElixirBytes()).Gathered() == 1; }));
  EXPECT_EQ(Hob_NormalForm, nullptr);

  // Offline self-study: the blade art passes its base-art test; OK spends
  // the token and sends the art.
  const bool ownTables = AddBladeArtRecord();
  OpenLogoutStudy();
  ASSERT_NE(Hob_LogoutStudy, nullptr);
  Frame();
  THob_LogoutStudy &w = *Hob_LogoutStudy;
  EXPECT_EQ(w.Count(), 2);
  // The row and OK are pressed as the window manager hands them on.
  w.LeftDown(0, w.Left + 20, w.Top + 70);
  EXPECT_EQ(w.Selected, 0) << (zu_NoteForm->systemLines.empty() ? "" : zu_NoteForm->systemLines.back().text);
  Frame();
  DumpWindows("study.png");
  w.Confirm();
  ASSERT_TRUE(RunUntil([this] { return SystemSaid("离线练功设定成功"); }));
  EXPECT_EQ(Hob_LogoutStudy, nullptr);

  if (ownTables)
    QI_KFManager.reset();

  // The gateway's two guardian gods: the offering list shows both with
  // their devotion, a pick offers to the first; the enshrined god's item
  // tells when its offering ends.
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[1].Kind == 6; }));
  ASSERT_TRUE(OpenGuardianGodList(false));
  EXPECT_EQ(Rav_Form->Lines, (std::vector<std::string>{"水  神    60/100", "土地公    95/100"}));
  Frame();
  DumpWindows("guardian.png");
  Rav_Form->OnChoose(1);
  Rav_Form->CloseWindow();
  ShowItemInfo(37191, 0, 0, 300, 200, -1);
  EXPECT_EQ(zu_ItemInfoForm->RefusalLabel1->Caption.rfind("托管结束时间", 0), 0u);
  Frame();
  DumpWindows("guardian_tip.png");
  zu_MenuHandler->SetPopup(nullptr);
  // The offering leaves once the spacing of requests lets it.
  EXPECT_TRUE(RunUntil([this] { return Transcript().find("REQ 49 ac a4 91 01") != std::string::npos; }))
      << Transcript();

  const std::string t = Transcript();
  EXPECT_NE(t.find("REQ 49 af 02"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 49 af 03 32 00"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 49 af 08 9e 92"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 49 af 05"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 49 a8 e9 03"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 11 "), std::string::npos) << t;
}

// The self-study token as the player uses it: a right click on it in the
// bag opens the offline practice window; a click on the town's blade art
// passes the client's tests with the role the gateway sends (basic blade
// 40 and the combat experience of a practised fighter), and OK spends the
// token and sets the art, which the gateway confirms (study_pick.png).
TEST_F(ItemWindows, TheStudyTokenFromTheBagSetsTheBladeArtForOfflinePractice) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("elixir2", [] {
    return zu_Role && zu_Role->GetSkillLevel(1001) == 12 && zu_Role->CountItem(37368) > 0 && zu_ItemForm;
  }));
  // The quiz banner goes by itself first.
  ASSERT_TRUE(RunUntil([this] {
    PaintWindows();
    return !Hob_NormalForm;
  }));
  EXPECT_EQ(zu_Role->AdvSkills[0].Level, 40);
  const bool ownTables = AddBladeArtRecord();
  UseFromBag(37368);
  ASSERT_TRUE(RunUntil([] { return Hob_LogoutStudy && Hob_LogoutStudy->Visible; }));
  THob_LogoutStudy &w = *Hob_LogoutStudy;
  ASSERT_GE(w.Count(), 1);
  ASSERT_EQ(w.Ids[0], 1001);
  ClickWindowsAt(w.Left + 20, w.Top + 72);
  EXPECT_EQ(w.Selected, 0) << (zu_NoteForm->systemLines.empty() ? "" : zu_NoteForm->systemLines.back().text);
  DumpWindows("study_pick.png");
  ClickWindowsAt(w.Left + 124 + 24, w.Top + 260 + 10);
  ASSERT_TRUE(RunUntil([this] { return SystemSaid("离线练功设定成功"); })) << Transcript();
  EXPECT_EQ(Hob_LogoutStudy, nullptr);
  EXPECT_TRUE(Logged("offline self-study: art 1001")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return zu_Role->CountItem(37368) == 0; })) << "the token is spent";
  if (ownTables)
    QI_KFManager.reset();
}

// The quiz question offers its choices in its text, on the banner's first
// line (clear of the countdown below its right end); an answer said nearby
// before the countdown ends is judged by the server in a notice.
TEST_F(ItemWindows, TheQuizQuestionOffersItsChoicesAndTakesAnAnswerInTheChat) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("elixirquiz", [] { return zu_ControlForm && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return Hob_NormalForm && Hob_NormalForm->Mode == 1; }));
  const THob_NormalForm &banner = *Hob_NormalForm;
  const std::string &q = banner.TextLine.Text;
  for (const char *choice : {"A.", "B.", "C."})
    EXPECT_NE(q.find(choice), std::string::npos) << q;
  // One line of the large font, inside the banner.
  ASSERT_NE(TextRenderer, nullptr);
  EXPECT_LE(banner.TextLine.X + TextRenderer->TextWidthLarge(q, 0), banner.Width) << q;
  PaintWindows();
  DumpWindows("quiz_choices.png");
  EXPECT_GT(banner.Countdown, 0);
  Say(chNearby, "A");
  ASSERT_TRUE(RunUntil([] {
    for (const auto &l : zu_NoteForm->chatLines)
      if (l.text.find("答对了") != std::string::npos)
        return true;
    return false;
  })) << Transcript();
  EXPECT_NE(Transcript().find("quiz answer: A (right)"), std::string::npos);
}

} // namespace

// The quiz banner as a player sees it: its picture is laid three times side
// by side, so its header band, between the bonus and the reward, is plain
// (no caption of the picture repeats) and light enough for the blue title.
TEST(QuizBanner, TheHeaderBandIsPlainAndLight) {
  const test::SampleWorld world = test::MakeSampleWorld("quiz_banner");
  ASSERT_NE(world.gate.port, 0);
  const std::string shot = world.File("quiz.png");
  const std::string script = std::string(test::kIntoTheWorld) + "5000 wait quiz\n5300 dump " + shot + "\n5600 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "elixir1", script), 0);
  test::RgbPicture frame;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), frame));
  // The banner stands at (160, 20), 480 wide; its band from y 23 to 40.
  const auto band = frame.At(310, 30);
  EXPECT_GT(band.r + band.g + band.b, 500);
  int other = 0;
  for (int y = 24; y < 39; ++y)
    for (int x = 310; x < 456; ++x) {
      const auto c = frame.At(x, y);
      other += c.r != band.r || c.g != band.g || c.b != band.b;
    }
  EXPECT_EQ(other, 0);
}
