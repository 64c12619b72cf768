#include "features/social/tzu_joinraceform.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"

namespace zu {

Tzu_JoinRaceForm *zu_JoinRaceForm = nullptr;

namespace {

constexpr uint16_t kBack = 0x2104, kEdge = 0x8410, kText = 0xFFFF, kValue = 0xFFE0;

// A fixed field ends at its first zero byte.
std::string FieldText(const std::string &field) { return field.substr(0, std::min(field.find('\0'), field.size())); }

} // namespace

void WipeText(std::string &text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
  text.shrink_to_fit();
}

Tzu_JoinRaceForm::Tzu_JoinRaceForm() {
  SetBounds(280, 220, 240, 110);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(218, 6, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndWipe(); };
}

Tzu_JoinRaceForm::~Tzu_JoinRaceForm() {
  WipeText(Account);
  WipeText(Password);
  if (zu_JoinRaceForm == this)
    zu_JoinRaceForm = nullptr;
}

void Tzu_JoinRaceForm::ShowAccount(const std::string &account, const std::string &password) {
  WipeText(Account);
  WipeText(Password);
  Account = FieldText(account);
  Password = FieldText(password);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
  } else {
    Visible = true;
  }
}

void Tzu_JoinRaceForm::CloseAndWipe() {
  WipeText(Account);
  WipeText(Password);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, false);
  else
    Visible = false;
}

void Tzu_JoinRaceForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.FillRect(TRect{Left, Top, Left + Width, Top + Height}, kEdge);
  c.FillRect(TRect{Left + 2, Top + 2, Left + Width - 2, Top + Height - 2}, kBack);
  c.DrawText(kFontSmall, Left + 12, Top + 10, 0, kText, 0, Width - 34, 18, "报名成功！比赛帐号与密码", true);
  c.DrawText(kFontSmall, Left + 16, Top + 40, 0, kText, 0, 60, 18, "帐号：", true);
  c.DrawText(kFontSmall, Left + 76, Top + 40, 0, kValue, 0, 140, 18, Account, true);
  c.DrawText(kFontSmall, Left + 16, Top + 64, 0, kText, 0, 60, 18, "密码：", true);
  c.DrawText(kFontSmall, Left + 76, Top + 64, 0, kValue, 0, 140, 18, Password, true);
}

void Tzu_JoinRaceForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
