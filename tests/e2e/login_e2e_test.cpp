// The login road end to end: the stage controller with its real connection,
// request builder, windows and dispatcher against the local gateway over
// loopback.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/le.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "support/live_client.h"
#include "support/process.h"
#include "support/role_builders.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class LoginRoad : public ::testing::Test, protected test::LiveClient {
protected:
  void SetUp() override {
    dir = test::FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    gate = test::StartGateway(dir);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    StartClient(gate.port, gate.clockPort);
    StageMessageBoxObserver = [this](const std::string &t) { boxes.push_back(t); };
    zu_StageCtrl->closeGameWindow = [this] { closed = true; };
  }

  void TearDown() override {
    StopClient();
    StageMessageBoxObserver = nullptr;
  }

  // The news picture gives way to the login window, and OK is pressed.
  void PressLogin(const std::string &account) {
    ASSERT_TRUE(LogIn(account)) << "stage " << int{zu_StageCtrl->currentStage} << ", login window " << !!zu_LoginForm;
  }

  std::string Transcript() { return test::ReadFileText(gate.transcript); }

  void SetSecondCodeThenReach(const std::string &account, TStage next) {
    PressLogin(account);
    ASSERT_TRUE(RunUntil([] { return zu_DarkCodeForm && zu_DarkCodeForm->Visible; })) << account << Transcript();
    EXPECT_TRUE(boxes.empty());
    for (int i = 0; i < 4; ++i)
      zu_DarkCodeForm->Type(i, i < 2 ? "newpass1" : "code1234");
    zu_DarkCodeForm->OkClick();
    ASSERT_TRUE(RunUntil([&] { return zu_StageCtrl->currentStage == next; })) << account << Transcript();
    EXPECT_NE(Transcript().find("REQ 88"), std::string::npos);
  }

  std::string dir;
  test::Gateway gate;
  std::vector<std::string> boxes;
  bool closed = false;
};

} // namespace

