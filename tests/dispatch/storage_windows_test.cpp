// The safe box's code window, the storing windows, the storage-box takes,
// the treasure box and the portable menus: what each sends, what it refuses
// and which typed counts it takes.
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "data/session/stored_items.h"
#include "dispatch/trade/zu_safebox_messages.h"
#include "economy_fixture.h"
#include "features/services/storage_lists.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_gunbulletloaded.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_jewelbox.h"
#include "features/services/tmox_savestuffform.h"
#include "features/services/tmox_viexpress.h"
#include "features/trade/tqi_bankhandle.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"

using namespace zu;
using namespace zu::test;

namespace {

std::string StoreBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v)
    s.push_back(static_cast<char>(b));
  return s;
}

class StorageWindows : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    StageStorage = TStorageTables{};
    JewelBoxItems.fill(TJewelBoxItem{});
  }
  void TearDown() override {
    for (Tzu_Form *w :
         std::initializer_list<Tzu_Form *>{mox_ApplyStrongBox.get(), mox_SaveStuffForm.get(), vex_SaveStuffForm.get(),
                                           mox_JewelBox.get(), mox_VIExpress.get(), mox_VIBodyGuard.get()})
      if (w && zu_MenuHandler) {
        zu_MenuHandler->SetModal(false, w);
        zu_MenuHandler->UnregisterForm(w);
      }
    mox_ApplyStrongBox.reset();
    mox_SaveStuffForm.reset();
    vex_SaveStuffForm.reset();
    mox_JewelBox.reset();
    mox_VIExpress.reset();
    mox_VIBodyGuard.reset();
    if (mox_GunBulletLoaded && zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, mox_GunBulletLoaded.get());
      zu_MenuHandler->UnregisterForm(mox_GunBulletLoaded.get());
    }
    mox_GunBulletLoaded.reset();
    zu_CommandForm.reset();
    mox_HighLevelSkill.reset();
    if (Rav_Form && Rav_Form->Visible)
      Rav_Form->CloseWindow();
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    harness.Frames(1);
    EconomyMessagesTest::TearDown();
  }
  bool M185(int sub, const Bytes &b) { return Dispatch(185, Bytes().u8(sub).raw(b)); }
  // The safe box lists one herb record of `count` pieces (quality 3).
  void ListSafeBox(uint16_t count) {
    ASSERT_TRUE(M185(36, Bytes().u16(kHerb).u16(7).u8(3).u16(count)));
    ASSERT_TRUE(Rav_Form && Rav_Form->Visible);
  }
  std::vector<std::string> TakeQueued() {
    std::vector<std::string> q = Queued();
    zu_Commute->ClearQueues();
    return q;
  }
  void TypeCode(const std::string &code) { mox_ApplyStrongBox->CodeEditor->SetText(code); }
  // Answers the open number prompt as the player would; -1 is Cancel.
  static void Answer(int32_t typed) {
    if (typed == -1) {
      zu_TextInputForm->CancelPrompt();
      return;
    }
    zu_TextInputForm->Editor->SetText(std::to_string(typed));
    zu_TextInputForm->ConfirmPrompt();
  }
  bool Said(const std::string &line) const {
    for (const std::string &l : SystemLines())
      if (l == line)
        return true;
    return false;
  }
};

