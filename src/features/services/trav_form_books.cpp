// The item-use lists of the advanced skills: the resource an exploring tool
// looks for and the item a restore tool takes apart.
#include <string>

#include "base/le.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

// Three tools share one base; a resource id is this base plus the 1-based line of the list.
struct TExploreTools {
  uint16_t tools[3];
  int32_t base;
};

const TExploreTools kExploreTools[] = {{{45201, 45256, 45308}, 59000}, {{45202, 45257, 45309}, 59033},
                                       {{45203, 45258, 45310}, 59066}, {{45206, 45261, 45313}, 59300},
                                       {{45207, 45262, 45314}, 59333}, {{45208, 45263, 45315}, 59366},
                                       {{45210, 45265, 45317}, 59500}, {{45221, 45276, 45328}, 59600},
                                       {{45222, 45277, 45329}, 59633}, {{45223, 45278, 45330}, 59666}};

} // namespace

// Returns 0 for an id that no table row holds, and ChooseExploreResource then leaves its request
// empty.
int32_t TRav_Form::ExploreResourceBase(uint16_t toolId) {
  for (const TExploreTools &t : kExploreTools)
    for (uint16_t id : t.tools)
      if (id == toolId)
        return t.base;
  return 0;
}

void TRav_Form::ChooseExploreResource(int32_t line) {
  if (!zu_MsgSender || !zu_CommandForm || line < 1)
    return;
  const Tzu_CommandForm &c = *zu_CommandForm;
  const int32_t base = ExploreResourceBase(c.UsedItemId);
  // A tool outside the table asks with no fields, as the server expects.
  std::string d;
  if (base != 0) {
    PutU16LE(d, c.UsedItemId);
    PutU16LE(d, c.UsedItemValue);
    d += static_cast<char>(c.UsedItemQuality);
    PutU16LE(d, static_cast<uint16_t>(base + line));
  }
  zu_MsgSender->SendWorkZoneRequest1(d);
}

void TRav_Form::ChooseItemToRestore(int32_t line) {
  if (!mox_HighLevelSkill || !zu_MsgSender)
    return;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  // The line must fit both the list's present size and the fixed kRestoreEntries; beyond either
  // limit nothing is stored or sent.
  if (line < 1 || line > static_cast<int32_t>(h.restoreList.size()) || line > Tmox_HighLevelSkill::kRestoreEntries)
    return;
  h.choiceIndex = static_cast<uint16_t>(line - 1);
  const Tmox_HighLevelSkill::TRestoreEntry &e = h.restoreList[static_cast<std::size_t>(line - 1)];
  std::string d;
  PutU16LE(d, e.itemId);
  PutU16LE(d, e.value);
  d += static_cast<char>(e.quality);
  PutU16LE(d, e.recipeIndex);
  zu_MsgSender->SendWorkZoneRequest8(d);
}

void TRav_Form::ShowRoleDeletionNotice(const std::string &date) {
  Background = "cwugon2";
  SetBounds(280, 140, 326, 295);
  Title = "您的角色将于下列时间被删除";
  Subtitle = date;
  TitleColor = 2113;
  LineColor = 31;
  // The blank lines are rows too: they put the two answers on rows 3 and 4.
  // RoleDeletionNoticeChoose tests the row number, so moving a line here changes what a pick does.
  for (const char *line : {"", "", "1.我已了解角色即将被删除", "2.我要取消删角设定", "", ""})
    AddLine(line);
  OnChoose = [this](int32_t line) { RoleDeletionNoticeChoose(line); };
  ShowList(1);
}

// Only row 4, the cancellation, sends a request; row 3 and the blank rows do nothing here.
void TRav_Form::RoleDeletionNoticeChoose(int32_t line) {
  if (line == 4 && zu_Commute)
    zu_Commute->QueueRequest(std::string("\x31\xC3", 2));
}

} // namespace zu
