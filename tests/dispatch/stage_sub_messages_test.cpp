// Second-level messages through the real dispatcher: the fighter states of a
// running battle (189/20), the published confession letters (189/63/1), the
// pet backpack (183/35) and the porter's delivery (188/45); and the windows
// that close when a field battle starts.
#include <vector>

#include "battle/tro.h"
#include "data/session/zu_confessions.h"
#include "dispatch/map/zu_close_windows.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "economy_fixture.h"
#include "features/growth/tty_faceoffform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "features/social/tty_textinputform.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/tty_purelistform.h"
#include "net/net_hooks.h"
#include "net/zu_commute.h"
#include "world/people/tty_pet.h"

namespace zu::test {
namespace {

// Clears the battle, the records and the pet backpack after each test, since the messages write to
// objects that outlive a single test body. The two builders produce records in their exact wire
// size, so the tests can cut them or overwrite single bytes at known places.
class StageSubMessages : public EconomyMessagesTest {
protected:
  void TearDown() override {
    RO_Fight.reset();
    RecordTables = {};
    ConfessionRecords.fill(TConfessionRecord{});
    // Done before the base TearDown, while the stage can still be reached.
    for (auto &page : zu_StageCtrl->petBackpack)
      for (auto &cell : page)
        cell.fill(0);
    EconomyMessagesTest::TearDown();
  }
  // A 15-byte backpack entry: item id, value, quality, then the item's
  // further bytes.
  static std::string Entry(uint16_t itemId, uint16_t value, uint8_t quality) {
    // 2 + 2 + 1 bytes of fields and 10 more make the 15. The filler is 7 and not 0, so comparing a
    // whole entry also shows that the further bytes were copied.
    std::string e = Bytes().u16(itemId).u16(value).u8(quality);
    e.append(10, '\x07');
    return e;
  }
  // A published confession letter of 563 bytes.
  static std::string Letter(const std::string &author, const std::string &addressee, const std::string &reply) {
    // Each short text takes a length byte and its full field: 4 + 4 + 9 + 255 + 9 + 251 + 31 =
    // 563. The addressee's length byte therefore lies at offset 4 + 4 + 9 + 255 = 272.
    std::string r = Bytes().i32(30).i32(200021).shortText(author, 8);
    r += Bytes().shortText("心意", 254);
    r += Bytes().shortText(addressee, 8);
    r += Bytes().shortText(reply, 250);
    r += Bytes().shortText("情人节告白信", 30);
    return r;
  }
};

// The server's transfer announcement (50/67): the key goes to the game
// window, the new server's address (cut to 15 characters) to the stage; an
// announcement too short for its address moves nothing.
TEST_F(StageSubMessages, ATransferAnnouncementKeepsTheKeyAndTheNewAddress) {
  std::vector<int32_t> keys;
  const auto saved = NetHooks().storeTransferKey;
  // The replacement writes to a local vector by reference, so the saved hook has to be put back
  // before the test ends.
  NetHooks().storeTransferKey = [&](int32_t key) { keys.push_back(key); };
  zu_StageCtrl->gatewayAddress = "127.1.0.1";
  // Nine characters are announced and four arrive. The key in front is complete, but it must not
  // be stored either: the message takes effect as a whole or not at all.
  EXPECT_FALSE(Dispatch(50, Bytes().u8(67).i32(730044).u8(9).raw("10.0")));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(zu_StageCtrl->gatewayAddress, "127.1.0.1");
  EXPECT_FALSE(zu_StageCtrl->transferInProgress);
  zu_Commute->transferPending = true;
  // All 17 announced bytes are there, and the stage keeps the first 15, without the final "1x".
  // The pending mark on the connection gives way to the stage's transfer flag.
  EXPECT_TRUE(Dispatch(50, Bytes().u8(67).i32(730044).u8(17).raw("203.113.100.2001x")));
  EXPECT_EQ(keys, std::vector<int32_t>{730044});
  EXPECT_EQ(zu_StageCtrl->gatewayAddress, "203.113.100.200");
  EXPECT_TRUE(zu_StageCtrl->transferInProgress);
  EXPECT_FALSE(zu_Commute->transferPending);
  zu_StageCtrl->transferInProgress = false;
  NetHooks().storeTransferKey = saved;
}

TEST_F(StageSubMessages, FighterStatesReachTheRunningBattleOnly) {
  const std::string states = Bytes().u8(20).u8(2).i32(4242).i32(75);
  // With no battle running the message is still accepted, so the dispatcher reports true and there
  // is just nothing to change.
  EXPECT_TRUE(Dispatch(189, states)) << "outside a battle nothing changes";
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 3;
  RO_Fight->PlayerCount = 1;
  // The fighter is found by the id 4242 from the message, so a present player with that id is all
  // this battle needs.
  Human &h = RO_Fight->Players[0];
  h.Present = 1;
  h.FighterId = 4242;
  EXPECT_TRUE(Dispatch(189, states));
  // Status kind 2 lands in entry 1 of the timed statuses, with 75 as its value and 34 as the
  // effect code that belongs to the kind.
  EXPECT_EQ(h.TimedStatuses[1].EffectCode, 34);
  EXPECT_EQ(h.TimedStatuses[1].StatusKind, 2);
  EXPECT_EQ(h.TimedStatuses[1].Value, 75);
}

TEST_F(StageSubMessages, PublishedLettersFillTheConfessionRecords) {
  // An old author in a place that the two letters do not reach: it must be empty afterwards,
  // because the message replaces all the records.
  ConfessionRecords[5].Author = "旧的";
  std::string longName = Letter("段誉", "王语嫣", "");
  // Offset 272 is the addressee's length byte. The 200 is cut to the field's 8 bytes, so the six
  // bytes of the name come back with two zeros of padding, as the table expects.
  longName[272] = static_cast<char>(200); // a length beyond the field is cut to it
  ASSERT_TRUE(Dispatch(189, Bytes().u8(63).u8(1).raw(Letter("萧峰", "阿朱", "我愿意")).raw(longName)));
  const struct {
    int index;
    std::string author, addressee, reply;
  } cases[] = {
      {0, "萧峰", "阿朱", "我愿意"},
      {1, "段誉", std::string("王语嫣") + std::string(2, '\0'), ""},
      {5, "", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ConfessionRecords[static_cast<size_t>(c.index)].Author, c.author) << c.index;
    EXPECT_EQ(ConfessionRecords[static_cast<size_t>(c.index)].Addressee, c.addressee) << c.index;
    EXPECT_EQ(ConfessionRecords[static_cast<size_t>(c.index)].Reply, c.reply) << c.index;
  }
}

TEST_F(StageSubMessages, PetBackpackIsRefilledAndTheWorkAidMarksThePet) {
  own->Pet = std::make_unique<Tty_Pet>(own);
  zu_StageCtrl->petBackpack[3][24][0] = 9; // an old entry goes
  // The empty record in the middle is skipped without leaving a gap, so the third record ends up
  // in the second place. Item 58205 is the one that sets the pet's WorkAid.
  const std::string records = Entry(kHerb, 5, 1) + Entry(0, 0, 0) + Entry(58205, 1, 0);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(35).raw(records)));
  // A reference into the stage's own array, so the checks after the later messages see the current
  // contents.
  const auto &page = zu_StageCtrl->petBackpack[0];
  EXPECT_EQ(std::string(page[0].begin(), page[0].end()), Entry(kHerb, 5, 1));
  EXPECT_EQ(std::string(page[1].begin(), page[1].end()), Entry(58205, 1, 0)) << "the empty record takes no entry";
  EXPECT_EQ(page[2][0], 0);
  EXPECT_EQ(zu_StageCtrl->petBackpack[3][24][0], 0);
  EXPECT_EQ(own->Pet->WorkAid, 1);
  EXPECT_TRUE(zu_Role->PetBagHasItems());

