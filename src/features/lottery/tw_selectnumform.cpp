/*
 * Lets the player pick lotto numbers in five play modes, lists the tickets they make and sends the
 * purchase. A click on a cell stores its id and opens the number board, which hands the number
 * back to NumberChosen; that updates FirstList or SecondList and the cells showing them. Generate
 * builds a wheel from these lists: below 1000 tickets it is listed at once, otherwise a worker
 * runs and Render collects its progress each frame. Buy works from the picked numbers alone, so
 * nothing needs to be generated first. Anything that clears the list or changes the mode must stop
 * the worker beforehand.
 */
#include "features/lottery/tw_selectnumform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TW_SelectNumForm *W_SelectNumForm = nullptr;
TW_SelectNumPop *W_SelectNumPop = nullptr;

namespace {

constexpr uint16_t kLottoText = 0x0841;

// Tab places by play mode.
constexpr std::array<TPoint, 5> kTabPlaces = {{{460, 25}, {351, 25}, {133, 25}, {24, 25}, {242, 25}}};
constexpr std::array<const char *, 5> kTabTexts = {"自选号码", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};

// The pictures of the numbers lie side by side, 25 wide, with the empty cell at 0. Number 7 is the
// strip from 175 to 200.
TRect NumberFrame(uint8_t n) { return {25 * n, 0, 25 * n + 25, 24}; }

// A purchase of one of the play modes (162/21, 23, 24, 25).
void QueueLottoRequest(uint8_t sub, const std::string &fields) {
  // Without a connection the purchase is dropped silently.
  if (zu_MsgSender && zu_Commute)
    zu_MsgSender->SendLotteryBuy(sub, fields);
}

// A list's numbers as a zero-filled field of `width` bytes.
std::string NumberField(const std::vector<uint8_t> &numbers, std::size_t width) {
  // Zero marks an unused place, as no lotto number is 0. The numbers 5 and 12 in a field of 5
  // become 5, 12, 0, 0, 0; numbers beyond the width are cut off.
  std::string s(width, '\0');
  for (std::size_t i = 0; i < numbers.size() && i < width; ++i)
    s[i] = static_cast<char>(numbers[i]);
  return s;
}

Tzu_Label *LottoLabel(Tzu_GrBasic *owner, const std::string &caption, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto *l = new Tzu_Label(owner);
  l->SetBounds(x, y, w, h);
  l->SetFontColor(kLottoText);
  l->SetBackColor(0);
  l->SetCaption(caption);
  l->Visible = true;
  return l;
}

std::string ButtonPicture(const char *name) { return IsSimplifiedText(false) ? std::string(name) + "s" : name; }

// Cells start hidden and empty; SetMode places them and shows the ones a mode begins with. The id
// is what a click reports to CellClick.
TW_Image *NumberCell(Tzu_GrBasic *owner, int32_t id, int32_t picture) {
  auto *c = new TW_Image(owner);
  c->Picture = picture;
  c->ID = id;
  c->SetBounds(0, 0, 25, 24);
  c->SourceRect = NumberFrame(0);
  c->Enabled = true;
  c->Visible = false;
  return c;
}

bool HasNumber(const std::vector<uint8_t> &list, uint8_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

} // namespace

// ---- the ticket window ----

TW_SelectNumForm::TW_SelectNumForm() {
  Tzu_Form::SetBounds(150, 50, 570, 449);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("lote06");
  Lote03 = canvas.PictureIndex("lote03");
  const int32_t tab = canvas.PictureIndex("lote01");
  for (uint8_t m = 0; m < 5; ++m) {
    auto *t = new TW_Image(this);
    t->Picture = tab;
    t->SetBounds(kTabPlaces[m].X, kTabPlaces[m].Y, 86, 30);
    t->SourceRect = {0, 0, 86, 30};
    t->FontColor = kLottoText;
    t->SetText(kTabTexts[m]);
    t->Enabled = true;
    t->Visible = true;
    Tabs[m] = t;
  }
  Tabs[0]->OnLeftDown = [this](int32_t) { OwnPickClick(); };
  Tabs[1]->OnLeftDown = [this](int32_t) { ComputerPickClick(); };
  Tabs[2]->OnLeftDown = [this](int32_t) { FullWheelClick(); };
  Tabs[3]->OnLeftDown = [this](int32_t) { SmartWheelClick(); };
  Tabs[4]->OnLeftDown = [this](int32_t) { CombinationWheelClick(); };

  AllLabel = new TW_Label(this);
  AllLabel->SetBounds(20, 300, 80, 20);
  AllLabel->SetFontColor(kLottoText);
  AllLabel->SetBackColor(0);
  AllLabel->SetCaption("全部");
  AllLabel->OnClick = [this](int32_t) { SelectAll(); };

  CountTitle = LottoLabel(this, "总组数", 15, 405, 100, 20);
  CountLabel = LottoLabel(this, "0", 70, 405, 100, 20);
  PriceTitle = LottoLabel(this, "总金额", 200, 405, 100, 20);
  PriceLabel = LottoLabel(this, "0", 255, 405, 100, 20);

  List = new TW_ListBox(this);
  List->MoveTo(280, 75);
  List->Visible = true;
  List->Enabled = true;

  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 545, 9, 16, 16, "cls002");
  CloseButton->Cursor = 9;
  CloseButton->OnClick = [this] { CloseClick(); };

