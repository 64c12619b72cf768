// The own-school window. Only its merge state exists so far: message 191
// sub-code 7 reads and writes it while a merge of two schools is voted on.
// TODO(TRav_MyFactionForm): the window itself (founding, donating, joining,
// mailing the members) is not built; nothing creates it yet, so the merge
// state is only ever met when a later window sets it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_MyFactionForm {
public:
  static constexpr std::size_t kMergeRecordSize = 104;

  // Shows the merge state again after it changed.
  // TODO(TRav_MyFactionForm): nothing is drawn yet.
  void Refresh() {}

  uint8_t MergeMode = 0;
  std::string MergeRecord = std::string(kMergeRecordSize, '\0');
  uint8_t VoteFlag = 0;
  int32_t AgreeVotes = 0;
  int32_t MemberCount = 0;
};

extern std::unique_ptr<TRav_MyFactionForm> Rav_MyFactionForm;

} // namespace zu
