/*
 * Walks the player through a small book of help pages and then runs a guide command. OpenSimulate
 * creates the window and stores the command; Open loads the pages, and Layout works out the rows
 * that both drawing and hit testing read, so it must run after every change of Current. A click
 * follows a page link or, at a final choice, closes the book and raises a message form, whose OK
 * button calls ContinueGuideCommand. The globals hold the open windows, and each window clears its
 * own on closing.
 */
#include "features/social/trav_simulate.h"
#include "features/services/teaching/master_services.h"
#include "features/services/teaching/teaching_arts.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_school_kit.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_Simulate *Rav_Simulate = nullptr;
TRav_MessageForm *Rav_MessageForm = nullptr;
uint8_t PendingGuideCommand = 0;

void ContinueGuideCommand() {
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  // The game's own staff roles take no apprentices and have no master.
  const bool staff = own >= 71 && own <= 400;
  switch (PendingGuideCommand) {
  case 1:
    // The master's conditions are the server's to judge (see BecomeTeacher).
    if (!staff)
      BecomeTeacher();
    return;
  case 2:
    if (staff || !zu_Role)
      return;
    // The chain reports only the first obstacle met: the switch off, a master already, apprentices
    // already, then a merchant's shape. Without an OwnMan the shape test is passed over and the
    // pick starts.
    if (!zu_GameSet || !zu_GameSet->OptionOn(79))
      TeachingLine("请先打开师徒关系开关", 0);
    else if (zu_Role->MasterRoleId != 0)
      TeachingLine("你已经有师父了 需叛师才能再拜师", 0);
    else if (zu_Role->CountApprentices() != 0)
      TeachingLine("你已经有徒弟了 不能再拜师了", 0);
    else if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
             own && IsMerchantShape(own->GetLook()))
      TeachingLine("商人无法拜师", 0);
    else
      StartMasterPick();
    return;
  case 3:
    OpenMyFactionForm();
    return;
  default:
    return;
  }
}

namespace {

using namespace formkit;

constexpr std::size_t kHelpRowBytes = 54;
constexpr TRect kHelpBackBox{200, 430, 288, 454}, kHelpExampleBox{295, 430, 383, 454},
    kHelpTraineeBox{390, 430, 478, 454};

// Rounds up to whole rows of 54 bytes: 0 bytes give 0 rows, 54 give 1 and 55 give 2.
int32_t SimRowsOf(std::size_t bytes) { return static_cast<int32_t>((bytes + kHelpRowBytes - 1) / kHelpRowBytes); }

// Boxes are kept relative to the window and moved by its corner here, to be compared with the
// mouse position.
TRect SimOn(const Tzu_GrBasic &w, const TRect &r) {
  return {w.Left + r.Left, w.Top + r.Top, w.Left + r.Right, w.Top + r.Bottom};
}

} // namespace

// ---- TRav_SimulatePop ----

TRav_SimulatePop::TRav_SimulatePop(TRav_Simulate *pages) : Pages(pages) {
  SetBounds(330, 130, 254, 300);
  SetBorderWidth(0);
  Picture = GuiCanvas().PictureIndex("add007");
  ID = -1;
}

void TRav_SimulatePop::Render(Tzu_MenuHandler &handler) {
  if (!Visible || !Pages)
    return;
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string &part = Pages->ExampleParts[i];
    // The first bytes of each part are its caption, drawn apart from the rest: 6 bytes, or three
    // two-byte characters, for the first three parts and 10 for the last.
    const std::size_t caption = i < 3 ? 6 : 10;
    const int32_t y = Pages->ExampleTops[i];
    DrawAt(*this, 12, y, part.substr(0, std::min(part.size(), caption)), 0x001F, 224, 20);
    DrawAt(*this, i < 3 ? 60 : 92, y, part.size() > caption ? part.substr(caption) : std::string(), 0x0841,
           i < 3 ? 176 : 144, 20);
  }
  if (SimOn(*this, {0, 0, Width, Height}).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- TRav_MessageForm ----

TRav_MessageForm::TRav_MessageForm() {
  SetBounds(300, 100, 254, 240);
  SetBorderWidth(0);
  Picture = GuiCanvas().PictureIndex("add002");
  OkButton = MakeButton<Tzu_Button>(this, 100, 198, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
}

TRav_MessageForm::~TRav_MessageForm() {
  if (Rav_MessageForm == this)
    Rav_MessageForm = nullptr;
}

void TRav_MessageForm::Show(const std::string &text) {
  Text = text;
  Focus(this);
  Modal(true, this);
}

void TRav_MessageForm::OkClick() {
  if (closed_)
    return;
  // A second click finds this set and returns, so the form is queued for freeing once and the
  // command runs once.
  closed_ = true;
  Modal(false, this);
  if (Rav_MessageForm == this)
    Rav_MessageForm = nullptr;
  Unregister(this);
  QueueFree(this);
  // Runs last, after the modal hold is released and the global is cleared, since the command may
  // open a window of its own.
  ContinueGuideCommand();
}

void TRav_MessageForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 17, 20, Text, 0x0841, 220, 20);
}

