/*
 * Runs the pet window: it shows the following pet's values and figure, lists the feed items of bag
 * 3 and sends the player's pet commands to the server. The values are copied from zu_Role by
 * LoadPetValues, on opening and again with each paint, so a change there shows without any refresh
 * call. Commands only send requests; apart from the outing flags, nothing about the pet is changed
 * here. Close hides the window for reuse, while Discard frees it and clears ty_PetForm, which is
 * why the dialog answers reach the window through that global.
 */
#include "features/pets/tty_petform.h"

#include <algorithm>

#include "base/clock.h"
#include "data/session/stage_session.h"
#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_petitemimage.h"
#include "features/pets/tty_petpointform.h"
#include "features/pets/tvex_petbankform.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

Tty_PetForm *ty_PetForm = nullptr;

namespace {

using namespace formkit;

void PetFormNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

const char *PetFormPicture(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The pointer is borrowed from the own character, so the callers fetch it anew each time and do
// not keep it between calls.
Tty_Pet *PetFormFollower() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Pet.get() : nullptr;
}

struct TPetFormOffset {
  int32_t figure, dx, dy;
};
// Pixel shifts that the member DrawPetFigure adds to the figure's base point. A figure that is not
// listed is drawn without a shift.
constexpr TPetFormOffset kPetFormOffsets[] = {{20500, 0, -13}, {20501, 0, -24},  {20502, 2, -8},  {20503, 8, -10},
                                              {20504, 7, 0},   {20505, -3, -12}, {20506, 4, -10}, {20507, 5, -20},
                                              {20508, 1, -40}, {20509, 5, -3},   {20510, 2, 0},   {20511, 2, 18},
                                              {20512, 3, -32}, {20513, -3, -35}, {20514, 4, -10}, {20515, 2, 12},
                                              {20516, 2, -37}, {20517, 5, -16},  {20518, 2, 5}};

// The food a species eats: (item id, accepted species; an empty list any).
struct TPetFood {
  uint16_t item;
  std::initializer_list<int32_t> species;
};
// FeedEntry stops at the first row with the item, so an item must have one row holding all its
// species. Items 54009 and 54010 have no row because FeedEntry handles them before it searches
// here.
const TPetFood kPetFoods[] = {{54001, {}},
                              {54011, {}},
                              {54013, {}},
                              {54002, {52002, 52009}},
                              {54003, {52003}},
                              {54004, {52004}},
                              {54005, {52005, 52013}},
                              {54006, {52006, 52010, 52012}},
                              {54007, {52007}},
                              {54008, {52001}},
                              {54012, {52011}},
                              {54014, {52015}},
                              {54015, {52008, 52017, 52018}},
                              {54016, {52016, 52019}},
                              {54017, {52014}}};

std::string PetDecimal(int64_t v) { return std::to_string(v); }

uint16_t PetTamenessColour(int32_t v) {
  if (v <= 40)
    return colours::kRed;
  if (v <= 50)
    return colours::kYellow;
  return v <= 100 ? colours::kWhite : 0;
}

uint16_t PetSatietyColour(int32_t v) {
  if (v <= 30)
    return colours::kRed;
  if (v <= 50)
    return colours::kYellow;
  return colours::kWhite;
}

uint16_t PetFatigueColour(int32_t fatigue) {
  // Fatigue is rated as a whole percentage of 200, rounded down: 121 gives 60 and stays white, 122
  // gives 61 and turns yellow, 181 gives 90 and is still yellow, 182 gives 91 and turns red.
  const int32_t p = fatigue * 100 / 200;
  if (p < 61)
    return colours::kWhite;
  if (p <= 90)
    return colours::kYellow;
  return colours::kRed;
}

} // namespace

// An empty result means the command may be given. The missing pet is ruled out first, as the
// second test reads its fields.
std::string PetCommandRefusal() {
  Tty_Pet *pet = PetFormFollower();
  if (!pet || !zu_Role || zu_Role->SelectedPet == 0)
    return "目前无Q宝跟随,无法使用此指令";
  if (pet->Out != 0 || pet->Training != 0)
    return "Q宝外出或修行去,无法使用此指令";
  return {};
}

