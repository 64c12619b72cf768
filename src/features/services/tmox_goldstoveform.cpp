// The alchemy furnace and its usage notes, and the furnace's side of the
// server's cycle messages.
#include "features/services/tmox_goldstoveform.h"

#include <algorithm>
#include <array>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/session/window_switches.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

// Plain pointers to windows made with new by the openers below. Null means no window; both the
// closing helper and the destructors reset them, so a null test is enough before use.
Tmox_ExplainForm *mox_ExplainForm = nullptr;
Tmox_GoldStoveForm *mox_GoldStoveForm = nullptr;

namespace {

constexpr uint16_t kStoveTextBlue = 0x001F;

// The grade list: text and least alchemy level per line.
struct TStoveGrade {
  const char *text;
  int32_t leastLevel;
};
// Line n of the recipe list is entry n - 1 here, and ProductOf counts its products in the same
// order. Adding or moving a grade therefore also touches kStoveMaterialRows and the limits of 6 in
// the methods below.
constexpr std::array<TStoveGrade, 6> kStoveGrades = {{{"第一级虚拟宝物", 1},
                                                      {"第二级虚拟宝物", 6},
                                                      {"第三级虚拟宝物", 26},
                                                      {"第四级虚拟宝物", 51},
                                                      {"第五级虚拟宝物", 76},
                                                      {"第六级虚拟宝物", 100}}};
// The hover panel's rows, by grade line.
constexpr std::array<int32_t, 6> kStoveMaterialRows = {38, 69, 100, 130, 161, 192};

// 1 is tool making, 2 is pill making and 0 is no alchemy skill, as ModeTitleOf and OpenFurnace
// treat it.
uint8_t AlchemyKind() { return zu_RoleWork.StoveMode; }
uint8_t AlchemyLevel() { return zu_RoleWork.StoveLevel; }

// Quick mode: the server lets a low-level alchemist skip the material check.
bool StoveQuickMode() { return GameWindowSwitches && GameWindowSwitches->serverVariantSwitch != 0; }

bool StoveServantHired() { return mox_HighLevelSkill && mox_HighLevelSkill->ServantHired; }

// True while the role's auto-craft state is on or the charm sits in one of the worn slots 1 to 9.
// ChooseRecipe then starts a full run without asking for a count.
bool AutoCraftWorn() {
  if (!zu_Role)
    return false;
  if (zu_RoleWork.AutoCraftActive != 0)
    return true;
  for (int32_t slot = 1; slot <= 9; ++slot)
    if (zu_Role->Worn[slot].ItemId == Tmox_GoldStoveForm::kAutoCraftCharm)
      return true;
  return false;
}

std::string StoveItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

// The typed count: digits only. -1 for a text with anything else, -2 for
// an empty text, and counts beyond nine digits are capped (no count that
// large can be made).
int32_t ParseStoveCount(const std::string &text) {
  if (text.empty())
    return -2;
  for (char c : text)
    if (c < '0' || c > '9')
      return -1;
  // Ten digits can exceed the int32_t limit of 2147483647, nine cannot, so the cap comes before
  // the conversion.
  if (text.size() > 9)
    return 999999999;
  return StrToIntDef(text, -1);
}

// The global is cleared before the window is queued for freeing, so an opener called in between
// builds a new window instead of showing one about to go. A global that already points to another
// window is left alone.
template <typename W> void FreeStoveWindow(W *&global, W *w) {
  if (global == w)
    global = nullptr;
  formkit::CloseAndQueueFree(w);
}

void ShowStoveModal(Tzu_Form *w) {
  w->SetVisible(true);
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetFocus(w);
  zu_MenuHandler->SetModal(true, w);
}

// The cursor shape doubles as the sign that the furnace is at work: InterruptGoldStove acts only
// while this slot is shown.
void StartStoveCursor() {
  if (!zu_Cursor)
    return;
  zu_Cursor->LoadCursorSlot(Tmox_GoldStoveForm::kCursorSlot, "cursor\\Cur64_02.ani");
  zu_Cursor->SetShape(Tmox_GoldStoveForm::kCursorSlot);
  zu_Cursor->SetCommandMode(true);
}

// The request names the recipe's record number, not the product's item id, so the product is
// looked up first.
void SendStoveItem(int32_t productId) {
  if (!zu_MsgSender)
    return;
  // A product without a recipe has no record to name; the server is not
  // asked for it.
  const uint16_t record = EnsureComPosTable().RecordNumberOf(static_cast<uint16_t>(productId));
  if (record != 0)
    zu_MsgSender->SendGoldStoveItem(record);
}

} // namespace