  // A cut record leaves the backpack as it was; more records than entries
  // fill the 100 entries.
  EXPECT_FALSE(Dispatch(183, Bytes().u8(35).raw(Entry(kHerb, 9, 9).substr(0, 14))));
  // Byte 2 is the low byte of the value. It is still 5 and not 9, so the cut message was refused
  // before anything was cleared.
  EXPECT_EQ(page[0][2], 5);
  std::string many;
  for (int i = 1; i <= 101; ++i)
    many += Entry(static_cast<uint16_t>(kHerb), static_cast<uint16_t>(i), 0);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(35).raw(many)));
  // Four pages of 25 entries: the record with the value 100 takes the last place, and the 101st is
  // dropped.
  EXPECT_EQ(zu_StageCtrl->petBackpack[3][24][2], 100);
}

TEST_F(StageSubMessages, PorterDeliveryPutsTheCarriedGoodsOnTheShortcutBar) {
  constexpr uint16_t kCarried = 28007;
  Item(kCarried, 20, "货物", 0);
  // Nothing is carried yet: the message is accepted and the bar stays empty.
  EXPECT_TRUE(Dispatch(188, Bytes().u8(45)));
  EXPECT_EQ(Count(kCarried, 20), 0);
  Give(kCarried, 0, 0, 2);
  EXPECT_TRUE(Dispatch(188, Bytes().u8(45)));
  // Both pieces change from state 0 to state 20, so none is left in the ordinary state.
  EXPECT_EQ(Count(kCarried, 20), 2);
  EXPECT_EQ(Count(kCarried, 0), 0);
}

