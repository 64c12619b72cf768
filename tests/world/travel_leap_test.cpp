// The travel leap: the destination choice, the scenes where a place may be
// remembered, and a character's rise, landing and closing request.
#include <cmath>
#include <filesystem>
#include <vector>

#include "battle/tro.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/msgbox.h"
#include "support/data_root.h"
#include "support/process.h"
#include "support/res_builders.h"
#include "world/people/zu_man.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// A strip of `frames` square frames stacked vertically.
std::string Strip(int32_t size, int32_t frames) {
  // Every pixel holds index 1 of the two colours 0 and 0xFFFF, so no frame is blank; tests tell
  // frames apart by their number, not by their content.
  return BuildPicture8(size, size * frames, size, size, {0, 0xFFFF},
                       std::vector<uint8_t>(static_cast<size_t>(size * size * frames), 1));
}

class TravelLeap : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    StartSender();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    zu_ManManager->OwnMan = &Own();
    // The boxes are collected in order and answered with IDOK, so a test can check both the
    // wording and the number of boxes shown.
    SetMessageBoxHook([this](std::string_view text, std::string_view, uint32_t) {
      boxes.emplace_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture is destroyed.
    SetMessageBoxHook({});
    zu_MenuHandler.reset();
    RoleFixture::TearDown();
  }
  void WriteTravelData(bool packages) {
    std::string ini = "[Kinds]\r\n0=A\r\n1=B\r\n2=C\r\n3=D\r\n[Places]\r\n";
    // Places 59 and 73 share one name on purpose: the lookup test needs a duplicate to show which
    // index wins.
    for (int i = 1; i <= 75; ++i)
      ini += std::to_string(i) + "=" + (i == 59 || i == 73 ? std::string("twin") : "p" + std::to_string(i)) + "\r\n";
    std::filesystem::create_directories(root.Folder() + "data");
    std::filesystem::create_directories(root.Folder() + "pic");
    // A failed ASSERT here leaves only this helper; the calling test runs on without the files.
    ASSERT_TRUE(WriteFileText(root.Folder() + "data/travel.ini", ini));
    if (!packages)
      return;
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu3.mrg", {{"179", Strip(150, 15)}}));
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu.mrg", {{"002", Strip(150, 12)}}));
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu4.mrg", {{"242", Strip(180, 16)}}));
  }
  void At(uint32_t ms) {
    // The time is absolute within the leap, not a step: At(2750) after At(1100) means 2750 ms from
    // the start. A test must set start before it begins the leap.
    zu_NowTime = start + ms;
    ManUpdateSkillLeap(Own());
  }
  TestDataRoot root;
  std::vector<std::string> boxes;
  uint32_t start = 0;
};

TEST_F(TravelLeap, RememberedPlacesFollowTheSceneTable) {
  struct Case {
    int32_t scene;
    bool allowed;
  } cases[] = {{1869, false}, {1868, true},  {1870, true},   {2656, false},
               {2655, true},  {22006, true}, {22007, false}, {999, false}};
  for (const Case &c : cases)
    EXPECT_EQ(Tzu_Role::CanRememberPlace(c.scene), c.allowed) << c.scene;
}

TEST_F(TravelLeap, TypedDestinationsAreLookedUpInTheTable) {
  WriteTravelData(false);
  EXPECT_EQ(TravelPlaceIndex("p1"), 1);
  EXPECT_EQ(TravelPlaceIndex("twin"), 59); // the second copy is never found
  EXPECT_EQ(TravelPlaceIndex("nowhere"), 0);

  OnTravelPlaceChosen1(true, "nowhere");
  EXPECT_EQ(LastLine(), "您无法传送到此处");
  EXPECT_TRUE(Sent().empty());
  OnTravelPlaceChosen3(false, "p5"); // cancelled
  EXPECT_TRUE(Sent().empty());
  OnTravelPlaceChosen3(true, "p5");
  EXPECT_EQ(Role().chosenPlace, 5);
  // Sent() is kept in a local because each call yields only what was sent since the previous one;
  // the emptiness check further down relies on that.
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x99\x22");

  // Refusing clears the waiting slot and sends nothing. The two accepted answers differ only in
  // the second argument, which selects the request: 1 gives 0x1F, 2 gives 0x22.
  Role().pendingMemorySlot = 3;
  OnRememberPlaceAnswer(false, 1);
  EXPECT_EQ(Role().pendingMemorySlot, 0);
  EXPECT_TRUE(Sent().empty());
  OnRememberPlaceAnswer(true, 1);
  OnRememberPlaceAnswer(true, 2);
  const std::vector<std::string> remembered = Sent();
  ASSERT_EQ(remembered.size(), 2u);
  EXPECT_EQ(remembered[0].substr(0, 2), "\x99\x1F");
  EXPECT_EQ(remembered[1].substr(0, 2), "\x99\x22");
}