// ---- the usage notes ----

Tmox_ExplainForm::Tmox_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("lote04");
  Visible = false;
  Enabled = true;
  OkButton =
      formkit::MakeShownButton<Tzu_Button>(this, 126, 392, 48, 20, IsSimplifiedText(false) ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { OpenFurnace(); };
}

Tmox_ExplainForm::~Tmox_ExplainForm() {
  // Covers deletion that did not go through CloseAndFree, and leaves the global alone when it
  // points to another window.
  if (mox_ExplainForm == this)
    mox_ExplainForm = nullptr;
}

void Tmox_ExplainForm::ShowModal() { ShowStoveModal(this); }

void Tmox_ExplainForm::CloseAndFree() { FreeStoveWindow(mox_ExplainForm, this); }

// The notes close whether or not the furnace opened. Closing comes last because it queues this
// window for freeing.
void Tmox_ExplainForm::OpenFurnace() {
  if (AlchemyKind() != 0)
    OpenGoldStove();
  else
    SystemNote("无炼金术技能 无法使用此工具");
  CloseAndFree();
}

void Tmox_ExplainForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 69, Top + 25, 0, kStoveTextBlue, 0, 300, 20, "炼金炉使用说明", true);
  static const char kThirdNote[] =
      "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有"
      "所增加。";
  static const char *const kNotes[] = {
      "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。",
      "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。", kThirdNote};
  const int32_t rows[] = {80, 175, 270};
  for (int i = 0; i < 3; ++i)
    canvas.DrawText(kFontSmall, Left + 34, Top + rows[i], 0, kStoveTextBlue, 0, 240, 25, kNotes[i], true);
}

void Tmox_ExplainForm::Render(Tzu_MenuHandler &handler) {
  Paint();
  Tzu_Form::Render(handler);
}

// ---- the furnace ----

Tmox_GoldStoveForm::Tmox_GoldStoveForm() {
  EnsureComPosTable();
  SetBounds(280, 120, 236, 312);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("lote02");
  Visible = false;
  Enabled = true;
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 232, 0, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
  RecipeButton =
      formkit::MakeShownButton<Tzu_Button>(this, 82, 292, 90, 40, IsSimplifiedText(false) ? "gstove4s" : "gstove4");
  RecipeButton->OnClick = [this] { OpenRecipeList(); };
  StovePicture = canvas.PictureIndex("gstove");
  LevelFramePicture = canvas.PictureIndex("gstove1");
  LevelBarPicture = canvas.PictureIndex("gstove2");
  TimerFramePicture = canvas.PictureIndex("life05");
  TimerBarPicture = canvas.PictureIndex("life06");
  // Screen coordinates, so this must follow SetBounds: with the window at 280, 120 the area runs
  // from 297, 316 to 527, 342. Render tests the mouse against it.
  LevelRect = {Left + 17, Top + 196, Left + 247, Top + 222};
  ModeTitle = ModeTitleOf(AlchemyKind());
}

Tmox_GoldStoveForm::~Tmox_GoldStoveForm() {
  if (mox_GoldStoveForm == this)
    mox_GoldStoveForm = nullptr;
}

std::string Tmox_GoldStoveForm::ModeTitleOf(uint8_t kind) {
  return kind == 1 ? "<<炼工具>> " : kind == 2 ? "<<炼丹>> " : "";
}

int32_t Tmox_GoldStoveForm::ProductOf(int32_t line, uint8_t kind) {
  if (line < 1 || line > 6)
    return 0;
  return kind == 1 ? kFirstToolProduct + line - 1 : kind == 2 ? kFirstPillProduct + line - 1 : 0;
}

