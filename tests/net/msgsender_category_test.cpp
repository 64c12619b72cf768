// The category requests and their accepted sub-codes.
#include "msgsender_fixture.h"

#include "features/trade/tdul_kdraw.h"
#include "scene/zu_scene.h"

namespace zu::test {
namespace {

using O = Outcome;

// Fixture for builders that take a sub-code and pick the layout from it. Rows turns lists of
// sub-codes into RequestCase rows, which CheckAll runs one by one; layouts that depend on the
// sub-code are written out by hand instead.
class CategoryRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  }
  void TearDown() override {
    // The window is created by a single test but outlives the fixture object, so it is freed here
    // to keep later tests starting without it.
    Dul_KDraw.reset();
    zu_SceneCtrl.reset();
    MsgSenderTest::TearDown();
  }

  // One row per sub-code of a generic operation with the caller's data.
  static std::vector<RequestCase> Rows(int32_t id, void (Tzu_MsgSender::*op)(int32_t, const std::string &),
                                       std::initializer_list<int32_t> accepted,
                                       std::initializer_list<int32_t> refused) {
    std::vector<RequestCase> rows;
    // Two byte values print as five characters plus the terminator, for example 152 and 2 give "98
    // 02". A value above 255 would print wider and no longer be a one-byte token.
    char hex[8];
    for (int32_t sub : accepted) {
      std::snprintf(hex, sizeof hex, "%02X %02X", id, sub);
      // The lambda captures op and sub by value because it runs after the loop has ended. The
      // pattern gets its own copy of hex, which the next pass overwrites.
      rows.push_back({"accepted", [=](auto &s) { (s.*op)(sub, "d"); }, {std::string(hex) + " 'd'"}});
    }
    // Refused rows need no pattern, since Check returns after the ERangeError and the empty-queue
    // test.
    for (int32_t sub : refused)
      rows.push_back({"refused", [=](auto &s) { (s.*op)(sub, "d"); }, {}, O::Refused});
    return rows;
  }
};

TEST_F(CategoryRequests, Request147ByItsSubCode) {
  // These rows run before Dul_KDraw exists, which is why sub-code 11 carries 01 ahead of its text.
  CheckAll({
      {"0 sends the bare id", [](auto &s) { s.SendCategory147Command(0, 1, "ab"); }, {"93"}},
      {"20 sends the bare id", [](auto &s) { s.SendCategory147Command(20, 1, "ab"); }, {"93"}},
      {"1", [](auto &s) { s.SendCategory147Command(1, 1, "ab"); }, {"93 01"}},
      {"2", [](auto &s) { s.SendCategory147Command(2, 1, "ab"); }, {"93 02 'ab'"}},
      {"3", [](auto &s) { s.SendCategory147Command(3, 300, "ab"); }, {"93 03 w:300 SEQ CHK"}},
      {"4", [](auto &s) { s.SendCategory147Command(4, 9601, "ab"); }, {"93 04 w:9601"}},
      {"5", [](auto &s) { s.SendCategory147Command(5, 1, "ab"); }, {"93 05 w:1 'ab'"}},
      {"6", [](auto &s) { s.SendCategory147Command(6, 1, "ab"); }, {"93 06 w:1"}},
      {"7", [](auto &s) { s.SendCategory147Command(7, 1, "ab"); }, {"93 07"}},
      {"8", [](auto &s) { s.SendCategory147Command(8, 1, "ab"); }, {"93 08 w:1 'ab'"}},
      {"9", [](auto &s) { s.SendCategory147Command(9, 1, "ab"); }, {"93 09 'ab'"}},
      {"11 while no object is in use", [](auto &s) { s.SendCategory147Command(11, 1, "ab"); }, {"93 0B 01 'ab'"}},
      {"15", [](auto &s) { s.SendCategory147Command(15, 1, "ab"); }, {"93 0F 'ab'"}},
      {"3 with a value above 65535", [](auto &s) { s.SendCategory147Command(3, 65536, ""); }, {}, O::Refused},
  });
  Dul_KDraw = std::make_unique<TDul_KDraw>();
  // An object in use turns the byte after the sub-code to 00.
  Dul_KDraw->objectInUse = 1;
  Check({"12 while an object is in use", [](auto &s) { s.SendCategory147Command(12, 1, "ab"); }, {"93 0C 00 'ab'"}});
}