TEST_F(StorageWindows, TheCodeWindowSendsThePurposesRequestWithTheCode) {
  zu_Role->Money = 3000000;
  ASSERT_TRUE(M185(34, Bytes()));
  ASSERT_TRUE(mox_ApplyStrongBox && mox_ApplyStrongBox->Visible);
  EXPECT_EQ(mox_ApplyStrongBox->Purpose, Tmox_ApplyStrongBox::kApply);
  TypeCode("abc");
  mox_ApplyStrongBox->Confirm();
  EXPECT_EQ(mox_ApplyStrongBox, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({153, 36, 3, 'a', 'b', 'c'})});

  // An empty code sends the length 0; ending the rental sends 153/44.
  OpenApplyStrongBox(Tmox_ApplyStrongBox::kRelease);
  mox_ApplyStrongBox->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({153, 44, 0})});
  // The longest code is ten characters.
  EXPECT_EQ(Tmox_ApplyStrongBox::RequestFor(0, "12345678901"), StoreBytes({153, 36, 10}) + "1234567890");
  // Cancel sends nothing.
  OpenApplyStrongBox(Tmox_ApplyStrongBox::kApply);
  TypeCode("x");
  mox_ApplyStrongBox->CloseAndFree();
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(StorageWindows, TakingOnePieceIsReportedOnlyOnTheServersAnswer) {
  Give(kHerb, 7, 3);
  ListSafeBox(4);
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(mox_ApplyStrongBox);
  EXPECT_EQ(mox_ApplyStrongBox->Purpose, Tmox_ApplyStrongBox::kTakeOne);
  EXPECT_EQ(StageStorage.SafeBoxChoice, 1);
  TypeCode("pw");
  mox_ApplyStrongBox->Confirm();
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{StoreBytes({153, 38, 2, 'p', 'w', kHerb & 0xFF, kHerb >> 8, 7, 0, 3, 1})});
  EXPECT_FALSE(Said("已成功提领出:草药x 1"));
  ASSERT_TRUE(M185(38, Bytes().u16(kHerb).u16(7).u8(3).u16(1)));
  EXPECT_TRUE(Said("已成功提领出:草药x 1"));
}

TEST_F(StorageWindows, CancellingTheCodeGivesTheListTheInputBack) {
  ListSafeBox(4);
  Rav_Form->OnChoose(1);
  EXPECT_FALSE(Rav_Form->HoverHighlight);
  mox_ApplyStrongBox->CloseAndFree();
  EXPECT_TRUE(Rav_Form->HoverHighlight);
  EXPECT_EQ(zu_MenuHandler->ModalForm, Rav_Form);
  EXPECT_TRUE(TakeQueued().empty());
}

// Each prompt against the same typed counts: -1 is Cancel, every count
// below 1 takes nothing, and a request carrying one byte takes no more than
// 255. The box entry holds 300 pieces, so "max + 1" is 301.
TEST_F(StorageWindows, TypedCountsAreTakenWithinOneAndTheMaximum) {
  struct Case {
    int32_t typed;
    bool byteTaken; // safe box purpose 2 and safe-box storage mode 0
    bool wordTaken; // storage box
  };
  const Case cases[] = {{-5, false, false}, {-1, false, false}, {0, false, false},  {1, true, true},
                        {255, true, true},  {256, false, true}, {301, false, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // The safe box's count prompt: a taken count opens the code window.
    ListSafeBox(300);
    AskSafeBoxCount(1);
    Answer(c.typed);
    EXPECT_EQ(mox_ApplyStrongBox != nullptr, c.byteTaken);
    if (mox_ApplyStrongBox) {
      mox_ApplyStrongBox->Confirm();
      const std::vector<std::string> sent = TakeQueued();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), c.typed);
    }
    EXPECT_TRUE(TakeQueued().empty());

    // The storage box's amount prompt: a word, up to what the box holds.
    StageStorage.Box[0] = TStoredItem{kHerb, 7, 3, 300, "草药"};
    Rav_Form->Aux1 = 1;
    BoxAskAmount(1);
    Answer(c.typed);
    const std::vector<std::string> box = TakeQueued();
    if (c.wordTaken) {
      ASSERT_EQ(box.size(), 1u);
      EXPECT_EQ(box[0], StoreBytes({0x31, 0x78, 1, kHerb & 0xFF, kHerb >> 8, 7, 0, 3, c.typed & 0xFF, c.typed >> 8}));
    } else {
      EXPECT_TRUE(box.empty());
    }
  }
}

