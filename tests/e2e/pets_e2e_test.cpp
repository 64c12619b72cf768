// The own pet end to end against the local gateway: a pet bought in the pet
// shop comes to follow the own character; the pet command opens the pet
// window, the pet is fed and renamed; an item and money go to the pet
// through the pet backpack; then the pet is traded to the gateway's
// character for his money and medicine. Every request is checked byte for
// byte in the gateway's transcript, and the windows are dumped for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/settings/zu_gameset.h"
#include "e2e/town_talk_fixture.h"
#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_petlistform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/pets/tvex_petbankform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kPartner = 20002, kTraveller = 20001;
using zu::test::kWood;

constexpr uint16_t kFood = 54003, kSandals = 12001, kPartnerMedicine = 20003;

class PetsE2E : public test::LiveWorld {
protected:
  PetsE2E() : LiveWorld(30000, true) {}

  static std::string LastLine() {
    return zu_NoteForm && !zu_NoteForm->systemLines.empty() ? zu_NoteForm->systemLines.back().text : std::string();
  }
  static Tzu_Man *Own() { return Tzu_Role::OwnMan(); }
  // The command menu's position of a command.
  static int32_t PositionOf(int32_t command) {
    for (int32_t p = 2000; p < 2100; ++p)
      if (Tzu_CommandForm::CommandIdOf(p) == command)
        return p;
    return -1;
  }
  static int32_t BagIndexOf(int32_t bag, uint16_t id) {
    for (int32_t i = 0; i < kBagEntries; ++i)
      if (zu_Role->Bags[bag][i].ItemId == id && zu_Role->IsBagEntryUsable(bag, i))
        return i;
    return -1;
  }
  bool Requested(const std::string &hex) const {
    return Transcript().find("REQ 151 " + hex + "\n") != std::string::npos;
  }
};

