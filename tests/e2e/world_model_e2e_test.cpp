// The sample world's model end to end: the client logs in against the local
// gateway, enters the world and keeps stepping while the gateway's script
// runs; the test looks at what the handlers made of it: the ground items and
// corpses, the passer-by with his party and invitation, the loot permission
// on the system line, the tick counter, the own role's updates of items,
// money, arts, skills and wear, the passer-by's worn sword, and the change of map that places the own character anew
// and answers the scene ready with request 114.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class WorldModel : public test::LiveWorld {
protected:
  bool EnterWorld() {
    return test::LiveClient::EnterWorld("wanderer", [] { return zu_ManManager && zu_ManManager->OwnMan; });
  }

  bool Sent(const std::string &what) { return Transcript().find(what) != std::string::npos; }
  static int32_t Item(int id, int value, int x, int y) {
    return zu_GdItemManager->Find(static_cast<uint16_t>(id), static_cast<int16_t>(value), 0, static_cast<uint16_t>(x),
                                  static_cast<uint16_t>(y), 0);
  }
};

TEST_F(WorldModel, GroundPeopleAndAChangeOfMapFollowTheServer) {
  ASSERT_TRUE(EnterWorld());
  ASSERT_NE(zu_GdItemManager, nullptr);
  // The ground list and the corpse list of the town.
  ASSERT_TRUE(RunUntil([] { return zu_GdItemManager->liveCount == 2 && zu_BodyManager->Count == 1; }));
  EXPECT_GE(Item(28001, 4, 460, 320), 0);
  EXPECT_GE(Item(28002, 2, 320, 340), 0);
  // The own character loots the corpse: dropped on him, it asks the server
  // for what it carries (request 15 with the corpse's item and value).
  Tzu_Body *corpse = nullptr;
  for (int32_t i = 0; !corpse && i < Tzu_BodyManager::kSlots; ++i)
    corpse = zu_BodyManager->Get(i);
  ASSERT_NE(corpse, nullptr);
  corpse->DropOnto(zu_ManManager->OwnMan);
  ASSERT_TRUE(RunUntil([&] { return Sent("REQ 15 01 9d 01 00"); })) << Transcript();
  // The tick counter starts and is reported back with request 26.
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->playCounterRunning; }));
  ASSERT_TRUE(RunUntil([&] { return Sent("REQ 26 e1 10 00 00"); })) << Transcript();
  // The passer-by forms a party, which this account only reads of: he
  // invites only the "team" accounts, whose players he asks.
  ASSERT_TRUE(RunUntil([] { return zu_PartyManager && zu_PartyManager->FindParty(9); }));
  EXPECT_EQ(zu_PartyManager->FindParty(9)->name, "游侠队");
  // The passer-by drops an item; he allows the loot.
  ASSERT_TRUE(RunUntil([] { return zu_GdItemManager->Find(28003, 2, 0, 430, 360, 0) >= 0; }));
  EXPECT_NE(zu_ManManager->GetMan(zu_ManManager->IndexOfId(20006)), nullptr);
  ASSERT_TRUE(RunUntil([&] { return SystemSaidOrQueued("游侠授权你捡取他尸体上的物品"); }));
  // Someone else takes it, the other item goes, a corpse is added.
  ASSERT_TRUE(RunUntil([] { return zu_BodyManager->Count == 2; }));
  EXPECT_EQ(zu_GdItemManager->liveCount, 1);
  EXPECT_LT(Item(28003, 2, 430, 360), 0);
  EXPECT_LT(Item(28002, 2, 320, 340), 0);
  // He leaves his party, and it ends, without a question or an answer.
  ASSERT_TRUE(RunUntil([] { return zu_PartyManager->FindParty(9) == nullptr; }));
  EXPECT_FALSE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  EXPECT_FALSE(Sent("REQ 45 ")) << Transcript();
  // The change of map: the own character stands at the arrival point and
  // the scene ready is answered with 114 after it.
  ASSERT_TRUE(RunUntil([] {
    const Tzu_Man *own = zu_ManManager->OwnMan;
    return own && own->GetX() == 496 && own->GetY() == 364;
  }));
  EXPECT_EQ(zu_ManManager->GetMan(zu_ManManager->IndexOfId(20006)), nullptr); // the others are gone
  EXPECT_EQ(zu_PartyManager->FindParty(9), nullptr);                          // its leader left: the party is gone
  ASSERT_TRUE(RunUntil([&] {
    const std::string t = Transcript();
    const std::size_t change = t.find("MSG 8 ");
    return change != std::string::npos && t.find("REQ 114", change) != std::string::npos;
  })) << Transcript();
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 1000);
  EXPECT_EQ(zu_SceneCtrl->WaitingReady, 0);
  // The town's players are in view again once the new scene stands.
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->GetMan(zu_ManManager->IndexOfId(20004)) != nullptr; }))
      << Transcript();
}

// Shown again after the change of map, the town's people are who they were:
// 青衫客's record still names his school, organisation and party and the
// nickname he took in the chat, so his plate keeps its four lines (a bare
// record had left his name alone on it).
TEST_F(WorldModel, TheTownsPeopleShownAgainKeepTheirPlates) {
  constexpr int32_t kSpeaker = 20002;
  ASSERT_TRUE(EnterWorld());
  ASSERT_TRUE(RunUntil([] {
    const Tzu_Man *own = zu_ManManager->OwnMan;
    return own && own->GetX() == 496 && own->GetY() == 364 && zu_SceneCtrl->WaitingReady == 0 &&
           zu_ManManager->IndexOfId(kSpeaker) >= 0;
  })) << Transcript();
  Frame();
  const Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kSpeaker));
  ASSERT_NE(man, nullptr);
  const Tzu_Player *p = zu_PlayerManager->FindPlayer(kSpeaker);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(man->Player, p);
  EXPECT_EQ(p->nickname, "剑客");
  EXPECT_EQ(p->schoolId, 19);
  EXPECT_EQ(p->orgId, 3);
  EXPECT_EQ(p->partyId, 7);
  EXPECT_NE(man->SchoolLine(), "");
  EXPECT_EQ(zu_OrgManager->NameOf(p->orgId), "青龙帮");
}

