#include "features/social/tqi_bodygaurdhandle.h"

#include "base/pstring.h"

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

void TQI_PostOfficeHandle::ShowJobList() {
  if (JobRunning())
    return;
  JobListShown = JobListLines(JobRewards);
  // TODO(post-office job window): the job window is created and lists the
  // lines; a pick sends the take-job request of kind 1.
}

} // namespace zu