void TRav_MessageForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TRav_Simulate ----

TRav_Simulate::TRav_Simulate() {
  SetBounds(200, 30, 500, 479);
  SetBorderWidth(0);
  Background = GuiCanvas().PictureIndex("sghost01");
  BoxPicture = GuiCanvas().PictureIndex("myteam06");
  Pop = new TRav_SimulatePop(this);
  // The pop-up is registered apart from this window, so CloseWindow has to unregister and free it
  // as well.
  Register(Pop);
}

TRav_Simulate::~TRav_Simulate() {
  if (Rav_Simulate == this)
    Rav_Simulate = nullptr;
}

std::vector<TRav_Simulate::TPage> TRav_Simulate::ParsePages(const std::string &b) {
  std::vector<TPage> pages;
  if (b.size() < 4)
    return pages;
  // The cast makes a count of 0x80000000 or more negative, and the test below refuses it along
  // with zero.
  const auto count = static_cast<int32_t>(GetU32LE(reinterpret_cast<const uint8_t *>(b.data())));
  // The count must match the bytes that follow; a file that claims more
  // pages than it holds is not read at all.
  if (count <= 0 || static_cast<std::size_t>(count) > (b.size() - 4) / kPageSize)
    return pages;
  for (int32_t k = 0; k < count; ++k) {
    // Within a record the title's length byte is at 1, the choices' at 257 to 1281 in steps of
    // 256, the links at 1537 to 1541 and the example's at 1543; 1543 + 256 gives the 1799 of
    // kPageSize.
    const std::string r = b.substr(4 + kPageSize * static_cast<std::size_t>(k), kPageSize);
    TPage p;
    p.Title = schoolkit::ShortAt(r, 1, 255);
    for (std::size_t i = 0; i < 5; ++i) {
      p.Choices[i] = schoolkit::ShortAt(r, 257 + 256 * i, 255);
      p.Links[i] = static_cast<uint8_t>(r[1537 + i]);
    }
    p.Example = schoolkit::ShortAt(r, 1543, 255);
    pages.push_back(std::move(p));
  }
  return pages;
}

bool TRav_Simulate::LoadPages() {
  const std::string path = DataRoot + "dat\\Simulate.dat";
  std::string bytes;
  if (!FileExists(path) || !ReadWholeFile(path, bytes))
    return false;
  Pages = ParsePages(bytes);
  return !Pages.empty();
}

bool TRav_Simulate::Open() {
  if (!LoadPages()) {
    // Without its pages the book cannot be walked.
    SystemNote("找不到门派说明资料");
    // CloseWindow queues this window for freeing and clears Rav_Simulate, so a caller must not use
    // the window after false.
    CloseWindow();
    return false;
  }
  Current = 0;
  History = {0};
  Layout();
  Focus(this);
  Modal(true, this);
  return true;
}

void TRav_Simulate::Layout() {
  const TPage &p = Pages.at(static_cast<std::size_t>(Current));
  // A title of 60 bytes takes two rows, so the first choice starts at 50 + 40 = 90. An empty
  // choice gets a top but adds no height, so the next one takes the same place.
  int32_t top = 50 + 20 * SimRowsOf(p.Title.size());
  for (std::size_t i = 0; i < 5; ++i) {
    Shown[i] = p.Choices[i].empty() ? 0 : 1;
    ChoiceTop[i] = static_cast<uint16_t>(top);
    ChoiceRows[i] = static_cast<uint8_t>(SimRowsOf(p.Choices[i].size()));
    if (Shown[i])
      top += 20 * ChoiceRows[i];
  }
}

