// The practice choice window.
#include "features/services/tw_practiceskillform.h"

#include "base/chat_out.h"
#include "features/services/tdul_comchooseform2.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

namespace zu {

TW_PracticeSKillForm *W_PracticeSKillForm = nullptr;

namespace {

// The practice entries of a skill kind: the texts of grades 1..3 and their
// crafting categories.
struct TPracticeKind {
  // The texts are also the keys by which SelectEntry finds its row, so all of them must differ.
  // Index 0 holds grade 1.
  uint8_t kind;
  const char *texts[3];
  int32_t categories[3];
};
const TPracticeKind kPracticeKinds[] = {
    {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, {61442, 61472, 61502}},
    {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, {61634, 61664, 61694}},
    {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, {61352, 61382, 61412}},
    {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, {61544, 61574, 61604}},
    {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, {61262, 61292, 61322}},
};

// A kind without a row gives nullptr, and the constructor then leaves a window with no entries,
// just its close button.
const TPracticeKind *PracticeKindOf(uint8_t kind) {
  for (const TPracticeKind &k : kPracticeKinds)
    if (k.kind == kind)
      return &k;
  return nullptr;
}

// Right and bottom edges are outside: with top 150 and height 20, y 169 hits and 170 does not.
// Entries without a text never hit.
bool InsideEntry(const TW_PracticeSKillForm::TEntry &e, int32_t x, int32_t y) {
  return !e.text.empty() && x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height;
}

} // namespace

TW_PracticeSKillForm::TW_PracticeSKillForm(uint8_t kind) : Kind(kind) {
  TGuiCanvas &c = GuiCanvas();
  SetBounds(250, 100, 238, 150);
  SetBorderWidth(0);
  Picture = c.PictureIndex("add006");
  Visible = false;
  Enabled = true;
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(217, 5, 16, 16);
  CloseButton->Picture = c.PictureIndex("cls002");
  // Closing frees the window through OnClick, so the button must not hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->SetCursor(9);
  CloseButton->OnClick = [this] { CloseAndFree(); };
  const TPracticeKind *k = PracticeKindOf(kind);
  if (!k || !zu_Role)
    return;
  // Rows are fixed by grade, not packed: with Top 100, grade 3 sits at 100 + 50 + 60 = 210 even if
  // grades 1 and 2 are absent. The places are worked out once from Left and Top, so SetBounds has
  // to come first.
  for (int g = 1; g <= 3; ++g) {
    if (zu_Role->GetLifeSkillLevel(static_cast<uint8_t>(g), kind) == 0)
      continue;
    TEntry &e = Entries[static_cast<std::size_t>(g - 1)];
    e.text = k->texts[g - 1];
    e.left = Left + 55;
    e.top = Top + 50 + 30 * (g - 1);
    e.height = 20;
    // size() counts bytes, not characters, so the width depends on the encoding of the texts as
    // well as on the factor.
    const int32_t glyph = kind == 4 || kind == 7 ? 8 : 16;
    e.width = glyph * static_cast<int32_t>(e.text.size()) + 8;
  }
}

TW_PracticeSKillForm::~TW_PracticeSKillForm() {
  if (W_PracticeSKillForm == this)
    W_PracticeSKillForm = nullptr;
}

// Leaves the new window invisible until Show is called. If one is open already, the new kind is
// ignored.
void TW_PracticeSKillForm::Open(uint8_t kind) {
  if (W_PracticeSKillForm)
    return;
  W_PracticeSKillForm = new TW_PracticeSKillForm(kind);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(W_PracticeSKillForm);
}

// Without a menu handler there is no focus or modal lock to take, so only the flag is set.
void TW_PracticeSKillForm::Show() {
  if (!zu_MenuHandler) {
    Visible = true;
    return;
  }
  zu_MenuHandler->SetFormVisible(this, true);
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void TW_PracticeSKillForm::CloseAndFree() { formkit::CloseAndFreeWindow(this, W_PracticeSKillForm); }

// The text may be a reference into this window's own Entries, so it must not be read after
// CloseAndFree. A text that matches no row does nothing.
void TW_PracticeSKillForm::SelectEntry(const std::string &text) {
  for (const TPracticeKind &k : kPracticeKinds)
    for (int g = 1; g <= 3; ++g) {
      if (text != k.texts[g - 1])
        continue;
      // Level 99 may still practise; from 100 on a note appears and the window stays open for
      // another choice.
      if (zu_Role && zu_Role->GetLifeSkillLevel(static_cast<uint8_t>(g), k.kind) > 99) {
        SystemNote("技能等级已是最高级，无需再练习");
        return;
      }
      OpenCraftWindow(k.categories[g - 1]);
      CloseAndFree();
      return;
    }
}

void TW_PracticeSKillForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontSmall, Left + 47, Top + 20, 0, 0x0015, 0, 160, 20, "请选择欲练习之技能", true);
  // Without a handler the mouse counts as -1, -1, which lies outside the entries, so none is
  // highlighted.
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (const TEntry &e : Entries) {
    if (e.text.empty())
      continue;
    const bool hover = InsideEntry(e, mx, my);
    c.DrawText(kFontSmall, e.left, e.top, 0, 0x001F, hover ? 0xFFFF : 0, e.width, e.height, e.text, !hover);
  }
}

void TW_PracticeSKillForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TW_PracticeSKillForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (const TEntry &e : Entries)
    if (InsideEntry(e, x, y)) {
      SelectEntry(e.text);
      // Leaves the loop at once, because SelectEntry may have freed the window and Entries with
      // it.
      return;
    }
}

} // namespace zu
