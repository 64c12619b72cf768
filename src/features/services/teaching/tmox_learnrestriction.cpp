/*
 * Lets a master set the 26 conditions an apprentice must meet to learn one art, and sends them to
 * the server. Open presets the editors from the art's power and ties the window to a slot in the
 * shared teaching tables; Confirm checks the minimums and the master's own values, writes the slot
 * and builds the request. One index from 0 to 25 links editor, label, slot value, own value and
 * request byte, so these orders must change together. The window is owned by mox_LearnRestriction
 * until CloseAndFree hands it to the deferred free.
 */
#include "features/services/teaching/tmox_learnrestriction.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/teaching_arts.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_LearnRestriction> mox_LearnRestriction;

namespace {
namespace learncond {

constexpr uint16_t kGreen = 0x07E0, kWhite = 0xFFFF;
constexpr int32_t kSelfCreatedAbove = 9999;

// Index 0 to 14 are the basic arts in the order of kTeachBasicNames, 15 is reading, 16 to 22 the
// attributes, and 23 to 25 fame, wandering experience and combat experience. OwnConditionValue
// uses the same numbers.
constexpr const char *kLabels[Tmox_LearnRestriction::kConditions] = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
    "基本医术", "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "基本暗器", "读书识字", "臂力",     "胆识",
    "悟性",     "福缘",     "定力",     "机敏",     "根骨",     "名声",     "江湖历练", "实战经验"};
// The refusal names the thirteenth basic art as the system always has.
constexpr const char *kRefusalNames[Tmox_LearnRestriction::kConditions] = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
    "基本医术", "基本阵法", "搏击格斗", "闪躲跳跃", "拆招卸力", "基本暗器", "读书识字", "臂力",     "胆识",
    "悟性",     "福缘",     "定力",     "机敏",     "根骨",     "名声",     "江湖历练", ""};

constexpr uint16_t kFinishingMoves[] = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304, 1512, 1521, 2301,
                                        2309, 2504, 2605, 2618, 2620, 2708, 3108, 3205, 3301, 3601, 3602, 3603, 3607,
                                        3616, 3800, 3812, 3830, 3845, 3859, 3862, 3869, 3874, 3879, 3898};

// The editor's place relative to the window: four columns of 7, 7, 7 and 5.
TPoint EditorPlace(int32_t i) {
  static const int32_t kX[4] = {140, 290, 438, 585};
  const int32_t column = i < 21 ? i / 7 : 3;
  // Index 23 falls in column 3, row 2, and so lands at x 585 and y 86 + 66 = 152.
  const int32_t row = i - column * 7;
  return TPoint{kX[column], 86 + 33 * row};
}

// Uses the grid of EditorPlace with its own columns and 4 pixels lower: index 8 has its label at
// 215, 123 and its editor at 290, 119.
TPoint LabelPlace(int32_t i) {
  static const int32_t kX[4] = {63, 215, 363, 510};
  const int32_t column = i < 21 ? i / 7 : 3;
  const int32_t row = i - column * 7;
  return TPoint{kX[column], 90 + 33 * row};
}

// Returns 64 bits because combat experience, index 25, is read as a 64-bit number through the
// default case. Without an own character every value is 0, so any condition above 0 is refused.
int64_t OwnConditionValue(int32_t index) {
  if (!zu_Role)
    return 0;
  const Tzu_Role &r = *zu_Role;
  if (index >= 0 && index < kTeachBasicArts)
    return OwnTeachBasicLevel(index);
  switch (index) {
  case 15:
    return r.ReadingLevel;
  case 16:
    return r.ArmStrength;
  case 17:
    return r.Courage;
  case 18:
    return r.Insight;
  case 19:
    return r.Fortune;
  case 20:
    return r.Composure;
  case 21:
    return r.Agility;
  case 22:
    return r.Constitution;
  case 23:
    return r.Fame;
  case 24:
    return r.JianghuExp;
  default:
    return r.GetCombatExp64();
  }
}

