#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/le.h"
#include "data/tables/dgl_dirtyword.h"
#include "gui/gui_canvas.h"
#include "hud/dialogs/zu_datepops.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "support/sprite_builders.h"
#include "support/stage_harness.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/zu_rankunion.h"

using namespace zu;

namespace {
const char *const kRefused = "请输入正确玩家姓名及外号";
bool NoWords(const std::string &) { return false; }
} // namespace

TEST(RoleName, BasicAndCharacterRules) {
  EXPECT_FALSE(RoleTextBasicRule(""));
  EXPECT_FALSE(RoleTextBasicRule("a b"));
  EXPECT_FALSE(RoleTextBasicRule(std::string("a\x01", 2)));
  EXPECT_TRUE(RoleTextBasicRule("a!b"));
  EXPECT_TRUE(RoleTextBasicRule("\xA4\x20")); // a trail byte is skipped, even a blank
  EXPECT_TRUE(RoleNameCharRule("Hero"));
  EXPECT_FALSE(RoleNameCharRule("He!ro"));
  EXPECT_FALSE(RoleNameCharRule("\xA1\x41")); // lead 0xA1
  EXPECT_FALSE(RoleNameCharRule("\xFA\x41")); // lead 0xFA
  EXPECT_FALSE(RoleNameCharRule("\xC7\x89"));
  EXPECT_TRUE(RoleNameCharRule("\xC7\x7E"));
  EXPECT_FALSE(RoleNameCharRule("\xC8\x2B"));
  EXPECT_FALSE(RoleNameCharRule("\xA3\xBC")); // an undisplayable pair
  EXPECT_FALSE(RoleNameCharRule("\x81\x40")); // no Big5 pair
  EXPECT_FALSE(RoleNameCharRule("Hero\xA4")); // a lead byte at the end
}

// Typed names in both text modes: the window sends them as typed (GBK), and
// the character rule, made for Big5 bytes, reads their Big5 form. Before,
// the rule read the GBK bytes, so 青 (C7 E0: lead C7, trail above 0x88) was
// refused, and in simplified mode the name went out as Big5.
TEST(RoleName, TypedNamesAreSentAsTypedAndCheckedByTheirBig5Form) {
  struct Case {
    const char *name, *nick;
    bool refused;
  } cases[] = {
      {"Hero", "Nick", false},     {"青", "Nick", false},   // C7 E0, Big5 AB 43
      {"李逍遥", "逍遥子", false}, {"派门", "Nick", false}, // C5 C9, C3 C5
      {"Li逍遥", "Nick", false},   {"系统", "Nick", true},  // CF B5 CD B3, reserved
      {" 系统 ", "Nick", true},    {"He!ro", "Nick", true}, //
      {"Hero", "Ni!ck", false},    {"Hero", "Ni ck", true}, // the nickname passes unless a blank or control
      {"，", "Nick", true},        {"李，", "Nick", true},  // full-width: Big5 lead A1
      {"\x81\x40", "Nick", true},  {"", "Nick", true},      // GBK beyond GB2312: no Big5 form
  };
  for (int32_t mode : {0, 1}) {
    TextMode = mode;
    for (const auto &c : cases) {
      EXPECT_EQ(RoleNamesRefusal(c.name, c.nick, NoWords), c.refused ? kRefused : "")
          << c.name << "/" << c.nick << " mode " << mode;
      EXPECT_EQ(RoleTextForSending(c.name), c.name);
    }
  }
  TextMode = 0;
  // Forbidden words are looked for in the GBK texts.
  auto forbidden = [](const std::string &t) { return t.find("坏") != std::string::npos; };
  EXPECT_EQ(RoleNamesRefusal("坏人", "Nick", forbidden), kRefused);
  EXPECT_EQ(RoleNamesRefusal("Hero", "坏人", forbidden), kRefused);
  EXPECT_EQ(RoleNamesRefusal("李逍遥", "Nick", forbidden), "");
}