TEST_F(PetsE2E, APetIsBoughtCaredForGivenItemsAndTraded) {
  ASSERT_TRUE(EnterWorld("pet1", [] {
    return zu_Role && zu_MsgSender && zu_CommandForm && zu_PlayerManager && zu_PlayerManager->FindPlayer(kPartner);
  }));
  DumpScene("world.png");    // brings the sprite bank for the pet figures
  DumpWindows("world2.png"); // and the window pictures, before the windows take theirs

  // The pet shop: the third picture is species 52003, bought by code 3.
  OpenPetStore();
  ASSERT_NE(ty_PetStoreForm, nullptr);
  ty_PetStoreForm->SelectEntry(2);
  DumpWindows("shop.png");
  ty_PetStoreForm->BuyClick();
  ASSERT_TRUE(
      RunUntil([] { return zu_Role->SelectedPet == 1 && zu_Role->GetPetKind() == 52003 && Own() && Own()->Pet; }));
  EXPECT_EQ(zu_Role->Money, 15000u);

  // The pet command opens the pet window; the pet eats its food.
  const int32_t position = PositionOf(2017);
  ASSERT_GE(position, 0);
  zu_CommandForm->RunCommand(position);
  ASSERT_NE(ty_PetForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return ty_PetForm && ty_PetForm->Visible; }));
  ASSERT_EQ(zu_Role->AddItem(kFood, 5, 0, 0), 1);
  ty_PetForm->RefreshFeedList();
  ty_PetForm->FeedEntry(0);
  ASSERT_TRUE(RunUntil([] { return LastLine() == "小宝吃得很开心"; }));
  DumpWindows("pet.png");
  ty_PetForm->RenameEntered(true, "阿宝");
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetPetName() == "阿宝"; }));

  // The pet backpack: a wood to the pet, then 100 taels.
  ASSERT_EQ(zu_Role->AddItem(kWood, 3, 0, 0), 1);
  ty_PetForm->PetBagClick();
  ASSERT_NE(vex_PetBankForm, nullptr);
  EXPECT_EQ(ty_PetForm, nullptr);
  vex_PetBankForm->ID = 3;
  vex_PetBankForm->TabClick();
  const int32_t wood = BagIndexOf(3, kWood);
  ASSERT_GE(wood, 0);
  const TRoleItemEntry moved = zu_Role->Bags[3][wood];
  char woodHex[32];
  std::snprintf(woodHex, sizeof woodHex, "1c 31 75 %02x %02x %02x", moved.Value & 0xFF, moved.Value >> 8, moved.Extra);
  vex_PetBankForm->MoveToPet(3, wood);
  EXPECT_EQ(vex_PetBankForm->PetItemCount, 1);
  DumpWindows("backpack.png");
  vex_PetBankForm->OkClick();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("to pet 5 bytes") != std::string::npos; }));
  zu_CommandForm->RunCommand(position);
  ASSERT_TRUE(RunUntil([] { return ty_PetForm && ty_PetForm->Visible; }));
  ty_PetForm->PetBagClick();
  ASSERT_NE(vex_PetBankForm, nullptr);
  vex_PetBankForm->LeftDown({}, 420, 80); // the money button
  ASSERT_NE(vex_InputEditForm, nullptr);
  vex_InputEditForm->Editor->SetText("100");
  DumpWindows("money.png");
  vex_InputEditForm->OkClick();
  EXPECT_EQ(vex_InputEditForm, nullptr);
  vex_PetBankForm->CancelClick();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("pet deposit") != std::string::npos; }));

  // The pet trade with the gateway's character, the pet-trade switch on
  // (the settings come with the display device, which this client lacks).
  if (!zu_GameSet)
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->options[74 - 60] = 1;
  const uint32_t money = zu_Role->Money;
  const int32_t medicine = zu_Role->CountItem(kPartnerMedicine);
  zu_MsgSender->SendPetTradeInvite(kPartner);
  ASSERT_TRUE(RunUntil([] {
    return ty_PetTradeForm && ty_PetTradeForm->Items.Count == 1 && ty_PetTradeForm->Pets.Count == 1 &&
           ty_PetTradeForm->Money == 500;
  }));
  EXPECT_EQ(ty_PetTradeForm->Side, 1);
  EXPECT_EQ(ty_PetTradeForm->OtherName, "青衫客");
  DumpWindows("trade.png");
  ty_PetTradeForm->ConfirmClick();
  ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedPet == 0 && Own() && !Own()->Pet; }));
  EXPECT_EQ(LastLine(), "完成Q宝交易!");
  EXPECT_EQ(zu_Role->Money, money + 500);
  EXPECT_EQ(zu_Role->CountItem(kPartnerMedicine), medicine + 1);

  const std::string requests[] = {"07 01 03",                // bought by its code
                                  "19",                      // the pet window
                                  "0d f3 d2",                // fed with 54003
                                  "08 b0 a2 b1 a6",          // renamed
                                  woodHex,                   // the wood to the pet
                                  "1f 64 00 00 00",          // 100 taels to the pet
                                  "15 22 4e 00 00",          // the trade asked for
                                  "17 01 23 cb 00 00 3c 01", // the own pet offered
                                  "16 01"};                  // confirmed
  for (const std::string &hex : requests)
    EXPECT_TRUE(Requested(hex)) << hex << "\n" << Transcript();
}

// The town's pet keeper (宠物商人, on the road west of the mercenary
// merchant): his menu's 购买Q宝 opens the pet shop, and the purchase is
// answered by the gateway with the pet, which then follows its owner.
class PetKeeperLive : public test::TownTalkWorld {};

