// The chat window's name popup (its five items and the sparring
// invitation) and the chat settings windows: channel colours with their
// picker, and the channel switches.
#include "hud/chat/trav_chatsettings.h"
#include "hud/chat/trav_notepop.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud_fixture.h"
#include "platform/input.h"
#include "text/textmode.h"
#include "world/people/zu_group.h"

using namespace zu;
using namespace zu::test;

namespace {

class ChatPopup : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    note().AddChatLine("阿飞: 你好", 7, 20001, 0);
    note().AddChatLine("公告", 10, -1, 0);
    TakeQueued();
  }
  void TearDown() override {
    FreeChatSettingsWindows();
    Own().Team = nullptr;
    HudTest::TearDown();
  }
  // A right click on a chat row (0 the oldest shown) opens the popup there.
  void RightClickRow(int32_t row) {
    const int32_t y = note().RowTop(row) + 2;
    mh().MouseX = 40;
    mh().MouseY = y;
    note().RightDown(0, 40, y);
    mh().ProcessQueues();
  }
  static TRav_NotePop &pop() { return *Rav_NotePop; }
  // A press on the popup's item band.
  static void Choose(int32_t item) { pop().LeftDown(0, pop().Left + 10, pop().Top + 12 + 18 * (item - 1) + 4); }
};

TEST_F(ChatPopup, ARightClickOpensThePopupAtTheMouseOnThatLine) {
  RightClickRow(0);
  EXPECT_EQ(mh().Popup, Rav_NotePop);
  EXPECT_TRUE(pop().Visible);
  EXPECT_EQ(pop().Left, 40);
  EXPECT_EQ(pop().Top, note().RowTop(0) + 2 - 20);
  EXPECT_EQ(note().PopupSender, 20001);
  // The click bands are 80 pixels wide whatever the highlight.
  EXPECT_EQ(pop().ItemAt(pop().Left + 86, pop().Top + 50), 3);
  EXPECT_EQ(pop().ItemAt(pop().Left + 90, pop().Top + 50), 0);
  EXPECT_EQ(pop().ItemAt(pop().Left + 10, pop().Top + 101), 5);
  EXPECT_EQ(pop().ItemAt(pop().Left + 10, pop().Top + 102), 0);
}

TEST_F(ChatPopup, ALineWithoutASenderOnlyCopies) {
  RightClickRow(1);
  ASSERT_EQ(note().PopupSender, -1);
  for (int32_t item : {1, 2, 4})
    Choose(item);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_TRUE(zu_GameSet->friendNames.empty());
  EXPECT_TRUE(zu_GameSet->ignoredIds.empty());
  EXPECT_FALSE(Rav_OKCancelForm->Visible);
  Choose(5);
  EXPECT_EQ(GetClipboardText(), "公告");
}

// The copied line pastes back as the characters it showed, in either text
// mode: read as Big5, 青衫客 would have become other characters.
TEST_F(ChatPopup, ACopiedLineKeepsItsCharactersInEitherTextMode) {
  const int32_t savedMode = TextMode;
  for (const int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    note().AddChatLine("<密>青衫客: 悄悄话", 3, 20002, 0);
    RightClickRow(note().LineCount - 1 - note().TopLine);
    SetClipboardText("before");
    Choose(5);
    EXPECT_EQ(GetClipboardText(), "<密>青衫客: 悄悄话");
  }
  TextMode = savedMode;
}

TEST_F(ChatPopup, WhileACursorCommandWaitsOnlyTheListItemsAct) {
  RightClickRow(0);
  zu_Cursor->CommandMode = 1;
  SetClipboardText("before");
  Choose(3);
  Choose(4);
  Choose(5);
  EXPECT_EQ(Rav_SetNoteColor, nullptr);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(GetClipboardText(), "before");
  zu_Cursor->CommandMode = 0;
  Choose(3);
  ASSERT_NE(Rav_SetNoteColor, nullptr);
  EXPECT_EQ(mh().ModalForm, Rav_SetNoteColor);
}