uint32_t Tmox_GoldStoveForm::ServantMoneyOf(int32_t line, uint8_t kind) {
  static constexpr uint32_t kMoney[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
  if (line < 1 || line > 4 || kind < 1 || kind > 2)
    return 0;
  return kMoney[line - 1][kind - 1];
}

int32_t Tmox_GoldStoveForm::LeastLevelOf(int32_t line) {
  return line >= 1 && line <= 6 ? kStoveGrades[static_cast<std::size_t>(line - 1)].leastLevel : 0;
}

void Tmox_GoldStoveForm::ShowModal() { ShowStoveModal(this); }

void Tmox_GoldStoveForm::CloseAndFree() { FreeStoveWindow(mox_GoldStoveForm, this); }

// Borrows the shared list window and fills it with the six grades. Its callbacks lead back here: a
// choice goes to ChooseRecipe with a line counted from 1, a hover to DrawRecipeMaterials with an
// index counted from 0.
void Tmox_GoldStoveForm::OpenRecipeList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(280, 120, 238, 210);
  f.Background = "add005";
  f.Title = "炼金术" + ModeTitle;
  f.TitleColor = 0x0841;
  f.TitleY = 14;
  f.LineColor = kStoveTextBlue;
  f.OnChoose = [this](int32_t line) { ChooseRecipe(line); };
  f.OnHover = [this](int32_t index) { DrawRecipeMaterials(index); };
  f.Aux1 = GuiCanvas().PictureIndex("add004");
  for (const TStoveGrade &g : kStoveGrades)
    f.AddLine(g.text);
  f.ShowList(1);
  f.SetLineHeight(28);
  f.SetFirstLineTop(40);
}

// Draws the materials panel beside the hovered grade. It is placed by the furnace's own Left and
// Top, which agree with the list because both windows are set to 280, 120.
void Tmox_GoldStoveForm::DrawRecipeMaterials(int32_t index) {
  if (index < 0 || index > 5 || !Rav_Form)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  const int32_t row = kStoveMaterialRows[static_cast<std::size_t>(index)];
  canvas.DrawPicture(Rav_Form->Aux1, true, Left + 175, Top + row);
  // The hover index starts at 0 while ProductOf counts lines from 1.
  const int32_t product = ProductOf(index + 1, AlchemyKind());
  if (product == 0)
    return;
  const TComPosRecipeRec *recipe = EnsureComPosTable().Find(static_cast<uint16_t>(product));
  if (!recipe)
    return;
  for (int32_t j = 1; j <= 5; ++j) {
    const TComPosRecipeRec::TMaterial &m = recipe->Materials[j - 1];
    // Materials are filled from the front, so the first zero count ends the recipe. This test also
    // keeps ChooseRecipe from dividing by zero.
    if (m.Count == 0)
      break;
    // The name and the "x" are joined as a short string.
    std::string text = StoveItemName(m.ItemId) + "x";
    if (text.size() > 65)
      text.resize(65);
    // Added after the cut, so a long name cannot push the count out of the text.
    text += IntToStr(m.Count);
    canvas.DrawText(kFontSmall, Left + 185, Top + row + 10 + 20 * j, 0, kStoveTextBlue, 0,
                    static_cast<int32_t>(text.size()) * 10, 16, text, true);
  }
}