  const int32_t numbers = canvas.PictureIndex("lote_k1");
  // The ids tell the rows apart in NumberChosen: 0 to 48 for the main cells, 50 to 98 for group
  // two and 100 to 104 for the priority cells.
  for (int32_t i = 0; i < 49; ++i) {
    MainCells[static_cast<std::size_t>(i)] = NumberCell(this, i, numbers);
    GroupTwoCells[static_cast<std::size_t>(i)] = NumberCell(this, 50 + i, numbers);
  }
  for (int32_t i = 0; i < 5; ++i)
    PriorityCells[static_cast<std::size_t>(i)] = NumberCell(this, 100 + i, numbers);
  for (TW_Image *c : MainCells)
    c->OnLeftDown = [this](int32_t id) { CellClick(id); };
  for (TW_Image *c : GroupTwoCells)
    c->OnLeftDown = [this](int32_t id) { CellClick(id); };
  for (TW_Image *c : PriorityCells)
    c->OnLeftDown = [this](int32_t id) { CellClick(id); };

  PriorityTitle = LottoLabel(this, "优先使用号码", 20, 75, 120, 20);
  ExcludedTitle = LottoLabel(this, "不使用号码", 20, 135, 100, 20);
  GroupOneTitle = LottoLabel(this, "第一组号码", 20, 110, 120, 20);
  GroupTwoTitle = LottoLabel(this, "第二组号码", 20, 160, 100, 20);
  KTitle = LottoLabel(this, "第一组使用数", 15, 75, 100, 20);

  KSelector = new TW_ComboBox(this);
  KSelector->MoveBy(120, 70);
  for (const char *k : {"1", "2", "3", "4", "5"})
    KSelector->AddItem(k);
  KSelector->SetText("1");

  GenerateButton = formkit::MakeShownButton<Tzu_Button>(this, 28, 354, 86, 30, ButtonPicture("lote15"));
  GenerateButton->OnClick = [this] { Generate(); };
  // It stands in the same place as the generate button, so the code shows one of the two at a
  // time: stop while a worker runs, generate otherwise.
  StopButton = formkit::MakeShownButton<Tzu_Button>(this, 28, 354, 86, 30, ButtonPicture("lote14"));
  StopButton->OnClick = [this] { StopClick(); };
  ClearButton = formkit::MakeShownButton<Tzu_Button>(this, 177, 354, 86, 30, ButtonPicture("lote13"));
  ClearButton->OnClick = [this] { ClearBoard(); };
  BuyButton = formkit::MakeShownButton<Tzu_Button>(this, 436, 400, 86, 30, ButtonPicture("lote16"));
  BuyButton->OnClick = [this] { Buy(); };
  // Has to come last, because it touches the tabs, cells, labels and buttons made above.
  SetMode(0);
}

TW_SelectNumForm::~TW_SelectNumForm() {
  // The worker reads only its own copies; it is stopped before the window
  // it reports to goes.
  Worker.reset();
  if (W_SelectNumForm == this)
    W_SelectNumForm = nullptr;
}

// Also creates the number board that CellClick needs. Neither is shown here, which lets the
// results window call this just to read the period.
void TW_SelectNumForm::Open() {
  if (!W_SelectNumForm) {
    W_SelectNumForm = new TW_SelectNumForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(W_SelectNumForm);
    TW_SelectNumPop::Open();
  }
}

void TW_SelectNumForm::ShowWindow() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  Visible = true;
  // Each showing starts afresh in the first mode, with the earlier picks gone.
  SetMode(0);
}

// The window is hidden, not freed, so PeriodOnSale and BuyingClosed remain available to the
// results window. A running worker is not stopped here; CloseClick does that first.
void TW_SelectNumForm::CloseWindow() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueHide(this);
  } else {
    Visible = false;
  }
}

void TW_SelectNumForm::CloseClick() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  StopComposeThread();
  CloseWindow();
}

// ---- modes ----