TEST_F(ChatPopup, TheSparringInvitationAsksItsScenesAndTeamFirst) {
  RightClickRow(0);
  zu_SceneCtrl->SceneNo = 1742;
  Choose(4);
  EXPECT_EQ(LastSystemText(), "特殊场景不能使用此指令");
  zu_SceneCtrl->SceneNo = 4306;
  Choose(4);
  EXPECT_EQ(LastSystemText(), "此场景不能使用此指令");
  EXPECT_TRUE(TakeQueued().empty());
  // A team member who does not lead it.
  zu_SceneCtrl->SceneNo = 2807;
  // The group's leader is another character of the map.
  Tzu_Group team(30000, "队");
  team.Count = 2;
  Own().Team = &team;
  Choose(4);
  EXPECT_EQ(LastSystemText(), "你不是队长");
  EXPECT_TRUE(TakeQueued().empty());
  // Alone: the waiting notice that can only be cancelled, and 155/20.
  Own().Team = nullptr;
  Choose(4);
  EXPECT_TRUE(Rav_OKCancelForm->Visible || mh().ModalForm == Rav_OKCancelForm);
  EXPECT_EQ(Rav_OKCancelForm->Question, "等待对方回应中，需扣除一张生死帖");
  EXPECT_FALSE(Rav_OKCancelForm->OKButton->Visible);
  EXPECT_EQ(Rav_OKCancelForm->CancelButton->Left, 70);
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9B\x14\x21\x4E\x00\x00", 6));
  // Cancel withdraws it.
  Rav_OKCancelForm->Cancel();
  EXPECT_EQ(TakeQueued().at(0), std::string("\x9B\x16", 2));
}

class ChatSettings : public HudTest {
protected:
  void TearDown() override {
    FreeChatSettingsWindows();
    HudTest::TearDown();
  }
};

TEST_F(ChatSettings, ResetWritesTheResetColoursAndKeepsTheListOpen) {
  OpenSetNoteColor();
  TRav_SetNoteColor &list = *Rav_SetNoteColor;
  EXPECT_EQ(zu_GameSet->colours[6], 0xF800);
  list.LeftDown(0, list.Left + 250, list.Top + 60);
  EXPECT_EQ(zu_GameSet->colours[6], 0xFFE0);
  EXPECT_EQ(zu_GameSet->colours[7], 0xF816);
  EXPECT_EQ(zu_GameSet->colours[8], 0xF816); // slot 8 is not the list's
  EXPECT_EQ(Rav_SetNoteColor, &list);
  EXPECT_EQ(mh().ModalForm, &list);
}

TEST_F(ChatSettings, ThePickerEditsTheSlotsColourAndOnlyOKStoresIt) {
  OpenSetNoteColor();
  TRav_SetNoteColor &list = *Rav_SetNoteColor;
  list.LeftDown(0, list.Left + 120, list.Top + 72 + 20 * 3 + 5); // the fourth channel
  ASSERT_NE(Rav_SelectColor, nullptr);
  TRav_SelectColor &picker = *Rav_SelectColor;
  EXPECT_EQ(picker.Slot, 3);
  EXPECT_EQ(picker.RedEditor->Text, "19"); // 0x9FE0
  EXPECT_EQ(picker.GreenEditor->Text, "63");
  EXPECT_EQ(picker.BlueEditor->Text, "0");
  EXPECT_EQ(mh().ModalForm, &picker);
  // A red of 32 is taken out at the next frame and changes nothing.
  picker.RedEditor->SetText("32");
  picker.ReadEditors();
  EXPECT_TRUE(picker.RedEditor->Text.empty());
  EXPECT_EQ(picker.Colour, 0x9FE0);
  picker.RedEditor->SetText("1");
  picker.ReadEditors();
  EXPECT_EQ(picker.Colour, 1 * 2048 + 63 * 32);
  // A click on the palette outside the loaded picture reads black.
  EXPECT_TRUE(picker.PickAt(picker.Left + 80, picker.Top + 80));
  EXPECT_EQ(picker.Colour, 0);
  EXPECT_EQ(picker.GreenEditor->Text, "0");
  EXPECT_FALSE(picker.PickAt(picker.Left + 10, picker.Top + 10));
  picker.Cancel();
  EXPECT_EQ(zu_GameSet->colours[3], 0x9FE0);
  EXPECT_EQ(mh().ModalForm, &list);
  list.LeftDown(0, list.Left + 120, list.Top + 72 + 5);
  Rav_SelectColor->GreenEditor->SetText("5");
  Rav_SelectColor->ReadEditors();
  Rav_SelectColor->Confirm();
  EXPECT_EQ(zu_GameSet->colours[0], (0x07FE >> 11) * 2048 + 5 * 32 + (0x07FE & 31));
  EXPECT_EQ(note().ChannelColor(1), zu_GameSet->colours[0]);
}