// Checks level, servant and money, works out how many pieces the carried materials allow, then
// asks for a count. The answer arrives later in OnCountEntered, which relies on the ProductId and
// MaxCount left here.
void Tmox_GoldStoveForm::ChooseRecipe(int32_t line) {
  if (line < 1 || line > 6 || !mox_HighLevelSkill)
    return;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.StoveLine = static_cast<uint8_t>(line);
  const uint8_t kind = AlchemyKind();
  if (AlchemyLevel() < LeastLevelOf(line)) {
    SystemNote("等级不足");
    return;
  }
  if (h.ServantHired) {
    if (line >= 5) {
      SystemNote("请先取消雇用仆人才能练制5级以上虚拟宝物");
      return;
    }
    if (zu_Role && static_cast<uint32_t>(zu_Role->Money) < ServantMoneyOf(line, kind)) {
      SystemNote("雇用仆人状态下 金钱不足");
      return;
    }
  }
  if (kind != 1 && kind != 2)
    return;
  ProductId = ProductOf(line, kind);
  // Kept in the skill window too, so that ResumeGoldStove can restore the product in a newly
  // created furnace.
  h.StoveProductId = ProductId;
  const TComPosRecipeRec *recipe = EnsureComPosTable().Find(static_cast<uint16_t>(ProductId));
  // have(j): how many pieces material j allows; entries never computed
  // stay 0.
  std::array<int32_t, 5> have{};
  // Quick mode up to level 20, or a hired servant, lifts the material check. OnCountEntered
  // repeats the same condition, so the two must change together.
  const bool skipChecks = (StoveQuickMode() && AlchemyLevel() <= 20) || h.ServantHired;
  for (int32_t j = 0; recipe && j < 5; ++j) {
    const TComPosRecipeRec::TMaterial &m = recipe->Materials[j];
    if (m.Count == 0)
      break;
    // Whole pieces only: 7 carried with 3 needed allow 2.
    have[static_cast<std::size_t>(j)] = (zu_Role ? zu_Role->CountItem(m.ItemId) : 0) / m.Count;
    // Only the first material has been counted at this point, so MaxCount then rests on that one
    // alone and may be 0.
    if (skipChecks)
      break;
    if (AutoCraftWorn()) {
      // Set before the call because OnCountEntered compares the count with MaxCount; 144 against
      // 144 passes. The prompt is skipped, and so are the remaining materials.
      MaxCount = 144;
      OnCountEntered(true, "144");
      return;
    }
    if (have[static_cast<std::size_t>(j)] == 0) {
      SystemNote("原料不够");
      return;
    }
  }
  MaxCount = have[0];
  // The scarcest material decides: 4, 2 and 7 pieces give 2. A zero marks the entries past the
  // recipe's end; with the checks on, a real shortage has already returned above.
  for (std::size_t j = 1; j < have.size() && have[j] != 0; ++j)
    MaxCount = std::min(MaxCount, have[j]);
  const std::string prompt = (StoveQuickMode() && MaxCount == 0) || h.ServantHired
                                 ? std::string("你要系统自动帮你合成吗？")
                                 : "目前身上有" + IntToStr(MaxCount) + "份原料可以合成「" +
                                       StoveItemName(static_cast<uint16_t>(ProductId)) + "」，你要系统自动帮你合成吗？";
  if (zu_TextInputForm)
    zu_TextInputForm->AskText(prompt, [this](bool ok, const std::string &text) { OnCountEntered(ok, text); });
}

// Also called directly by ChooseRecipe for the auto-craft run. An empty text or a declined prompt
// ends quietly, while a text that is not a number gets a note.
void Tmox_GoldStoveForm::OnCountEntered(bool ok, const std::string &text) {
  const int32_t n = ParseStoveCount(text);
  if (n == -1) {
    SystemNote("请输入正确数字");
    return;
  }
  if (n == -2 || !ok || !mox_HighLevelSkill)
    return;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  const bool unchecked = (StoveQuickMode() && AlchemyLevel() <= 20) || h.ServantHired;
  // A count of 0 would start a piece the cycle never finishes.
  if (n == 0 && !h.ServantHired) {
    SystemNote("请输入正确数字");
    return;
  }
  if (!unchecked && n > MaxCount) {
    SystemNote("超过可合成数量数量");
    return;
  }
  // With a servant the typed number is ignored: 5 still becomes 144, and GoldStovePieceResult does
  // not count it down.
  h.RemainingCount = h.ServantHired ? 144 : n;
  SendCompose();
}

// Asks the server for one piece. It runs for the first piece and again from GoldStovePieceResult
// for each following one, so the load is checked anew every time.
void Tmox_GoldStoveForm::SendCompose() {
  // Some load must be left over: carrying exactly the maximum already stops the run, and timer,
  // count and cursor are then reset together.
  if (zu_Role && zu_Role->GetMaxLoad() > zu_Role->GetCarriedWeight()) {
    SendStoveItem(ProductId);
    StartStoveCursor();
    return;
  }
  SystemNote("负重超载,无法合成");
  TimerStart = 0;
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->RemainingCount = 0;
  ResetGoldStoveCursor();
}

