// The manual allocation and the rebirth window in the whole client against
// the local gateway: a "manual" account uses the martial-art manual of its
// bag, the gateway answers the caps question, the points go to both arts and
// the allocation request leaves with their records (allocation.png shows
// the window before confirming). A "rebirth" account gets the attribute
// pill's window from the gateway, moves a point and confirms; the success
// closes the window (rebirth.png).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tqitransmigration.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_drillwugon.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_infoform2.h"
#include "features/growth/tzu_wugonform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// The sample panes' light paper, and the near-black ink written on it.
bool PanePaper(test::RgbPicture::Rgb c) { return c.r > 180 && c.g > 160 && c.b > 120; }
bool PaneInk(test::RgbPicture::Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }

class GrowthWindowsLive : public test::LiveWorld {
protected:
  GrowthWindowsLive() : LiveWorld(40000) {}
  void TearDown() override {
    QI_KFManager.reset();
    LiveWorld::TearDown();
  }
};

TEST_F(GrowthWindowsLive, TheManualsPointsGoToTwoArts) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "manual1", [] { return zu_Role && zu_Role->CountItem(63576) > 0 && zu_Role->HasSkill(1102) && zu_ItemForm; }));
  zu_ItemForm->Open();
  Frame();
  // The manual lies on one of the four tabs of the bag.
  Tzu_ItemImage *manual = nullptr;
  for (int32_t tab = 1; tab <= 4 && !manual; ++tab) {
    zu_ItemForm->ID = tab;
    zu_ItemForm->TabClicked();
    Frame();
    for (Tzu_ItemImage *cell : zu_ItemForm->BagCells)
      if (cell && cell->GetEntry().itemId == 63576)
        manual = cell;
  }
  ASSERT_NE(manual, nullptr);
  manual->RightDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return vex_DrillWugon && vex_DrillWugon->caps[1].artId == 1102; }));
  Tvex_DrillWugon &w = *vex_DrillWugon;
  EXPECT_EQ(w.pool, 400000);
  ASSERT_EQ(w.Arts.count, 2);
  w.LeftDown(0, w.Left + 20, w.Top + 85);
  w.AmountEntered(true, 300000);
  w.LeftDown(0, w.Left + 20, w.Top + 106);
  w.AmountEntered(true, 100000);
  EXPECT_EQ(w.pool, 0);
  Frame();
  DumpWindows("allocation.png");
  w.Confirm();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("growth: allocation") != std::string::npos; }));
  EXPECT_NE(Transcript().find("growth: allocation E9 03 E0 93 04 00 4E 04 A0 86 01 00"), std::string::npos)
      << Transcript();
  EXPECT_EQ(vex_DrillWugon, nullptr);
}

// The sample town's own updates send a plain arts table a few seconds in
// (the cloth's wear, 147, follows it): the manual's two seasoned arts stay.
TEST_F(GrowthWindowsLive, TheManualsArtsOutlastTheTownsOwnUpdates) {
  ASSERT_TRUE(LiveClient::EnterWorld("manual2", [] { return zu_Role && zu_Role->HasSkill(1102); }));
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("MSG 147 ") != std::string::npos; }));
  Frame();
  EXPECT_TRUE(zu_Role->HasSkill(1102));
  EXPECT_EQ(zu_Role->GetSkillLevel(1001), 50);
  EXPECT_EQ(zu_Role->GetSkillLevel(1102), 60);
  EXPECT_FALSE(zu_Role->HasSkill(1101));
  // Both stand in the martial-arts window, each on its category's list (the
  // blade's first, the spear's second), where the player looks for them.
  // The art tables come with the display device, which the in-process
  // client does not open: loaded here as the client loads them.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  QI_KFManager->LoadNameTable(client + "/");
  ASSERT_TRUE(QI_KFManager->LoadAttrTable(client + "/"));
  ASSERT_TRUE(zu_WugonForm);
  zu_WugonForm->RebuildSkillLists();
  for (const uint16_t art : {uint16_t{1001}, uint16_t{1102}}) {
    const int32_t list = art == 1001 ? 0 : 1;
    bool listed = false;
    for (int32_t at = 0; at < zu_WugonForm->CountOf(list); ++at)
      listed = listed || zu_WugonForm->ArtAt(list, at) == art;
    EXPECT_TRUE(listed) << "art " << art;
  }
  // Ordinary weapon arts: the special techniques' page (list 15) does not
  // show them, so its tab never repeats the blade's list.
  for (int32_t at = 0; at < zu_WugonForm->CountOf(15); ++at) {
    EXPECT_NE(zu_WugonForm->ArtAt(15, at), 1001) << "a special technique";
    EXPECT_NE(zu_WugonForm->ArtAt(15, at), 1102) << "a special technique";
  }
}

