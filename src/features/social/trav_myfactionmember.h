// The state and members of a player-founded school. Mode 1 lets the head
// hand the four delegable duties (two places each) to formal members; mode
// 2 shows the school's state, features, duty holders and members to anyone.
// A click on a name makes that player the whisper target.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TRav_ScrollBar;

class TRav_MyFactionMember : public Tzu_Form {
public:
  static constexpr std::size_t kStatusSize = 104, kHoldersAt = 104, kCountAt = 240, kMembersAt = 242,
                               kMemberRecord = 27;

  struct TMember {
    std::string Name;
    std::string Title;
    uint8_t Formal = 0;
  };

  explicit TRav_MyFactionMember(uint8_t mode);
  ~TRav_MyFactionMember() override;

  uint8_t Mode = 2;
  std::string Status = std::string(kStatusSize, '\0');
  std::array<std::string, 8> HolderNames{};
  std::vector<TMember> Members;
  std::array<int32_t, 8> Places{};
  int32_t SelectedRow = -1;
  std::vector<std::string> DutyRows, ListRows;
  std::string PayDayText, FoundingText;
  std::array<std::string, 10> SignMarks{};
  int32_t Background = -1, ListFrame = -1, BoxPicture = -1, FeatureBox = -1;
  Tzu_Button *SaveButton = nullptr;
  Tzu_Button *ResetButton = nullptr;
  TRav_ScrollBar *DutyBar = nullptr;
  TRav_ScrollBar *ListBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // The member row: the name padded to 16 bytes, the title, "(见习生)" for
  // a trainee.
  static std::string MemberRow(const TMember &m);
  // Duty row `row` (0..7): the duty name padded to 12 bytes (blanks for a
  // second place), then the holder padded to 16.
  static std::string DutyRow(int32_t row, const std::string &holder);

  // The parts present in the payload; a member count whose records do not
  // fit the payload is a broken message.
  void Fill(const std::string &payload);
  void LoadDutyHolders();
  void DutyHolderEntered(bool ok, const std::string &name);
  void SaveDuties();
  void ResetClick();
  void CloseWindow();

  // Status fields.
  std::string StatusName(std::size_t at, std::size_t capacity) const;
  uint32_t StatusU32(std::size_t at) const;
  uint16_t StatusU16(std::size_t at) const;
  int16_t Feature(int32_t k) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawLabelBox(int32_t x, int32_t y, const std::string &label);
  void Whisper(const std::string &name);
  void AskDutyHolder(int32_t row);
  bool closed_ = false;
};

extern TRav_MyFactionMember *Rav_MyFactionMember;

// Message 191 sub-code 7 without a merge check: the window opens in the mode
// given unless it is open already.
void OpenFactionMember(uint8_t mode, const std::string &payload);

} // namespace zu