TEST_F(StorageWindows, TheSafeBoxStoringSplitsATypedCountAcrossTheQualities) {
  zu_Role->Money = 100000;
  Give(kHerb, 1, 0, 3);
  Give(kHerb, 1, 5, 2);
  ASSERT_TRUE(M185(40, Bytes()));
  ASSERT_TRUE(mox_SaveStuffForm);
  Tmox_SaveStuffForm &f = *mox_SaveStuffForm;
  f.ID = Tzu_Role::BagOfItem(kHerb);
  f.SelectBag();
  EXPECT_EQ(f.CollectItemGroups(kHerb, f.CurrentBag()), 5);
  EXPECT_EQ(f.LowestQuality, 0);
  f.PendingCount = 5;
  f.FeePerPiece = 10;
  SinglePiece = 0;
  // Typed counts: one byte, within what was found.
  f.CountEntered(true, 6);
  EXPECT_TRUE(Said("您没有那么多  请重新输入"));
  f.ConfirmStore(true, 4);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{StoreBytes({153, 37, kHerb & 0xFF, kHerb >> 8, 1, 0, 0, 3}),
                                                    StoreBytes({153, 37, kHerb & 0xFF, kHerb >> 8, 1, 0, 5, 1})}));
  // Too little money closes the window; outside a porter set-up nothing
  // calls off a porter.
  f.ConfirmStore(true, 100000);
  EXPECT_EQ(mox_SaveStuffForm, nullptr);
  EXPECT_TRUE(Said("您的钱不够喔"));
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(StorageWindows, TheStorageBoxDepositGivesEachQualityOnlyItsShare) {
  Give(kHerb, 1, 0, 3);
  Give(kHerb, 1, 5, 2);
  OpenStorageBoxDeposit();
  Tvex_SaveStuffForm &f = *vex_SaveStuffForm;
  f.ID = Tzu_Role::BagOfItem(kHerb);
  f.PendingCount = f.CollectItemGroups(kHerb, f.ID);
  f.FeeItemName = "草药";
  SinglePiece = 0;
  f.ConfirmStore(true, 4);
  EXPECT_EQ(TakeQueued(),
            (std::vector<std::string>{StoreBytes({0x31, 0x79, 0, kHerb & 0xFF, kHerb >> 8, 1, 0, 0, 3, 0}),
                                      StoreBytes({0x31, 0x79, 0, kHerb & 0xFF, kHerb >> 8, 1, 0, 5, 1, 0})}));
  // More than found is refused before the question.
  f.CountEntered(true, 6);
  EXPECT_TRUE(Said("您没有那么多 草药 请重新输入"));
}

// A right click on a bag slot asks how many pieces of the item to store,
// then what storing them costs; the safe box first asks the server for the
// fee of the lowest quality. A right click on an empty slot asks nothing.
TEST_F(StorageWindows, ARightClickAsksForTheCountOfPiecesToStore) {
  zu_Role->Money = 100000;
  Give(kHerb, 1, 5, 2);
  Give(kHerb, 1, 0, 3);
  struct Case {
    const char *window;
    std::function<TSaveStuffFormBase &()> open;
    std::vector<std::string> asked; // what the click sends before the prompt
    const char *question;
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {"safe box",
       []() -> TSaveStuffFormBase & {
         OpenSaveStuffForm(0);
         return *mox_SaveStuffForm;
       },
       {StoreBytes({153, 39, kHerb & 0xFF, kHerb >> 8, 1, 0, 0})},
       "草药 此物品储存的费用共要40元请问您愿意储存吗",
       {StoreBytes({153, 37, kHerb & 0xFF, kHerb >> 8, 1, 0, 5, 2}),
        StoreBytes({153, 37, kHerb & 0xFF, kHerb >> 8, 1, 0, 0, 2})}},
      {"storage box",
       []() -> TSaveStuffFormBase & {
         OpenStorageBoxDeposit();
         return *vex_SaveStuffForm;
       },
       {},
       "草药 请问您愿意储存吗",
       {StoreBytes({0x31, 0x79, 0, kHerb & 0xFF, kHerb >> 8, 1, 0, 5, 2, 0}),
        StoreBytes({0x31, 0x79, 0, kHerb & 0xFF, kHerb >> 8, 1, 0, 0, 2, 0})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.window);
    TSaveStuffFormBase &f = c.open();
    f.ID = Tzu_Role::BagOfItem(kHerb);
    f.SelectBag();
    Tmox_ItemImageForStrongBox &empty = f.Slot(4, 3);
    empty.Paint();
    ASSERT_TRUE(empty.Empty);
    zu_TextInputForm->Prompt.clear();
    empty.RightDown({}, 0, 0);
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_EQ(zu_TextInputForm->Prompt, "");
    Tmox_ItemImageForStrongBox &slot = f.Slot(0, 0);
    slot.Paint();
    ASSERT_FALSE(slot.Empty);
    slot.RightDown({}, 0, 0);
    EXPECT_EQ(TakeQueued(), c.asked);
    if (mox_SaveStuffForm.get() == &f)
      mox_SaveStuffForm->FeeQuoted(kHerb, 10);
    EXPECT_EQ(zu_TextInputForm->Prompt, "您将存入草药  请输入数量 1..5");
    Answer(4);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question);
    zu_OKCancelForm->Confirm();
    EXPECT_EQ(TakeQueued(), c.stored);
    f.CloseAndFree();
    harness.Frames(1);
  }
}