void TW_SelectNumForm::SetMode(uint8_t mode) {
  // Switching modes drops the picks and resets the cells and totals, and ClearBoard relies on this
  // by setting the current mode again. The ticket list is not touched, so callers that want it
  // empty clear it themselves.
  Mode = mode;
  FirstList.clear();
  SecondList.clear();
  for (TW_Image *t : Tabs)
    t->SourceRect = {0, 0, 86, 30};
  GenerateButton->Visible = false;
  StopButton->Visible = false;
  ClearButton->Visible = true;
  BuyButton->Visible = true;
  CountLabel->SetCaption("0");
  PriceLabel->SetCaption("0");
  // The right half of the tab picture is its selected look.
  if (mode < Tabs.size())
    Tabs[mode]->SourceRect = {86, 0, 172, 30};
  for (TW_Image *c : MainCells) {
    c->Visible = false;
    c->SourceRect = NumberFrame(0);
  }
  for (TW_Image *c : GroupTwoCells) {
    c->Visible = false;
    c->SourceRect = NumberFrame(0);
  }
  for (TW_Image *c : PriorityCells) {
    c->Visible = false;
    c->SourceRect = NumberFrame(0);
  }
  AllLabel->Visible = mode == 2;
  PriorityTitle->Visible = mode == 3;
  ExcludedTitle->Visible = mode == 3;
  const bool combination = mode == 4;
  GroupOneTitle->Visible = combination;
  GroupTwoTitle->Visible = combination;
  KTitle->Visible = combination;
  KSelector->SetShown(combination);
  if (mode >= 2 && mode <= 4)
    GenerateButton->Visible = true;
  switch (mode) {
  case 0:
    // This mode keeps six fixed places, where 0 means not picked yet. In the other modes the lists
    // grow and hold picked numbers only, never a 0.
    FirstList.assign(6, 0);
    for (std::size_t i = 0; i < 6; ++i) {
      MainCells[i]->SetBounds(28 + 35 * static_cast<int32_t>(i), 80, 25, 24);
      MainCells[i]->Visible = true;
    }
    break;
  case 1:
    // Computer picks are bought through the number prompt of ComputerPickClick, so the board has
    // no cells or buttons.
    ClearButton->Visible = false;
    BuyButton->Visible = false;
    break;
  case 2:
    // Seven cells to a row: cell 10 is column 3 of row 1, at 133, 114.
    for (int32_t i = 0; i < 49; ++i)
      MainCells[static_cast<std::size_t>(i)]->SetBounds(28 + 35 * (i % 7), 80 + 34 * (i / 7), 25, 24);
    // A growing row shows its picked numbers plus one empty cell, so an empty list starts with one
    // cell. ChooseInRow keeps this up.
    MainCells[0]->Visible = true;
    break;
  case 3:
    for (int32_t i = 0; i < 5; ++i)
      PriorityCells[static_cast<std::size_t>(i)]->SetBounds(28 + 35 * i, 100, 25, 24);
    for (int32_t i = 0; i < 49; ++i)
      MainCells[static_cast<std::size_t>(i)]->SetBounds(28 + 35 * (i % 7), 160 + 34 * (i / 7), 25, 24);
    PriorityCells[0]->Visible = true;
    MainCells[0]->Visible = true;
    break;
  case 4:
    for (int32_t i = 0; i < 49; ++i)
      MainCells[static_cast<std::size_t>(i)]->SetBounds(28 + 35 * (i % 7), 130 + 27 * (i / 7), 25, 24);
    // 160 is 30 below the first main cell at 130, the same spot PlaceGroupTwo works out for an
    // empty first group.
    GroupTwoTitle->SetTop(160);
    for (int32_t j = 0; j < 49; ++j)
      GroupTwoCells[static_cast<std::size_t>(j)]->SetBounds(28 + 35 * (j % 7), GroupTwoTitle->Top + 25 + 27 * (j / 7),
                                                            25, 24);
    MainCells[0]->Visible = true;
    GroupTwoCells[0]->Visible = true;
    break;
  default:
    break;
  }
}

// The tabs clear the list; a running worker is stopped first, since the list
// it fills is the one being cleared.
void TW_SelectNumForm::ShowTab(uint8_t mode) {
  // Stopping comes first also because it drains the last tickets into the list and the totals;
  // done later, it would fill again what was just cleared.
  StopComposeThread();
  List->Clear();
  SetMode(mode);
}

void TW_SelectNumForm::OwnPickClick() { ShowTab(0); }
void TW_SelectNumForm::FullWheelClick() { ShowTab(2); }
void TW_SelectNumForm::SmartWheelClick() { ShowTab(3); }
void TW_SelectNumForm::CombinationWheelClick() { ShowTab(4); }

void TW_SelectNumForm::ComputerPickClick() {
  if (BuyingClosed) {
    SystemNote("目前尚不能购买");
    return;
  }
  StopComposeThread();
  List->Clear();
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入要购买的张数(一张2000元),每一期上限为1000组", 0, [](bool ok, int32_t n) {
      // The prompt is answered later, so the window is looked up again instead of being captured.
      if (W_SelectNumForm)
        W_SelectNumForm->ComputerPickConfirmed(ok, n);
    });
  SetMode(1);
}

