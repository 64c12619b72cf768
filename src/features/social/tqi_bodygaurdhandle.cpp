#include "features/social/tqi_bodygaurdhandle.h"

#include <algorithm>

#include "base/pstring.h"
#include "gui/tzu_menuhandler.h"
#include "world/zu_car.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TQI_BodyGaurdHandle> QI_BodyGaurdHandle;
std::unique_ptr<TQI_PostOfficeHandle> QI_PostOfficeHandle;

std::vector<std::string> JobListLines(const std::vector<int32_t> &rewards) {
  std::vector<std::string> lines;
  for (int32_t amount : rewards)
    lines.push_back(std::string("报酬") + (amount <= 1000 ? " " : "") + IntToStr(amount) + " " + "元的工作");
  return lines;
}

std::string GoodsLine(const std::string &itemName, const std::string &sender) {
  std::string line = itemName;
  if (line.size() <= 24)
    line.append(25 - line.size(), ' ');
  return line + (sender.size() >= 11 ? sender.substr(0, 10) + ".." : sender);
}

void TQI_BodyGaurdHandle::ShowJobList() {
  JobListShown = JobListLines(JobRewards);
  // TODO(escort job window): the job window is created and lists the
  // lines; a pick sends the take-job request of the remembered kind.
}

uint8_t TQI_BodyGaurdHandle::CompareCombatExp(uint32_t threshold) const {
  const uint32_t own = zu_Role ? zu_Role->CombatExp : 0;
  if (own == threshold)
    return 1;
  return own > threshold ? 2 : 0;
}

uint8_t TQI_BodyGaurdHandle::EscortState(int32_t kind) const {
  if (kind == 0) {
    if (!zu_Role)
      return 0;
    for (const int32_t bag : {3, 5}) {
      const int32_t used = std::min(zu_Role->UsedCount[bag], kBagEntries);
      for (int32_t i = 0; i < used; ++i) {
        const uint16_t id = zu_Role->Bags[bag][i].ItemId;
        if (id == 50522)
          return 2;
        if (id == 51321)
          return 1;
      }
    }
    return 0;
  }
  if (kind != 1 || !zu_MenuHandler)
    return 0;
  const Tzu_Car *cart = dynamic_cast<const Tzu_Car *>(zu_MenuHandler->Hover);
  if (const auto *man = dynamic_cast<const Tzu_Man *>(zu_MenuHandler->Hover))
    cart = man->EscortCart.get();
  return cart && (cart->Category == 0 || cart->Category == 6) ? 2 : 0;
}

void TQI_PostOfficeHandle::ShowJobList() {
  if (JobRunning())
    return;
  JobListShown = JobListLines(JobRewards);
  // TODO(post-office job window): the job window is created and lists the
  // lines; a pick sends the take-job request of kind 1.
}

} // namespace zu