TEST_F(StorageWindows, AporterSetUpClosedWithoutAnItemIsCalledOff) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  ChoosePorterStorage(2);
  EXPECT_TRUE(Said("你没有保险箱"));
  EXPECT_EQ(mox_SaveStuffForm, nullptr);
  ChoosePorterStorage(1);
  ASSERT_TRUE(mox_SaveStuffForm);
  EXPECT_EQ(mox_SaveStuffForm->PorterMode, 1);
  mox_SaveStuffForm->CloseAndFree();
  EXPECT_TRUE(Said("脚夫运送物品尚未设定完成 雇用失败"));
  EXPECT_EQ(mox_HighLevelSkill->porterMode, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({158, 38})});
}

TEST_F(StorageWindows, TheTreasureBoxMatchesBeforeItTakesAFreeRecord) {
  constexpr uint16_t kPearl = 59201, kJade = 59202;
  Item(kPearl, 20, "明珠", 0);
  Item(kJade, 20, "美玉", 0);
  Give(kPearl, 1, 0, 3);
  std::vector<TJewelBoxRecord> records{{0, 0}, {kJade, 1}, {0, 0}, {kPearl, 2}};
  OpenJewelBox(records);
  ASSERT_TRUE(mox_JewelBox);
  Tmox_JewelBox &box = *mox_JewelBox;
  EXPECT_EQ(box.EntryCount, 4);
  box.Deposit(kPearl);
  EXPECT_EQ(box.ChosenEntry, 3);
  EXPECT_EQ(box.DepositCount, 2);
  // Cancel writes nothing; the deposit's count is within 1..5 - stored and
  // what the role carries.
  Answer(-1);
  box.Deposit(kJade);
  EXPECT_EQ(box.ChosenEntry, 1);
  box.Deposit(kPearl);
  Answer(4);
  EXPECT_TRUE(Said("输入数量不符"));
  box.Deposit(kPearl);
  Answer(3);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({158, 65, kPearl & 0xFF, kPearl >> 8, 3})});

  // A new kind takes the first free record only when confirmed.
  constexpr uint16_t kGem = 59203;
  Item(kGem, 20, "宝石", 0);
  Give(kGem, 1, 0, 1);
  box.Deposit(kGem);
  EXPECT_EQ(box.ChosenEntry, 0);
  EXPECT_EQ(JewelBoxItems[0].ItemId, 0);
  Answer(1);
  EXPECT_EQ(JewelBoxItems[0].ItemId, kGem);
  TakeQueued();

  // A second listing while the window is open changes nothing.
  OpenJewelBox({{kJade, 5}});
  EXPECT_EQ(JewelBoxItems[1].ItemId, kJade);
  EXPECT_EQ(JewelBoxItems[1].Count, 1);
}

TEST_F(StorageWindows, TheTreasureBoxIsFullAtThirtyKindsAndScrolls) {
  std::vector<TJewelBoxRecord> full;
  for (uint16_t i = 0; i < 30; ++i)
    full.push_back({static_cast<uint16_t>(59210 + i), 5});
  OpenJewelBox(full);
  Tmox_JewelBox &box = *mox_JewelBox;
  box.Deposit(59201);
  EXPECT_TRUE(Said("聚宝盒空间已满"));
  box.Deposit(59210);
  EXPECT_TRUE(Said("已超过存放上限"));
  // 30 records: the thumb travels 132 pixels over 24 offsets.
  box.ScrollDown();
  EXPECT_EQ(box.ScrollOffset, 1);
  EXPECT_EQ(box.Thumb->Top, 280 + 132 / 24);
  box.ScrollUp();
  box.ScrollUp();
  EXPECT_EQ(box.ScrollOffset, 0);
}

