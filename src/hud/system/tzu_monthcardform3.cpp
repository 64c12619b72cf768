/*
 * Drives two windows: the real-name registration and the guide with its list of topics. A
 * registration goes from the two editors through Submit, which checks it locally and then either
 * sends it or shows a message box whose continuation reopens the window or ends the game. In the
 * guide a click selects a topic, the OK button loads its page picture, and Render shows that
 * picture instead of the window until the clicks have used up the pages. Each window hangs on a
 * global pointer that its opener fills when needed and its destructor clears.
 */
#include "hud/system/tzu_monthcardform3.h"

#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/menu_actions.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "hud/system/zu_idcheck.h"
#include "net/requests/zu_msgsender_account.h"
#include "net/zu_commute.h"
#include "text/textmode.h"

namespace zu {

Tzu_MonthCardForm3 *zu_MonthCardForm3 = nullptr;
Tzu_NewInfoForm *zu_NewInfoForm = nullptr;

namespace {

using namespace formkit;

constexpr const char *kMalformed = "您所提供的认证资讯不规范";
constexpr const char *kMinor = "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。";

constexpr const char *kTopics[14] = {"注意事项", "新手说明", "门派介绍", "武功介面", "装备介面",
                                     "指令介面", "系统介面", "学习武功", "生活技能", "安全交易",
                                     "商店买卖", "物品拍卖", "组织说明", "拜师创派"};

} // namespace

// ---- Tzu_MonthCardForm3 ----

Tzu_MonthCardForm3::Tzu_MonthCardForm3() {
  SetBounds(242, 188, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add002");
  NameEditor = MakeEditor<Tzu_Editor>(this, 28, 80, 152, 32, "cwugon26", 18);
  NumberEditor = MakeEditor<Tzu_PasswdEditor>(this, 28, 134, 152, 32, "cwugon26", 18);
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { Focus(NumberEditor); };
  NameEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(NumberEditor); };
  NumberEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(NameEditor); };
  SubmitButton = MakeButton<Tzu_ModalButton>(this, 148, 186, 48, 20, "m9_002");
  SubmitButton->OnClick = [this] { Submit(); };
  ClearButton = MakeButton<Tzu_Button>(this, 35, 186, 48, 20, "m9_001");
  // Clearing reuses Open: both fields are wiped and the focus returns to the name.
  ClearButton->OnClick = [this] { Open(); };
}

// Forget dereferences both editors, so it has to run here, before the base class is torn down.
Tzu_MonthCardForm3::~Tzu_MonthCardForm3() {
  Forget();
  // CloseMonthCardForm3 may have emptied the global before this window is freed, and a newer
  // window may already stand in it; only the window's own entry is cleared.
  if (zu_MonthCardForm3 == this)
    zu_MonthCardForm3 = nullptr;
}

void Tzu_MonthCardForm3::Forget() {
  Wipe(*NameEditor);
  Wipe(*NumberEditor);
  WipeText(TextA);
  WipeText(TextB);
}

// Hiding by whatever path drops the identity number; the name stays until Forget runs.
void Tzu_MonthCardForm3::SetVisible(bool visible) {
  if (!visible)
    Wipe(*NumberEditor);
  Tzu_Form::SetVisible(visible);
}

void Tzu_MonthCardForm3::Open() {
  Forget();
  Focus(NameEditor);
  Modal(true, this);
}

void Tzu_MonthCardForm3::Close() {
  Forget();
  Modal(false, this);
  Hide(this);
}

// Works on upper-case copies, so a number typed with a trailing x is checked and sent with X.
void Tzu_MonthCardForm3::Submit() {
  std::string name = UpperCase(NameEditor->Text);
  std::string number = UpperCase(NumberEditor->Text);
  // Without a message window neither the text nor the continuation happens.
  auto box = [](const char *text, std::function<void()> then) {
    if (zu_MessageForm)
      zu_MessageForm->ShowTextThen(text, std::move(then));
  };
  // Looks the window up through the global when the box is answered, instead of capturing this,
  // because it may be gone by then.
  auto reopen = [] {
    if (zu_MonthCardForm3)
      zu_MonthCardForm3->Open();
  };
  // Starts as a failure: a name of 3 bytes or fewer, or a number that is not exactly 18 bytes
  // long, never reaches CheckIdentityNumber and ends as malformed. 0 is the one result that lets
  // the request go out.
  int result = 1;
  if (name.size() > 3 && number.size() == 18)
    result = CheckIdentityNumber(number);
  // 8 is the under-age result. It has its own text, and answering the box closes the game instead
  // of reopening the window.
  if (result == 8) {
    Forget();
    box(kMinor, [] {
      if (StageLinks().closeAfterDisconnect)
        StageLinks().closeAfterDisconnect();
    });
  } else if (result != 0) {
    Forget();
    box(kMalformed, reopen);
  } else if (zu_Commute) {
    // The window stays open after sending; closing it is left to CloseMonthCardForm3.
    SendRealNameRegistration(name, number);
  }
  // The identity number goes no further than the request.
  WipeText(number);
  WipeText(name);
  // Done on each path, so a number that was sent does not remain in the editor either.
  Wipe(*NumberEditor);
}

void Tzu_MonthCardForm3::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  // The right part of the background again, widening the window's look.
  GuiCanvas().DrawPictureRect(Picture, true, {180, 0, 260, 240}, 480, Top);
  DrawAt(*this, 20, 18, "网络游戏防沉迷登记系统", 0x0841, 280, 18, kFontLarge);
  DrawAt(*this, 60, 46, "请认真填写以下资料", 0x0841, 180);
  DrawAt(*this, 14, 70, "真实姓名:", 0x0841, 192);
  DrawAt(*this, 14, 124, "身份证号:", 0x0841, 192);
}