void TRav_Simulate::ParseExample(const std::string &example) {
  std::string rest = example;
  for (std::size_t i = 0; i < 3; ++i) {
    // Text left after the last '@' found goes to the fourth part: "a@b" gives "a", two empty parts
    // and "b".
    const std::size_t at = rest.find('@');
    if (at == std::string::npos) {
      ExampleParts[i].clear();
    } else {
      ExampleParts[i] = rest.substr(0, at);
      rest.erase(0, at + 1);
    }
  }
  ExampleParts[3] = rest;
  int32_t top = 15;
  for (std::size_t i = 0; i < 4; ++i) {
    ExampleTops[i] = top;
    if (i == 3)
      break;
    const std::size_t n = ExampleParts[i].size();
    const int32_t rows = static_cast<int32_t>((n > 6 ? n - 6 : 0) / 22) + (n % 22 != 0 ? 1 : 0);
    top += 20 * rows;
  }
}

int32_t TRav_Simulate::ChoiceAt(int32_t x, int32_t y) const {
  for (std::size_t i = 0; i < 5; ++i)
    if (Shown[i] && SimOn(*this, {17, ChoiceTop[i], 450, ChoiceTop[i] + 20 * ChoiceRows[i]}).Contains(x, y))
      return static_cast<int32_t>(i) + 1;
  return 0;
}

void TRav_Simulate::ClickChoice(int32_t i) {
  const TPage &p = Pages.at(static_cast<std::size_t>(Current));
  // A link is a page index plus one: 3 opens Pages[2]. 0 ends the walk, and 1 is ignored below
  // although it would name the first page.
  const uint8_t link = p.Links[static_cast<std::size_t>(i - 1)];
  if (link == 0) {
    // The text is copied before the window closes and read again afterwards, so this relies on
    // QueueFree not deleting the window at once. The book gives up its modal hold before the
    // message form takes one.
    FinalText = p.Choices[static_cast<std::size_t>(i - 1)];
    CloseWindow();
    Rav_MessageForm = new TRav_MessageForm();
    Register(Rav_MessageForm);
    Rav_MessageForm->Show(FinalText);
    return;
  }
  // A link to a page the file does not hold leads nowhere.
  if (link == 1 || static_cast<std::size_t>(link - 1) >= Pages.size())
    return;
  Current = static_cast<int16_t>(link - 1);
  History.push_back(Current);
  Layout();
}

// History ends with the current page, so going back drops it and shows the one before: {0, 2, 4}
// becomes {0, 2} and page 2 is shown. The first entry is never dropped.
void TRav_Simulate::BackClick() {
  if (History.size() <= 1) {
    Current = 0;
  } else {
    History.pop_back();
    Current = History.back();
  }
  Layout();
}

void TRav_Simulate::ExampleClick() {
  // The pop-up draws straight from ExampleParts and ExampleTops, so they are filled for the
  // current page before it is shown.
  ParseExample(Pages.at(static_cast<std::size_t>(Current)).Example);
  Pop->PopupAt(0, 0);
}

void TRav_Simulate::CloseWindow() {
  if (closed_)
    return;
  closed_ = true;
  if (Rav_Simulate == this)
    Rav_Simulate = nullptr;
  if (Pop) {
    // The handler must let go of the pop-up before it is queued for freeing, or it would keep a
    // pointer to a freed object.
    if (zu_MenuHandler && zu_MenuHandler->Popup == Pop)
      zu_MenuHandler->SetPopup(nullptr);
    Unregister(Pop);
    QueueFree(Pop);
    Pop = nullptr;
  }
  Modal(false, this);
  Unregister(this);
  QueueFree(this);
}

