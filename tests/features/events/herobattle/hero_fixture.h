// A hero battle for the tests: the battle of the battle tests in war kind
// 19, the own character standing on a hero-battle map, the system lines
// kept, the requests queued, and hero data files of the test's own making.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/le.h"
#include "battle/battle_fixture.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "support/data_root.h"
#include "support/payload.h"
#include "support/res_builders.h"

namespace zu::test {

// A hero file whose hero h has class (h % 3) + 1, attack range h, name
// "英雄h"; skill s, level j has id 4078 + 4 (h - 1) + s for every level,
// its name "技s", kind 2 (skill 4 passive), mana 10 s, range s, cooldown
// 10, required level 2 j - 1, target kind s and area j.
inline std::string HeroFile() {
  std::string f(kDotaDataSize, '\0');
  for (int h = 1; h <= 51; ++h) {
    char *r = f.data() + kDotaHeroRecord * static_cast<size_t>(h - 1);
    r[1] = static_cast<char>(h % 3 + 1);
    const std::string name = "英雄" + std::to_string(h);
    r[1442] = static_cast<char>(name.size());
    name.copy(r + 1443, name.size());
    r[1459] = static_cast<char>(h);
    for (int s = 1; s <= 4; ++s)
      for (int j = 1; j <= 5; ++j) {
        char *e = r + 2 + 360 * (s - 1) + 72 * (j - 1);
        SetU32LE(e, static_cast<uint32_t>(4078 + 4 * (h - 1) + s));
        const std::string skill = "技" + std::to_string(s);
        e[4] = static_cast<char>(skill.size());
        skill.copy(e + 5, skill.size());
        e[23] = static_cast<char>(s == 4 ? 1 : 2);
        SetU16LE(e + 24, static_cast<uint16_t>(10 * s));
        e[27] = static_cast<char>(s);
        SetU16LE(e + 28, 10);
        e[30] = static_cast<char>(2 * j - 1);
        e[31] = static_cast<char>(s);
        SetU32LE(e + 40, static_cast<uint32_t>(j));
      }
  }
  return f;
}

// Text n reads "说明n".
inline std::string NoteFile() {
  std::string f(kDotaNoteSize, '\0');
  for (int n = 1; n <= 1020; ++n) {
    const std::string t = "说明" + std::to_string(n);
    f[kDotaNoteRecord * static_cast<size_t>(n - 1)] = static_cast<char>(t.size());
    t.copy(f.data() + kDotaNoteRecord * static_cast<size_t>(n - 1) + 1, t.size());
  }
  return f;
}

// A status block: level, hero, camp, speed; the rest zero but gold.
inline std::string StatusBlock(uint8_t level, uint8_t hero, uint8_t camp, uint8_t speed, int32_t gold = 0) {
  std::string b(48, '\0');
  b[0] = static_cast<char>(level);
  b[1] = static_cast<char>(hero);
  b[2] = static_cast<char>(camp);
  b[3] = static_cast<char>(speed);
  SetU32LE(b.data() + 38, static_cast<uint32_t>(gold));
  return b;
}

inline std::string BarBlock(int32_t life, int32_t maxLife, int32_t mana, int32_t maxMana) {
  return I32(life) + I32(maxLife) + I32(mana) + I32(maxMana);
}

inline std::string PositionBlock(uint16_t row, uint16_t col) { return U16(row) + U16(col) + I32(0); }

class HeroBattleTest : public OwnFighterTest {
protected:
  static constexpr int32_t kMateId = 20002;

  void SetUp() override {
    OwnFighterTest::SetUp();
    f().WarKind = 19;
    RO->WarKind = 19;
    zu_ManManager->slots[0]->Scene = 17001;
    ClearHeroSeats();
    root = std::make_unique<TestDataRoot>();
  }
  void TearDown() override {
    CloseHeroBattleScreen();
    if (Vex_DotaStore)
      delete Vex_DotaStore;
    root.reset();
    ClearHeroSeats();
    DotaHeroes.fill(0);
    DotaNotes.fill(0);
    OwnFighterTest::TearDown();
  }

  void WriteHeroFiles() {
    ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota.dat", HeroFile()));
    ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota_Note.DAT", NoteFile()));
  }

  static void Hero(const std::string &payload) { HandleHeroBattleMessage(payload); }

  // Seats 1 and 8 (the own role with hero 2, a team mate with hero 41) and
  // the roster of mode 7 (no battle start) on cells (20, 20) and (22, 24).
  void SeatTwo() {
    WriteHeroFiles();
    Hero(U8(3) + U8(3) + U8(1) + I32(kOwnId) + U8(2) + U8(1) + I32(kMateId) + U8(41));
    Hero(U8(4) + U8(7) + I32(kOwnId) + StatusBlock(3, 2, 1, 4, 500) + BarBlock(80, 100, 30, 60) +
         PositionBlock(20, 20) + I32(kMateId) + StatusBlock(1, 41, 1, 5) + BarBlock(50, 90, 0, 0) +
         PositionBlock(22, 24));
  }

  std::unique_ptr<TestDataRoot> root;
};

} // namespace zu::test
