// The recorded-arts window: the arts the server keeps on record for the own
// character, with their recorded levels. Recorded arts the character no
// longer knows are not listed; their ids go back in one request 152/181.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hud/lists/trav_listunit.h"

namespace zu {

class TRav_RecordWugon : public TRav_ScrollForm {
public:
  static constexpr int32_t kRows = 10;

  TRav_RecordWugon();
  ~TRav_RecordWugon() override;

  std::vector<std::string> names;
  std::vector<int32_t> levels;

  // Entries of art id u16 and level u16; a trailing partial entry is
  // ignored.
  void Open(const std::string &record);
  void CloseAndFree() override;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool InRow(int32_t r, int32_t x, int32_t y) const;
};

extern std::unique_ptr<TRav_RecordWugon> Rav_RecordWugon;

// Message 184/5 (the sub-code removed).
void ShowRecordedArts(const std::string &record);

} // namespace zu