TEST_F(ChatSettings, ChannelSwitchClicksBeginFivePixelsAboveTheEntries) {
  zu_CommandForm->RunCommand(1011);
  ASSERT_NE(Rav_ChannelHotKey, nullptr);
  TRav_ChannelHotKey &w = *Rav_ChannelHotKey;
  EXPECT_EQ(mh().ModalForm, &w);
  const int32_t x = w.Left + 20 + 110 + 10, drawnTop = w.Top + 50 + 20 * 1; // entry 3
  w.LeftDown(0, x, drawnTop - 3);
  EXPECT_EQ(w.Switches[3], 0);
  w.LeftDown(0, x, drawnTop + 13);
  EXPECT_EQ(w.Switches[3], 0);
  EXPECT_EQ(w.Switches[5], 1);
  EXPECT_EQ(TRav_ChannelHotKey::EntryText(7, false), "客服中心 关");
  EXPECT_EQ(zu_GameSet->channelCycle[3], 1);
  w.OKButton->OnClick();
  EXPECT_EQ(zu_GameSet->channelCycle[3], 0);
  // Opened again, it shows the stored switches; Cancel keeps them.
  OpenChannelHotKey();
  w.LeftDown(0, x, drawnTop);
  w.CancelButton->OnClick();
  EXPECT_EQ(zu_GameSet->channelCycle[3], 0);
}

} // namespace

namespace {

class TagButtons : public HudTest {};

TEST_F(TagButtons, AnId8005ShowsTabSixsIconAndItsName) {
  Tzu_TagButton b(nullptr);
  b.SetBounds(10, 10, 36, 36);
  b.Visible = true;
  b.Enabled = true;
  b.SetCommand(8005);
  EXPECT_FALSE(b.Disabled);
  EXPECT_EQ(b.Picture, zu_CommandForm->GetIconPicture(6, 5));
  canvas.Clear();
  b.ShowHint();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, zu_CommandForm->GetCaption(6, 5));
  // The 6000s have no names.
  b.SetTag(6005);
  canvas.Clear();
  b.ShowHint();
  EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(TagButtons, ButtonWithoutACommandNeitherPaintsHintsNorReacts) {
  Tzu_TagButton b(nullptr);
  b.SetBounds(10, 10, 36, 36);
  b.Visible = true;
  b.Enabled = true;
  int32_t clicked = 0;
  b.OnTagClick = [&clicked](int32_t id) { clicked = id; };
  b.SetCommand(-1);
  canvas.Clear();
  b.Paint();
  b.ShowHint();
  b.LeftDown(0, 15, 15);
  b.RightDown(0, 15, 15);
  EXPECT_TRUE(canvas.pictures.empty());
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(clicked, 0);
  EXPECT_FALSE(b.Dragging);
  // With a command it reports its id and drags with the right button.
  b.SetCommand(2008);
  b.LeftDown(0, 15, 15);
  EXPECT_EQ(clicked, 2008);
  b.RightDown(0, 15, 15);
  EXPECT_TRUE(b.Dragging);
  TObject *dropped = &b;
  b.OnDrop = [&dropped](Tzu_TagButton *, TObject *target) { dropped = target; };
  b.RightUp(0, 15, 15);
  EXPECT_FALSE(b.Dragging);
  EXPECT_EQ(dropped, nullptr);
}

} // namespace