TEST_F(TravelLeap, AKindOneLeapRisesLandsAndReportsOnce) {
  WriteTravelData(true);
  Own().PlaceAt(400, 300, 4);
  start = zu_NowTime;
  ManStartSkillLeap(Own(), 1, 1);
  ASSERT_TRUE(boxes.empty());
  ASSERT_TRUE(Own().RisePicture && Own().LandingPicture);
  EXPECT_EQ(Own().Anim, 5);

  At(1100); // rising: frames 3..14 repeat after the first pass
  // The running count of 16 is past the last frame, 14, so one cycle of 12 frames is taken off and
  // frame 4 shows.
  EXPECT_EQ(Own().RiseFrame, 16 - 12);
  // The lift follows a quarter sine, 100 pixels high over 3000 ms: at 1100 ms the angle is 33
  // degrees, the rise rounds to 54 and LiftY is 246.
  EXPECT_EQ(Own().LiftY, 300 - static_cast<int32_t>(std::lround(100 * std::sin(1100 / 3000.0 * 1.5707963267948966))));
  At(2750);
  EXPECT_EQ(Own().LandingFrame, 7); // the body still shows
  At(2850);
  EXPECT_EQ(Own().LandingFrame, 8); // the body is gone
  EXPECT_TRUE(Sent().empty());
  At(3200); // the twelfth frame ends the burst
  // Two more updates after the burst would expose a request that is sent again on each frame.
  At(3300);
  At(5000);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u) << "the closing request goes once";
  EXPECT_EQ(sent[0].substr(0, 2), "\x99\x21");
  EXPECT_FALSE(Own().LandingPicture);

  // Y is moved away first, so finding 300 at the end proves that the leap restores the starting
  // row.
  Own().Y = 120;
  At(10000);
  EXPECT_EQ(Own().SkillLeapOn, 0);
  EXPECT_EQ(Own().Anim, 0);
  EXPECT_EQ(Own().Y, 300);
}

TEST_F(TravelLeap, ABattleEndsTheLeapWithoutAReport) {
  WriteTravelData(true);
  start = zu_NowTime;
  ManStartSkillLeap(Own(), 1, 0);
  // The battle object appears only after the leap has begun, so this covers the interruption of a
  // running leap, not a refused start.
  RO_Fight = std::make_unique<TRO_Fight>();
  At(5000);
  // The battle object is global and must not outlive this test.
  RO_Fight.reset();
  EXPECT_EQ(Own().SkillLeapOn, 0);
  EXPECT_EQ(Own().Anim, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TravelLeap, AMissingPackageShowsItsBoxAndEndsTheLeapAndTheLock) {
  // Without the rising package, and with it but without the landing one.
  struct Case {
    bool risePackage;
    uint8_t kind;
    const char *box;
  } cases[] = {{false, 2, "No Kongfu3.mrg"}, {true, 0, "No Kongfu4.mrg"}};
  for (const Case &c : cases) {
    boxes.clear();
    WriteTravelData(false);
    // Both rounds share one data folder, so packages are removed explicitly. In the first round
    // both are absent, yet one box is expected: the rising package's failure ends the start.
    std::filesystem::remove(root.Folder() + "pic/KongFu4.mrg");
    if (c.risePackage)
      ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/KongFu3.mrg", {{"179", Strip(150, 15)}}));
    else
      std::filesystem::remove(root.Folder() + "pic/KongFu3.mrg");
    // The lock is set beforehand so that its release by the failed start can be seen.
    zu_MenuHandler->SetModal(true, nullptr);
    ManStartSkillLeap(Own(), 1, c.kind);
    ASSERT_EQ(boxes.size(), 1u) << c.box;
    EXPECT_EQ(boxes[0], c.box);
    EXPECT_EQ(Own().SkillLeapOn, 0) << c.box;
    EXPECT_NE(Own().Anim, 5) << c.box;
    EXPECT_FALSE(zu_MenuHandler->ModalActive) << c.box;
    // In the second round the rising package is present, so this also checks that no rising
    // picture remains when the landing one fails.
    EXPECT_FALSE(Own().RisePicture) << c.box;
  }
}

} // namespace
} // namespace zu::test