TEST(RoleCreation, FreePointsMustAllBeSpentAndValuesStayInTheirRange) {
  StageHarness h;
  zu_StageCtrl->newRoleAttributes = {10, 28, 5, 5, 5, 5, 5};
  Tzu_NewRoleForm f;
  EXPECT_EQ(f.freePoints, 5);
  f.PlusClick(1);
  f.PlusClick(1);
  EXPECT_EQ(f.values[1], 30);
  EXPECT_FALSE(f.plusEnabled[1]); // at the cap
  f.PlusClick(1);
  EXPECT_EQ(f.values[1], 30);
  f.PlusClick(0);
  f.PlusClick(0);
  f.PlusClick(0);
  EXPECT_EQ(f.freePoints, 0);
  for (bool on : f.plusEnabled)
    EXPECT_FALSE(on);
  f.MinusClick(0);
  EXPECT_EQ(f.freePoints, 1);
  EXPECT_TRUE(f.plusEnabled[0]);
  EXPECT_TRUE(f.plusEnabled[6]);
  EXPECT_FALSE(f.plusEnabled[1]);
  f.MinusClick(2); // at its base
  EXPECT_EQ(f.values[2], 5);

  f.TypeName("Hero");
  f.TypeNickname("Nick");
  TextMode = 1;
  f.OkClick();
  EXPECT_EQ(h.boxes.back(), "创建角色前,需要把属性点全部分配！");
  EXPECT_FALSE(f.nameSent);
  TextMode = 0;
}

TEST(RoleCreation, FreePointsFollowTheServerKind) {
  StageHarness h;
  struct Case {
    int flag;
    int32_t points;
  } cases[] = {{0, 5}, {1, 12}, {2, 12}, {3, 32}, {4, 15}};
  for (const auto &c : cases) {
    Form1->serverKindFlags.fill(false);
    if (c.flag)
      SetServerKindFlag(c.flag);
    EXPECT_EQ(Tzu_NewRoleForm::InitialFreePoints(), c.points) << c.flag;
  }
}