// The self-made arts a role created stand in its martial-arts window under
// their own names, each on its weapon's page, as the player looks for them
// after "自创一般武学成功".
TEST_F(GrowthWindowsLive, CreatedArtsStandInTheArtsWindowUnderTheirNames) {
  // The created-art list is kept by the art tables, which come with the
  // display device the in-process client does not open: made here first.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  QI_KFManager->LoadNameTable(client + "/");
  ASSERT_TRUE(QI_KFManager->LoadAttrTable(client + "/"));
  ASSERT_TRUE(LiveClient::EnterWorld("artmaker", [] {
    return zu_Role && zu_Role->HasSkill(12003) && QI_KFManager->SelfCreatedArts.size() == 3;
  })) << Transcript();
  ASSERT_TRUE(zu_WugonForm);
  zu_WugonForm->RebuildSkillLists();
  const struct {
    uint16_t art;
    int32_t list; // the page: 0 blade, 1 spear, 2 sword
    const char *name;
  } created[] = {{12001, 2, "飞燕剑"}, {12002, 0, "回风刀"}, {12003, 1, "流星枪"}};
  for (const auto &c : created) {
    bool listed = false;
    for (int32_t at = 0; at < zu_WugonForm->CountOf(c.list); ++at)
      listed = listed || zu_WugonForm->ArtAt(c.list, at) == c.art;
    EXPECT_TRUE(listed) << "art " << c.art;
    EXPECT_EQ(QI_KFManager->GetSkillName(c.art), c.name);
  }
}

// A finished self-made art joins the role's arts and stands on its
// weapon's page under the name the player typed: the light stage sends the
// name in Big5, and the created-art
// record the server answers with carries it in GBK.
TEST_F(GrowthWindowsLive, AFinishedSelfMadeArtStandsOnTheBladePageUnderItsTypedName) {
  QI_KFManager = std::make_unique<TQI_KFManager>();
  QI_KFManager->LoadNameTable(client + "/");
  ASSERT_TRUE(QI_KFManager->LoadAttrTable(client + "/"));
  ASSERT_TRUE(LiveClient::EnterWorld("zichuang", [] { return zu_Role && zu_Role->HasSkill(1205) && zu_MsgSender; }))
      << Transcript();
  ASSERT_FALSE(zu_Role->HasSkill(20001));
  // The finish of a general art as the light stage sends it: the reference
  // 1205, the blade (0), lights 1 to 4, sound 100, the name.
  const std::string name = TypedTextToServer("流云刀", TypedTextForm::Big5);
  ASSERT_NE(name, "流云刀");
  zu_MsgSender->SendWugonCommand(4, std::string("\xb5\x04\x00\x01\x02\x03\x04\x64", 8) + name);
  ASSERT_TRUE(RunUntil([] { return zu_Role->HasSkill(20001) && QI_KFManager->GetSkillName(20001) == "流云刀"; }))
      << QI_KFManager->GetSkillName(20001) << "\n"
      << Transcript();
  ASSERT_TRUE(zu_WugonForm);
  zu_WugonForm->RebuildSkillLists();
  bool onBladePage = false;
  for (int32_t at = 0; at < zu_WugonForm->CountOf(0); ++at)
    onBladePage = onBladePage || zu_WugonForm->ArtAt(0, at) == 20001;
  EXPECT_TRUE(onBladePage);
  EXPECT_EQ(QI_KFManager->GetCreatedArtCategory(20001), 1) << "the blade";
}