void Tmox_GoldStoveForm::Tick() {
  // A zero TimerStart means that no piece is running; GoldStovePieceStarted sets it.
  if (TimerStart == 0 || !mox_HighLevelSkill || mox_HighLevelSkill->RemainingCount == 0)
    return;
  const uint32_t piece = GameMasterFlag ? kGameMasterPieceMs : kPieceMs;
  if (zu_NowTime - TimerStart < piece)
    return;
  // At most one finishing message goes out per result: the flag drops here and
  // GoldStovePieceResult raises it again.
  if (MayFinish) {
    if (zu_MsgSender)
      zu_MsgSender->SendGoldStoveClose();
    MayFinish = false;
  }
  TimerStart = zu_NowTime;
}

// Called once per frame while the mouse is over the level bar. The text slides down 3 pixels a
// frame: from 0 it passes 24, ends at 27 and stays there. Render sets the drop back to 0 when the
// mouse leaves.
void Tmox_GoldStoveForm::DrawLevelText() {
  if (TextDrop < 25)
    TextDrop = static_cast<uint8_t>(TextDrop + 3);
  ModeTitle = ModeTitleOf(AlchemyKind());
  const std::string text = ModeTitle + "Lv:" + IntToStr(AlchemyLevel()) + " Exp:" + IntToStr(zu_RoleWork.StoveExp);
  // Centred on Left + 132 at 8 pixels per byte: a text of 20 bytes starts 80 pixels further left.
  GuiCanvas().DrawText(kFontSmall, Left + 132 - static_cast<int32_t>(text.size()) * 8 / 2, Top + 210 + TextDrop, 0,
                       kStoveTextBlue, 0, 210, 20, text, true);
}

void Tmox_GoldStoveForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  // The background's top strip and its foot again below: the drawn window
  // reaches 353 pixels although its bounds stop at 312.
  canvas.DrawPictureRect(Picture, true, {0, 10, 262, 60}, Left, Top + 288);
  canvas.DrawPictureRect(Picture, true, {0, 292, 262, 312}, Left, Top + 333);
  canvas.DrawPicture(StovePicture, true, Left + 11, Top + 12);
  canvas.DrawPictureRect(TimerFramePicture, true, {0, 0, 230, 40}, Left + 11, Top + 260);
  canvas.DrawPictureRect(TimerFramePicture, true, {292, 0, 302, 40}, Left + 240, Top + 260);
  if (TimerStart != 0) {
    // The division by 1500 comes first, so the bar moves in steps of 1.5 seconds. After 30000 ms
    // it is 20 * 110 / 100 = 22 pixels wide, and it reaches its full 220 after 300000 ms.
    const int32_t width = static_cast<int32_t>((zu_NowTime - TimerStart) / 1500 * 110 / 100);
    canvas.DrawPictureRect(TimerBarPicture, true, {0, 0, std::min(width, 220), 26}, Left + 22, Top + 266);
  }
}

void Tmox_GoldStoveForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (PtInRectXY(LevelRect, handler.MouseX, handler.MouseY))
    DrawLevelText();
  else
    TextDrop = 0;
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(LevelFramePicture, true, Left + 11, Top + 190);
  // Level 100 fills the 230 pixels, level 50 gives 115.
  canvas.DrawPictureRect(LevelBarPicture, true, {0, 0, AlchemyLevel() * 230 / 100, 26}, Left + 17, Top + 196);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- openers and the server's moves ----

void OpenGoldStoveNotes() {
  if (!mox_ExplainForm) {
    mox_ExplainForm = new Tmox_ExplainForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(mox_ExplainForm);
  }
  mox_ExplainForm->ShowModal();
}

// Shows the existing furnace or makes one. The reference holds only until the window is closed, so
// callers should not keep it.
Tmox_GoldStoveForm &OpenGoldStove() {
  if (!mox_GoldStoveForm) {
    mox_GoldStoveForm = new Tmox_GoldStoveForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(mox_GoldStoveForm);
  }
  mox_GoldStoveForm->ShowModal();
  return *mox_GoldStoveForm;
}