void TW_SelectNumForm::ComputerPickConfirmed(bool ok, int32_t n) {
  if (!ok || n < 1)
    return;
  // The money is checked before the 16-bit limit, so 65536 tickets that can't be paid for get the
  // message, while affordable ones end without any.
  if (!HasMoney(static_cast<uint64_t>(n))) {
    SystemNote("钱不够");
    return;
  }
  // The count goes out as 16 bits; a larger one the money covers cannot be
  // sent.
  if (n > UINT16_MAX)
    return;
  if (zu_MsgSender && zu_Commute)
    zu_MsgSender->SendLotteryBuy22(n);
}

// ---- picking numbers ----

void TW_SelectNumForm::CellClick(int32_t id) {
  // The board doesn't know which cell it serves: NumberClick passes this id back to NumberChosen,
  // so it is stored before the board opens.
  PickingCell = id;
  if (!W_SelectNumPop)
    return;
  W_SelectNumPop->SetBounds(Left + 200, Top + 50, W_SelectNumPop->Width, W_SelectNumPop->Height);
  W_SelectNumPop->ShowBoard();
}

void TW_SelectNumForm::SetCell(TW_Image *cell, uint8_t number) {
  // Anything beyond 49 is drawn as an empty cell, keeping the frame inside the picture. A null
  // cell is accepted because RowCell returns one past the end of a row.
  if (cell)
    cell->SourceRect = NumberFrame(number <= 49 ? number : 0);
}

TW_Image *TW_SelectNumForm::RowCell(std::array<TW_Image *, 49> *cells49, std::array<TW_Image *, 5> *cells5,
                                    std::size_t i) const {
  // Exactly one of the two arrays is given; when the first is null the second must not be.
  if (cells49)
    return i < cells49->size() ? (*cells49)[i] : nullptr;
  return i < cells5->size() ? (*cells5)[i] : nullptr;
}

// Sets, replaces or removes one entry of a growing row. The value 0 removes; limit is the highest
// cell index, so the list never has more than limit + 1 entries. Afterwards cell i shows entry i
// and one empty cell follows, unless the row is full.
void TW_SelectNumForm::ChooseInRow(std::vector<uint8_t> &list, std::array<TW_Image *, 49> *cells49,
                                   std::array<TW_Image *, 5> *cells5, int32_t c, uint8_t v, int32_t limit) {
  if (c < 0 || c > limit)
    return;
  const std::size_t at = static_cast<std::size_t>(c);
  if (v != 0) {
    // The clicked place itself is left out, so choosing the same number for it again is allowed.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == v && i != at) {
        SystemNote("这个数字你已经选了");
        return;
      }
    // Only the empty cell after the last entry is shown, so a cell beyond
    // the end is that one.
    const std::size_t place = std::min(at, list.size());
    if (place == list.size())
      list.push_back(v);
    else
      list[place] = v;
    SetCell(RowCell(cells49, cells5, place), v);
    // After adding 5 to the entries 3 and 8 it stands in cell 2, and cell 3 appears as the next
    // empty one. At the limit there is no further cell to show.
    if (static_cast<int32_t>(place) < limit)
      if (TW_Image *next = RowCell(cells49, cells5, place + 1))
        next->Visible = true;
    return;
  }
  // Clearing the empty cell at the end changes nothing.
  if (at >= list.size())
    return;
  // Later entries move up to close the gap: removing cell 0 from 3, 8, 5 leaves 8, 5 in cells 0
  // and 1, empties cell 2 and hides cell 3.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < list.size(); ++i)
    SetCell(RowCell(cells49, cells5, i), list[i]);
  // The former last entry's cell becomes the empty cell; the one after it
  // goes.
  const std::size_t oldLast = list.size();
  if (static_cast<int32_t>(oldLast) < limit)
    if (TW_Image *after = RowCell(cells49, cells5, oldLast + 1))
      after->Visible = false;
  SetCell(RowCell(cells49, cells5, oldLast), 0);
}

// Removal goes through ChooseInRow with 0, so the cells close up just as when the player clears
// one. A number that isn't there is ignored.
void TW_SelectNumForm::RemoveFromRow(std::vector<uint8_t> &list, std::array<TW_Image *, 49> *cells49,
                                     std::array<TW_Image *, 5> *cells5, uint8_t v, int32_t limit) {
  const auto it = std::find(list.begin(), list.end(), v);
  if (it != list.end())
    ChooseInRow(list, cells49, cells5, static_cast<int32_t>(it - list.begin()), 0, limit);
}