TEST_F(GrowthWindowsLive, TheRebirthWindowOpensAndClosesOnTheServersWord) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("rebirth1", [] { return zu_Role != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return QITransmigration != nullptr; }));
  TQITransmigration &w = *QITransmigration;
  EXPECT_EQ(w.mode, 1);
  w.Decrease(1);
  w.Increase(0);
  Frame();
  DumpWindows("rebirth.png");
  // The window writes its eight values in near-black ink from (175, 68),
  // 34 pixels apart: they stand on the pane's light paper, as the player
  // sees them.
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/rebirth.png"), p));
  for (int32_t r = 0; r < 8; ++r) {
    const int32_t top = w.Top + 68 + 34 * r;
    EXPECT_GT(test::CountWhere(p, w.Left + 175, top, w.Left + 205, top + 14, PaneInk), 3) << "row " << r;
    EXPECT_GT(test::CountWhere(p, w.Left + 175, top, w.Left + 205, top + 14, PanePaper), 30 * 14 / 2) << "row " << r;
  }
  w.Confirm();
  ASSERT_TRUE(RunUntil([] { return QITransmigration == nullptr; }));
  EXPECT_NE(Transcript().find("growth: attributes 15 1D 0F 28 19 32 0A"), std::string::npos) << Transcript();
  // The server's records then set the own character, so the attribute
  // window shows the new values, not those from before the pill.
  ASSERT_TRUE(RunUntil([] { return zu_Role->ArmStrength == 21; })) << int{zu_Role->ArmStrength};
  EXPECT_EQ(zu_Role->Courage, 29);
  EXPECT_EQ(zu_Role->Fortune, 40);
  EXPECT_EQ(zu_Role->Constitution, 10);
}

// The usual attribute window in the whole client: the partner page shows
// the worn special weapon's proficiency and points with its add button, the
// resistance page the five special skills; a deduct button asks, and the yes
// reaches the gateway as request 49 sub-code 29 (info_page3.png,
// info_page4.png).
TEST_F(GrowthWindowsLive, TheResistanceAndWeaponPanelsDrawAndADeductReachesTheGateway) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("infopanels", [] { return zu_InfoForm && zu_SysButtons[1] && zu_StageCtrl; }));
  zu_Role->SpecialSkillPoints = {0, 3, 0, 0, 12};
  zu_Role->SpecialPointsLeft = 195;
  zu_Role->Worn[6].ItemId = 15903;
  zu_Role->Worn[6].Value = 77;
  auto &record = zu_StageCtrl->specialWeaponList[0];
  record.fill(0);
  record[0] = 77;
  record[13] = 4;
  record[18] = 44;
  record[19] = 1; // proficiency 300
  zu_SysButtons[1]->Click();
  Frame();
  Tzu_InfoForm &w = *zu_InfoForm;
  ASSERT_TRUE(w.Visible);
  while (w.Page < 3)
    w.NextPage();
  Frame();
  DumpWindows("info_page3.png");
  EXPECT_TRUE(InfoWeaponPointButton->Visible) << "four points are left";
  w.NextPage();
  Frame();
  DumpWindows("info_page4.png");
  ASSERT_TRUE(InfoDeductButtons[2]->Visible);
  InfoDeductButtons[2]->OnClick();
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->OnAnswer);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("REQ 49 1d 02") != std::string::npos; })) << Transcript();
}