void Tzu_MonthCardForm3::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_NewInfoForm ----

Tzu_NewInfoForm::Tzu_NewInfoForm() {
  SetBounds(290, 180, 238, 210);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add005");
  OKButton = MakeButton<Tzu_Button>(this, 50, 165, 48, 20, "yes001");
  OKButton->OnClick = [this] { ShowTopic(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 135, 165, 48, 20, "yes002");
}

Tzu_NewInfoForm::~Tzu_NewInfoForm() {
  if (zu_NewInfoForm == this)
    zu_NewInfoForm = nullptr;
}

const char *Tzu_NewInfoForm::TopicCaption(int32_t topic) { return topic >= 0 && topic < 14 ? kTopics[topic] : ""; }

// Keeps the number three digits wide: topic 8 gives "n009_1", topic 9 gives "n010_1". The page
// counts for topic 2 alone, where page 1 gives "n003_2". Topic 1 is renamed to "n201", and the
// suffix comes after that, giving "n201s" in simplified text.
std::string Tzu_NewInfoForm::PageNameOf(int32_t topic, int32_t page, bool simplified) {
  std::string name;
  if (topic == 2)
    name = "n003_" + IntToStr(page + 1);
  else if (topic <= 8)
    name = "n00" + IntToStr(topic + 1) + "_1";
  else
    name = "n0" + IntToStr(topic + 1) + "_1";
  if (name == "n002_1")
    name = "n201";
  if (simplified)
    name += "s";
  return name;
}

// Two columns 100 apart and rows 20 apart; topic 5 starts at Left + 130, Top + 65. The gaps
// between the 64 by 16 areas belong to no topic. Paint repeats this formula, so both must change
// together.
int32_t Tzu_NewInfoForm::TopicAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 14; ++i) {
    const int32_t left = Left + 30 + 100 * (i % 2), top = Top + 25 + 20 * (i / 2);
    if (x >= left && x < left + 64 && y >= top && y < top + 16)
      return i;
  }
  return -1;
}

void Tzu_NewInfoForm::ShowTopic() {
  if (Topic == 13) {
    QueueHide(this);
    // The news window's help pages lead to taking apprentices (guide
    // command 1), as the system tab's 为人师表 does.
    RunMenuAction("simulate", 1);
    return;
  }
  // PageCounter is not reset here; AdvancePage returns it to 0 when topic 2 ends.
  ShowingPage = 1;
  LoadPage();
}

void Tzu_NewInfoForm::LoadPage() {
  PageName = PageNameOf(Topic, PageCounter, IsSimplifiedText(false));
  // The pages lie in the information packages; a missing one shows nothing
  // until the next click.
  PagePicture = GuiCanvas().InfoPictureIndex(PageName);
}

// Topic 2 has three pages, for counters 0 to 2: two clicks load the next ones, the third brings
// the counter to 3, resets it and returns to the list. Other topics close on the first click.
void Tzu_NewInfoForm::AdvancePage() {
  if (Topic == 2) {
    ++PageCounter;
    if (PageCounter >= 3) {
      PageCounter = 0;
      ShowingPage = 0;
      return;
    }
    LoadPage();
    return;
  }
  ShowingPage = 0;
}

void Tzu_NewInfoForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const int32_t hovered = zu_MenuHandler ? TopicAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t i = 0; i < 14; ++i) {
    const int32_t x = Left + 30 + 100 * (i % 2), y = Top + 25 + 20 * (i / 2);
    if (i == hovered)
      GuiCanvas().DrawText(kFontSmall, x, y, 0, 0x001F, 0x07E0, 128, 18, kTopics[i], false);
    else
      GuiCanvas().DrawText(kFontSmall, x, y, 0, i == Topic ? 0xF800 : 0x0841, 0, 128, 18, kTopics[i], true);
  }
}

void Tzu_NewInfoForm::Render(Tzu_MenuHandler &handler) {
  // Needed here because the page branch draws without going through RenderWindow.
  if (!Visible)
    return;
  if (ShowingPage) {
    // The page covers the screen and takes every click.
    GuiCanvas().DrawInfoPicture(PagePicture);
    handler.Hover = this;
    return;
  }
  RenderWindow(handler);
}

void Tzu_NewInfoForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (ShowingPage) {
    AdvancePage();
    return;
  }
  // A click beside the topics keeps the earlier choice. Selecting opens nothing; that is
  // ShowTopic's work.
  const int32_t t = TopicAt(x, y);
  if (t >= 0)
    Topic = t;
}

void Tzu_NewInfoForm::RightDown(TShiftState, int32_t, int32_t) {
  if (ShowingPage)
    AdvancePage();
}

// ---- openers ----

void OpenMonthCardForm3() { formkit::EnsureWindow(zu_MonthCardForm3).Open(); }

void CloseMonthCardForm3(bool forget) {
  if (!zu_MonthCardForm3)
    return;
  Tzu_MonthCardForm3 *w = zu_MonthCardForm3;
  w->Close();
  if (forget) {
    // The global is emptied before the free is queued, so an opener called in between creates a
    // new window instead of reusing the dying one.
    zu_MonthCardForm3 = nullptr;
    QueueFree(w);
  }
}

void OpenNewInfoForm() {
  formkit::EnsureWindow(zu_NewInfoForm);
  QueueShow(zu_NewInfoForm);
}

} // namespace zu