// Moves group two down or up as the first group gains or loses a row. With six entries the empty
// cell is still in row 0 and the title is at 160; with seven it begins row 1 at 157 and the title
// goes to 187.
void TW_SelectNumForm::PlaceGroupTwo() {
  // At 21 entries the first group is full and has no empty cell after it, so the title keeps its
  // place.
  if (FirstList.size() > 20)
    return;
  GroupTwoTitle->SetTop(MainCells[FirstList.size()]->Top + 30);
  // The shown cells are always the first ones of the row, so the first hidden cell ends the loop.
  // Hidden cells are placed when they appear.
  for (std::size_t j = 0; j < GroupTwoCells.size() && GroupTwoCells[j]->Visible; ++j)
    GroupTwoCells[j]->SetTop(GroupTwoTitle->Top + 25 + 27 * static_cast<int32_t>(j / 7));
}

void TW_SelectNumForm::NumberChosen(int32_t c, uint8_t v) {
  if (v > 49)
    return;
  switch (Mode) {
  case 0:
    if (c < 0 || c > 5)
      return;
    // The places not picked yet all hold 0, so 0 is exempt from the duplicate check.
    for (int32_t i = 0; i < 6; ++i)
      if (v != 0 && i != c && FirstList[static_cast<std::size_t>(i)] == v) {
        SystemNote("这个数字你已经选了");
        return;
      }
    FirstList[static_cast<std::size_t>(c)] = v;
    SetCell(MainCells[static_cast<std::size_t>(c)], v);
    break;
  case 2:
    ChooseInRow(FirstList, &MainCells, nullptr, c, v, 48);
    break;
  case 3:
    // Here the main cells hold the excluded numbers in SecondList, and the priority cells hold
    // FirstList.
    if (c >= 0 && c <= 48) {
      const std::size_t before = SecondList.size();
      ChooseInRow(SecondList, &MainCells, nullptr, c, v, 48);
      // A number can't be both excluded and preferred: the latest pick wins and it leaves the
      // other row. This keeps the lists disjoint, which the ticket counts depend on.
      if (v && SecondList.size() >= before && HasNumber(SecondList, v))
        RemoveFromRow(FirstList, nullptr, &PriorityCells, v, 4);
    } else if (c >= 100 && c <= 104) {
      ChooseInRow(FirstList, nullptr, &PriorityCells, c - 100, v, 4);
      if (v && HasNumber(FirstList, v))
        RemoveFromRow(SecondList, &MainCells, nullptr, v, 48);
    }
    break;
  case 4:
    if (c >= 0 && c <= 48) {
      // A limit of 20 allows 21 numbers in each group.
      ChooseInRow(FirstList, &MainCells, nullptr, c, v, 20);
      if (v && HasNumber(FirstList, v)) {
        RemoveFromRow(SecondList, &GroupTwoCells, nullptr, v, 20);
      }
      // Runs after both changes, since the title's place depends on the final size of the first
      // group.
      PlaceGroupTwo();
    } else if (c >= 50 && c <= 98) {
      const std::size_t shown = SecondList.size();
      ChooseInRow(SecondList, &GroupTwoCells, nullptr, c - 50, v, 20);
      // When the row grew, its new empty cell was hidden during the last PlaceGroupTwo and may
      // have an old height, so it is placed here.
      if (SecondList.size() > shown && SecondList.size() < GroupTwoCells.size()) {
        TW_Image *next = GroupTwoCells[SecondList.size()];
        next->SetTop(GroupTwoTitle->Top + 25 + 27 * static_cast<int32_t>(SecondList.size() / 7));
      }
      if (v && HasNumber(SecondList, v)) {
        RemoveFromRow(FirstList, &MainCells, nullptr, v, 20);
        // Taking the number out of the first group may have cost it a row, so group two has to
        // follow.
        PlaceGroupTwo();
      }
    }
    break;
  default:
    break;
  }
}

void TW_SelectNumForm::SelectAll() {
  if (Mode != 2)
    return;
  FirstList.clear();
  // Cell i takes number i + 1, so the row is full and there is no empty cell at its end.
  for (uint8_t i = 0; i < 49; ++i) {
    FirstList.push_back(static_cast<uint8_t>(i + 1));
    SetCell(MainCells[i], static_cast<uint8_t>(i + 1));
    MainCells[i]->Visible = true;
  }
}

void TW_SelectNumForm::ClearBoard() {
  // Before SetMode, because stopping writes the worker's last count into the totals that SetMode
  // resets to 0.
  StopComposeThread();
  SetMode(Mode);
}

// ---- generating and buying ----

