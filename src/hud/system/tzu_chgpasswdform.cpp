/*
 * Collects typed secrets in two windows and passes them to the message sender, the command queue
 * or an installed callback. An opener obtains the window through EnsureWindow, and Reset or
 * OpenForAction then clears old input and focuses the first editor. Submit takes upper-cased
 * copies, sends them, wipes copies and editors, clears the global pointer and queues the window
 * for freeing. A cancelled window stays registered and is used again, so hiding it has to wipe it
 * too.
 */
#include "hud/system/tzu_chgpasswdform.h"

#include "base/pstring.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu {

Tzu_ChgPasswdForm *zu_ChgPasswdForm = nullptr;
Tzu_DeleteRoleForm *zu_DeleteRoleForm = nullptr;

// The function-local static is built on first use, so start-up code can assign the callback
// through this reference whatever the order of static initialisation.
std::function<void(const std::string &, const std::string &)> &Tzu_DeleteRoleForm::SkillDeletion() {
  static std::function<void(const std::string &, const std::string &)> send;
  return send;
}

namespace {

using namespace formkit;

constexpr const char *kChgLabels[4] = {"输入旧密码", "输入新密码", "确认新密码", "输入暗码"};

Tzu_PasswdEditor *SecretEditor(Tzu_GrBasic *owner, int32_t x, int32_t y) {
  return MakeEditor<Tzu_PasswdEditor>(owner, x, y, 132, 32, "yes003", 10);
}

// A length byte, then the bytes; a text above 255 bytes cannot be sent.
std::string Str8(const std::string &s) { return std::string(1, static_cast<char>(s.size() & 0xFF)) + s; }

} // namespace

// ---- Tzu_ChgPasswdForm ----

Tzu_ChgPasswdForm::Tzu_ChgPasswdForm() {
  SetBounds(190, 120, 254, 300);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add007");
  for (std::size_t i = 0; i < 4; ++i) {
    Tzu_PasswdEditor *e = SecretEditor(this, 48, 32 + 54 * static_cast<int32_t>(i));
    // Enter in editors 0 to 2 moves on, and in editor 3 it submits; Tab wraps from 3 to 0.
    e->OnEnter = [this, i](uint16_t &, TShiftState) {
      if (i < 3)
        FocusEditor(i + 1);
      else
        Submit();
    };
    e->OnTab = [this, i](uint16_t &, TShiftState) { FocusEditor(i < 3 ? i + 1 : 0); };
    Editors[i] = e;
  }
  // A plain button, since a modal one would hide the window after the press and a refused submit
  // has to leave it open for another try.
  OKButton = MakeButton<Tzu_Button>(this, 35, 242, 48, 20, "yes001");
  OKButton->OnClick = [this] { Submit(); };
  // Cancel only hides the window (its modal button does so after the press).
  CancelButton = MakeButton<Tzu_ModalButton>(this, 148, 242, 48, 20, "yes002");
}

Tzu_ChgPasswdForm::~Tzu_ChgPasswdForm() {
  WipeAll();
  // Submit clears the global before the queued free, so by now it may name a newer window, which
  // must stay registered.
  if (zu_ChgPasswdForm == this)
    zu_ChgPasswdForm = nullptr;
}

void Tzu_ChgPasswdForm::WipeAll() {
  for (Tzu_PasswdEditor *e : Editors)
    if (e)
      Wipe(*e);
}

void Tzu_ChgPasswdForm::SetVisible(bool visible) {
  // Hidden by Cancel the window is kept for the next opening: what was typed
  // does not stay in it.
  if (!visible)
    WipeAll();
  Tzu_Form::SetVisible(visible);
}

void Tzu_ChgPasswdForm::FocusEditor(std::size_t i) { Focus(Editors.at(i)); }

void Tzu_ChgPasswdForm::Reset() {
  WipeAll();
  FocusEditor(0);
}

bool Tzu_ChgPasswdForm::IsPrintableAscii(const std::string &text) {
  for (char c : text) {
    // The cast matters where char is signed: byte 0xC3 would read as -61 instead of 195. Accepted
    // codes are 32 to 126, and an empty text passes.
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b > 126)
      return false;
  }
  return true;
}

void Tzu_ChgPasswdForm::Submit() {
  std::array<std::string, 4> t;
  for (std::size_t i = 0; i < 4; ++i)
    t[i] = UpperCase(Editors[i]->Text);
  // A refusal empties only the two new-password editors; the old password and second code stay
  // typed. t is captured by reference so that these early exits wipe the local copies as well.
  auto refuse = [this, &t](const char *line) {
    SystemNote(line);
    Wipe(*Editors[1]);
    Wipe(*Editors[2]);
    for (std::string &s : t)
      WipeText(s);
  };
  if (!IsPrintableAscii(t[1]))
    return refuse("密码请用英文字母或数字");
  if (t[1] != t[2])
    return refuse("新密码输入错误");
  if (zu_MsgSender)
    zu_MsgSender->SendChangePassword(t[0], t[1], t[3]);
  for (std::string &s : t)
    WipeText(s);
  WipeAll();
  // With the global empty the next opener builds a fresh window instead of reviving this one,
  // which still exists until the queue frees it.
  zu_ChgPasswdForm = nullptr;
  QueueFree(this);
}

void Tzu_ChgPasswdForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (int32_t i = 0; i < 4; ++i)
    DrawAt(*this, 34, 20 + 54 * i, kChgLabels[i], 0x0841, 96);
}

void Tzu_ChgPasswdForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_DeleteRoleForm ----