TEST_F(PetKeeperLive, ThePetKeeperSellsAPet) {
  // The shop is made once and kept: one an earlier client of this process
  // left is none of this client's windows.
  delete ty_PetStoreForm;
  ASSERT_TRUE(LiveClient::EnterWorld("pet3", [] { return zu_Role && zu_MsgSender && zu_TalkForm; }));
  DumpScene("world.png");    // brings the sprite bank for the pet figures
  DumpWindows("world2.png"); // and the window pictures, before the windows take theirs
  ASSERT_TRUE(TalkTo(20, 8, 4));
  EXPECT_EQ(zu_TalkForm->Answers[0], "购买Q宝");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ty_PetStoreForm && ty_PetStoreForm->Visible; }))
      << (zu_NoteForm && !zu_NoteForm->systemLines.empty() ? zu_NoteForm->systemLines.back().text : "") << " "
      << (ty_PetStoreForm != nullptr);
  DumpWindows("keeper_shop.png");
  ty_PetStoreForm->SelectEntry(0);
  ty_PetStoreForm->BuyClick();
  ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedPet != 0; })) << Transcript();
  EXPECT_NE(Transcript().find("REQ 151 07 01 01\n"), std::string::npos) << Transcript();
}

// A pet boarded with the keeper, as the player claims it: the keeper's
// 领取寄养的Q宝 asks for the boarded pets, which the gateway sends; the list
// shows the one (阿黄, boarded twenty days ago: a fee of 200 taels), and
// 领取 claims it: the gateway takes the fee and the pet is boarded no more
// (boarded.png).
TEST_F(PetKeeperLive, TheBoardedPetIsListedAndClaimed) {
  ASSERT_TRUE(LiveClient::EnterWorld("petkeeper2", [] {
    return zu_Role && zu_MsgSender && zu_TalkForm && zu_Role->Pets[1].Present == 1 && zu_Role->Money == 12345;
  }));
  DumpScene("world.png");    // brings the sprite bank for the pet figure
  DumpWindows("world2.png"); // and the window pictures, before the windows take theirs
  ASSERT_TRUE(TalkTo(20, 8, 4));
  ASSERT_EQ(zu_TalkForm->Answers[2], "领取寄养的Q宝");
  Answer(2);
  ASSERT_TRUE(RunUntil([] { return ty_PetListForm && ty_PetListForm->Visible; })) << Transcript();
  const Tty_PetListForm &list = *ty_PetListForm;
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(list.ClaimFee(), 200);
  Settle();
  DumpWindows("boarded.png");
  const Tzu_GrBasic &claim = *list.ClaimButton;
  ClickWindowsAt(list.Left + claim.Left + claim.Width / 2, list.Top + claim.Top + claim.Height / 2);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12345 - 200; })) << Transcript();
  EXPECT_TRUE(Logged("pets: boarded pet claimed from slot 1")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return zu_Role->Pets[1].BoardingTime == 0; }));
  EXPECT_FALSE(ty_PetListForm->Visible);
}

// The whole road of a pet as a player finds it in the town: the pet keeper
// sells the pet; 指令, 动作, Q宝状态 opens its window, whose 背包 gives it a
// wood to carry (the gateway answers with the pet's backpack); the keeper's
// Q宝修行生活技能 lets it develop the selling skill, which it learns a
// moment later; then 技能 shows it, a click on it opens the errand window,
// and the wood is sent off to be sold: the pet comes back with the money.
class PetRoadLive : public test::TownTalkWorld {
protected:
  static std::string LastLine() {
    return zu_NoteForm && !zu_NoteForm->systemLines.empty() ? zu_NoteForm->systemLines.back().text : std::string();
  }
  static bool SaidLately(const std::string &line) {
    if (!zu_NoteForm)
      return false;
    for (const auto &l : zu_NoteForm->systemLines)
      if (l.text.find(line) != std::string::npos)
        return true;
    return false;
  }
  // The command menu's position of a command.
  static int32_t PositionOf(int32_t command) {
    for (int32_t p = 2000; p < 2100; ++p)
      if (Tzu_CommandForm::CommandIdOf(p) == command)
        return p;
    return -1;
  }
  void BuyPet() {
    // The shop is made once and kept: one an earlier client of this
    // process left is none of this client's windows.
    delete ty_PetStoreForm;
    ASSERT_TRUE(TalkTo(20, 8, 4));
    Answer(0);
    ASSERT_TRUE(RunUntil([] { return ty_PetStoreForm && ty_PetStoreForm->Visible; }));
    ty_PetStoreForm->SelectEntry(0);
    ty_PetStoreForm->BuyClick();
    ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedPet == 1 && Tzu_Role::OwnMan()->Pet; })) << Transcript();
  }
  void OpenPetWindow() {
    zu_CommandForm->RunCommand(PositionOf(2017));
    ASSERT_TRUE(RunUntil([] { return ty_PetForm && ty_PetForm->Visible; })) << LastLine();
  }
};

