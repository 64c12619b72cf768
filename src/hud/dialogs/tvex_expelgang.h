// Expelling a gang member by name (with the link that lists every member),
// and the bounty-hunter prompts of the map events: the hunter's licence and
// a bounty posted on a named player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_TextInputForm;

class TVex_ExpelGang : public Tzu_Form {
public:
  TVex_ExpelGang();
  ~TVex_ExpelGang() override;

  Tzu_Editor *NameEditor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  void Close();
  void Confirm();
  // The member-list link's screen rectangle.
  static bool InMemberLink(int32_t x, int32_t y);
  void ListMembers();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

class TQI_PrizeHunterHandle : public TObject {
public:
  TQI_PrizeHunterHandle();
  ~TQI_PrizeHunterHandle() override;

  std::string TargetName;
  int32_t Amount = 0;
  Tzu_TextInputForm *NumberPrompt = nullptr;

  void ApplyLicence();
  void AskBounty();
  void OnTargetName(bool ok, const std::string &name);
  void OnAmount(bool ok, int32_t amount);
};

extern TVex_ExpelGang *Vex_ExpelGang;
extern std::unique_ptr<TQI_PrizeHunterHandle> QI_PrizeHunterHandle;

// The command menu's expel command: create, register and open the window.
void OpenExpelGang();
// The handler of the map events (created on first need).
TQI_PrizeHunterHandle &PrizeHunterHandle();

} // namespace zu
