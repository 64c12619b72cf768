// The pet follower: its species looks, the follow place, the step, the own
// pet's needs and notices, its talk and the work cycle.
#include <string>

#include "world/people/tty_pet.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

class PetFollower : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    zu_ManManager->OwnMan = &Own();
    Own().PlaceAt(1000, 1000, 4);
    Role().SelectedPet = 1;
    Role().Pets[1].Name = "小白";
    Role().Pets[1].Species = 52002;
    Role().Pets[1].Present = 1;
  }
  Tty_Pet &OwnPet(int32_t species = 52002) {
    ManAttachPet(Own(), species, "小白");
    return *Own().Pet;
  }
  std::string LastChat() const { return note.chatLines.empty() ? std::string() : note.chatLines.back().text; }
  // Runs one needs check now.
  void NeedsCheck(Tty_Pet &pet) {
    zu_NowTime += pet.NeedsPeriod + 1;
    pet.CheckNeeds();
  }
};

TEST_F(PetFollower, AnUnknownSpeciesKeepsTheNewPetsLook) {
  Tty_Pet pet(&Own());
  pet.SetSpecies(51999);
  EXPECT_EQ(pet.Species, 51999);
  EXPECT_EQ(pet.Figure, 0);
  EXPECT_EQ(pet.FollowX, 30);
  EXPECT_EQ(pet.FollowY, 30);
  EXPECT_EQ(pet.FollowBack, 0);
  pet.SetSpecies(52009);
  EXPECT_EQ(pet.Figure, 20507);
  EXPECT_EQ(pet.BubbleDY, -110);
}

TEST_F(PetFollower, TheFollowPlaceDependsOnTheOwnersFacing) {
  Tty_Pet &pet = OwnPet();
  pet.FollowX = 20;
  pet.FollowY = 10;
  pet.FollowBack = 10;
  struct Case {
    uint8_t facing;
    int32_t x, y;
  } cases[] = {{0, 460, 485}, {1, 480, 510}, {2, 500, 510}, {3, 520, 510}, {4, 460, 490}};
  for (const Case &c : cases) {
    Own().Facing = c.facing;
    pet.FollowTo(500, 500);
    EXPECT_EQ(pet.DestX, c.x) << int(c.facing);
    EXPECT_EQ(pet.DestY, c.y) << int(c.facing);
    EXPECT_EQ(pet.Moving, 1);
  }
  pet.StepTo(-5, -7); // a point off the map's corner is taken at the edge
  EXPECT_EQ(pet.DestX, 0);
  EXPECT_EQ(pet.DestY, 0);
}

TEST_F(PetFollower, StepsAdvanceByTimeNeverPastTheDestination) {
  Tty_Pet &pet = OwnPet();
  pet.PlaceAt(100, 100);
  pet.StepTo(100, 100); // no distance: ends at once without moving
  pet.Update();
  EXPECT_EQ(pet.Moving, 0);
  EXPECT_EQ(pet.X, 100);

  pet.StepTo(3100, 100); // 3000 px or more is jumped
  pet.Update();
  EXPECT_EQ(pet.X, 3100);
  EXPECT_EQ(pet.Moving, 0);

  // Speed 260 + 40 = 300 px in 2000 ms: 100 ms give 15 px, an odd sum with
  // y, so x takes one pixel more.
  pet.PlaceAt(100, 100);
  pet.StepTo(200, 100);
  zu_NowTime += 100;
  pet.Update();
  EXPECT_EQ(pet.X, 116);
  EXPECT_EQ(pet.Y, 100);
  zu_NowTime += 10000;
  pet.Update();
  EXPECT_EQ(pet.X, 200);
  EXPECT_EQ(pet.Moving, 0);
}

TEST_F(PetFollower, AHungryPetLosesMoodAndTamenessAndSaysSo) {
  Tty_Pet &pet = OwnPet();
  Role().Pets[1].Satiety = 1;
  Role().Pets[1].Mood = 60;
  Role().Pets[1].Tameness = 9;
  NeedsCheck(pet);
  EXPECT_EQ(Role().Pets[1].Satiety, 0);
  EXPECT_EQ(Role().Pets[1].Mood, 59);
  EXPECT_EQ(Role().Pets[1].Tameness, 8);
  EXPECT_EQ(pet.Satiety, 0); // the follower's copy follows the record
  EXPECT_EQ(LastLine(), "小白需要喂食......");
  EXPECT_EQ(LastChat(), "<Q宝讯息>小白饿到快生病了!");

  Role().Pets[1].Satiety = 45;
  NeedsCheck(pet);
  EXPECT_EQ(LastChat(), "<Q宝讯息>小白肚子饿了......");

  // While training nothing is eaten and nothing is said.
  pet.Training = 1;
  const std::size_t lines = note.chatLines.size();
  NeedsCheck(pet);
  EXPECT_EQ(Role().Pets[1].Satiety, 43);
  EXPECT_EQ(note.chatLines.size(), lines);
}