TEST_F(PetRoadLive, APetCarriesAWoodLearnsToSellAndSellsIt) {
  ASSERT_TRUE(LiveClient::EnterWorld("pet7", [] { return zu_Role && zu_MsgSender && zu_TalkForm && zu_CommandForm; }));
  DumpScene("world.png");    // brings the sprite bank for the pet figures
  DumpWindows("world2.png"); // and the window pictures, before the windows take theirs
  BuyPet();
  ASSERT_FALSE(HasFatalFailure());

  // The pet window, then its backpack: the wood goes to the pet.
  ASSERT_EQ(zu_Role->AddItem(kWood, 3, 0, 0), 1);
  const int32_t woods = zu_Role->CountItem(kWood);
  OpenPetWindow();
  ASSERT_FALSE(HasFatalFailure());
  DumpWindows("pet_window.png");
  PressButton(ty_PetForm->PetBagButton);
  ASSERT_TRUE(RunUntil([] { return vex_PetBankForm && vex_PetBankForm->Visible; }));
  vex_PetBankForm->ID = 3;
  vex_PetBankForm->TabClick();
  int32_t wood = -1;
  for (int32_t i = 0; i < kBagEntries && wood < 0; ++i)
    if (zu_Role->Bags[3][i].ItemId == kWood && zu_Role->IsBagEntryUsable(3, i))
      wood = i;
  ASSERT_GE(wood, 0);
  vex_PetBankForm->MoveToPet(3, wood);
  // The account's straw sandals go too: a piece of another price, which the
  // gateway must pay as the errand window foretells it.
  int32_t sandals = -1;
  for (int32_t i = 0; i < kBagEntries && sandals < 0; ++i)
    if (zu_Role->Bags[1][i].ItemId == kSandals && zu_Role->IsBagEntryUsable(1, i))
      sandals = i;
  ASSERT_GE(sandals, 0);
  vex_PetBankForm->MoveToPet(1, sandals);
  DumpWindows("backpack.png");
  PressButton(vex_PetBankForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_Role->PetBagHasItems(); })) << Transcript();
  EXPECT_EQ(zu_Role->CountItem(kWood), woods - 1);
  EXPECT_EQ(zu_Role->CountItem(kSandals), 0);

  // The keeper's life skills: 贩卖物品, learnt a moment later.
  ASSERT_TRUE(TalkTo(20, 8, 4));
  EXPECT_EQ(zu_TalkForm->Answers[1], "Q宝修行生活技能");
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return mox_SelSkillForm && mox_SelSkillForm->Visible; })) << LastLine();
  DumpWindows("life_skills.png");
  ClickAt(300 + 40, 200 + 52); // the first entry, 贩卖物品
  ASSERT_TRUE(Logged("pet trains life skill 1"));
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetPetLifeSkillExp(1) > 0; })) << Transcript();
  EXPECT_TRUE(SaidLately("已成功修练到贩卖物品技能")) << LastLine();

  // 技能, then the selling skill: the errand window sells the wood.
  OpenPetWindow();
  ASSERT_FALSE(HasFatalFailure());
  PressButton(ty_PetForm->SkillsButton);
  ASSERT_TRUE(RunUntil([] { return mox_PetSkillForm && mox_PetSkillForm->Visible; }));
  DumpWindows("pet_skills.png");
  ClickAt(290 + 100, 85 + 120 + 6); // the first life skill's row
  ASSERT_TRUE(RunUntil([] { return vex_PetLifeSkillForm && vex_PetLifeSkillForm->Visible; })) << LastLine();
  EXPECT_EQ(vex_PetLifeSkillForm->Mode, 1); // selling
  ASSERT_EQ(vex_PetLifeSkillForm->LeftCount, 2);
  vex_PetLifeSkillForm->CellReleased(0, 0, 0);
  vex_PetLifeSkillForm->CellReleased(0, 1, 0);
  EXPECT_EQ(vex_PetLifeSkillForm->ChosenCount, 2);
  // Seven tenths of the wood's 5 taels (3.5, to the even 4) and of the
  // sandals' 20.
  EXPECT_EQ(vex_PetLifeSkillForm->MoneyTotal, 18u);
  DumpWindows("errand.png");
  PressButton(vex_PetLifeSkillForm->SendButton);
  ASSERT_TRUE(Logged("pet errand 1 with 2 items"));
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetPetMoney() != 0; })) << Transcript();
  EXPECT_EQ(zu_Role->GetPetMoney(), 18);
  EXPECT_TRUE(SaidLately("Q宝卖掉物品带回来18元。")) << LastLine();
  EXPECT_FALSE(zu_Role->PetBagHasItems());
  EXPECT_EQ(vex_PetLifeSkillForm, nullptr);
}