// The attribute window's last page as the player turns to it: 人物, then
// the next-page arrow; the thirdturn role's special skills stand there with
// the points the gateway reports (10, 20, 0, 5 and 80, 40 left), and a
// deduct button of a skill with points asks before it sends
// (special_skills.png).
TEST_F(GrowthWindowsLive, TheThirdTurnersSpecialSkillsShowOnTheLastAttributePage) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld(
      "thirdturn4", [] { return zu_InfoForm && zu_SysButtons[1] && zu_Role && zu_Role->SpecialPointsLeft == 40; }));
  const auto clickOn = [this](const Tzu_GrBasic &b) {
    const TPoint o = b.Origin();
    ClickWindowsAt(o.X + b.Left + b.Width / 2, o.Y + b.Top + b.Height / 2);
  };
  clickOn(*zu_SysButtons[1]);
  Tzu_InfoForm &w = *zu_InfoForm;
  ASSERT_TRUE(w.Visible);
  for (int32_t turn = 0; turn < 8 && w.Page < 4; ++turn) {
    clickOn(*w.NextButton);
    Settle();
  }
  ASSERT_EQ(w.Page, 4);
  EXPECT_EQ(zu_Role->SpecialSkillPoints, (std::array<uint8_t, 5>{10, 20, 0, 5, 80}));
  DumpWindows("special_skills.png");
  // 抗混乱, 20 points.
  ASSERT_TRUE(InfoDeductButtons[1]->Visible);
  clickOn(*InfoDeductButtons[1]);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
}

// The change of looks (易容) as the item opens it: the captions 头像 and 造型
// of its sample pane stand clear of the rows of arrows and sliders they
// name (the head's from (62, 287) to (185, 305), the body's from (223, 318)
// to (346, 336)), where an arrow would hide part of a caption
// (change_of_looks.png).
TEST_F(GrowthWindowsLive, TheChangeOfLooksCaptionsStandClearOfTheirArrows) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("plain1", [] { return zu_Role && Tzu_Role::OwnMan(); }));
  OpenFaceOffForm(1);
  ASSERT_NE(ty_FaceOffForm, nullptr);
  Frame();
  DumpWindows("change_of_looks.png");
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/change_of_looks.png"), p));
  // The pane's brown ink, in which its title and captions are written.
  const auto ink = [](test::RgbPicture::Rgb c) {
    return std::abs(c.r - 57) <= 12 && std::abs(c.g - 36) <= 12 && std::abs(c.b - 16) <= 12;
  };
  const Tty_FaceOffForm &w = *ty_FaceOffForm;
  EXPECT_GT(test::CountWhere(p, w.Left, w.Top + 250, w.Left + 410, w.Top + 350, ink), 40) << "the captions";
  const struct {
    const char *row;
    int32_t left, top, right, bottom;
  } rows[] = {{"head", 62, 287, 185, 305}, {"body", 223, 318, 346, 336}};
  for (const auto &r : rows)
    EXPECT_EQ(
        test::CountWhere(p, w.Left + r.left - 4, w.Top + r.top - 2, w.Left + r.right + 4, w.Top + r.bottom + 2, ink), 0)
        << r.row;
}