TEST_F(LoginRoad, OrdinaryLoginReachesTheWorldStage) {
  PressLogin("hero");
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->currentStage == stWorld; })) << Transcript();
  EXPECT_TRUE(zu_StageCtrl->loggedIn);
  EXPECT_EQ(zu_StageCtrl->ownRoleId, 10001);
  // The sample gateway names each account's role after the account.
  EXPECT_EQ(zu_StageCtrl->enterWorld.name, "宋玉雪");
  EXPECT_FALSE(zu_LoginForm);
  EXPECT_TRUE(boxes.empty());
  // The checksums, the login report and the role entry went out in order.
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("REQ 25") != std::string::npos; }));
  std::string t = Transcript();
  auto at = [&](const char *s) { return t.find(s); };
  EXPECT_LT(at("REQ 1 account=hero"), at("REQ 116 02"));
  EXPECT_LT(at("REQ 116 02"), at("REQ 116 01"));
  EXPECT_LT(at("REQ 116 01"), at("REQ 24"));
  EXPECT_LT(at("REQ 24"), at("REQ 25 01"));
  EXPECT_EQ(t.find("secret1"), std::string::npos);
  // The scene controller runs its steps: the sample town is ready, and the
  // server's clock message sets the calendar (year 1, month 1, day 10,
  // period 10, quarter 2) and the playing time.
  constexpr uint32_t kServerClock = 34560 + 96 * 40 + 8 * 10 + 2;
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl && zu_SceneCtrl->WaitingReady == 0 && GameKe == kServerClock; }));
  const Tzu_SceneCtrl &s = *zu_SceneCtrl;
  EXPECT_EQ(s.SceneNo, 1000);
  EXPECT_EQ(s.Kind, skMap16);
  EXPECT_EQ(s.SceneName(s.SceneNo), "临江城");
  EXPECT_EQ(s.Year, 1);
  EXPECT_EQ(s.Month, 1);
  EXPECT_EQ(s.Day, 10);
  EXPECT_EQ(s.Period, 10);
  EXPECT_EQ(s.Quarter, 2);
  EXPECT_EQ(s.Brightness, 48);
  EXPECT_EQ(zu_StageCtrl->roleTimeQuarters, 960);
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("scene ready answered") != std::string::npos; }));
  // The role data of the world entry, field by field as the gateway built
  // it (the values only the record keeps, which nothing later changes).
  ASSERT_TRUE(zu_Role);
  const Tzu_Role &r = *zu_Role;
  const std::string block = SampleRoleBlock();
  const auto u16 = [&](std::size_t at) { return static_cast<int64_t>(GetU16LE(block.data() + at)); };
  const auto i32 = [&](std::size_t at) {
    return static_cast<int64_t>(static_cast<int32_t>(GetU32LE(block.data() + at)));
  };
  const auto u32 = [&](std::size_t at) { return static_cast<int64_t>(GetU32LE(block.data() + at)); };
  const auto u8 = [&](std::size_t at) { return static_cast<int64_t>(static_cast<uint8_t>(block[at])); };
  const std::pair<int64_t, int64_t> rows[] = {
      {r.JingMax, u16(0)},
      {r.QiMax, i32(4)},
      {r.ShenMax, u16(12)},
      {r.NeiliMax, i32(20)},
      {r.ArmStrength, u8(24)},
      {r.Constitution, u8(30)},
      {r.Attr41, i32(34)},
      {r.Attr42, i32(38)},
      {r.CombatExp, u32(42)},
      {r.Attr46, i32(54)},
      {r.WeaponStrength, i32(58)},
      {r.Attr57, i32(79)},
      {r.Attr58, i32(83)},
      {r.Birthday[4], u8(141)},
      {r.Birthday[5], u8(142)},
      {r.Sex, u8(145)},
      {r.MasterNpcId, i32(148)},
      {r.JianghuExp, u32(156)},
      {r.GoodEvil, u16(160) - 2000},
      {r.SchoolSkill, u8(166)},
      {r.Level, i32(167)},
      {r.ArtInclination, u16(171) - 2000},
      {r.Attr81, i32(173)},
      {r.Cooperation, u8(177)},
      {r.Attr83, i32(178)},
      {r.Rapport, u8(182)},
      {r.EquippedArts[0], u16(183)},
      {r.AdvSkills[14].Level, u16(213 + 6 * 14)},
      {r.AdvSkills[14].Exp, i32(215 + 6 * 14)},
      {r.ReadingLevel, u16(303)},
      {r.ReadingExp, i32(305)},
      {r.TradingLevel, u16(309)},
      {r.TradingExp, i32(311)},
      {r.NeiliUsage, u8(315)},
      {r.SkillCount, u8(316)},
      {r.Skills[0].ArtId, u16(317 + 7)},
      {r.LifeSkills[10].Exp, i32(462 + 50)},
      {r.Look, u8(516)},
      {r.Attr252, u32(520)},
      {r.Attr249, u32(544)},
      {r.Attr245, u8(550)},
      {r.MentorVotes, i32(551)},
      {r.LotteryRound, i32(555)},
      {r.Skills[49].ArtId, u16(559 + 9 * 33 + 7)},
      {r.Conditions[27], u16(877)},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
  // The worn pieces are on the body (this road's client folder has no item
  // table, so the bags themselves are checked by the inventory road).
  const std::vector<RoleItem> worn = SampleRoleWorn();
  for (std::size_t slot = 0; slot < worn.size(); ++slot)
    EXPECT_EQ(r.Worn[static_cast<long>(slot + 1)].ItemId, worn[slot].id) << "worn slot " << slot + 1;
  // A moment later the server's kept values arrive: the named values, the
  // pairs, the daily-login state, the opened meridians, the lifelong school.
  ASSERT_TRUE(RunUntil([] { return zu_Role && zu_Role->NpcSchoolLifetimeMember == 1; }));
  EXPECT_EQ(zu_Role->NamedValues[0], 88);
  EXPECT_EQ(zu_Role->NamedValues[2], 1200);
  EXPECT_EQ(zu_Role->NamedTexts[2], "侠义值");
  EXPECT_EQ(zu_Role->PairValues[1], 30);
  EXPECT_EQ(zu_Role->PairBytes[1], 5);
  EXPECT_EQ(zu_Role->DailyLoginW1, 0x0103);
  EXPECT_EQ(zu_Role->MeridiansOpened, 1);
}