TEST_F(StorageWindows, TheTreasureBoxWeighsOnlyThePiecesTaken) {
  constexpr uint16_t kHeavy = 59201;
  ItemRecordFields fields;
  fields.id = kHeavy;
  fields.kind = 20;
  fields.name = "重宝";
  fields.weight = 10;
  zu_ItemTable->records[++records] = MakeItemRecord(fields);
  zu_ItemTable->idIndex[kHeavy] = static_cast<uint16_t>(records);
  OpenJewelBox({{kHeavy, 4}});
  Tmox_JewelBox &box = *mox_JewelBox;
  // Room for 20: two pieces of weight 10, though the four stored weigh 40.
  zu_Role->ArmStrength = 4;
  zu_Role->Constitution = 0;
  ASSERT_EQ(zu_Role->GetMaxLoad() - zu_Role->GetCarriedWeight(), 20);
  box.Withdraw(0);
  EXPECT_EQ(zu_TextInputForm->Prompt, "您将提领重宝  请输入数量 1..4");
  box.OnWithdrawCount(true, 5);
  EXPECT_TRUE(Said("输入数量不符"));
  box.OnWithdrawCount(true, 3);
  EXPECT_TRUE(Said("负重不足"));
  EXPECT_TRUE(TakeQueued().empty());
  box.OnWithdrawCount(true, 1);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({158, 66, kHeavy & 0xFF, kHeavy >> 8, 1})});
}

TEST_F(StorageWindows, ThePortableMenusRunTheLineUnderTheClick) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  OpenVIExpress();
  Tmox_VIExpress &m = *mox_VIExpress;
  // Between two lines, and right of a line's text, nothing is chosen.
  EXPECT_EQ(m.LineAt(85, 100 + 28 + 20), -1);
  EXPECT_EQ(m.LineAt(70 + 10 * static_cast<int32_t>(m.Lines[0].size()), 105), -1);
  EXPECT_EQ(m.LineAt(85, 100 + 28 * 5 + 3), 5);
  m.LeftDown({}, m.Left + 85, m.Top + 100 + 28 * 5 + 3);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({158, 47})});
  EXPECT_EQ(mox_HighLevelSkill->expressMode, 3);
  EXPECT_EQ(mox_VIExpress, nullptr);

  // The escort agency's last line only closes.
  OpenVIBodyGuard();
  mox_VIBodyGuard->LeftDown({}, mox_VIBodyGuard->Left + 85, mox_VIBodyGuard->Top + 100 + 56 + 2);
  EXPECT_EQ(mox_VIBodyGuard, nullptr);
  EXPECT_TRUE(TakeQueued().empty());
}

// A gun of the command bar: item 58001, value 9, quality 2, with `shots`
// loaded and `free` places left.
void GiveGun(uint8_t shots, uint8_t free) {
  if (!zu_CommandForm)
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Tzu_CommandForm::TGunRecord gun;
  gun.ItemId = 58001;
  gun.Value = 9;
  gun.Quality = 2;
  gun.Shots = shots;
  gun.FreeCapacity = free;
  zu_CommandForm->Guns = {gun};
}