std::vector<uint8_t> TW_SelectNumForm::UsableNumbers() const {
  std::vector<uint8_t> u;
  // The result is ascending and leaves out the numbers of both lists. In the smart wheel these are
  // the ones that can fill up a ticket.
  for (uint8_t n = 1; n <= 49; ++n)
    if (!HasNumber(FirstList, n) && !HasNumber(SecondList, n))
      u.push_back(n);
  return u;
}

// Returns how many numbers each ticket takes from the first group, or 0 once a message has told
// the player what is wrong. It may lower the value in the selector, so it isn't a pure check.
uint8_t TW_SelectNumForm::CheckedK() {
  const std::string text = KSelector->GetText();
  if (KSelector->IndexOf(text) < 0) {
    SystemNote("请选择选项");
    return 0;
  }
  if (FirstList.empty() || SecondList.empty()) {
    SystemNote("第一、二组号码至少各一个");
    return 0;
  }
  const bool digits =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  // Checking for one or two digits first keeps the conversion from throwing on other text.
  const int32_t k = digits && text.size() < 3 ? std::stoi(text) : 0;
  if (k < 1 || k > 6) {
    SystemNote("请选择选项");
    return 0;
  }
  uint8_t kk = static_cast<uint8_t>(k);
  // A first group of 3 with 5 selected is lowered to 3. This comes before the next check, because
  // a smaller share here needs more numbers from group two, in this case 3.
  if (kk > FirstList.size()) {
    kk = static_cast<uint8_t>(FirstList.size());
    KSelector->SetText(std::to_string(kk));
  }
  // Group two supplies the 6 - kk numbers that complete a ticket.
  if (SecondList.size() + kk < 6) {
    SystemNote("可用的数字不足六个");
    return 0;
  }
  return kk;
}

bool TW_SelectNumForm::HasMoney(uint64_t tickets) const {
  // Without a role there is no money, so a purchase of one or more tickets is refused.
  const uint64_t money = zu_Role ? zu_Role->Money : 0;
  return tickets * static_cast<uint64_t>(kTicketPrice) <= money;
}

void TW_SelectNumForm::Generate() {
  switch (Mode) {
  case 0: {
    if (HasNumber(FirstList, 0)) {
      SystemNote("请选择六个数字");
      return;
    }
    TLottoTicket t{};
    std::copy_n(FirstList.begin(), 6, t.begin());
    List->AddItem(FormatOwnPickLine(t));
    ShowCount(static_cast<uint64_t>(List->Count()));
    break;
  }
  case 2:
    if (FirstList.size() < 6) {
      SystemNote("数字要六个以上");
      return;
    }
    // The worker is stopped after the checks, so a refused request leaves a running list alone,
    // and before the clearing, so its last tickets don't return.
    StopComposeThread();
    List->Clear();
    EnumerateFullWheel(FirstList);
    break;
  case 3:
    // With at most 36 excluded and 5 priority numbers, 8 or more remain, enough for the up to five
    // free places of a ticket.
    if (SecondList.size() > 36) {
      SystemNote("可用的数字不足六个");
      return;
    }
    if (FirstList.empty()) {
      SystemNote("至少要选一个优先使用的号码");
      return;
    }
    StopComposeThread();
    List->Clear();
    EnumerateSmartWheel(FirstList, SecondList);
    break;
  case 4: {
    const uint8_t k = CheckedK();
    if (!k)
      return;
    StopComposeThread();
    List->Clear();
    EnumerateCombinationWheel(FirstList, k, SecondList);
    break;
  }
  default:
    break;
  }
}

