// The player-name prompt: a name typed or picked from a drop-down of the
// friend list (online friends marked) or of every organisation's name. The
// flower and sky-lantern windows ask their recipient with it, the command
// menu the organisation to merge with. Also the answers of the command
// menu's two organisation prompts (merge and dissolve).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_ModalButton;
class Tty_AirLightList;

class Tty_TextInputForm : public Tzu_Form {
public:
  enum : uint8_t { kFriends = 0, kNoList = 1, kOrganisations = 2 };
  using TextAnswer = std::function<void(bool ok, const std::string &text)>;

  Tty_TextInputForm();
  ~Tty_TextInputForm() override;

  int32_t PromptWidth = 20;
  std::string Prompt;
  uint16_t PromptFontColor = 0x0841, PromptBackColor = 0;
  Tzu_ModalButton *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  TextAnswer Answer;
  Tzu_Button *DropDownButton = nullptr;
  Tty_AirLightList *NameList = nullptr;
  uint8_t NameListOpen = 0;
  uint8_t Mode = kFriends;
  Tzu_Editor *NameEditor = nullptr;

  void Ask(const std::string &prompt, uint8_t mode, TextAnswer answer);
  void ResetList();
  void DropDownClick();
  void LoadFriendNames();
  void LoadOrgNames();
  // A name picked from the list.
  void PickName(int32_t item);
  void OkClick();
  void CancelClick();
  void EditorEnter();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void HideList();
};

// Created with the other common dialogs, kept for the whole run.
extern Tty_TextInputForm *ty_TextInputForm;

// The organisation to merge with: the own one is refused, another goes to
// the server (request 79, the byte 4, the name).
void OrgMergeAnswer(bool ok, const std::string &name);

// The answer of "欲解散组织请输入密码": on OK the typed password goes to the
// server (request 79, the byte 2, the text); Cancel sends nothing. The
// caller's copy of the password is overwritten afterwards.
void OrgDissolveAnswer(bool ok, std::string &password);

} // namespace zu