// The windows that must not stay open in a battle hide; the contest windows
// only on the second server. The name prompt is one of the common dialogs.
TEST_F(StageSubMessages, BattleStartHidesTheWindowsThatMustNotStayOpen) {
  // The prompt comes with the fixture's common dialogs. It is therefore among the windows to hide,
  // but is neither registered nor deleted here.
  ASSERT_NE(ty_TextInputForm, nullptr);
  for (const bool secondServer : {false, true}) {
    ty_GiveFlowerForm = new Tty_GiveFlowerForm();
    ty_PureListForm = new Tty_PureListForm();
    ty_FaceOffForm = std::make_unique<Tty_FaceOffForm>();
    ty_MercenaryForm = new Tty_MercenaryForm();
    ty_AirLightForm = new Tty_AirLightForm();
    zu_WugonRaceForm = new Tzu_WugonRaceForm();
    zu_FactionRaceForm = new Tzu_FactionRaceForm();
    // Holds copies of the pointers for the loops below, so they may be used only until the windows
    // are deleted at the end of the pass.
    const std::vector<Tzu_GrBasic *> opened = {ty_GiveFlowerForm, ty_PureListForm, ty_FaceOffForm.get(),
                                               ty_MercenaryForm,  ty_AirLightForm, zu_WugonRaceForm,
                                               zu_FactionRaceForm};
    const std::vector<Tzu_GrBasic *> always = {ty_GiveFlowerForm, ty_PureListForm, ty_FaceOffForm.get(),
                                               ty_MercenaryForm,  ty_AirLightForm, ty_TextInputForm};
    const std::vector<Tzu_GrBasic *> contest = {zu_WugonRaceForm, zu_FactionRaceForm};
    for (Tzu_GrBasic *w : opened)
      zu_MenuHandler->RegisterForm(w);
    for (Tzu_GrBasic *w : always)
      zu_MenuHandler->SetFormVisible(w, true);
    for (Tzu_GrBasic *w : contest)
      zu_MenuHandler->SetFormVisible(w, true);
    // Another dialog keeps its modal state.
    zu_MenuHandler->SetModal(true, zu_OKCancelForm);
    zu_Commute->useSecondSocket = secondServer;
    CloseWindowsForBattle();
    // The manager works off its queues before the checks, so that changes still waiting there
    // count as well.
    zu_MenuHandler->ProcessQueues();
    for (Tzu_GrBasic *w : always)
      EXPECT_FALSE(w->Visible) << secondServer;
    // The contest windows stay open in the first pass and hide in the second, where the second
    // connection is in use.
    for (Tzu_GrBasic *w : contest)
      EXPECT_EQ(w->Visible, !secondServer);
    EXPECT_EQ(zu_MenuHandler->ModalForm, zu_OKCancelForm);
    zu_MenuHandler->SetModal(false, nullptr);
    zu_Commute->useSecondSocket = false;
    // Each window leaves the manager before it is deleted, so the manager keeps no pointer to a
    // freed one. The globals are then set to null, which lets the second pass start afresh.
    for (Tzu_GrBasic *w : opened)
      zu_MenuHandler->UnregisterForm(w);
    delete ty_GiveFlowerForm;
    delete ty_PureListForm;
    ty_FaceOffForm.reset();
    delete ty_MercenaryForm;
    delete ty_AirLightForm;
    delete zu_WugonRaceForm;
    delete zu_FactionRaceForm;
    ty_GiveFlowerForm = nullptr;
    ty_PureListForm = nullptr;
    ty_MercenaryForm = nullptr;
    ty_AirLightForm = nullptr;
    zu_WugonRaceForm = nullptr;
    zu_FactionRaceForm = nullptr;
  }
}

} // namespace
} // namespace zu::test
