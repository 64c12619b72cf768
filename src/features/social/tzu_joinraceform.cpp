/*
 * Shows a competition account and its password in a modal window and overwrites both captions once
 * the player confirms. ShowAccount fills the two labels, takes the modal lock and queues the
 * window for showing; OkClick wipes the labels and undoes the rest. HasSecret and AccountText read
 * the captions directly, so the labels are the state that has to be wiped.
 */
#include "features/social/tzu_joinraceform.h"

#include <algorithm>

#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

Tzu_JoinRaceForm *zu_JoinRaceForm = nullptr;

namespace {

// A fixed field ends at its first zero byte.
std::string RaceFieldText(const std::string &field) {
  // Without a zero byte find returns npos, and the min keeps the whole field; "abc" followed by
  // seven zero bytes gives "abc".
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

Tzu_FixedLabel *RaceLabel(Tzu_GrBasic *owner, int32_t y) {
  auto *l = new Tzu_FixedLabel(owner);
  l->SetBounds(84, y, 128, 15);
  l->SetFontColor(colours::kNearBlack);
  l->SetBackColor(0);
  l->Transparent = true;
  l->Visible = true;
  l->Enabled = true;
  return l;
}

void WipeCaption(Tzu_FixedLabel &label) {
  // Overwrites the characters in place first, since replacing a string does not by itself clear
  // its old bytes.
  std::fill(label.Caption.begin(), label.Caption.end(), '\0');
  label.SetCaption(std::string());
}

} // namespace

void WipeText(std::string &text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
  // clear keeps the buffer, so this asks for its release, after the fill has overwritten it.
  text.shrink_to_fit();
}

Tzu_JoinRaceForm::Tzu_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add004");
  AccountLabel = RaceLabel(this, 54);
  PasswordLabel = RaceLabel(this, 76);
  OkButton = new Tzu_DoCloseButton(this);
  OkButton->SetBounds(64, 100, 48, 20);
  OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  OkButton->Visible = true;
  OkButton->Enabled = true;
}

Tzu_JoinRaceForm::~Tzu_JoinRaceForm() {
  WipeCaption(*AccountLabel);
  WipeCaption(*PasswordLabel);
  if (zu_JoinRaceForm == this)
    zu_JoinRaceForm = nullptr;
}

void Tzu_JoinRaceForm::ShowAccount(const std::string &account, const std::string &password) {
  // The old texts are zeroed at their full length before shorter ones can take their place.
  WipeCaption(*AccountLabel);
  WipeCaption(*PasswordLabel);
  AccountLabel->SetCaption(RaceFieldText(account));
  PasswordLabel->SetCaption(RaceFieldText(password));
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(true, this);
    zu_MenuHandler->QueueShow(this);
  } else {
    SetVisible(true);
  }
}

void Tzu_JoinRaceForm::OkClick() {
  WipeCaption(*AccountLabel);
  WipeCaption(*PasswordLabel);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, false);
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFocus(nullptr);
  } else {
    SetVisible(false);
  }
}

// Turns false after OkClick, which leaves the caption empty; an empty password also counts as
// none.
bool Tzu_JoinRaceForm::HasSecret() const { return !PasswordLabel->Caption.empty(); }

std::string Tzu_JoinRaceForm::AccountText() const { return AccountLabel->Caption; }

void Tzu_JoinRaceForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontSmall, Left + 30, Top + 18, 0, colours::kNearBlack, 0, 142, 18, "报名成功！请记好帐号密码", true);
  c.DrawText(kFontSmall, Left + 20, Top + 62, 0, colours::kNearBlack, 0, 160, 18, "比赛帐号 ", true);
  c.DrawText(kFontSmall, Left + 20, Top + 84, 0, colours::kNearBlack, 0, 160, 18, "比赛密码 ", true);
}

void Tzu_JoinRaceForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