void OpenPetForm() {
  formkit::EnsureWindow(ty_PetForm);
  if (zu_MsgSender)
    zu_MsgSender->SendMercenaryCommand25(); // 151/25: the pet window is opened
  ty_PetForm->Open();
}

Tty_PetForm::Tty_PetForm() {
  SetBounds(135, 58, 535, 421);
  Picture = GuiCanvas().PictureIndex("pad001");
  // One button to build: the member that receives the pointer, the pictures for both text modes,
  // and the handler. y and ys are the tops for the traditional and the simplified picture; they
  // differ only for the skills and growth point buttons (364 and 362).
  struct TButtonSpec {
    Tzu_Button **field;
    const char *picture, *simplified;
    int32_t x, y, ys, w, h;
    void (Tty_PetForm::*click)();
  };
  const TButtonSpec buttons[] = {
      {&ScoldButton, "pad006", "pad006s", 72, 364, 364, 48, 20, &Tty_PetForm::ScoldClick},
      {&PunishButton, "pad007", "pad007s", 138, 364, 364, 48, 20, &Tty_PetForm::PunishClick},
      {&AbandonButton, "pad008", "pad008s", 205, 364, 364, 48, 20, &Tty_PetForm::AbandonClick},
      {&RenameButton, "pad022", "pad022s", 280, 364, 364, 48, 20, &Tty_PetForm::RenameClick},
      {&SkillsButton, "pad010", "pad010s", 351, 364, 362, 48, 20, &Tty_PetForm::SkillsClick},
      {&GrowthPointsButton, "pad011", "pad011s", 419, 364, 362, 48, 20, &Tty_PetForm::GrowthPointsClick},
      {&PetBagButton, "pet002", "pet002s", 172, 390, 390, 48, 20, &Tty_PetForm::PetBagClick},
      {&OutingButton, "pet003", "pet003s", 314, 390, 390, 48, 20, &Tty_PetForm::OutingClick},
      {&RowUpButton, "pad002", "pad002", 222, 226, 226, 16, 20, &Tty_PetForm::RowUpClick},
      {&RowDownButton, "pad003", "pad003", 222, 323, 323, 16, 20, &Tty_PetForm::RowDownClick},
      {&PageLeftButton, "pad004", "pad004", 269, 322, 322, 21, 18, &Tty_PetForm::PageLeftClick},
      {&PageRightButton, "pad005", "pad005", 465, 322, 322, 21, 18, &Tty_PetForm::PageRightClick},
  };
  const bool simplified = IsSimplifiedText(false);
  for (const TButtonSpec &s : buttons) {
    auto *b =
        MakeButton<Tzu_Button>(this, s.x, simplified ? s.ys : s.y, s.w, s.h, PetFormPicture(s.picture, s.simplified));
    b->Visible = true;
    b->Enabled = true;
    // The handler is captured by value, since the table it comes from is gone once the constructor
    // returns; the button keeps the lambda much longer.
    b->OnClick = [this, click = s.click] { (this->*click)(); };
    *s.field = b;
  }
  CloseButton = MakeButton<Tzu_CloseButton>(this, 463, 36, 16, 16, "cls002");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  RowThumb = MakeButton<Tzu_ScrollButton>(this, 218, 250, 10, 10, "scr003");
  RowThumb->Axis = 1;
  // The limits 250 and 308 give 58 pixels of travel, and PlaceRowThumb and RowThumbMoved calculate
  // with the same 250 and 58. The page thumb likewise has 293 to 448, a travel of 155. Change the
  // numbers together.
  RowThumb->SetMinPos(250);
  RowThumb->SetMaxPos(308);
  RowThumb->OnMove = [this] { RowThumbMoved(); };
  // Dragging picks the row through OnMove; the release then moves the thumb to the exact place of
  // that row.
  RowThumb->OnRelease = [this] { PlaceRowThumb(); };
  PageThumb = MakeButton<Tzu_ScrollButton>(this, 293, 320, 10, 10, "scr003");
  PageThumb->Axis = 0;
  PageThumb->SetMinPos(293);
  PageThumb->SetMaxPos(448);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  for (Tzu_ScrollButton *t : {RowThumb, PageThumb}) {
    t->Visible = true;
    t->Enabled = true;
  }
  ResetState();
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 4; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kFeed, Tty_PetItemImage::kFeed, column, row);
      // Cells are 36 pixels wide on a 40 pixel grid, stored row by row: column 2 of row 1 sits at
      // 138, 265 and is entry 6.
      cell->SetBounds(58 + 40 * column, 225 + 40 * row, 36, 36);
      FeedCells[static_cast<std::size_t>(row * 4 + column)] = cell;
    }
}