// The sample town in the composed frame: its ground under the view that
// centres on the own character, the people the gateway shows entered into the
// map view's draw list, the scene kind and the music of a town. The frame is
// written beside the test's data (world.png) for a look.
TEST_F(LoginRoad, TheTownIsDrawnWithThePeopleOnIt) {
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string oldRoot = DataRoot;
  DataRoot = dir + "/client/";
  // The frame pictures are the process's: a later test of this process
  // draws into them too, so only pictures made here are freed here.
  const bool framePicturesMadeHere = !ScenePicture || !LightMap;
  InitFramePictures();
  PressLogin("hero");
  ASSERT_TRUE(RunUntil([] {
    return zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl && zu_SceneCtrl->WaitingReady == 0 && zu_ManManager &&
           zu_ManManager->IndexOfId(20005) >= 0;
  })) << Transcript();
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  EXPECT_EQ(s.Kind, skMap16);
  EXPECT_TRUE(s.MusicKind == 1 || s.MusicKind == 4) << "a town plays BAK001 or SCENE2 by the clock";
  ASSERT_TRUE(Dul_Draw);
  ASSERT_TRUE(zu_MapCtrl);
  EXPECT_EQ(zu_MapCtrl->MapWidth, Dul_Draw->MapWidth * 48);
  EXPECT_EQ(zu_MapCtrl->ViewX, 0) << "the arrival point (400, 300) lies in the map's top-left screen";
  EXPECT_EQ(zu_MapCtrl->ViewY, 0);
  s.Brightness = 64; // full daylight for the look
  std::vector<uint16_t> back(800 * 600, 0);
  s.ComposeFrame(back.data(), 800 * 2);
  int32_t black = 0;
  for (int32_t y = 0; y < 600; y += 10)
    for (int32_t x = 0; x < 800; x += 10)
      black += back[static_cast<std::size_t>(y * 800 + x)] == 0;
  EXPECT_LT(black, 10) << "the ground covers the view";
  // The own character and the escort head, at the square's north side,
  // are in the draw list with the parts of the square (and the town's
  // NPCs); the gateway's other people stand on the road east of the square
  // and by the lake, out of view.
  int32_t people = 0, parts = 0;
  for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i) {
    const TObject *o = zu_MapCtrl->Entry(i).Object;
    people += dynamic_cast<const Tzu_Man *>(o) != nullptr ? 1 : 0;
    parts += o == nullptr ? 1 : 0;
  }
  EXPECT_EQ(people, 2);
  EXPECT_GT(parts, 0);
  TDirectDrawSurface out(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      out.SetPixel(x, y, back[static_cast<std::size_t>(y * 800 + x)]);
  WriteSurfacePng(out, dir + "/world.png");
  zu_StageCtrl->LeaveStage();
  if (framePicturesMadeHere)
    FreeFramePictures();
  DataRoot = oldRoot;
}

TEST_F(LoginRoad, AccountWithoutARoleCreatesOneAndEntersTheWorld) {
  PressLogin("newbie7");
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->currentStage == stRoleCreation; })) << Transcript();
  ASSERT_TRUE(zu_NewRoleForm);
  auto &f = *zu_NewRoleForm;
  EXPECT_EQ(f.values[0], 0x0A);
  f.MapLeftDown(742, 87);
  f.TypeName("taken1");
  f.TypeNickname("Nick");
  for (int i = 0; f.freePoints > 0; i = (i + 1) % 7)
    f.PlusClick(i);
  f.OkClick();
  ASSERT_TRUE(RunUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxes.back(), "此名字已有人使用");
  zu_MessageForm->CloseClick();
  f.NameEntry->Clear();
  f.TypeName("NewHero");
  f.OkClick();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->currentStage == stWorld; })) << Transcript();
  EXPECT_EQ(zu_StageCtrl->enterWorld.name, "NewHero");
  EXPECT_FALSE(zu_NewRoleForm);
}

// The second-code window comes up after the login reply, takes the new
// password and the second code, and the road goes on once the server agrees.
TEST_F(LoginRoad, AccountWithASecondCodeSetsItBeforeTheWorld) { SetSecondCodeThenReach("second1", stWorld); }

TEST_F(LoginRoad, NewAccountSetsItsSecondCodeBeforeRoleCreation) {
  SetSecondCodeThenReach("secondnew1", stRoleCreation);
}

TEST_F(LoginRoad, EveryRefusalCodeShowsItsBox) {
  struct Case {
    int code;
    const char *text;
    bool ends;
  } cases[] = {
      {1, "账号登录错误", false},
      {2, "用户名不存在", false},
      {8, "密码错误", false},
      {16, "账号封停,不能登录", false},
      // A code the client has no text for still shows a box, with its code.
      {5, "登录被拒绝（代码 5），请稍后再试", false},
      {20, "客户端版本与服务器版本不匹配！", true},
  };
  PressLogin("refuse" + std::to_string(cases[0].code));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto &c = cases[k];
    if (k > 0) {
      // The refusal's box brought the window back; the next press logs in
      // again on the open connection.
      zu_LoginForm->SetCredentials("refuse" + std::to_string(c.code), "secret1");
      zu_LoginForm->OkClick();
    }
    ASSERT_TRUE(RunUntil([&] { return boxes.size() == k + 1; })) << c.code << Transcript();
    EXPECT_EQ(boxes.back(), c.text) << c.code;
    EXPECT_EQ(zu_StageCtrl->kicked, c.ends);
    zu_MessageForm->CloseClick();
    EXPECT_EQ(closed, c.ends);
  }
  EXPECT_EQ(zu_LoginForm->pressCount, static_cast<int32_t>(std::size(cases)));
}