void TW_SelectNumForm::Buy() {
  if (BuyingClosed) {
    SystemNote("目前尚不能购买");
    return;
  }
  switch (Mode) {
  case 0:
    if (HasNumber(FirstList, 0)) {
      SystemNote("请选择六个数字");
      return;
    }
    if (!HasMoney(1)) {
      SystemNote("钱不够");
      return;
    }
    // The numbers go out in the order of the cells, unsorted.
    QueueLottoRequest(21, NumberField(FirstList, 6));
    break;
  case 2:
    if (FirstList.size() < 6) {
      SystemNote("数字要六个以上");
      return;
    }
    // One ticket for each choice of six: eight numbers make 28 tickets.
    if (!HasMoney(CountCombinations(static_cast<uint8_t>(FirstList.size()), 6))) {
      SystemNote("钱不够");
      return;
    }
    QueueLottoRequest(23, NumberField(FirstList, 49));
    break;
  case 3: {
    if (SecondList.size() > 36) {
      SystemNote("可用的数字不足六个");
      return;
    }
    if (FirstList.empty()) {
      SystemNote("至少要选一个优先使用的号码");
      return;
    }
    const std::vector<uint8_t> usable = UsableNumbers();
    // Every ticket holds all the priority numbers, and the rest come from the usable ones. With 2
    // priority and 10 excluded numbers, 37 are usable and 4 places are free, which makes 66045
    // tickets.
    if (!HasMoney(CountCombinations(static_cast<uint8_t>(usable.size()), static_cast<uint8_t>(6 - FirstList.size())))) {
      SystemNote("钱不够");
      return;
    }
    // The server gets the usable numbers, not the excluded ones. With at least one priority number
    // there are at most 48 of them, so the field can't cut any off.
    QueueLottoRequest(24, NumberField(FirstList, 5) + NumberField(usable, 48));
    break;
  }
  case 4: {
    const uint8_t k = CheckedK();
    if (!k)
      return;
    // Choices from the first group times choices from the second: 2 of 5 with 4 of 6 gives 10 * 15
    // = 150 tickets.
    const uint64_t tickets = static_cast<uint64_t>(CountCombinations(static_cast<uint8_t>(FirstList.size()), k)) *
                             CountCombinations(static_cast<uint8_t>(SecondList.size()), static_cast<uint8_t>(6 - k));
    if (!HasMoney(tickets)) {
      SystemNote("钱不够");
      return;
    }
    std::string f;
    // Each group is sent as its share of a ticket followed by its 48-byte field, 98 bytes
    // together. The two shares add up to 6.
    f += static_cast<char>(k);
    f += NumberField(FirstList, 48);
    f += static_cast<char>(6 - k);
    f += NumberField(SecondList, 48);
    QueueLottoRequest(25, f);
    break;
  }
  default:
    break;
  }
}

// ---- the ticket list ----

std::string TW_SelectNumForm::CountText() const { return CountLabel->Caption; }
std::string TW_SelectNumForm::PriceText() const { return PriceLabel->Caption; }

// The price always follows from the count, so the two labels are set together.
void TW_SelectNumForm::ShowCount(uint64_t count) {
  CountLabel->SetCaption(std::to_string(count));
  PriceLabel->SetCaption(std::to_string(count * static_cast<uint64_t>(kTicketPrice)));
}

void TW_SelectNumForm::AddCombination(const TLottoTicket &numbers) {
  List->AddItem(FormatTicketLine(numbers));
  ShowCount(static_cast<uint64_t>(List->Count()));
}

void TW_SelectNumForm::EnumerateFullWheel(const std::vector<uint8_t> &numbers) {
  if (numbers.size() < 6)
    return;
  TLottoWheel w;
  w.Mode = 2;
  w.Numbers = numbers;
  // The wheel's own copy is sorted, leaving the player's list in the order of the cells.
  SortBytes(w.Numbers);
  if (w.Numbers.size() == 6) {
    AddCombination(w.Ticket(0));
    return;
  }
  ListWheel(w);
}

void TW_SelectNumForm::EnumerateSmartWheel(const std::vector<uint8_t> &priority, const std::vector<uint8_t> &excluded) {
  // Worked out from the arguments, in ascending order, so it needs no sorting. With no priority
  // numbers the case is simply a full wheel.
  std::vector<uint8_t> usable;
  for (uint8_t n = 1; n <= 49; ++n)
    if (!HasNumber(excluded, n) && !HasNumber(priority, n))
      usable.push_back(n);
  if (priority.empty()) {
    EnumerateFullWheel(usable);
    return;
  }
  if (priority.size() > 5)
    return;
  TLottoWheel w;
  w.Mode = 3;
  w.Numbers = priority;
  SortBytes(w.Numbers);
  w.SecondNumbers = usable;
  ListWheel(w);
}

void TW_SelectNumForm::EnumerateCombinationWheel(const std::vector<uint8_t> &groupOne, uint8_t k,
                                                 const std::vector<uint8_t> &groupTwo) {
  // Guards the same limits as CheckedK for other callers: each group must be able to supply its
  // share of the six.
  if (k < 1 || k > 5 || k > groupOne.size() || groupTwo.size() + k < 6)
    return;
  TLottoWheel w;
  w.Mode = 4;
  w.Numbers = groupOne;
  w.SecondNumbers = groupTwo;
  w.K = k;
  ListWheel(w);
}

// No wheel counts exactly 1000 tickets, so the smart wheel's own limit
// (1000 at once) and the others' (999) draw one line.
void TW_SelectNumForm::ListWheel(const TLottoWheel &wheel) {
  const uint64_t count = wheel.Count();
  ShowCount(count);
  // For a full wheel, 12 numbers make 924 tickets and are listed at once, while 13 make 1716 and
  // go to the worker.
  if (count < 1000)
    wheel.Enumerate([this](const TLottoTicket &t) {
      AddCombination(t);
      return true;
    });
  else
    StartWorker(wheel);
}