Tty_PetForm::~Tty_PetForm() {
  if (PointForm) {
    // The window manager must forget the point window before it is deleted, or it would keep a
    // dangling pointer.
    Unregister(PointForm);
    delete PointForm;
    PointForm = nullptr;
  }
  // After Discard the global may already point to a newer window, which must not be cleared by the
  // late destruction of this one.
  if (ty_PetForm == this)
    ty_PetForm = nullptr;
}

void Tty_PetForm::ResetState() {
  Direction = 5;
  Anim = {0, zu_NowTime};
  FrameDelay = 150;
  FigureId = 0;
  Page = 1;
  PageCount = 1;
  TopRow = 0;
  RowCount = 0;
  VisibleRows = 3;
  FeedList.fill({});
  FeedCount = 0;
}

void Tty_PetForm::Open() {
  LoadPetValues();
  RefreshFeedList();
  Focus(this);
  Modal(true, this);
  if (zu_Role && zu_Role->GetPetMoodValue() < 50)
    PetFormNote("Q宝心情不好，无法用心帮你做事");
}

// Hides the window but keeps the object and the global, so the next opening finds the same window
// with its scroll position.
void Tty_PetForm::Close() {
  Modal(false, this);
  QueueHide(this);
}

void Tty_PetForm::LoadPetValues() {
  Tty_Pet *pet = PetFormFollower();
  // Without a pet or a role the values of the last load stay as they are.
  if (!pet || !zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  FigureId = pet->Figure;
  Species = r.GetPetKind();
  // The cut is to the same length of 10 that RenameEntered accepts.
  Name = CutGbkText(r.GetPetName(), 10);
  Learning = r.GetPetLearning();
  Stamina = r.GetPetStamina();
  Strength = r.GetPetStrength();
  Speed = r.GetPetSpeed();
  Tameness = r.GetPetTameness();
  Growth = r.GetPetGrowth();
  Satiety = r.GetPetSatiety();
  Fatigue = r.GetPetFatigue();
  Mood = r.GetPetMoodValue();
  Emotion = r.GetPetEmotion();
  Health = r.GetPetHealth();
  GrowthPoints = r.GetPetGrowthPoints();
  SkillPoints = r.GetPetSkillPoints();
  SpeciesItem = r.GetPetSpeciesItem();
  // Life skills are numbered from 1 to 6 in the role but stored from index 0.
  for (int32_t k = 1; k <= 6; ++k)
    LifeSkillExp[static_cast<std::size_t>(k - 1)] = r.GetPetLifeSkillExp(k);
}

// The range also takes in 54009 and 54010, which FeedEntry sends as a gift and as training.
bool Tty_PetForm::IsFeedItem(uint16_t id) { return id >= 54001 && id <= 54017; }

void Tty_PetForm::RefreshFeedList() {
  FeedList.fill({});
  FeedCount = 0;
  if (zu_Role) {
    // The clamp keeps the loop inside the bag array whatever count the role holds.
    const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
    for (int32_t i = 0; i < used && FeedCount < kFeedCapacity; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (IsFeedItem(e.ItemId))
        FeedList[static_cast<std::size_t>(FeedCount++)] = {e.ItemId, static_cast<int16_t>(e.Value), e.Extra,
                                                           e.ListPrice};
    }
  }
  VisibleRows = 3;
  // Full rows of four, rounded up, plus two spare rows: 5 items give 2 + 2 = 4 rows, so the list
  // can scroll by one; an empty list gives 2 rows and cannot scroll.
  RowCount = (FeedCount + 3) / 4 + 2;
  // Keeps the scroll position across a refill unless the list has become too short for it. The
  // inner max is needed because the upper bound would be negative with fewer than three rows,
  // which std::clamp does not allow.
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount - VisibleRows));
  PlaceRowThumb();
}