// The change of looks as the player makes it: a right click on the
// appearance pill in the bag opens the window on the own looks; the next
// arrows of the head and the body and 确定 send the change, which the
// gateway applies (the own look and shape), spending the pill; the own
// character then stands in the new looks (looks_chosen.png, new_looks.png).
TEST_F(GrowthWindowsLive, TheAppearancePillChangesTheOwnLooks) {
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld(
      "thirdturn2", [] { return zu_Role && Tzu_Role::OwnMan() && zu_Role->CountItem(40759) > 0 && zu_ItemForm; }));
  const Tzu_Man &own = *Tzu_Role::OwnMan();
  ASSERT_EQ(own.GetLook(), 1);
  ASSERT_EQ(own.GetShape(), 1);
  UseFromBag(40759);
  ASSERT_TRUE(RunUntil([] { return ty_FaceOffForm && ty_FaceOffForm->Visible; }));
  const Tty_FaceOffForm &w = *ty_FaceOffForm;
  EXPECT_EQ(w.purpose, 1);
  for (const Tzu_Button *arrow : {w.HeadNext, w.BodyNext})
    ClickWindowsAt(w.Left + arrow->Left + arrow->Width / 2, w.Top + arrow->Top + arrow->Height / 2);
  EXPECT_EQ(w.head, 2);
  EXPECT_EQ(w.body, 2);
  Settle();
  DumpWindows("looks_chosen.png");
  ClickWindowsAt(w.Left + w.ConfirmButton->Left + 28, w.Top + w.ConfirmButton->Top + 15);
  ASSERT_TRUE(RunUntil([&] { return own.GetLook() == 2 && own.GetShape() == 2; })) << Transcript();
  EXPECT_EQ(ty_FaceOffForm, nullptr);
  EXPECT_TRUE(Logged("growth: looks head 2 body 2 kind 1")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return zu_Role->CountItem(40759) == 0; })) << "the pill is spent";
  Settle();
  DumpScene("new_looks.png");
}

} // namespace

namespace {

// The merchant's attribute window: a "merchant" account takes a merchant's
// form; the attribute button of the screen's edge opens this window in
// place of the usual one, and its four pages are turned one by one
// (merchant_page0.png .. merchant_page3.png).
TEST_F(GrowthWindowsLive, TheMerchantsAttributeWindowShowsItsFourPages) {
  // The window pictures are loaded before the world's windows are made.
  LoadWindowPictures();
  ASSERT_TRUE(LiveClient::EnterWorld("merchant1", [] {
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    return own && own->GetLook() == 11 && zu_InfoForm2 && zu_SysButtons[1];
  }));
  zu_SysButtons[1]->Click();
  Frame();
  ASSERT_TRUE(zu_InfoForm2->Visible);
  ASSERT_TRUE(zu_InfoForm == nullptr || !zu_InfoForm->Visible) << "the usual window stays shut";
  Tzu_InfoForm2 &w = *zu_InfoForm2;
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.NameLabel->Caption, zu_Role->GetName());
  for (int32_t page = 0; page < Tzu_InfoForm2::kPages; ++page) {
    if (page > 0)
      w.NextPage();
    Frame();
    // Only the labels of the page shown are up.
    for (int32_t p = 0; p < Tzu_InfoForm2::kPages; ++p)
      for (const Tzu_FixedLabel *l : w.PageLabels(p))
        ASSERT_EQ(l->Visible, p == page) << "page " << p << " while " << page << " shows";
    DumpWindows("merchant_page" + std::to_string(page) + ".png");
  }
  EXPECT_FALSE(w.NextButton->Visible);
  EXPECT_EQ(w.Value("修练点数")->Caption, "0");
  EXPECT_NE(Transcript().find("growth: merchant form"), std::string::npos);
}

} // namespace

namespace {

// The same window as the player sees it in the whole client: the attribute
// button at the screen's right edge (人物), then the next-page arrow three
// times; each page is written out (merchant_0.png .. merchant_3.png).
TEST(GrowthWindowsFrames, TheMerchantsAttributePagesAsThePlayerTurnsThem) {
  const test::SampleWorld w = test::MakeSampleWorld("merchant_info");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](int page) { return w.File("merchant_" + std::to_string(page) + ".png"); };
  std::string script = std::string(test::kIntoTheWorld) +
                       "5000 move 778 90\n5100 click 778 90\n5200 wait merchantinfo\n"
                       "5400 dump " +
                       shot(0) + "\n";
  for (int page = 1; page <= 3; ++page) {
    const int at = 5200 + 500 * page;
    script += std::to_string(at) + " move 508 135\n" + std::to_string(at + 100) + " click 508 135\n" +
              std::to_string(at + 400) + " dump " + shot(page) + "\n";
  }
  script += "7400 quit\n";
  EXPECT_EQ(test::PlayInWorld(w, "merchant1", script), 0);
  for (int page = 0; page <= 3; ++page)
    EXPECT_TRUE(std::filesystem::exists(shot(page))) << page;
}