// The sub-code decides which arguments are sent: 2 takes both numbers, 10 only the second, 14 only
// the text, 4 and 22 none. Accepted values end at 23.
TEST_F(CategoryRequests, Request148ByItsSubCode) {
  CheckAll({
      {"1", [](auto &s) { s.SendCategory148Command(1, 7, 5, "ab"); }, {"94 01 d:7"}},
      {"2", [](auto &s) { s.SendCategory148Command(2, 7, 5, "ab"); }, {"94 02 d:7 05"}},
      {"4", [](auto &s) { s.SendCategory148Command(4, 7, 5, "ab"); }, {"94 04"}},
      {"10", [](auto &s) { s.SendCategory148Command(10, 7, 5, "ab"); }, {"94 0A 05"}},
      {"14", [](auto &s) { s.SendCategory148Command(14, 7, 5, "ab"); }, {"94 0E 'ab'"}},
      {"16", [](auto &s) { s.SendCategory148Command(16, 7, 7, "ab"); }, {"94 10 07 'ab'"}},
      {"22", [](auto &s) { s.SendCategory148Command(22, 7, 5, "ab"); }, {"94 16"}},
      {"23", [](auto &s) { s.SendCategory148Command(23, 7, 5, "ab"); }, {"94 17 d:7"}},
      {"0", [](auto &s) { s.SendCategory148Command(0, 7, 5, "ab"); }, {}, O::Refused},
      {"24", [](auto &s) { s.SendCategory148Command(24, 7, 5, "ab"); }, {}, O::Refused},
      {"255", [](auto &s) { s.SendCategory148Command(255, 7, 5, "ab"); }, {}, O::Refused},
  });
}

TEST_F(CategoryRequests, Request152ByItsSubCode) {
  // The refused values sit next to accepted ones, such as 13 between 12 and 14. Sub-codes 1, 13,
  // 170 and 176 are refused here but have builders of their own.
  CheckAll(Rows(152, &Tzu_MsgSender::SendCategory152Command, {2, 3, 8, 12, 14, 29, 90, 163, 171, 175, 177, 193},
                {0, 1, 7, 13, 30, 89, 164, 170, 176, 194, 255}));
  CheckAll({
      {"4 carries no data", [](auto &s) { s.SendCategory152Command(4, "ab"); }, {"98 04"}},
      {"5 carries no data", [](auto &s) { s.SendCategory152Command(5, "ab"); }, {"98 05"}},
      {"6 carries no data", [](auto &s) { s.SendCategory152Command(6, "ab"); }, {"98 06"}},
  });
}

TEST_F(CategoryRequests, OtherCategoriesByTheirSubCode) {
  CheckAll(Rows(156, &Tzu_MsgSender::SendShipCommand, {1, 70}, {0, 71}));
  CheckAll(Rows(160, &Tzu_MsgSender::SendStallCommand, {1, 40, 41, 50}, {0, 51}));
  CheckAll(Rows(161, &Tzu_MsgSender::SendFactionCommand, {1, 40}, {0, 41}));
  CheckAll(Rows(163, &Tzu_MsgSender::SendCategory163Command, {1, 15, 20}, {0, 21}));
  CheckAll(Rows(164, &Tzu_MsgSender::SendChildCommand, {1, 30, 200}, {}));
  Check({"153 takes its sub-code in the data", [](auto &s) { s.SendCategory153Command("\x28\x01"); }, {"99 28 01"}});
}

// The effect count goes from 2 to 1 on the valid sub-code 3 and stays at 1 when 71 throws, so a
// refused command must leave the scene untouched.
TEST_F(CategoryRequests, ShipCommandEndsTheSceneEffectAfterQueueing) {
  zu_SceneCtrl->AddEffect(nullptr);
  zu_SceneCtrl->AddEffect(nullptr);
  sender->SendShipCommand(3, "");
  EXPECT_EQ(zu_SceneCtrl->EffectCount, 1);
  EXPECT_THROW(sender->SendShipCommand(71, ""), ERangeError);
  EXPECT_EQ(zu_SceneCtrl->EffectCount, 1);
}

} // namespace
} // namespace zu::test