// A delivery to a friend: the courier's pet carries a pet food and its
// own backpack; the keeper's Q宝修行生活技能 teaches it 送东西, 技能 and
// that row open the errand window with the friend button, and 青衫客 (a
// friend, standing in the town) is picked from the drop-down and, the
// second time, typed. The gateway hands each piece over: the outcome says
// so and the piece leaves the pet's backpack.
TEST_F(PetRoadLive, APetDeliversToAFriendPickedOrTyped) {
  ASSERT_TRUE(LiveClient::EnterWorld("courier9", [] {
    return zu_Role && zu_MsgSender && zu_TalkForm && zu_CommandForm && zu_ManManager &&
           zu_ManManager->FindMan(kPartner) && zu_Role->PetBagHasItems();
  }));
  DumpScene("world.png");
  DumpWindows("world2.png");
  BuyPet();
  ASSERT_FALSE(HasFatalFailure());
  if (ty_PetStoreForm && ty_PetStoreForm->Visible)
    ty_PetStoreForm->Close();
  ASSERT_TRUE(RunUntil(test::WindowsAtRest));
  ASSERT_TRUE(TalkTo(20, 8, 4)) << LastLine();
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return mox_SelSkillForm && mox_SelSkillForm->Visible; })) << LastLine();
  ClickAt(300 + 40, 200 + 45 + 23 * 4 + 8); // the fifth entry, 送东西
  ASSERT_TRUE(Logged("pet trains life skill 5"));
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetPetLifeSkillExp(5) > 0; })) << Transcript();
  if (!zu_GameSet)
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->friendNames = {"青衫客"};

  const auto openErrand = [this] {
    OpenPetWindow();
    ASSERT_FALSE(HasFatalFailure());
    PressButton(ty_PetForm->SkillsButton);
    ASSERT_TRUE(RunUntil([] { return mox_PetSkillForm && mox_PetSkillForm->Visible; }));
    ClickAt(290 + 100, 85 + 120 + 21 * 4 + 6); // the fifth life skill's row
    ASSERT_TRUE(RunUntil([] { return vex_PetLifeSkillForm && vex_PetLifeSkillForm->Visible; })) << LastLine();
    EXPECT_EQ(vex_PetLifeSkillForm->Mode, 4); // delivering
    EXPECT_TRUE(vex_PetLifeSkillForm->FriendButton->Visible);
  };
  struct Way {
    const char *name;
    bool picked;
    int32_t carried; // the pieces on the pet before
  };
  for (const Way &way : {Way{"picked", true, 2}, Way{"typed", false, 1}}) {
    SCOPED_TRACE(way.name);
    openErrand();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(vex_PetLifeSkillForm->LeftCount, way.carried);
    // The first piece of the top row (the pieces keep their cells).
    int32_t column = 0;
    while (column < 3 && vex_PetLifeSkillForm->CellEntry(0, column, 0)->Empty())
      ++column;
    ASSERT_LT(column, 3);
    vex_PetLifeSkillForm->CellReleased(0, column, 0);
    ASSERT_EQ(vex_PetLifeSkillForm->ChosenCount, 1);
    if (way.picked) {
      PressButton(vex_PetLifeSkillForm->FriendButton);
      ASSERT_NE(vex_PetLifeSkillForm->FriendPop, nullptr);
      vex_PetLifeSkillForm->FriendPop->OnPick(0);
    } else {
      vex_PetLifeSkillForm->NameEditor->SetText("青衫客");
    }
    EXPECT_EQ(vex_PetLifeSkillForm->NameEditor->Text, "青衫客");
    DumpWindows(std::string("deliver_") + way.name + ".png");
    PressButton(vex_PetLifeSkillForm->SendButton);
    EXPECT_EQ(vex_PetLifeSkillForm, nullptr);
    ASSERT_TRUE(Logged("pet errand 5 to 20002 with 1 items")) << Transcript();
    ASSERT_TRUE(RunUntil([] { return SaidLately("Q宝帮你把物品送出去了。") || SaidLately("Q宝送东西失败！"); }));
    EXPECT_TRUE(SaidLately("Q宝帮你把物品送出去了。")) << LastLine();
    EXPECT_FALSE(SaidLately("Q宝送东西失败！"));
    zu_NoteForm->systemLines.clear();
  }
  // Both pieces went to the friend.
  EXPECT_FALSE(zu_Role->PetBagHasItems());
}