TEST_F(WorldModel, ChatLinesOfEveryChannelReachTheChatWindow) {
  ASSERT_TRUE(EnterWorld());
  auto chat = [](const std::string &text, int kind) {
    for (const auto &l : zu_NoteForm->chatLines)
      if (l.text == text && l.kind == kind)
        return true;
    return false;
  };
  // The speaker becomes known first; his lines carry the channels' prefixes
  // and kinds, a game master is named by his number, the notices follow.
  ASSERT_TRUE(RunUntil([&] { return chat("春风送暖", 14); }));
  const struct {
    const char *line;
    int kind;
  } lines[] = {{"<全>青衫客: 各位好", 1},   {"<仙>青衫客: 天下太平", 2},   {"<密>青衫客: 悄悄话", 3},
               {"<门>青衫客: 师门集合", 4}, {"<组>青衫客: 帮会议事", 5},   {"<队>青衫客: 队伍出发", 6},
               {"<轻>青衫客: 天气不错", 7}, {"<卖>青衫客: 收购药材", 8},   {"<全>GM100: 欢迎来到蓝屿", 1},
               {"<卖>: 上好铁剑一把", 15},  {"每日公告: 今日双倍经验", 10}};
  for (const auto &l : lines)
    EXPECT_TRUE(chat(l.line, l.kind)) << l.line;
  // The archiving notice came and went.
  EXPECT_FALSE(zu_StageCtrl->archiving);
}

// The speaker of the chat is one of the town's people, whom the gateway has
// named with his school, organisation and party before he speaks: the record
// that comes with his lines keeps them (for the head of 白虎堂 he is one of
// its officers), so his plate still shows his school and organisation over
// the nickname he takes and his name, and he still leads his party.
struct TSpeakerCase {
  const char *account;
  uint16_t org;
  const char *orgName;
};

void PrintTo(const TSpeakerCase &c, std::ostream *os) { *os << c.account; }

class ChatSpeaker : public test::LiveWorld, public ::testing::WithParamInterface<TSpeakerCase> {};

TEST_P(ChatSpeaker, KeepsWhatTheTownSaidOfHim) {
  constexpr int32_t kSpeaker = 20002, kApothecary = 20003;
  const TSpeakerCase &c = GetParam();
  ASSERT_TRUE(LiveClient::EnterWorld(c.account, [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  // His wave ends the chat of the first minutes; everything sent before it
  // has reached the client once a frame is run.
  ASSERT_TRUE(Logged("MSG 19 "));
  Frame();
  const Tzu_Player *p = zu_PlayerManager->FindPlayer(kSpeaker);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nickname, "剑客");
  EXPECT_EQ(p->schoolId, 19);
  EXPECT_EQ(p->orgId, c.org);
  EXPECT_EQ(p->partyId, 7);
  EXPECT_EQ(p->shape, 128);
  const Tzu_Party *party = zu_PartyManager->FindParty(7);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->leader, p);
  const Tzu_Player *apothecary = zu_PlayerManager->FindPlayer(kApothecary);
  ASSERT_NE(apothecary, nullptr);
  EXPECT_EQ(apothecary->partyId, 7);
  const Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kSpeaker));
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->Player, p);
  EXPECT_NE(man->SchoolLine(), "");
  EXPECT_EQ(zu_OrgManager->NameOf(p->orgId), c.orgName);
  ASSERT_NE(man->Team, nullptr);
  EXPECT_EQ(man->Team->Key, kSpeaker);
}

INSTANTIATE_TEST_SUITE_P(Accounts, ChatSpeaker,
                         ::testing::Values(TSpeakerCase{"hero", 3, "青龙帮"}, TSpeakerCase{"wanderer", 3, "青龙帮"},
                                           TSpeakerCase{"orghead", 9, "白虎堂"}),
                         [](const auto &info) { return std::string(info.param.account); });

TEST_F(WorldModel, TheServerChangesTheOwnRoleAndWhatOthersWear) {
  ASSERT_TRUE(EnterWorld());
  ASSERT_NE(zu_Role, nullptr);
  EXPECT_EQ(zu_Role->CountItem(20001), 2);
  // Iron ore added, a wound medicine used up, the money set.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(30002) == 2; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(20001) == 1; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12345u; }));
  // The art slot, the skill table and the cloth's wear.
  ASSERT_TRUE(RunUntil([] { return zu_Role->EquippedArts[14] == 1101; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->SkillCount == 2; }));
  EXPECT_EQ(zu_Role->Skills[0].ArtId, 1001);
  EXPECT_EQ(zu_Role->Skills[1].Exp, 150);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Worn[2].Extra == 79; }));
  EXPECT_EQ(zu_Role->Worn[2].ItemId, 11001);
  // The passer-by's battle value, and his sword shown and put away.
  ASSERT_TRUE(RunUntil([] {
    const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(20006) : nullptr;
    return p && p->battleValue == 250;
  }));
  auto sword = [] {
    const Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(20006));
    return m ? m->EquipLook[3].itemId : -1;
  };
  ASSERT_TRUE(RunUntil([&] { return sword() == 10002; }));
  ASSERT_TRUE(RunUntil([&] { return sword() == 0; }));
}

} // namespace