// Takes a run up again after the furnace is reopened. The product must be restored before the
// request, since a new window has not had one chosen. This path leaves RemainingCount as it is and
// does not pass through the load check of SendCompose.
void ResumeGoldStove() {
  Tmox_GoldStoveForm &w = OpenGoldStove();
  if (mox_HighLevelSkill)
    w.ProductId = mox_HighLevelSkill->StoveProductId;
  SendStoveItem(w.ProductId);
  StartStoveCursor();
}

// Starts the clock that Tick and the progress bar measure from.
void GoldStovePieceStarted() {
  if (mox_GoldStoveForm)
    mox_GoldStoveForm->TimerStart = zu_NowTime;
}

// After this the furnace slot is no longer shown, so InterruptGoldStove returns false.
void ResetGoldStoveCursor() {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(0);
  zu_Cursor->SetCommandMode(false);
}

// Settles one finished piece: the items go to the role, the count drops, and either the next piece
// is requested or the run stops. A servant's run is limited by money instead of the count.
void GoldStovePieceResult(uint16_t productId, uint16_t value, uint8_t quality, uint8_t count) {
  if (zu_Role)
    for (uint8_t i = 0; i < count; ++i)
      zu_Role->AddItem(productId, value, quality, 0);
  Tmox_HighLevelSkill *h = mox_HighLevelSkill.get();
  Tmox_GoldStoveForm *w = mox_GoldStoveForm;
  auto stop = [w] {
    if (w)
      w->TimerStart = 0;
    ResetGoldStoveCursor();
  };
  if (h && h->ServantHired) {
    const uint32_t least = Tmox_GoldStoveForm::ServantMoneyOf(h->StoveLine, AlchemyKind());
    if (zu_Role && static_cast<uint32_t>(zu_Role->Money) < least) {
      SystemNote("雇用仆人状态下 金钱不足");
      stop();
      return;
    }
  } else if (h && h->RemainingCount > 0) {
    // With 3 pieces ordered, the third result brings the count to 0 and the run stops below.
    --h->RemainingCount;
  }
  // Without the furnace window nothing would finish the next piece: the
  // cycle ends with the window.
  if (h && h->RemainingCount > 0 && w)
    w->SendCompose();
  else
    stop();
  // Product 0 is the server's sign for a failed piece.
  SystemNote(productId != 0 ? "得到" + StoveItemName(productId) : std::string("合成失败"));
  if (w)
    w->MayFinish = true;
}

// Ends the run on the server's word that the servant is gone. The hired flag is cleared as well,
// so that later choices check materials and count again.
void GoldStoveServantDismissed() {
  SystemNote("钱不够 仆人已解雇, 需重设炼炉状态");
  if (mox_HighLevelSkill) {
    mox_HighLevelSkill->ServantHired = false;
    mox_HighLevelSkill->RemainingCount = 0;
  }
  if (mox_GoldStoveForm)
    mox_GoldStoveForm->TimerStart = 0;
  ResetGoldStoveCursor();
}

// True only when a running furnace was stopped; without the window or its cursor nothing is sent
// and nothing changes.
bool InterruptGoldStove() {
  if (!mox_GoldStoveForm || !zu_Cursor || zu_Cursor->Shape != Tmox_GoldStoveForm::kCursorSlot)
    return false;
  if (StoveServantHired()) {
    if (zu_MsgSender)
      zu_MsgSender->SendCancelPorter();
    // Needs no null test: StoveServantHired is true only when the skill window exists.
    mox_HighLevelSkill->ServantHired = false;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendGoldStoveAbort();
  SystemNote("合成中断");
  // Timer and count both go to zero, and either one alone keeps Tick idle.
  mox_GoldStoveForm->TimerStart = 0;
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->RemainingCount = 0;
  return true;
}

// The cursor is reset even when no window is open. RemainingCount and StoveProductId stay in the
// skill window, where ResumeGoldStove finds the product.
void CloseGoldStove() {
  if (mox_GoldStoveForm)
    mox_GoldStoveForm->CloseAndFree();
  ResetGoldStoveCursor();
}

} // namespace zu