void TRav_Simulate::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t choice = ChoiceAt(x, y);
  if (choice != 0) {
    ClickChoice(choice);
    return;
  }
  // The trainee box has no click action; Render shows its notes while the pointer is over it.
  if (SimOn(*this, kHelpBackBox).Contains(x, y))
    BackClick();
  else if (SimOn(*this, kHelpExampleBox).Contains(x, y))
    ExampleClick();
}

void TRav_Simulate::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Background, true, {0, 0, 500, 360}, Left, Top);
  // The window is 479 high: picture rows 0 to 359 are followed by 119 rows taken from 260 on, so
  // part of the picture is drawn twice.
  c.DrawPictureRect(Background, true, {0, 260, 500, 379}, Left, Top + 360);
  const struct {
    TRect box;
    int32_t x;
    const char *label;
  } buttons[] = {{kHelpBackBox, 220, "回上页"}, {kHelpExampleBox, 323, "举例"}, {kHelpTraineeBox, 410, "见习生"}};
  for (const auto &b : buttons) {
    c.DrawPictureRect(BoxPicture, false, {0, 0, 88, 24}, Left + b.box.Left, Top + b.box.Top);
    DrawAt(*this, b.x, 435, b.label, 0xFFFF, 88);
  }
  if (Pages.empty())
    return;
  const TPage &p = Pages.at(static_cast<std::size_t>(Current));
  DrawAt(*this, 30, 23, p.Title, 0xFFE0, 450, 20);
  for (std::size_t i = 0; i < 5; ++i) {
    if (!Shown[i])
      continue;
    DrawAt(*this, 17, ChoiceTop[i], std::to_string(i + 1) + ".", 0xFFFF, 16, 20);
    DrawAt(*this, 33, ChoiceTop[i], p.Choices[i], 0xFFFF, 450, 20);
  }
}

void TRav_Simulate::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  const struct {
    TRect box;
    int32_t x;
    const char *label;
  } buttons[] = {{kHelpBackBox, 220, "回上页"}, {kHelpExampleBox, 323, "举例"}, {kHelpTraineeBox, 410, "见习生"}};
  for (const auto &b : buttons)
    if (SimOn(*this, b.box).Contains(mx, my)) {
      c.DrawPictureRect(BoxPicture, false, {88, 0, 176, 24}, Left + b.box.Left, Top + b.box.Top);
      c.DrawText(kFontSmall, Left + b.x, Top + 435, 0, 0x0841, 0xFFFF, 88, 18, b.label, false);
    }
  if (SimOn(*this, kHelpTraineeBox).Contains(mx, my)) {
    const struct {
      int32_t y;
      const char *text;
    } notes[] = {{290, "※附注"},
                 {310, "【门派见习生】"},
                 {330, "权利：使用门频、看门派状况、捐款。"},
                 {350, "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"},
                 {390, "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"}};
    for (const auto &n : notes)
      c.DrawText(kFontSmall, Left + 20, Top + n.y, 0, 0xFFFF, 0x001F, 450, 20, n.text, false);
  }
  const int32_t hovered = ChoiceAt(mx, my);
  if (hovered != 0 && !Pages.empty()) {
    const auto i = static_cast<std::size_t>(hovered - 1);
    const int32_t top = Top + ChoiceTop[i];
    c.DrawText(kFontSmall, Left + 17, top, 0, 0xF800, 0x07E0, 16, 20, std::to_string(i + 1) + ".", false);
    c.DrawText(kFontSmall, Left + 33, top, 0, 0xF800, 0x07E0, 450, 20,
               Pages[static_cast<std::size_t>(Current)].Choices[i], false);
  }
  // Set before the children are rendered, so a hover that one of them sets is the one kept.
  if (SimOn(*this, {0, 0, Width, Height}).Contains(mx, my))
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenSimulate(uint8_t guideCommand) {
  // While the book is open a new command is dropped, not stored.
  if (Rav_Simulate)
    return;
  // The global is set before Open, since a failed Open clears it again through CloseWindow; set
  // afterwards, it would keep a closed window. The command stored below stays set even then.
  Rav_Simulate = new TRav_Simulate();
  Register(Rav_Simulate);
  if (guideCommand != 0)
    PendingGuideCommand = guideCommand;
  Rav_Simulate->Open();
}

} // namespace zu
