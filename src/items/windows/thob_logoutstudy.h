// The offline self-study window: the player picks one of the own martial
// arts to be practised while offline. A row is only taken when the client's
// own checks let the art be set; OK spends a self-study token when one is
// carried and sends the choice. Held in Hob_LogoutStudy, freed when closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/kits/thob_widgets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class THob_LogoutStudy : public Tzu_Form {
public:
  static constexpr uint16_t kStudyToken = 37368;
  static constexpr int32_t kVisibleRows = 9;

  THob_LogoutStudy();
  ~THob_LogoutStudy() override;

  int32_t FirstRow = 0;
  int32_t LastRow = kVisibleRows - 1;
  int32_t Selected = -1;
  THob_Scroll2 Scroll;
  std::vector<std::string> Names;
  std::vector<uint16_t> Ids;
  std::vector<uint16_t> Levels;
  std::vector<uint32_t> Proficiencies;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OkButton = nullptr;

  // Fills the lists from the own arts and shows the window modally.
  void Open();
  void CloseStudy();
  void Confirm();
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // Whether the art may be set for offline practice; the first unmet
  // requirement shows its line.
  bool CanSelfStudy(uint16_t id, uint16_t level, uint32_t proficiency);
  bool IsOwnSchoolArt(uint16_t id) const;
  bool CheckRequirements(int32_t kind) const;
  bool CheckLevelCap(uint16_t id, uint16_t level) const;

  int32_t Count() const { return static_cast<int32_t>(Ids.size()); }
  // The list index of visible row i (0..8), -1 when the row is empty.
  int32_t IndexOfRow(int32_t row) const;
  TRect RowRect(int32_t row) const;

private:
  bool closed_ = false;
};

extern THob_LogoutStudy *Hob_LogoutStudy;

// The opener of the token item and of the map's self-study effect: creates
// the window when there is none, registers it and opens it.
void OpenLogoutStudy();

// Unregisters and frees the window that exists (the world's end).
void FreeLogoutStudy();

} // namespace zu