// Sends the request that fits the item: gift, training or food. Food the species does not eat is
// answered with a note and nothing is sent. The entry stays in the list until RefreshFeedList
// reads the bag again.
void Tty_PetForm::FeedEntry(int32_t index) {
  if (index < 0 || index >= FeedCount || !zu_Role)
    return;
  const uint16_t id = FeedList[static_cast<std::size_t>(index)].ItemId;
  if (id == 0 || !zu_MsgSender)
    return;
  if (id == 54009) {
    zu_MsgSender->SendPetItemUse15(id); // a gift
    return;
  }
  if (id == 54010) {
    zu_MsgSender->SendPetItemUse14(); // training
    return;
  }
  const int32_t species = zu_Role->GetPetKind();
  for (const TPetFood &f : kPetFoods) {
    if (f.item != id)
      continue;
    if (f.species.size() == 0 || std::find(f.species.begin(), f.species.end(), species) != f.species.end())
      zu_MsgSender->SendFeedPet(id);
    else
      PetFormNote("你喂错饲料啦....");
    return;
  }
}

// A sick pet gets a note in place of the request; PunishClick works the same way.
void Tty_PetForm::ScoldClick() {
  if (zu_Role && zu_Role->GetPetHealth() == 1)
    PetFormNote("生病的Q宝,对你的责骂毫无反应");
  else if (zu_MsgSender)
    zu_MsgSender->SendScoldPet();
}

void Tty_PetForm::PunishClick() {
  if (zu_Role && zu_Role->GetPetHealth() == 1)
    PetFormNote("生病的Q宝,对你的处罚毫无反应");
  else if (zu_MsgSender)
    zu_MsgSender->SendPunishPet();
}

void Tty_PetForm::AbandonClick() {
  if (!zu_Role)
    return;
  if (zu_Role->GetPetMoney() != 0 || zu_Role->PetBagHasItems()) {
    PetFormNote("目前Q宝还有金钱或物品,无法抛弃");
    return;
  }
  // The answer arrives later, when this window may already be freed, so the lambda looks it up
  // through the global and does not capture this.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定要抛弃" + zu_Role->GetPetName(), [](bool ok, int32_t) {
      if (ty_PetForm)
        ty_PetForm->AbandonAnswered(ok);
    });
}

void Tty_PetForm::AbandonAnswered(bool yes) {
  if (!yes)
    return;
  // The slot is read when the answer comes, not when the question was asked.
  if (zu_MsgSender && zu_Role)
    zu_MsgSender->SendAbandonPet(zu_Role->SelectedPet);
  Close();
}

void Tty_PetForm::RenameClick() {
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请输入新的名字", [](bool ok, const std::string &text) {
      if (ty_PetForm)
        ty_PetForm->RenameEntered(ok, text);
    });
}