void TW_SelectNumForm::StartWorker(const TLottoWheel &wheel) {
  // A worker still running would add its count to the new list.
  StopComposeThread();
  Worker = std::make_unique<TW_AddComposeNums>();
  Worker->Numbers = wheel.Numbers;
  Worker->SecondNumbers = wheel.SecondNumbers;
  Worker->Mode = wheel.Mode;
  Worker->K = wheel.K;
  // The list shows the worker's tickets as rows made from their rank, so it
  // reserves nothing however large the wheel is.
  workerWheel_ = wheel;
  List->Reset(0);
  List->VirtualText = [this](int64_t rank) {
    return FormatTicketLine(workerWheel_.Ticket(static_cast<uint64_t>(rank)));
  };
  // Comes after the worker's fields and the list are set up, so it starts with complete input.
  Worker->Resume();
  GenerateButton->Visible = false;
  StopButton->Visible = true;
}

void TW_SelectNumForm::DrainWorker() {
  if (!Worker)
    return;
  // Only a number is taken over: raising VirtualCount makes that many more rows appear, and their
  // text is computed when asked for.
  const std::size_t n = Worker->DrainCount();
  if (n) {
    List->VirtualCount += static_cast<int64_t>(n);
    ShowCount(static_cast<uint64_t>(List->Count()));
  }
  // The worker object is kept after it finishes, so a later frame can still collect what was left.
  // Testing the stop button makes the swap happen once.
  if (Worker->Finished() && StopButton->Visible) {
    GenerateButton->Visible = true;
    StopButton->Visible = false;
  }
}

void TW_SelectNumForm::StopComposeThread() {
  if (!Worker)
    return;
  // The order matters: stop, so that no more tickets come, then collect the count, then free the
  // worker that holds it.
  Worker->Stop();
  // What the worker finished before it stopped stays: the list holds a
  // prefix of the wheel's tickets in order.
  DrainWorker();
  Worker.reset();
  if (StopButton->Visible) {
    StopButton->Visible = false;
    GenerateButton->Visible = true;
  }
}

void TW_SelectNumForm::StopClick() {
  // The buttons are set again below because StopComposeThread returns early when there is no
  // worker.
  StopComposeThread();
  GenerateButton->Visible = true;
  StopButton->Visible = false;
}

// ---- drawing ----

void TW_SelectNumForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  // Drawn twice, as the backing of the ticket count and of the price.
  canvas.DrawPicture(Lote03, true, Left + 68, Top + 404);
  canvas.DrawPicture(Lote03, true, Left + 250, Top + 404);
}

void TW_SelectNumForm::Render(Tzu_MenuHandler &handler) {
  // Once a frame, shown or not: the worker's tickets reach the list here.
  DrainWorker();
  RenderWindow(handler);
}

// ---- the number board ----

TW_SelectNumPop::TW_SelectNumPop() {
  Tzu_Form::SetBounds(350, 100, 238, 210);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("add005");
  const int32_t numbers = canvas.PictureIndex("lote_k1");
  for (int32_t i = 0; i < 50; ++i) {
    auto *c = new TW_Image(this);
    c->Picture = numbers;
    c->ID = i;
    c->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25);
    // The first 49 cells show 1 to 49; the last shows the empty frame and serves to clear a place.
    c->SourceRect = NumberFrame(i < 49 ? static_cast<uint8_t>(i + 1) : 0);
    c->Enabled = true;
    c->Visible = true;
    c->OnLeftDown = [this](int32_t id) { NumberClick(id); };
    Cells[static_cast<std::size_t>(i)] = c;
  }
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 215, 8, 16, 16, "cls002");
  CloseButton->Cursor = 9;
  CloseButton->OnClick = [this] { CloseBoard(); };
}

TW_SelectNumPop::~TW_SelectNumPop() {
  if (W_SelectNumPop == this)
    W_SelectNumPop = nullptr;
}

void TW_SelectNumPop::Open() {
  if (W_SelectNumPop)
    return;
  W_SelectNumPop = new TW_SelectNumPop();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(W_SelectNumPop);
}

void TW_SelectNumPop::ShowBoard() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  Visible = true;
}

// The board is hidden and used again for the next cell, not freed.
void TW_SelectNumPop::CloseBoard() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueHide(this);
  } else {
    Visible = false;
  }
}

void TW_SelectNumPop::NumberClick(int32_t id) {
  // The last cell, id 49, passes 0, which NumberChosen takes as clearing the place; id 0 passes 1.
  if (id >= 0 && id <= 49 && W_SelectNumForm)
    W_SelectNumForm->NumberChosen(W_SelectNumForm->PickingCell, id < 49 ? static_cast<uint8_t>(id + 1) : 0);
  // The board closes after each click, even when the number was refused as a duplicate.
  CloseBoard();
}

void TW_SelectNumPop::Paint() { GuiCanvas().DrawPicture(background_, true, Left, Top); }

void TW_SelectNumPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
