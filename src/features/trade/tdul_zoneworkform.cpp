#include "features/trade/tdul_zoneworkform.h"

#include "base/pstring.h"

namespace zu {

TDul_ZoneWorkForm *Dul_ZoneWorkForm = nullptr;
TDul_ZoneStoreForm *Dul_ZoneStoreForm = nullptr;
TDul_BoxSelectMenu *Dul_BoxSelectMenu = nullptr;

TDul_ZoneWorkForm::TDul_ZoneWorkForm() { Presets.Load(); }

TDul_ZoneWorkForm::~TDul_ZoneWorkForm() {
  if (Dul_ZoneWorkForm == this)
    Dul_ZoneWorkForm = nullptr;
}

TDul_ZoneStoreForm::~TDul_ZoneStoreForm() {
  if (Dul_ZoneStoreForm == this)
    Dul_ZoneStoreForm = nullptr;
}

TDul_BoxSelectMenu::~TDul_BoxSelectMenu() {
  if (Dul_BoxSelectMenu == this)
    Dul_BoxSelectMenu = nullptr;
}

uint8_t TDul_ZoneWorkForm::CountedLetter(uint8_t kindLetter) {
  if (kindLetter == 'K')
    return 'L';
  if (kindLetter == 'M')
    return 'N';
  return kindLetter;
}

void TDul_ZoneWorkForm::SetObjectCount(uint8_t kindLetter, int32_t count) {
  objectCounts_[CountedLetter(kindLetter)] = count;
}

int32_t TDul_ZoneWorkForm::ObjectCount(uint8_t kindLetter) const {
  const auto it = objectCounts_.find(CountedLetter(kindLetter));
  return it == objectCounts_.end() ? 0 : it->second;
}

void TDul_ZoneStoreForm::AddKind(uint8_t kind, uint16_t owned, uint16_t notPlaced) {
  for (TStoreRow &r : Rows)
    if (!r.Used) {
      r = {true, kind, owned, notPlaced};
      return;
    }
}

void TDul_ZoneStoreForm::Refresh() {
  Lines.clear();
  for (const TStoreRow &r : Rows) {
    if (!r.Used)
      continue;
    // TODO(TDul_ZoneStoreForm): the object's name from the object catalogue
    // in place of its kind number.
    std::string name = IntToStr(r.Kind);
    name.resize(20, ' ');
    Lines.push_back(name + IntToStr(r.Owned) + "/" + IntToStr(r.NotPlaced));
  }
}

} // namespace zu
