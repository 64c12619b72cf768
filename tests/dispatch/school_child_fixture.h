// The economy fixture with the school registry, the children's managers and
// a few known players; message 190 and 191 payloads are built by Sub().
#pragma once

#include <memory>
#include <span>
#include <string>

#include "economy_fixture.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/registries/tzu_factionmanager.h"

namespace zu::test {

class SchoolChildTest : public EconomyMessagesTest {
protected:
  static constexpr int32_t kAfei = 200001;
  static constexpr int32_t kLina = 200002;
  static constexpr int32_t kStranger = 200009; // never known
  static constexpr uint16_t kOwnSchool = 40;

  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    Rav_ChildManager = std::make_unique<TRav_ChildManager>();
    Rav_KidManager = std::make_unique<TRav_KidManager>();
    own->SetName("少侠");
    Known(kOwnId, "少侠");
    Known(kAfei, "阿飞");
    Known(kLina, "Lina");
    zu_FactionManager->SetFaction(kOwnId, kOwnSchool, "天山");
    zu_Role->SetFactionId(kOwnSchool);
  }
  void TearDown() override {
    Rav_KidManager.reset();
    Rav_ChildManager.reset();
    zu_FactionManager.reset();
    EconomyMessagesTest::TearDown();
  }
  // A sub-coded payload: the sub-code byte, then the fields.
  static std::string Sub(int sub, const std::string &fields = std::string()) { return Bytes().u8(sub).raw(fields); }
  int SystemLines() const { return static_cast<int>(note->systemLines.size()); }
  std::string LastQueued() const {
    const auto q = Queued();
    return q.empty() ? std::string() : q.back();
  }
  // A message 191 payload and the system line it shows (empty: no line at
  // all); `dropped` when the dispatcher refuses the message.
  struct LineCase {
    std::string payload;
    std::string line;
    bool dropped = false;
  };
  // Each case dispatched on its own, with its line checked.
  void ExpectLines(std::span<const LineCase> cases) {
    for (const LineCase &c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.payload));
      note->systemLines.clear();
      EXPECT_EQ(Dispatch(191, c.payload), !c.dropped);
      EXPECT_EQ(LastSystem(), c.line);
      if (c.line.empty()) {
        EXPECT_EQ(SystemLines(), 0);
      }
    }
  }
};

} // namespace zu::test
