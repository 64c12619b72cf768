// The headquarters layout windows: the object list, the object store and the
// storage choice menu.
// TODO(TDul_ZoneWorkForm, TDul_ZoneStoreForm, TDul_BoxSelectMenu): only what
// their lists read and call so far.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/trade/tdul_altarpresets.h"
#include "gui/tzu_form.h"

namespace zu {

class TDul_ZoneWorkForm : public Tzu_Form {
public:
  // Reads the altar scenes' layout presets.
  TDul_ZoneWorkForm();
  ~TDul_ZoneWorkForm() override;

  // TODO(TDul_ZoneWorkForm): the save and load of a preset through the
  // choose window and the material balance.
  TDul_AltarPresets Presets;

  int32_t PageNumber = 0; // 10 objects a page
  uint8_t State = 0;      // previews only while below 2
  // TODO(TDul_KDraw): the object follows the mouse for placing; that belongs
  // to the zone layout editing, which is not built, so the index is only
  // noted.
  void PreviewObject(int32_t index) { previewed = index; }
  int32_t previewed = -1;

  // Hidden in the headquarters scenes 9606..9613.
  bool ButtonsHidden = false;
  // The count of an object kind letter; 'K' counts as 'L' and 'M' as 'N'.
  // TODO(TDul_ZoneWorkForm): the three object catalogues and the refresh of
  // the window.
  void SetObjectCount(uint8_t kindLetter, int32_t count);
  int32_t ObjectCount(uint8_t kindLetter) const;

private:
  static uint8_t CountedLetter(uint8_t kindLetter);
  std::map<uint8_t, int32_t> objectCounts_;
};

class TDul_ZoneStoreForm : public Tzu_Form {
public:
  ~TDul_ZoneStoreForm() override;

  int32_t PageNumber = 0; // 10 rows a page

  static constexpr int32_t kRows = 71;
  struct TStoreRow {
    bool Used = false;
    uint8_t Kind = 0;
    uint16_t Owned = 0, NotPlaced = 0;
  };
  std::array<TStoreRow, kRows> Rows{};
  std::vector<std::string> Lines;
  // Fills the first free row; nothing once all 71 are used.
  void AddKind(uint8_t kind, uint16_t owned, uint16_t notPlaced);
  // Rebuilds the list lines from the rows.
  void Refresh();
};

class TDul_BoxSelectMenu : public Tzu_Form {
public:
  ~TDul_BoxSelectMenu() override;
};

extern TDul_ZoneWorkForm *Dul_ZoneWorkForm;
extern TDul_ZoneStoreForm *Dul_ZoneStoreForm;
extern TDul_BoxSelectMenu *Dul_BoxSelectMenu;

} // namespace zu