// The pet trade as a player finds it: 指令, 动作, Q宝交易 and a click on
// the traveller (行者, a player of no party: the others' parties keep them
// from trading), who offers his money and a medicine; 确定 hands the pet
// over.
TEST_F(PetRoadLive, APetIsTradedFromTheCommandMenu) {
  // The trade window is made once and kept: one an earlier client of this
  // process left is none of this client's windows.
  delete ty_PetTradeForm;
  ASSERT_TRUE(LiveClient::EnterWorld("pet8", [] {
    return zu_Role && zu_MsgSender && zu_TalkForm && zu_CommandForm && zu_ManManager &&
           zu_ManManager->FindMan(kTraveller);
  }));
  DumpScene("world.png");
  DumpWindows("world2.png");
  BuyPet();
  ASSERT_FALSE(HasFatalFailure());
  // The traveller walks on the grass east of the square: the player walks
  // until he is in view.
  WalkInSightOf(kTraveller);
  // The pet-trade switch on (the settings come with the display device,
  // which this client lacks).
  if (!zu_GameSet)
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->options[74 - 60] = 1;
  zu_CommandForm->RunCommand(PositionOf(2018));
  ASSERT_NE(zu_Cursor, nullptr);
  EXPECT_EQ(zu_Cursor->Shape, 6);
  // A player in a party, or on his way, cannot be picked: the click on his
  // figure comes while the traveller stands.
  ASSERT_TRUE(RunUntil([] { return ManTargetId(*zu_ManManager->FindMan(kTraveller)) == kTraveller; }));
  EXPECT_NE(zu_Cursor->PickArmed, 0);
  PickOnMap(kTraveller, "trade_pick.png");
  ASSERT_TRUE(RunUntil([] { return ty_PetTradeForm && ty_PetTradeForm->Visible && ty_PetTradeForm->Money == 500; }))
      << LastLine() << "\n"
      << Transcript();
  DumpWindows("trade.png");
  EXPECT_EQ(ty_PetTradeForm->OtherName, "行者");
  ty_PetTradeForm->ConfirmClick();
  ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedPet == 0 && !Tzu_Role::OwnMan()->Pet; }));
  EXPECT_EQ(LastLine(), "完成Q宝交易!");
}

} // namespace