// Handles each answer of the name prompt. A forbidden word ends the attempt with a message, while
// an empty or overlong name prompts again, and that answer comes back here. An accepted name is
// only sent; the window shows it once zu_Role holds it.
void Tty_PetForm::RenameEntered(bool ok, const std::string &text) {
  if (!ok)
    return;
  auto askAgain = [](const std::string &prompt) {
    if (zu_TextInputForm)
      zu_TextInputForm->AskText(prompt, [](bool again, const std::string &t) {
        if (ty_PetForm)
          ty_PetForm->RenameEntered(again, t);
      });
  };
  if (StageSession() && StageSession()->ContainsForbiddenWord(text)) {
    if (zu_MessageForm)
      zu_MessageForm->ShowText("请输入正确名称");
    return;
  }
  if (text.empty()) {
    askAgain("名字不可为空白!请输入新的名字");
    return;
  }
  // The length is counted in bytes, so ten single-byte letters or five double-byte characters just
  // fit.
  if (text.size() <= 10) {
    if (zu_MsgSender)
      zu_MsgSender->SendRenamePet(TypedTextToServer(text, TypedTextForm::AsTyped));
    return;
  }
  askAgain("名称最长五个中文字(十个英文字)!请输入新的名字");
}

void Tty_PetForm::SkillsClick() {
  // Loads the values afresh, so that a skill learned since the last paint counts.
  LoadPetValues();
  const bool anySkill =
      SkillPoints > 0 || std::any_of(LifeSkillExp.begin(), LifeSkillExp.end(), [](int32_t v) { return v > 0; });
  if (!anySkill) {
    if (zu_MessageForm)
      zu_MessageForm->ShowText(Name + "未学会任何技能");
    return;
  }
  // Discard may free this object at once, so no member may be used after it.
  Discard();
  OpenPetSkillForm();
}

void Tty_PetForm::GrowthPointsClick() { formkit::EnsureWindow(PointForm).Open(); }

void Tty_PetForm::PetBagClick() {
  // With a bank window already there, or no pet following, the click does nothing and this window
  // stays open.
  if (vex_PetBankForm || !PetFormFollower())
    return;
  OpenPetBank();
  Discard();
}

void Tty_PetForm::OutingClick() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->PetValue = static_cast<int32_t>(zu_NowTime);
  if (Tty_Pet *pet = PetFormFollower()) {
    // The flags are set without waiting for the server; from here on PetCommandRefusal turns
    // commands down because Out is no longer 0.
    pet->Out = 1;
    pet->PlayOuting = 1;
    pet->PlayOutingStarted = 1;
    pet->WorkElapsed = 0;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendPetWindowRequest35(); // 151/35: out to play
  Discard();
}

void Tty_PetForm::Discard() {
  Modal(false, this);
  // Cleared before the object goes, so a dialog answer that arrives in between finds no window and
  // does nothing.
  if (ty_PetForm == this)
    ty_PetForm = nullptr;
  // The next opening makes a new window; this one leaves the window manager
  // and is freed with the next frame's queue (at once without a manager).
  Hide(this);
  QueueFree(this);
}