Tzu_DeleteRoleForm::Tzu_DeleteRoleForm() {
  SetBounds(250, 150, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add002");
  PasswordEditor = SecretEditor(this, 48, 80);
  CodeEditor = SecretEditor(this, 48, 134);
  PasswordEditor->OnEnter = [this](uint16_t &, TShiftState) { Focus(CodeEditor); };
  PasswordEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(CodeEditor); };
  CodeEditor->OnEnter = [this](uint16_t &, TShiftState) { Submit(); };
  CodeEditor->OnTab = [this](uint16_t &, TShiftState) { Focus(PasswordEditor); };
  OKButton = MakeButton<Tzu_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OKButton->OnClick = [this] { Submit(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 148, 186, 48, 20, "yes002");
}

Tzu_DeleteRoleForm::~Tzu_DeleteRoleForm() {
  Wipe(*PasswordEditor);
  Wipe(*CodeEditor);
  if (zu_DeleteRoleForm == this)
    zu_DeleteRoleForm = nullptr;
}

void Tzu_DeleteRoleForm::SetVisible(bool visible) {
  // After a submit the filler texts stay until the window is freed; a
  // cancelled window keeps no secret while it waits hidden.
  if (!visible && !submitted_) {
    Wipe(*PasswordEditor);
    Wipe(*CodeEditor);
  }
  Tzu_Form::SetVisible(visible);
}

const char *Tzu_DeleteRoleForm::TextOfAction(int32_t action) {
  switch (action) {
  case 1:
    return "！！！删除角色将丧失所有资料(含物流中心物品)";
  case 2:
    return "你确定要背叛师门？";
  case 3:
    return "删除技能";
  case 4:
    return "输入密暗码 按确定即执行自宫";
  case 6:
  case 7:
  case 8:
    return "请输入密码及暗码";
  default:
    return nullptr;
  }
}

void Tzu_DeleteRoleForm::Layout(bool wide) {
  const int32_t shift = wide ? 25 : 0;
  PasswordEditor->SetTop(80 + shift);
  CodeEditor->SetTop(134 + shift);
  OKButton->SetTop(wide ? 196 : 186);
  CancelButton->SetTop(wide ? 196 : 186);
}

void Tzu_DeleteRoleForm::OpenForAction(int32_t action) {
  // The window may be left over from a cancelled action 1, so the narrow layout is restored before
  // the wide one is considered.
  Layout(false);
  Wipe(*PasswordEditor);
  Wipe(*CodeEditor);
  Action = action;
  if (action == 1)
    Layout(true);
  if (const char *text = TextOfAction(action))
    ActionText = text;
  Focus(PasswordEditor);
}

void Tzu_DeleteRoleForm::SendAction(const std::string &pw, const std::string &code) {
  Tzu_MsgSender *s = zu_MsgSender.get();
  switch (Action) {
  case 1:
    if (s)
      s->SendDeleteRoleCheck(pw, code);
    return;
  case 2:
  case 9:
    if (s)
      s->SendConfirmCodes(pw, code);
    return;
  case 3:
    // Calling an empty std::function throws, so nothing is sent until the callback is installed.
    if (SkillDeletion())
      SkillDeletion()(pw, code);
    return;
  case 4:
    if (s)
      s->SendCodeConfirm152(pw, code);
    return;
  case 6:
    if (s)
      s->SendCategory163Command(16, Str8(pw) + Str8(code));
    return;
  // Only the password has a length byte here and the code runs to the end: "AB" and "12" give the
  // bytes 2, A, B, 1, 2.
  case 7:
    if (s)
      s->SendChildCommand(5, Str8(pw) + code);
    return;
  case 8: {
    // The target goes last without a length byte. It is copied first and cleared afterwards, so
    // that a stored target serves one request.
    std::string target = Rav_Form ? Rav_Form->TargetServer : std::string();
    if (zu_Commute)
      zu_Commute->QueueRequest(std::string{char(49), char(73)} + Str8(pw) + Str8(code) + target);
    if (Rav_Form)
      Rav_Form->TargetServer.clear();
    return;
  }
  default:
    return;
  }
}

void Tzu_DeleteRoleForm::Submit() {
  // The window lives on until the queued free, so a second Enter or OK press could arrive; the
  // flag keeps the action from being sent twice.
  if (submitted_)
    return;
  std::string pw = UpperCase(PasswordEditor->Text);
  std::string code = UpperCase(CodeEditor->Text);
  SendAction(pw, code);
  WipeText(pw);
  WipeText(code);
  submitted_ = true;
  Wipe(*PasswordEditor);
  Wipe(*CodeEditor);
  PasswordEditor->SetText("ABCDEFGHIJKL");
  CodeEditor->SetText("012345678901");
  zu_DeleteRoleForm = nullptr;
  QueueFree(this);
}

void Tzu_DeleteRoleForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const bool wide = Action == 1;
  DrawAt(*this, wide ? 30 : 34, wide ? 15 : 20, ActionText, 0x0841, wide ? 200 : 180);
  DrawAt(*this, 34, wide ? 95 : 70, "输入密码", 0x0841, 96);
  DrawAt(*this, 34, wide ? 150 : 124, "输入暗码", 0x0841, 96);
}

void Tzu_DeleteRoleForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- openers ----

void OpenChgPasswdForm() { formkit::EnsureWindow(zu_ChgPasswdForm).Reset(); }

void OpenDeleteRoleForm(int32_t action) { formkit::EnsureWindow(zu_DeleteRoleForm).OpenForAction(action); }

} // namespace zu