TEST(RoleCreation, FigureSteppingSkipsFiveAnd131) {
  StageHarness h;
  Tzu_NewRoleForm f;
  std::vector<int> seen{f.figure};
  while (f.figureNextEnabled) {
    f.FigureNext();
    seen.push_back(f.figure);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(f.figureThumb, 551);
  f.SetBClick();
  seen = {f.figure};
  while (f.figureNextEnabled) {
    f.FigureNext();
    seen.push_back(f.figure);
  }
  EXPECT_EQ(seen, (std::vector<int>{128, 129, 130, 132, 133, 134}));
  f.FigureSliderMove(499 + 52 * 3 / 6); // onto 131
  EXPECT_EQ(f.figure, 130);
  f.SetAClick(); // back to the set-A look chosen before
  EXPECT_EQ(f.figure, 8);
  EXPECT_EQ(f.portrait, 1);
  f.FigureSliderMove(499 + 52 * 4 / 7); // onto 5
  EXPECT_EQ(f.figure, 4);
}

TEST(RoleCreation, MapPhaseKeepsTheDefaultAwayFromThePlaces) {
  StageHarness h;
  Tzu_NewRoleForm f;
  EXPECT_EQ(f.MapCursorAt(125, 121), 4);
  EXPECT_EQ(f.MapCursorAt(400, 300), 0);
  f.MapLeftDown(400, 300);
  EXPECT_FALSE(f.mapPhase);
  EXPECT_EQ(f.startMap, 1305);
  Tzu_NewRoleForm g;
  g.MapLeftDown(747, 500); // within 50 of the fourth place
  EXPECT_EQ(g.startMap, 8105);
}

TEST(RoleCreation, RecordOfTwoSixteenByteNamesIs47Bytes) {
  StageHarness h;
  TextMode = 1;
  zu_StageCtrl->newRoleAttributes = {1, 2, 3, 4, 5, 6, 7};
  Tzu_NewRoleForm f;
  f.TypeName("ABCDEFGHIJKLMNOPQ"); // one byte too many
  f.TypeNickname("abcdefghijklmnop");
  f.birthMonth = 12;
  f.birthDay = 30;
  std::string r = f.BuildRoleRecord();
  ASSERT_EQ(r.size(), 47u);
  EXPECT_EQ(GetU16LE(r.data()), 1305);
  EXPECT_EQ(r[2], 16);
  EXPECT_EQ(r.substr(3, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(r[19], 16);
  EXPECT_EQ(r.substr(36, 7), std::string("\x01\x02\x03\x04\x05\x06\x07"));
  EXPECT_EQ(r.substr(43), std::string("\x01\x01\x0C\x1E"));
  TextMode = 0;
}

// The creation panel's painting steps the preview figure on the frame
// clock, in the cycle of the chosen figure.
TEST(RoleCreation, PreviewAnimationCycles) {
  StageHarness h;
  Tzu_NewRoleForm f;
  f.mapPhase = false;
  f.figure = 3; // the quick cycle: 2 -> 4 -> 3 -> 2 after seven steps each
  std::vector<int> actions;
  for (int i = 0; i < 21; ++i) {
    h.Advance(101);
    f.Paint();
    actions.push_back(f.preview.action);
  }
  EXPECT_EQ(actions[5], 2);
  EXPECT_EQ(actions[6], 4);
  EXPECT_EQ(actions[13], 3);
  EXPECT_EQ(actions[20], 2);
  h.Advance(100); // not more than 100 ms: nothing
  f.Paint();
  EXPECT_EQ(f.preview.frame, 0);
  Tzu_NewRoleForm g; // figure 1: 2 becomes one of 4, 5, 6 at frame 12
  g.mapPhase = false;
  for (int i = 0; i < 12; ++i) {
    h.Advance(101);
    g.Paint();
  }
  EXPECT_GE(g.preview.action, 4);
  EXPECT_LE(g.preview.action, 6);
}

TEST(RankUnion, ReadsItsFieldsOrClearsThem) {
  Tzu_RankUnion u;
  std::string p;
  PutI32LE(p, 7);
  PutI32LE(p, 0);
  p.push_back(2);
  PutU16LE(p, 3);
  p += "abc";
  u.Load(p);
  EXPECT_EQ(u.unionId, 7);
  EXPECT_EQ(u.kind, 2);
  EXPECT_EQ(u.name, "abc");
  std::string none;
  PutI32LE(none, 0);
  u.Load(none);
  EXPECT_EQ(u.name, "");
  EXPECT_EQ(u.kind, 0);
}

TEST(RankUnion, AUnionWithAValueNamesItsOrganisation) {
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(7))->name = "天下会";
  Tzu_RankUnion u;
  for (const int32_t value : {0, 3}) {
    std::string p;
    PutI32LE(p, 7);
    PutI32LE(p, value);
    p.push_back(1);
    PutU16LE(p, 1);
    p += "x";
    u.Load(p);
    EXPECT_EQ(u.orgName, value != 0 ? "天下会" : "") << value;
  }
  zu_OrgManager.reset();
  std::string p;
  PutI32LE(p, 7);
  PutI32LE(p, 3);
  p.push_back(1);
  PutU16LE(p, 1);
  p += "x";
  u.Load(p);
  EXPECT_EQ(u.orgName, "") << "no organisations known";
}

TEST(RoleCreation, BirthdayPickersSetTheRecordsMonthAndDay) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.LeaveStage();
  c.nextStage = stRoleCreation;
  c.LeaveStage();
  ASSERT_TRUE(zu_MonthPop && zu_DatePop && zu_NewRoleForm);
  zu_MonthPop->LeftDown(0, 194 + 14, 187 + 4 + 2 * 18 + 5);      // the third row
  zu_DatePop->LeftDown(0, 313 + 15 + 40 + 3, 187 + 17 + 20 + 3); // row 2, column 3
  EXPECT_EQ(zu_MonthPop->ID, 3);
  EXPECT_EQ(zu_DatePop->ID, 8);
  zu_DatePop->LeftDown(0, 313 + 15 + 80 + 3, 187 + 17 + 100 + 3); // the last cell: row 6, column 5
  EXPECT_EQ(zu_DatePop->ID, 30);
  zu_DatePop->LeftDown(0, 313 + 15 + 16 + 1, 187 + 17 + 3); // between two cells: no change
  EXPECT_EQ(zu_DatePop->ID, 30);
  std::string r = zu_NewRoleForm->BuildRoleRecord();
  EXPECT_EQ(static_cast<uint8_t>(r[r.size() - 2]), 3);
  EXPECT_EQ(static_cast<uint8_t>(r[r.size() - 1]), 30);
  c.nextStage = stWorld;
  c.LeaveStage();
  EXPECT_FALSE(zu_MonthPop);
  EXPECT_FALSE(zu_NewRoleForm);
}

TEST(RoleCreation, AddButtonsShowTheirFramesAndReportTheirAttribute) {
  StageHarness h;
  Tzu_NewRoleForm f;
  Tzu_AddButton &plus2 = *f.AddButtons[2];
  Tzu_AddButton &minus2 = *f.AddButtons[9];
  EXPECT_EQ(plus2.ID, 2);
  plus2.SetAddEnabled(true);
  minus2.SetAddEnabled(false);
  EXPECT_EQ(minus2.State, 2);
  minus2.LeftDown(0, 0, 0); // disabled: nothing
  EXPECT_EQ(f.values[2], f.bases[2]);
  plus2.LeftDown(0, 0, 0);
  EXPECT_EQ(f.values[2], f.bases[2] + 1);
  EXPECT_EQ(plus2.State, 1);
  plus2.Paint();
  EXPECT_EQ(plus2.State, 1);
  plus2.Paint();
  EXPECT_EQ(plus2.State, 0); // back after two paints
}

// The windows outside role creation (the special skills, the attribute
// window's resistance points, the sea supplies) give the button a plain
// click handler: a press runs it.
TEST(RoleCreation, AddButtonsRunAPlainClickHandler) {
  StageHarness h;
  Tzu_NewRoleForm f;
  Tzu_AddButton b(&f);
  int clicks = 0;
  b.OnClick = [&clicks] { ++clicks; };
  b.SetAddEnabled(true);
  b.LeftDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
}

TEST(RoleCreation, SlidersChooseTheLookAndSnapOnRelease) {
  StageHarness h;
  Tzu_NewRoleForm f;
  ASSERT_TRUE(f.FigureSlider);
  f.FigureSlider->SetLeft(499 + 52 * 4 / 7 + 1); // between 5 and 6: lands on 4
  f.FigureSlider->OnMove();
  EXPECT_EQ(f.figure, 4);
  f.FigureSlider->OnRelease();
  EXPECT_EQ(f.FigureSlider->Left, 499 + 52 * 3 / 7);
  f.PortraitSlider->SetLeft(390);
  f.PortraitSlider->OnMove();
  EXPECT_EQ(f.portrait, 4);
  EXPECT_FALSE(f.portraitNextEnabled);
}

TEST(RoleCreation, RerollAsksOnceAndTheAnswerResetsTheValues) {
  StageHarness h;
  h.LoginAndConnect();
  zu_StageCtrl->newRoleAttributes = {5, 5, 5, 5, 5, 5, 5};
  zu_StageCtrl->nextStage = stRoleCreation;
  zu_StageCtrl->LeaveStage();
  ASSERT_TRUE(zu_NewRoleForm);
  auto &f = *zu_NewRoleForm;
  const std::size_t before = h.SentRequests().size();
  f.PlusClick(0);
  f.RerollClick();
  f.RerollClick(); // pending: nothing more
  auto rolls = [&] {
    auto sent = h.SentRequests();
    int n = 0;
    for (std::size_t i = before; i < sent.size(); ++i)
      n += sent[i] == "\x76\x03";
    return n;
  };
  EXPECT_EQ(rolls(), 1);
  EXPECT_TRUE(f.rerollPending);
  h.Serve(90, Hex("03 0A 0B 0C 0D 0E 0F 10"));
  h.Frames();
  EXPECT_FALSE(f.rerollPending);
  EXPECT_EQ(f.values, (std::array<int32_t, 7>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(f.freePoints, 5);
  f.RerollClick();
  EXPECT_EQ(rolls(), 2);
}

TEST(RoleCreation, RolledAttributesWithoutTheWindowChangeNothing) {
  StageHarness h;
  zu_StageCtrl->newRoleAttributes = {5, 5, 5, 5, 5, 5, 5};
  h.Serve(90, Hex("03 0A 0B 0C 0D 0E 0F 10"));
  h.Frames();
  EXPECT_EQ(zu_StageCtrl->newRoleAttributes, (std::array<uint8_t, 7>{5, 5, 5, 5, 5, 5, 5}));
}

TEST(RoleCreation, PanelShowsTheFigureAndThePortraitOfTheLook) {
  using namespace zu::test;
  StageHarness h;
  // Portraits hbd001.. (set A) and hgd001.. (set B), each a 2 x 2 picture of
  // its own colour; figures 1 and 128 standing (action 2).
  const auto dir = std::filesystem::temp_directory_path() / ("roleform_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "pic");
  const std::string savedRoot = DataRoot;
  DataRoot = dir.string() + "/";
  std::vector<MrgEntry> faces;
  for (int n = 1; n <= 5; ++n) {
    faces.push_back({"hbd00" + std::to_string(n), BuildPicture16(2, 2, std::vector<uint16_t>(4, 0x0A00 + n))});
    faces.push_back({"hgd00" + std::to_string(n), BuildPicture16(2, 2, std::vector<uint16_t>(4, 0x0B00 + n))});
  }
  ASSERT_TRUE(WriteMrgPackage(DataRoot + "pic/menu.mrg", faces));
  zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
  zu_CachePicDB->SurfaceBudget = 1 << 24;
  MemoryRoleData data;
  AddMandatoryPalettes(data);
  for (const SpritePackageSpec &spec :
       {SpritePackageSpec{SpriteFamily::Body, 1, {2, 3, 4, 5, 6}, "", 8, 4, 4, 0, 0, 0x1000},
        SpritePackageSpec{SpriteFamily::Body, 128, {2, 3, 4, 5, 6}, "", 8, 4, 4, 0, 0, 0x2000}})
    data.packages[SpritePackagePath(spec)] = BuildSpritePackage({spec});
  mainrole = std::make_unique<Tmainrole>(MemoryRoleSource(data));
  mainrole->SetBudgets(1 << 30, 1 << 30, 1 << 30);
  TDirectDrawSurface screen(800, 600);
  SetGuiTarget(&screen);

  Tzu_NewRoleForm f;
  f.mapPhase = false;
  ASSERT_GE(Tzu_NewRoleForm::PortraitPicture(1), 0);
  auto figureColours = [&](uint16_t base) {
    int n = 0;
    for (int y = 200; y < 320; ++y)
      for (int x = 560; x < 600; ++x)
        n += (screen.Pixel(x, y) & 0xFF00) == base;
    return n;
  };
  screen.Fill(0);
  f.Paint();
  EXPECT_EQ(screen.Pixel(f.Left + 315, f.Top + 198), 0x0A01);
  EXPECT_GT(figureColours(0x1000), 0);
  f.PortraitNext();
  f.SetBClick();
  screen.Fill(0);
  f.Paint();
  EXPECT_EQ(screen.Pixel(f.Left + 316, f.Top + 199), 0x0B01); // set B starts at portrait 128
  EXPECT_GT(figureColours(0x2000), 0);
  EXPECT_EQ(figureColours(0x1000), 0);
  f.SetAClick();
  screen.Fill(0);
  f.Paint();
  EXPECT_EQ(screen.Pixel(f.Left + 315, f.Top + 198), 0x0A02); // the set-A choice came back

  SetGuiTarget(nullptr);
  mainrole.reset();
  zu_CachePicDB.reset();
  DataRoot = savedRoot;
  std::filesystem::remove_all(dir);
}