void Tty_PetForm::RowUpClick() {
  if (TopRow >= 1) {
    --TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetForm::RowDownClick() {
  if (TopRow < RowCount - VisibleRows) {
    ++TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetForm::PlaceRowThumb() {
  if (RowCount == VisibleRows || RowCount <= VisibleRows) {
    RowThumb->Top = 250;
    return;
  }
  // With 5 rows, 3 of them visible, TopRow 1 puts the thumb at 250 + 58 / 2 = 279 and TopRow 2 at
  // 308. The return above keeps the divisor above zero.
  RowThumb->Top = 250 + 58 * TopRow / (RowCount - VisibleRows);
}

void Tty_PetForm::RowThumbMoved() {
  if (RowCount <= VisibleRows)
    return;
  // The reverse of PlaceRowThumb, rounded down: with 5 rows the thumb at 278 still means row 0,
  // and at 279 row 1.
  TopRow = std::max(0, (RowThumb->Top - 250) * (RowCount - VisibleRows) / 58);
}

// The arrows keep Page within 1 to PageCount. With the single page that ResetState sets, neither
// arrow changes it.
void Tty_PetForm::PageLeftClick() {
  if (Page > 1)
    --Page;
  if (Page == 0)
    Page = 1;
  PlacePageThumb();
}

void Tty_PetForm::PageRightClick() {
  if (Page < PageCount)
    ++Page;
  if (Page > PageCount)
    Page = PageCount;
  PlacePageThumb();
}

void Tty_PetForm::PlacePageThumb() {
  // A single page is handled apart, as it would divide by zero. With 3 pages, page 2 puts the
  // thumb at 293 + 155 / 2 = 370.
  PageThumb->Left = PageCount <= 1 ? 293 : 293 + 155 * (Page - 1) / (PageCount - 1);
}

// With one page the product is 0, so dragging leaves Page at 1.
void Tty_PetForm::PageThumbMoved() { Page = static_cast<uint8_t>((PageThumb->Left - 293) * (PageCount - 1) / 155 + 1); }

void Tty_PetForm::DrawPetFigure() {
  if (FigureId <= 0)
    return;
  FrameDelay = PetFrameDelay(Health, Emotion);
  // The animation advances only while the window is painted, by one frame per paint at most.
  Anim.Step(zu_NowTime, FrameDelay);
  int32_t dx = 0, dy = 0;
  for (const auto &o : kPetFormOffsets)
    if (o.figure == FigureId) {
      dx = o.dx;
      dy = o.dy;
    }
  // The zu:: is needed because the member function of the same name hides the free one. Figure
  // 20508, shifted by 1 and -40, is drawn at Left + 146, Top + 105.
  zu::DrawPetFigure(Left + 145 + dx, Top + 145 + dy, FigureId, Anim.Frame, Direction);
}

void Tty_PetForm::DrawValues() {
  LoadPetValues();
  const int32_t n = static_cast<int32_t>(Name.size());
  // Centres the name in a field 168 pixels wide, reckoning 14 pixels a byte: a name of 4 bytes
  // starts (168 - 56) / 2 = 56 pixels in, at Left + 118.
  GuiCanvas().DrawText(kFontLarge, Left + 62 + (168 - 14 * n) / 2, Top + 189, 1, 0x07FF, 0, 24 * n + 24, 24, Name,
                       true);
  DrawAt(*this, 124, 22, "欲喂食Q宝请在饲料图形上按下滑鼠右键", 0xA815, 420, 12);
  if (Page != 1)
    return;
  struct TRow {
    const char *label;
    std::string value;
    uint16_t colour;
  };
  const TRow rows[11] = {
      {"驯服度", PetDecimal(Tameness), PetTamenessColour(Tameness)},
      {"成长值", PetDecimal(Growth), colours::kWhite},
      {"饱食度", PetDecimal(Satiety), PetSatietyColour(Satiety)},
      {"疲劳值", PetDecimal(Fatigue), PetFatigueColour(Fatigue)},
      {"学习力", PetDecimal(Learning), colours::kWhite},
      {"力量", PetDecimal(Strength), colours::kWhite},
      {"体能", PetDecimal(Stamina), colours::kWhite},
      {"速度", PetDecimal(Speed), colours::kWhite},
      {"情绪", PetEmotionText(Emotion), PetEmotionColour(Emotion)},
      {"状态", Health == 1 ? "生病" : "正常", Health == 1 ? colours::kRed : colours::kWhite},
      {"成长点数", PetDecimal(GrowthPoints), colours::kWhite},
  };
  for (int32_t i = 0; i < 11; ++i) {
    const TRow &r = rows[i];
    const int32_t y = 65 + 20 * i;
    const int32_t labelWidth = static_cast<int32_t>(std::char_traits<char>::length(r.label)) * 12;
    DrawAt(*this, 280, y, r.label, colours::kYellow, labelWidth, 12);
    // An emotion code without a text gives an empty value; the max below still leaves it a width
    // of 12.
    const int32_t width = 12 * static_cast<int32_t>(r.value.size());
    // The last label has four characters where the others have two or three, so its value starts
    // 20 pixels further right.
    DrawAt(*this, i == 10 ? 360 : 340, y, r.value, r.colour, std::max(width, 12), 12);
  }
}

// The background goes first, as the rest is drawn over it. DrawValues reloads the pet after the
// figure is drawn, so a new figure or emotion reaches the animation with the next paint.
void Tty_PetForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawPetFigure();
  DrawValues();
}

void Tty_PetForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