// A whole number of 0 or more; -1 for anything else.
int64_t EditorValue(const Tzu_Editor &e) {
  const std::string &t = e.Text;
  // Ten digits at most keep std::stoll from overflowing; the next check then limits the value to
  // what the signed 32-bit field of the request can carry. 2147483647 is accepted, 2147483648
  // gives -1.
  if (t.empty() || t.size() > 10 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int64_t v = std::stoll(t);
  return v > 0x7FFFFFFF ? -1 : v;
}

// The pointer leads into the shared tables, so a write through it changes the stored conditions.
// Index -1, which Open leaves when no slot is found, gives null.
TLearnCondRec *Slot(int32_t index) {
  TTeachingTables *t = TeachTables();
  if (!t || index < 0 || index >= TTeachingTables::kSchoolArts)
    return nullptr;
  return &t->LearnConditions[index];
}

} // namespace learncond
} // namespace

Tmox_LearnRestriction::Tmox_LearnRestriction() {
  using namespace learncond;
  SetBounds(25, 52, 750, 408);
  Picture = GuiCanvas().PictureIndex("teach13");
  // Each handler captures its own i, so hovering an editor makes it the starting point for Tab.
  // Enter confirms the whole form from any editor.
  for (int32_t i = 0; i < kConditions; ++i) {
    const TPoint at = EditorPlace(i);
    Tzu_Editor *e = formkit::MakeEditor<Tzu_Editor>(this, at.X, at.Y, 130, 26, i <= 22 ? "seaf19" : "seaf18", 8);
    e->SetText("0");
    e->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
    e->OnTab = [this](uint16_t &, TShiftState) { NextEditor(); };
    e->OnMouseEnter = [this, i] { TrackHoveredEditor(i); };
    e->SetEnabled(true);
    e->SetVisible(true);
    Editors[static_cast<std::size_t>(i)] = e;
  }
  ConfirmButton = formkit::MakeButton<Tzu_Button>(this, 195, 330, 74, 30, "teach05");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ReloadButton = formkit::MakeButton<Tzu_Button>(this, 495, 330, 74, 30, "teach06");
  ReloadButton->OnClick = [this] { ReloadSlot(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 685, 43, 16, 16, "cls002");
  // Closing goes through CloseAndFree, which takes the window down itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(ConfirmButton), static_cast<Tzu_GrBasic *>(ReloadButton),
                         static_cast<Tzu_GrBasic *>(CloseButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  SetVisible(true);
}

Tmox_LearnRestriction::~Tmox_LearnRestriction() = default;

bool Tmox_LearnRestriction::IsFinishingMove(int32_t artId) {
  return std::find(std::begin(learncond::kFinishingMoves), std::end(learncond::kFinishingMoves), artId) !=
         std::end(learncond::kFinishingMoves);
}

// Gives an index from 0 to 14 for use in Editors. An art without a usable match gives 0, which is
// also the index of the first basic art, so the result cannot tell the two apart.
uint8_t Tmox_LearnRestriction::RelatedBasicOf(int32_t artId) {
  if (!QI_KFManager)
    return 0;
  if (artId > 10000) {
    const int32_t index = QI_KFManager->FindSkillAttrIndex(artId * 100);
    return index >= 0 && index < kTeachBasicArts ? static_cast<uint8_t>(index) : 0;
  }
  if (const TKFAtrRec *r = QI_KFManager->FindSkillAttr(artId))
    for (uint8_t c : r->categories)
      if (c != 0)
        return c >= 1 && c <= kTeachBasicArts ? static_cast<uint8_t>(c - 1) : 0;
  return 0;
}

// An empty text means the value is accepted. A master may ask for as much as he has himself: with
// an own level of 100, 100 passes and 101 is refused.
std::string Tmox_LearnRestriction::CheckConditionValue(int32_t index, int64_t value) {
  if (index < 0 || index >= kConditions)
    return std::string();
  if (learncond::OwnConditionValue(index) >= value)
    return std::string();
  // Combat experience has a sentence of its own, which is why its entry in kRefusalNames is empty.
  if (index == 25)
    return "你设定实战经验不能大于自己的实战经验";
  return std::string("你设定") + learncond::kRefusalNames[index] + "的级数不能大于自己的级数";
}

void Tmox_LearnRestriction::ShowSlotValues() {
  const TLearnCondRec *slot = learncond::Slot(SlotIndex);
  if (!slot)
    return;
  for (int32_t i = 0; i < kConditions; ++i)
    Editors[static_cast<std::size_t>(i)]->SetText(IntToStr(slot->Values[static_cast<std::size_t>(i)]));
}

void Tmox_LearnRestriction::Open(int32_t artId, const std::string &artName) {
  ArtName = artName;
  ArtId = artId;
  // A power of -1, meaning none is known, stays below every limit that follows, so neither a
  // preset nor a power minimum applies.
  Power = TeachArtPower(static_cast<uint16_t>(artId), learncond::kSelfCreatedAbove);
  Tzu_Editor &combat = *Editors[25];
  // The steps are 21 to 25, above 25 up to 31, and from 31 on: a power of 25 presets 2000000 and
  // 25.5 presets 4000000. Only the top step also presets the related basic art.
  if (Power >= 31) {
    combat.SetText("8000000");
    RelatedBasic = RelatedBasicOf(artId);
    Editors[RelatedBasic]->SetText("80");
  } else if (Power > 25) {
    combat.SetText("4000000");
  } else if (Power >= 21) {
    combat.SetText("2000000");
  }
  // The art's own slot is taken before a free one, so that an art never
  // holds two slots; with every slot taken by other arts none is chosen and
  // Confirm refuses.
  SlotIndex = -1;
  if (TTeachingTables *t = TeachTables()) {
    for (int32_t s = 0; s < TTeachingTables::kSchoolArts && SlotIndex < 0; ++s)
      if (t->LearnConditions[s].ArtId != 0 && t->LearnConditions[s].ArtId == artId)
        SlotIndex = s;
    if (SlotIndex >= 0) {
      // The stored values replace the presets made above, so an art with a slot shows what was set
      // for it earlier.
      ShowSlotValues();
    } else {
      for (int32_t s = 0; s < TTeachingTables::kSchoolArts && SlotIndex < 0; ++s)
        if (t->LearnConditions[s].ArtId == 0) {
          SlotIndex = s;
          // The slot is claimed as soon as the window opens, not at Confirm. Confirm later
          // compares this id with ArtId.
          t->LearnConditions[s].ArtId = static_cast<uint16_t>(artId);
          if (IsFinishingMove(artId)) {
            RelatedBasic = RelatedBasicOf(artId);
            // A finishing move gets the highest presets whatever its power, in line with the
            // minimums Confirm demands for it.
            combat.SetText("8000000");
            Editors[RelatedBasic]->SetText("80");
          }
        }
    }
  }
  SetVisible(true);
  // The remainder keeps the index inside Editors.
  formkit::Focus(Editors[TabIndex % kConditions]);
  formkit::Modal(true, this);
}

// Minimums are checked first, then the slot, then each field in turn. Each refusal returns before
// the send, so a request goes out only when every filled field has passed.
void Tmox_LearnRestriction::Confirm() {
  // An empty or unreadable field gives -1 here and so fails any minimum that applies to it.
  const int64_t combat = learncond::EditorValue(*Editors[25]);
  const int64_t related = learncond::EditorValue(*Editors[RelatedBasic]);
  const auto refuse = [](const char *text) { TeachingLine(text, 1); };
  if (Power >= 31) {
    if (combat < 8000000 || related < 80)
      return refuse("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
  } else if (Power > 25) {
    if (combat < 4000000)
      return refuse("依据此武功的强度系数 实战经验条件设定需大于4000000");
  } else if (Power >= 21) {
    if (combat < 2000000)
      return refuse("依据此武功的强度系数 实战经验条件设定需大于2000000");
  }
  if (IsFinishingMove(ArtId)) {
    if (related < 80)
      return refuse("必杀技 相对应基本武功条件设定需大于80级");
    // The refusal and the preset both name 8000000: that is the minimum.
    if (combat < 8000000)
      return refuse("必杀技 实战经验条件设定需大于8000000");
  }
  TLearnCondRec *slot = learncond::Slot(SlotIndex);
  // Also refuses when the slot has come to hold another art since Open chose it.
  if (!slot || slot->ArtId != ArtId)
    return refuse("学习条件设定栏位已满");
  // The request is the art id in four bytes, then five bytes for each filled condition. Condition
  // 15 at level 20 adds 0F 14 00 00 00, and all 26 together make 4 + 130 = 134 bytes.
  std::string request;
  PutI32LE(request, ArtId);
  for (int32_t i = 0; i < kConditions; ++i) {
    Tzu_Editor &e = *Editors[static_cast<std::size_t>(i)];
    // An empty field is no error: it is left out of the request and the slot keeps its value for
    // that condition.
    if (e.Text.empty())
      continue;
    const int64_t value = learncond::EditorValue(e);
    if (value < 0)
      return;
    if (const std::string refusal = CheckConditionValue(i, value); !refusal.empty()) {
      TeachingLine(refusal, 1);
      return;
    }
    slot->Values[static_cast<std::size_t>(i)] = static_cast<int32_t>(value);
    // Writes the parsed number back, so that "007" is shown as "7".
    e.SetText(IntToStr(value));
    PutU8(request, static_cast<uint8_t>(i));
    PutI32LE(request, static_cast<int32_t>(value));
  }
  if (zu_MsgSender)
    zu_MsgSender->SendLearnRestriction(request);
  TeachingLine("你要传授的武功学习条件已经设定成功", 1);
}

// The slot stays the art's: the editors only show what it holds again.
void Tmox_LearnRestriction::ReloadSlot() { ShowSlotValues(); }

// Moves on by one and wraps from 25 to 0. TrackHoveredEditor shares TabIndex: after the mouse
// passes over editor 4, Tab goes to 5.
void Tmox_LearnRestriction::NextEditor() {
  TabIndex = static_cast<uint8_t>(TabIndex >= kConditions - 1 ? 0 : TabIndex + 1);
  formkit::Focus(Editors[TabIndex]);
}

void Tmox_LearnRestriction::TrackHoveredEditor(int32_t index) {
  if (index >= 0 && index < kConditions)
    TabIndex = static_cast<uint8_t>(index);
}

void Tmox_LearnRestriction::CloseAndFree() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // Ownership moves from the unique_ptr to the queue, because this runs in the close button's
  // click handler and an immediate delete would destroy that button during its own call. The
  // pointer is null afterwards, so the next OpenLearnRestriction builds a new window.
  if (mox_LearnRestriction.get() == this)
    formkit::QueueFree(mox_LearnRestriction.release()); // frees this window: nothing may follow
}

void Tmox_LearnRestriction::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_LearnRestriction::Render(Tzu_MenuHandler &handler) {
  using namespace learncond;
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  // The width allows 14 pixels for each byte of the name, so an 8-byte name gets 112.
  c.DrawText(kFontSmall, Left + 68, Top + 50, 0, kGreen, 0, 14 * static_cast<int32_t>(ArtName.size()), 16, ArtName,
             true);
  c.DrawText(kFontLarge, Left + 208, Top + 50, 0, kGreen, 0, 406, 24, "传 授 武 功 学 习 条 件 设 定", true);
  for (int32_t i = 0; i < kConditions; ++i) {
    const TPoint at = LabelPlace(i);
    const std::string label = kLabels[i];
    c.DrawText(kFontSmall, Left + at.X, Top + at.Y, 0, kWhite, 0, 14 * static_cast<int32_t>(label.size()), 16, label,
               true);
  }
  // The right and bottom edges are outside. Hover is set before the children render, so a child
  // that claims it afterwards takes precedence over the window.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenLearnRestriction(int32_t artId, const std::string &artName) {
  // An open window is reused, and Open then switches it to the new art.
  if (!mox_LearnRestriction)
    mox_LearnRestriction = std::make_unique<Tmox_LearnRestriction>();
  formkit::Register(mox_LearnRestriction.get());
  mox_LearnRestriction->Open(artId, artName);
}

} // namespace zu