TEST_F(PetFollower, FatigueGivesThreeNotices) {
  Tty_Pet &pet = OwnPet();
  struct Case {
    uint8_t fatigue;
    const char *chat; // nullptr: no notice
    bool systemLine;
  } cases[] = {{119, nullptr, false},
               {120, "<Q宝讯息>小白宠物看起来有点疲倦!", false},
               {180, "<Q宝讯息>小白宠物看起来很累的样子", true},
               {200, "<Q宝讯息>小白宠物累到快要生病!", false}};
  for (const Case &c : cases) {
    Role().Pets[1].Satiety = 90;
    Role().Pets[1].Fatigue = c.fatigue;
    note.chatLines.clear();
    note.systemLines.clear();
    NeedsCheck(pet);
    EXPECT_EQ(LastChat(), c.chat ? c.chat : "") << int(c.fatigue);
    EXPECT_EQ(LastLine(), c.systemLine ? "宠物需要休息........  宠物需要休息........" : "") << int(c.fatigue);
  }
}

TEST_F(PetFollower, TheEmotionFollowsTheMoodAtEveryCall) {
  Tty_Pet &pet = OwnPet();
  struct Case {
    uint8_t mood, emotion;
  } cases[] = {{24, 3}, {25, 4}, {50, 0}, {76, 2}, {101, 2}};
  for (const Case &c : cases) {
    Role().Pets[1].Mood = c.mood;
    pet.CheckNeeds();
    EXPECT_EQ(Role().Pets[1].Emotion, c.emotion) << int(c.mood);
  }
}

TEST_F(PetFollower, PetsTalkByMoodOrBySpecies) {
  Tty_Pet &own = OwnPet();
  Role().Pets[1].Satiety = 20;
  const std::string line = own.PickLine();
  bool hungry = false;
  for (const char *l :
       {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？",
        "吼~~给我食物，不然咬你！", "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"})
    hungry = hungry || line == l;
  EXPECT_TRUE(hungry) << line;

  Tzu_Man other;
  struct Case {
    int32_t species;
    const char *line;
  } cases[] = {{52003, "汪！汪！汪！"}, {52011, "呼～呼～呼"}, {52019, "沙..沙..沙..."}, {52009, ""}};
  for (const Case &c : cases) {
    ManAttachPet(other, c.species, "阿黄");
    EXPECT_EQ(other.Pet->PickLine(), c.line) << c.species;
  }
  other.Pet->Talk(); // a pet without a sound shows no bubble
  EXPECT_EQ(other.Pet->Talking, 0);
  ManAttachPet(other, 52003, "");
  other.Pet->Talk();
  EXPECT_EQ(other.Pet->TalkText, "汪！汪！汪！");
  EXPECT_EQ(other.Pet->Name, "阿黄"); // an empty name keeps the old one
  zu_NowTime += 2001;
  other.Pet->Update();
  EXPECT_EQ(other.Pet->Talking, 0);
  EXPECT_TRUE(other.Pet->TalkText.empty());
  ManDetachPet(other);
  EXPECT_FALSE(other.Pet);
}

TEST_F(PetFollower, AWorkCycleIsDueAfterItsLength) {
  Tty_Pet &pet = OwnPet();
  Role().Pets[1].Speed = 0;
  Role().Pets[1].LifeSkills[2].Exp = 0;
  pet.WorkKind[1] = 1;
  // Level 0 and speed 0 take the longest cycle: 278 s + 2 s.
  const uint32_t start = zu_NowTime;
  zu_NowTime = start + 280000;
  EXPECT_FALSE(pet.WorkDue(start));
  zu_NowTime = start + 280001;
  EXPECT_TRUE(pet.WorkDue(start));
  EXPECT_EQ(pet.WorkTimerIdle, 0);
  // Speed 250: 2500 / 250 = 10 s; 4 s of it had passed when it started.
  Role().Pets[1].Speed = 250;
  pet.WorkElapsed = 4000;
  zu_NowTime = start + 8000;
  EXPECT_FALSE(pet.WorkDue(start));
  zu_NowTime = start + 8001;
  EXPECT_TRUE(pet.WorkDue(start));
  // A play outing is due 22 s after its start, at once past that.
  pet.PlayOutingStarted = 1;
  pet.PlayOuting = 0;
  EXPECT_FALSE(pet.WorkDue(start));
  pet.PlayOuting = 1;
  pet.WorkElapsed = 23000;
  EXPECT_TRUE(pet.WorkDue(start));
}

TEST_F(PetFollower, GrowthGivesTheGlowStage) {
  struct Case {
    int32_t growth, stage;
  } cases[] = {{9999, 0}, {10000, 1}, {40000, 4}, {80000, 3}, {100000, 2}};
  for (const Case &c : cases) {
    Role().Pets[1].Growth = c.growth;
    EXPECT_EQ(PetGrowthStage(), c.stage) << c.growth;
  }
}

} // namespace
} // namespace zu::test