TEST_F(StorageWindows, AGunWithNothingToMoveIsRefusedAndTheMagazineFollowsTheCapacity) {
  GiveGun(0, 3);
  ChooseGunToLoad(1);
  EXPECT_TRUE(Said("你身上没有子弹可装填, 这把枪也没有子弹可取出"));
  EXPECT_EQ(mox_GunBulletLoaded, nullptr);
  // Loaded bullets can be taken out without one in the bag.
  GiveGun(3, 0);
  ChooseGunToLoad(1);
  ASSERT_TRUE(mox_GunBulletLoaded);
  EXPECT_EQ(mox_GunBulletLoaded->Capacity, 3);
  EXPECT_EQ(mox_GunBulletLoaded->MagazineGrid->Rows, 3);
  EXPECT_EQ(mox_GunBulletLoaded->MagazineGrid->ScrollBar, nullptr);
  EXPECT_EQ(zu_CommandForm->SelectedGun, 1);
  mox_GunBulletLoaded->CloseAndFree();
  harness.Frames(1);
  GiveGun(2, 3);
  ChooseGunToLoad(1);
  ASSERT_TRUE(mox_GunBulletLoaded);
  EXPECT_EQ(mox_GunBulletLoaded->MagazineGrid->Rows, 4);
  EXPECT_NE(mox_GunBulletLoaded->MagazineGrid->ScrollBar, nullptr);
}

TEST_F(StorageWindows, AFullMagazineRefusesLoadingButASwapStillMovesBothBullets) {
  GiveGun(2, 0);
  ChooseGunToLoad(1);
  ASSERT_TRUE(mox_GunBulletLoaded);
  Tmox_GunBulletLoaded &w = *mox_GunBulletLoaded;
  EXPECT_FALSE(w.LoadDropped());
  EXPECT_TRUE(Said("你的枪枝已无法再装填子弹了"));
  EXPECT_TRUE(TakeQueued().empty());
  // Onto a loaded cell: the loaded one comes out, the dropped one goes in.
  EXPECT_TRUE(w.MagazineGrid->OnSwapQuery(58214, 200, 0, 1, 0, ""));
  EXPECT_TRUE(w.MagazineGrid->OnDropQuery(58214, 0, 0, 1, 0, ""));
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{StoreBytes({163, 8, 0x91, 0xE2, 9, 0, 2}),
                                                    StoreBytes({163, 7, 0x91, 0xE2, 9, 0, 2})}));
}

TEST_F(StorageWindows, RightClicksMoveABulletOnlyHalfASecondApart) {
  GiveGun(2, 3);
  ChooseGunToLoad(1);
  Tmox_GunBulletLoaded &w = *mox_GunBulletLoaded;
  const uint32_t start = w.LastMove;
  const struct {
    uint32_t at;
    std::size_t sent;
  } clicks[] = {{300, 0}, {600, 1}, {900, 0}, {1200, 1}};
  for (const auto &c : clicks) {
    zu_NowTime = start + c.at;
    w.UnloadOne();
    EXPECT_EQ(TakeQueued().size(), c.sent) << c.at;
  }
  EXPECT_EQ(w.BulletsInBag, 2);
}

TEST_F(StorageWindows, TheOwlGoesOutOnceAndComesBackOnce) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  const struct {
    int32_t line;
    const char *said;
    bool sent;
  } steps[] = {{4, "你的枭又没有出去", false},
               {2, "枭出去罗", true},
               {1, "你的枭已经在外面罗", false},
               {4, "枭回来罗", true},
               {3, "枭出去罗", true}};
  for (const auto &step : steps) {
    ChooseOwlErrand(step.line);
    EXPECT_EQ(LastSystem(), step.said) << step.line;
    const std::vector<std::string> sent = TakeQueued();
    if (step.sent)
      EXPECT_EQ(sent, std::vector<std::string>{StoreBytes({158, 51, step.line})});
    else
      EXPECT_TRUE(sent.empty());
  }
}