// An ordinary account (plain1) opens its attribute window (人物) from the
// side bar; the frame, once still, is dumped as `file` and decoded into `p`.
void ShootAttributeWindow(const char *world, const char *file, test::RgbPicture &p) {
  const test::SampleWorld w = test::MakeSampleWorld(world);
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File(file);
  const std::string script =
      std::string(test::kIntoTheWorld) +
      "5000 wait map\n5050 move 778 90\n5100 click 778 90\n5200 wait window Tzu_InfoForm\n5300 wait still\n"
      "5400 dump " +
      shot + "\n5500 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "plain1", script), 0);
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
}

// The attribute window (人物) of an ordinary account: its element attack
// and defence rows, which the window writes in pure blue from (232, 105),
// stand on a light strip of the window's pane, so that they read
// (attributes.png).
TEST(GrowthWindowsFrames, TheAttributeWindowsBlueElementRowsStandOnALightStrip) {
  test::RgbPicture p;
  ASSERT_NO_FATAL_FAILURE(ShootAttributeWindow("attribute_window", "attributes.png", p));
  const auto blue = [](test::RgbPicture::Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; };
  EXPECT_GT(test::CountWhere(p, 232, 105, 440, 149, blue), 60);
  EXPECT_GT(test::CountWhere(p, 232, 105, 440, 149, PanePaper), (440 - 232) * (149 - 105) / 2);
  // So do the ice attack and defence (冰攻, 冰防), pure blue from (304, 346)
  // beside the red general attack and defence.
  EXPECT_GT(test::CountWhere(p, 304, 346, 346, 378, blue), 20);
  EXPECT_GT(test::CountWhere(p, 304, 346, 346, 378, PanePaper), (346 - 304) * (378 - 346) / 2);
}

// The attribute window's portrait, drawn at (103, 130) of the window at
// (150, 30), keeps to the dark well above the name label at (71, 202):
// the small head fills its place, and the well right of it, down to and
// along the name's row, stays the well's own near-black (portrait.png).
TEST(GrowthWindowsFrames, TheAttributeWindowsPortraitStandsAboveItsNameLabel) {
  test::RgbPicture p;
  ASSERT_NO_FATAL_FAILURE(ShootAttributeWindow("attribute_portrait", "portrait.png", p));
  const auto lit = [](test::RgbPicture::Rgb c) { return !PaneInk(c); };
  EXPECT_GT(test::CountWhere(p, 253, 160, 317, 232, lit), 64 * 72 / 3) << "the portrait is drawn";
  EXPECT_EQ(test::CountWhere(p, 318, 160, 348, 248, lit), 0) << "the portrait stays left of x 318 and above the name";
}

// The inner-force ratio (指令, 武功, 设定内力) writes its title and its ten
// choices near-black: the window it shares with the month and nursery
// lists stands on light paper (inner_force.png).
TEST(GrowthWindowsFrames, TheInnerForceRatioWritesItsDarkChoicesOnLightPaper) {
  const test::SampleWorld w = test::MakeSampleWorld("inner_force_window");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("inner_force.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 move 777 210\n5200 click 777 210\n5300 wait window Tzu_CommandForm\n"
                             "5400 move 359 192\n5500 click 359 192\n5600 wait still\n5700 move 332 225\n"
                             "5800 click 332 225\n5900 wait window Tzu_InpowerForm\n6000 wait still\n6100 dump " +
                             shot + "\n6200 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "plain1", script), 0);
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
  // The window stands at (290, 220), 238 x 200; its choices from (310, 265).
  EXPECT_GT(test::CountWhere(p, 300, 240, 518, 380, PaneInk), 150);
  EXPECT_GT(test::CountWhere(p, 300, 240, 518, 380, PanePaper), (518 - 300) * (380 - 240) / 2);
}

} // namespace
