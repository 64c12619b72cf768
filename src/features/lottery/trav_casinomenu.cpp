/*
 * Walks a player through setting up an amusement table, one modal dialog at a time. OpenStep frees
 * the dialog on screen and creates the next; Build makes its controls, and Open fills the list and
 * shows it. From step 2 on, ChooseRow and Confirm write each answer into the shared hall object
 * before the chain moves on. The path branches on the hall's Kind: kind 1 takes 2, then 3 if
 * private, 4, 9, 13 and 5. The time step ends it with SendSetup.
 */
#include "features/lottery/trav_casinomenu.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/lottery/trav_casino.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/command_cursor.h"
#include "text/charset.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"

namespace zu {

TRav_CasinoMenu *Rav_CasinoMenu = nullptr;

namespace {

struct TStepLook {
  int32_t left, top, width, height;
  const char *picture;
};

TStepLook LookOf(uint8_t step) {
  switch (step) {
  case 1:
  case 9:
  case 11:
    return {300, 110, 295, 326, "cwugon2"};
  case 4:
    return {380, 150, 353, 217, "amuse21"};
  default:
    return {400, 160, 274, 184, "cwugon1"};
  }
}

bool IsListStep(uint8_t step) { return step == 1 || step == 2 || step == 9 || step == 11; }
// Step 4 is in neither group: it has a memo of several lines, which Build and Confirm handle
// apart.
bool IsEditorStep(uint8_t step) {
  return step == 3 || (step >= 5 && step <= 8) || step == 10 || step == 12 || step == 13;
}

constexpr uint16_t kMenuBlue = 31, kMenuGreen = 2016, kMenuPrompt = 1344;

void SendSetupRequest(uint8_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(sub, data);
}

// Cuts spaces only: in "  12 " the first other character is at 2 and the last at 3, so two
// characters remain. Spaces alone give an empty string.
std::string Trimmed(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

// Only builds the controls; OpenStep must still set the global, register the form and call Open.
TRav_CasinoMenu::TRav_CasinoMenu(uint8_t step) : Step(step) { Build(); }

TRav_CasinoMenu::~TRav_CasinoMenu() {
  // A closed dialog may be freed after the next one has taken the global, so it is cleared only
  // while it still points here.
  if (Rav_CasinoMenu == this)
    Rav_CasinoMenu = nullptr;
}

// Steps 5 and 6 count minutes, the others seconds. Paint spells the same limits out in its
// prompts, so the two have to change together.
std::pair<int32_t, int32_t> TRav_CasinoMenu::TimeRange(uint8_t step) {
  switch (step) {
  case 5:
    return {1, 15};
  case 6:
    return {1, 10};
  case 7:
  case 8:
    return {5, 60};
  case 10:
    return {5, 10};
  case 12:
    return {10, 20};
  default:
    return {0, 0};
  }
}

// The old dialog is closed before the new step is checked, so a refused step leaves no set-up
// dialog open.
void TRav_CasinoMenu::OpenStep(uint8_t step) {
  if (Rav_CasinoMenu)
    Rav_CasinoMenu->CloseAndFree();
  // The set-up is written into the hall: without a hall there is nothing
  // to set up.
  if (step != 1 && !Rav_Casino)
    return;
  if (step < 1 || step > 13)
    return;
  Rav_CasinoMenu = new TRav_CasinoMenu(step);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Rav_CasinoMenu);
  Rav_CasinoMenu->Open();
}

void TRav_CasinoMenu::Build() {
  const TStepLook look = LookOf(Step);
  Tzu_Form::SetBounds(look.left, look.top, look.width, look.height);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex(look.picture);
  track_ = canvas.PictureIndex("cwugon21");
  frame_ = canvas.PictureIndex(Step == 4 ? "amuse22" : "yes003");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  if (Step == 1 || Step == 9 || Step == 11) {
    CloseButton->SetBounds(250, 13, 16, 16);
    UpButton->Picture = canvas.PictureIndex("cwugon22");
    UpButton->SetBounds(250, 60, 15, 15);
    DownButton->Picture = canvas.PictureIndex("cwugon23");
    DownButton->SetBounds(250, Height - 46, 15, 15);
    Thumb->Picture = canvas.PictureIndex("cwugon24");
    Thumb->SetBounds(251, 78, 13, 13);
    Thumb->SetMinPos(78);
    // With the height of 326 the thumb's top travels from 78 to 261; its 13 pixels then end at
    // 274, above the down button at 280.
    Thumb->SetMaxPos(Height - 65);
    for (Tzu_GrBasic *c : std::initializer_list<Tzu_GrBasic *>{UpButton, DownButton, Thumb}) {
      c->Visible = true;
      c->Enabled = true;
    }
  } else if (Step == 2) {
    CloseButton->SetBounds(230, 10, 16, 16);
  }
  if (Step == 4) {
    OkButton = formkit::MakeShownButton<Tzu_Button>(this, 110, 164, 48, 20, "yes001");
    CancelButton = formkit::MakeShownButton<Tzu_Button>(this, 179, 164, 48, 20, "yes002");
    NoteBox = new TRav_Memo(this);
    NoteBox->SetBounds(43, 56, 252, 100);
    NoteBox->SetMaxLength(100);
    // The note keeps a hundred bytes of all its lines: the typing stops
    // there rather than losing the rest.
    NoteBox->TextLimit = 100;
    NoteBox->Visible = true;
    NoteBox->Enabled = true;
  } else if (IsEditorStep(Step)) {
    OkButton = formkit::MakeShownButton<Tzu_Button>(this, 67, 127, 48, 20, "yes001");
    CancelButton = formkit::MakeShownButton<Tzu_Button>(this, 157, 127, 48, 20, "yes002");
    Editor = new Tzu_Editor(this);
    Editor->SetBounds(60, 78, 136, 20);
    Editor->FontColor = 0xFFE0;
    const uint8_t chip = Rav_Casino ? Rav_Casino->ChipKind : 1;
    // Lengths follow the largest number Confirm accepts: 7 digits for 6000000, 4 for 6000, 2 for
    // times up to 60. The password's 6 is the width of its field in the set-up request.
    Editor->SetMaxLength(Step == 3 ? 6 : Step == 13 ? (chip == 1 ? 7 : 4) : 2);
    if (Step != 3)
      Editor->SetInputMode(1);
    Editor->Visible = true;
    Editor->Enabled = true;
    Editor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  }
  if (OkButton) {
    OkButton->OnClick = [this] { Confirm(); };
    CancelButton->OnClick = [this] { Cancel(); };
  }
}

void TRav_CasinoMenu::Open() {
  Choices.clear();
  switch (Step) {
  case 1:
    Choices = {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"};
    break;
  case 2:
    Choices = {"设定为公开台桌", "设定为私人台桌"};
    break;
  case 9:
    Choices = {"澜屿币", "娱乐币"};
    break;
  case 11:
    // For a kind other than 5 and 6 the list stays empty and has no row to click.
    if (Rav_Casino && (Rav_Casino->Kind == 5 || Rav_Casino->Kind == 6))
      for (int32_t option = 1; option <= 4; ++option)
        Choices.push_back(
            TRav_Casino::StakeText(Rav_Casino->Kind, Rav_Casino->ChipKind ? Rav_Casino->ChipKind : 1, option));
    break;
  default:
    break;
  }
  RowCount = static_cast<int32_t>(Choices.size());
  VisibleRows = std::min(RowCount, 8);
  FirstRow = 0;
  Visible = true;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  if (Editor || NoteBox) {
    CloseButton->Visible = false;
    if (zu_MenuHandler)
      zu_MenuHandler->SetFocus(Editor ? static_cast<Tzu_GrBasic *>(Editor) : NoteBox);
  }
  // The scroll controls come with the base form, so the steps that do not place them hide them.
  if (!(Step == 1 || Step == 9 || Step == 11)) {
    UpButton->Visible = false;
    DownButton->Visible = false;
    Thumb->Visible = false;
  }
}

void TRav_CasinoMenu::ChooseRow(int32_t n) {
  TRav_Casino *hall = Rav_Casino;
  switch (Step) {
  case 1: {
    if (n < 1 || n > 5)
      return;
    // Mahjong (kind 3) is not offered: rows 3..5 are kinds 4..6.
    const auto kind = static_cast<uint8_t>(n <= 2 ? n : n + 1);
    // Set before closing, because CloseAndFree hands the command cursor back when step 1 ends with
    // ChosenRow still negative.
    ChosenRow = n;
    SendSetupRequest(22, std::string{static_cast<char>(kind), 1});
    PendingHallKind = kind;
    CloseAndFree();
    return;
  }
  case 2:
    if (!hall || n < 1 || n > 2)
      return;
    hall->Publicity = static_cast<uint8_t>(n);
    // A private table asks for its password first; a public one goes straight to the note, and
    // SendSetup blanks its password.
    OpenStep(n == 2 ? 3 : 4);
    return;
  case 9:
    if (!hall)
      return;
    if (n == 2) {
      SystemNote("此功能尚未开放");
      return;
    }
    if (n != 1)
      return;
    PendingHallKind = 0;
    hall->ChipKind = 1;
    OpenStep(hall->Kind == 5 || hall->Kind == 6 ? 11 : 13);
    return;
  case 11:
    if (!hall || n < 1 || n > 4)
      return;
    PendingHallKind = 0;
    // Here Stake holds the option number 1 to 4, not a typed amount as after step 13.
    hall->Stake = n;
    OpenStep(hall->Kind == 5 ? 10 : 12);
    return;
  default:
    return;
  }
}

// Relies on Confirm having checked that the hall exists and that the limit is in range, at most
// 60, so it fits a byte.
void TRav_CasinoMenu::SendSetup(int32_t timeLimit) {
  TRav_Casino &hall = *Rav_Casino;
  hall.SetupTimeLimit = static_cast<uint8_t>(timeLimit);
  if (hall.Publicity != 2)
    hall.Password = "      ";
  const auto table = static_cast<char>(hall.CurrentTable);
  // One byte is enough for Stake because only steps 10 and 12 send this request, after an option
  // of 1 to 4 was chosen. The stake request carries a wider number for amounts up to 6000000.
  const std::string optionRequest{table, static_cast<char>(hall.Stake), static_cast<char>(hall.ChipKind)};
  std::string stakeRequest{static_cast<char>(hall.Kind), table, static_cast<char>(hall.ChipKind)};
  PutI32LE(stakeRequest, hall.Stake);
  if (Step == 10) {
    SendSetupRequest(182, optionRequest);
    SendSetupRequest(193, stakeRequest);
  } else if (Step == 12) {
    SendSetupRequest(188, optionRequest);
  } else {
    SendSetupRequest(193, stakeRequest);
  }
  // Exactly six bytes, so that the fields behind keep their places: kind at 0, table at 1,
  // password at 2 to 7, time limit at 8. The note starts at 9 and comes last because its length
  // varies.
  std::string password = hall.Password.substr(0, 6);
  password.resize(6, ' ');
  std::string setup{static_cast<char>(hall.Kind), table};
  setup += password;
  setup += static_cast<char>(hall.SetupTimeLimit);
  setup += hall.Note.substr(0, 100);
  SendSetupRequest(25, setup);
  hall.SetupRemembered = true;
  hall.Idle = false;
}

void TRav_CasinoMenu::Confirm() {
  TRav_Casino *hall = Rav_Casino;
  if (!hall)
    return;
  if (Step == 4) {
    std::string note;
    for (const std::string &line : NoteBox->Lines)
      note += Trimmed(line);
    note = CutGbkText(note, 100);
    if (IsSimplifiedText(false))
      note = GbToBig5Text(note, false);
    // The cut can fall right after a space, so the end is trimmed again before the test for an
    // empty note.
    note = Trimmed(note);
    hall->Note = note.empty() ? "桌长无讯息留言" : note;
    const uint8_t kind = hall->Kind;
    // Kind 3 skips the chip and stake steps and goes straight to its time limit.
    OpenStep(kind == 3 ? 7 : 9);
    return;
  }
  if (!Editor)
    return;
  const std::string text = Trimmed(Editor->Text);
  if (text.empty())
    return;
  if (Step == 3) {
    // Taken from the untrimmed text, so leading spaces count as part of the password. The trimmed
    // copy serves only to refuse a blank one.
    std::string password = Editor->Text.substr(0, 6);
    password.resize(6, ' ');
    hall->Password = password;
    OpenStep(4);
    return;
  }
  const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // At most seven digits reach stoi, so the value cannot overflow. Other input becomes -1, which
  // is below each lower limit tested afterwards.
  const int32_t n = digits && text.size() <= 7 ? std::stoi(text) : -1;
  if (Step == 13) {
    const int32_t maximum = hall->ChipKind == 1 ? 6000000 : 6000;
    if (n < 0 || n > maximum) {
      Editor->Clear();
      return;
    }
    hall->Stake = n;
    // Kind 1 leads to step 5, kind 2 to step 6 and kind 4 to step 8. Kinds 5 and 6 do not pass
    // here, since step 9 sends them to 11.
    OpenStep(static_cast<uint8_t>(hall->Kind + 4));
    return;
  }
  const auto [low, high] = TimeRange(Step);
  if (n < low || n > high) {
    Editor->Clear();
    return;
  }
  SendSetup(n);
  CloseAndFree();
}

// Gives up the chosen table before closing; answers from earlier steps stay in the hall.
void TRav_CasinoMenu::Cancel() {
  if (Rav_Casino)
    Rav_Casino->CurrentTable = 0;
  CloseAndFree();
}

void TRav_CasinoMenu::CloseAndFree() {
  // The first step closed without a choice gives the command menu's cursor
  // back.
  if (Step == 1 && ChosenRow < 0)
    HandBackCommandCursor();
  if (Rav_CasinoMenu == this)
    Rav_CasinoMenu = nullptr;
  // OK and Cancel get here from inside the dialog's own button click, so the object is handed to
  // the handler's queue once its modal state, visibility and registration are undone.
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFormVisible(this, false);
    zu_MenuHandler->UnregisterForm(this);
    zu_MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}

void TRav_CasinoMenu::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  const auto prompt = [&](int32_t x, int32_t y, uint16_t colour, const std::string &text, int32_t width = 148) {
    canvas.DrawText(kFontSmall, Left + x, Top + y, 0, colour, 0, width, 16, text, true);
  };
  const uint8_t chip = Rav_Casino ? Rav_Casino->ChipKind : 1;
  switch (Step) {
  case 1:
    canvas.DrawPicture(track_, true, Left + 258, Top + 85);
    prompt(84, 45, kMenuPrompt, "请选择游戏类别", 116);
    break;
  case 3:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 50, kMenuBlue, "请输入该桌通行密码");
    break;
  case 4:
    canvas.DrawPicture(frame_, true, Left + 46, Top + 56);
    prompt(120, 30, kMenuBlue, "请输入桌长说明");
    break;
  case 5:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, "请输入下25手的总时间范围1分~15分");
    break;
  case 6:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, "请输入下10手的总时间范围1分~10分");
    break;
  case 7:
  case 8:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, "请输入此局出手秒数范围5秒~60秒");
    break;
  case 9:
    canvas.DrawPicture(track_, true, Left + 258, Top + 85);
    prompt(64, 50, kMenuPrompt, "请选择筹码为何？");
    break;
  case 10:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, "请输入此局出手秒数范围5秒~10秒");
    break;
  case 11:
    canvas.DrawPicture(track_, true, Left + 258, Top + 85);
    prompt(64, 50, kMenuPrompt, "请选择该桌下注大小");
    break;
  case 12:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, "请输入此局出手秒数范围10秒~20秒");
    break;
  case 13:
    canvas.DrawPicture(frame_, true, Left + 60, Top + 80);
    prompt(64, 30, kMenuBlue, chip == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两");
    break;
  default:
    break;
  }
  if (!IsListStep(Step))
    return;
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1, my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const auto i = static_cast<std::size_t>(FirstRow + r);
    if (i >= Choices.size())
      break;
    const std::string &text = Choices[i];
    int32_t x = 0, y = 0, width = 116;
    bool over = false;
    if (Step == 2) {
      x = Left + 81;
      y = Top + 65 + 35 * r;
      // LeftDown works out the same areas on its own, so a change to the row positions has to be
      // made in both.
      over = mx >= x && mx <= Left + 200 && my >= y && my <= Top + 81 + 35 * r;
    } else {
      // Centres by counting 8 pixels a byte plus 16: on the panel 295 wide, a text of 8 bytes
      // begins at (295 - 64 - 16) / 2 = 107.
      x = Left + (Width - 8 * static_cast<int32_t>(text.size()) - 16) / 2;
      y = Top + 90 + 25 * r;
      width = Step == 1 ? 116 : 232;
      over = mx >= Left + 100 && mx <= Left + 200 && my >= y && my <= Top + 105 + 25 * r;
    }
    canvas.DrawText(kFontSmall, x, y, 0, over ? kMenuGreen : kMenuBlue, over ? colours::kRed : 0, width, 16, text,
                    !over);
  }
}

void TRav_CasinoMenu::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Works in the dialog's own coordinates, and a click between rows does nothing. On step 1 a click
// 120 down falls within 115 to 130, so r is 1 and row 2 is chosen.
void TRav_CasinoMenu::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!IsListStep(Step))
    return;
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const bool hit = Step == 2 ? rx >= 81 && rx <= 200 && ry >= 65 + 35 * r && ry <= 81 + 35 * r
                               : rx >= 100 && rx <= 200 && ry >= 90 + 25 * r && ry <= 105 + 25 * r;
    if (hit) {
      ChooseRow(FirstRow + r + 1);
      // The loop has to end here: ChooseRow may have closed this dialog, and another pass would
      // read its members.
      return;
    }
  }
}

} // namespace zu