// The storing and treasure-box prompts against the same typed counts. The
// storing windows find 300 pieces; the treasure box offers 1..5.
TEST_F(StorageWindows, TheStoringAndTreasurePromptsTakeOnlyCountsWithinTheirRange) {
  zu_Role->Money = 10000000;
  struct Case {
    int32_t typed;
    bool safeBoxStored, boxDeposited, treasureMoved;
  };
  const Case cases[] = {{-5, false, false, false}, {-1, false, false, false}, {0, false, false, false},
                        {1, true, true, true},     {255, true, true, false},  {256, false, true, false},
                        {301, false, false, false}};
  constexpr uint16_t kPearl = 59201;
  Item(kPearl, 20, "明珠", 0);
  Give(kPearl, 1, 0, 5);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // The safe-box storing window: the count prompt, then the fee question.
    OpenSaveStuffForm(0);
    Tmox_SaveStuffForm &f = *mox_SaveStuffForm;
    f.ItemGroups = {TStuffItemGroup{kHerb, 1, 0, 300}};
    f.PendingCount = 300;
    SinglePiece = 0;
    f.FeeQuoted(kHerb, 1);
    zu_OKCancelForm->OnAnswer = nullptr;
    Answer(c.typed);
    if (zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    const std::vector<std::string> stored = TakeQueued();
    if (c.safeBoxStored) {
      ASSERT_EQ(stored.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(stored[0].back()), c.typed);
    } else {
      EXPECT_TRUE(stored.empty());
    }

    // The storage-box deposit window: the count goes as a word.
    OpenStorageBoxDeposit();
    Tvex_SaveStuffForm &v = *vex_SaveStuffForm;
    v.ItemGroups = {TStuffItemGroup{kHerb, 1, 0, 300}};
    v.PendingCount = 300;
    SinglePiece = 0;
    zu_OKCancelForm->OnAnswer = nullptr;
    v.CountEntered(c.typed != -1, c.typed);
    if (zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    const std::vector<std::string> deposited = TakeQueued();
    EXPECT_EQ(deposited.size(), c.boxDeposited ? 1u : 0u);

    // The treasure box: a deposit of a new kind offers 1..5, and so does a
    // withdrawal from a record of five.
    OpenJewelBox({{0, 0}, {59202, 5}});
    mox_JewelBox->Deposit(kPearl);
    Answer(c.typed);
    mox_JewelBox->Withdraw(1);
    Answer(c.typed);
    EXPECT_EQ(TakeQueued().size(), c.treasureMoved ? 2u : 0u);
    mox_JewelBox->CloseAndFree();
    harness.Frames(1);
  }
}

TEST_F(StorageWindows, ThePortableBankStaysOpenWhenActionsComeTooFast) {
  OpenVIBank();
  Tmox_VIBank &bank = *mox_VIBank;
  const auto click = [&](int32_t line) { bank.LeftDown({}, bank.Left + 85, bank.Top + 100 + 28 * line + 2); };
  // Five actions within a second use up the rate; the sixth does nothing.
  zu_NowTime += 5000;
  for (int32_t i = 0; i < 5; ++i)
    ASSERT_TRUE(zu_Role->CheckActionRate());
  click(3);
  EXPECT_EQ(mox_VIBank.get(), &bank);
  EXPECT_TRUE(TakeQueued().empty());
  // A second later the same line asks the bank for the deposited items.
  zu_NowTime += 1001;
  click(3);
  EXPECT_EQ(mox_VIBank, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{StoreBytes({35})});
  EXPECT_EQ(GetBankHandle().OpenMode, 1);
  QI_BankHandle.reset();
}

TEST_F(StorageWindows, AFourthPorterItemIsRefusedBeforeTheIconMoves) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  mox_HighLevelSkill->porterMode = 1;
  for (auto &e : mox_HighLevelSkill->porterList)
    e.itemId = kLetter;
  Give(kHerb, 1, 0, 1);
  OpenSaveStuffForm(1);
  Tmox_SaveStuffForm &f = *mox_SaveStuffForm;
  f.ID = Tzu_Role::BagOfItem(kHerb);
  f.SelectBag();
  Tmox_ItemImageForStrongBox &slot = f.Slot(0, 0);
  slot.Paint();
  ASSERT_FALSE(slot.Empty);
  slot.LeftDown({}, slot.ScreenRect().Left + 2, slot.ScreenRect().Top + 2);
  EXPECT_EQ(LastSystem(), "脚夫要送物品已超过上限3个物品");
  EXPECT_FALSE(slot.Dragging);
  EXPECT_TRUE(TakeQueued().empty());
  // Closing with items chosen leaves the porter hired.
  f.CloseAndFree();
  EXPECT_EQ(LastSystem(), "脚夫运送物品设定完成 雇用成功");
  EXPECT_EQ(mox_HighLevelSkill->porterMode, 1);
}

} // namespace
