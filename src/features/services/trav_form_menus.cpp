// Lists of the command menu: the item removal, where the player picks a
// kind he carries and types how many pieces to destroy (one piece of each
// kind always stays), and the self-founded schools to merge with.
// Both are entries of the command menu, placed at the end of its system
// tab. Schools from 99 on are the players' own; no table tells which kinds
// may not be destroyed, so every carried kind is offered and the server has
// the last word on the removal request.
#include <algorithm>
#include <map>
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/command_lists.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

void RemovalRefuse(const char *text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

int32_t RemovalAt(const std::vector<int32_t> &values, int32_t line) {
  return line >= 1 && line <= static_cast<int32_t>(values.size()) ? values[static_cast<std::size_t>(line - 1)] : 0;
}

constexpr int32_t kFirstOwnSchool = 99;
constexpr int32_t kSchoolSlots = 700;

} // namespace

void TRav_Form::ItemRemovalChoose(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(LineValues.size()) || !zu_TextInputForm)
    return;
  const int32_t count = RemovalAt(LineValues, line);
  if (count <= 1) {
    RemovalRefuse("身上物品数量不可小于1");
    return;
  }
  Aux1 = line;
  const auto id = static_cast<uint16_t>(RemovalAt(LineValues2, line));
  const std::string name = zu_ItemTable ? ItemRecordOf(id).name() : std::string();
  zu_TextInputForm->AskNumber("确定选择「" + name + "」？    " + "请输入数量 1.." + IntToStr(count - 1), 0,
                              [this](bool ok, int32_t amount) { ItemRemovalAnswer(ok, amount); });
  zu_TextInputForm->Editor->SetMaxLength(3);
}

void TRav_Form::ItemRemovalAnswer(bool ok, int32_t amount) {
  if (zu_TextInputForm)
    zu_TextInputForm->Editor->SetMaxLength(16);
  if (!ok)
    return;
  const int32_t count = RemovalAt(LineValues, Aux1);
  if (amount < 1 || amount > count - 1) {
    RemovalRefuse("请输入正确数量");
    return;
  }
  std::string request{'1', static_cast<char>(0x5D)};
  PutU16LE(request, static_cast<uint16_t>(RemovalAt(LineValues2, Aux1)));
  PutU16LE(request, static_cast<uint16_t>(amount));
  if (zu_Commute)
    zu_Commute->QueueRequest(request);
  LineData.clear();
  LineValues.clear();
  LineValues2.clear();
  LineValues3.clear();
}

void TRav_Form::SchoolMergeChoose(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(LineValues.size()))
    return;
  const int32_t head = LineValues[static_cast<std::size_t>(line - 1)];
  if (head == OwnRoleId()) {
    RemovalRefuse("别闹了！");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendFeatureRequest58(Int32ToRawStr(head));
}

void OpenSchoolMergeList() {
  if (!Rav_Form || Rav_Form->Visible || !zu_FactionManager)
    return;
  TRav_Form &f = BeginPaperList("自创门派名单");
  for (int32_t i = 0; i < kSchoolSlots; ++i) {
    const Tzu_Faction *school = zu_FactionManager->GetFaction(i);
    if (!school || school->schoolId < kFirstOwnSchool || school->name.empty())
      continue;
    f.AddLine(school->name);
    f.LineValues.push_back(school->head);
  }
  f.OnChoose = [](int32_t line) { Rav_Form->SchoolMergeChoose(line); };
  ShowPaperList(f);
}

void OpenItemRemovalList() {
  if (!Rav_Form || Rav_Form->Visible || !zu_Role)
    return;
  // Each kind once, in item id order, with the pieces of it carried.
  std::map<uint16_t, int32_t> kinds;
  for (int32_t bag = 2; bag <= 4; ++bag) {
    const int32_t used = std::min<int32_t>(zu_Role->UsedCount[bag], kBagEntries);
    for (int32_t i = 0; i < used; ++i) {
      const uint16_t id = zu_Role->Bags[bag][i].ItemId;
      if (id != 0 && kinds.find(id) == kinds.end())
        kinds[id] = zu_Role->CountItem(id);
    }
  }
  TRav_Form &f = BeginPaperList("物品消除");
  f.LineX = 20;
  for (const auto &[id, count] : kinds) {
    const std::string name = zu_ItemTable ? ItemRecordOf(id).name() : std::string();
    f.AddLine(Format("%-16s", name) + "5点/1个  " + IntToStr(count));
    f.LineValues.push_back(count);
    f.LineValues2.push_back(id);
  }
  f.OnChoose = [](int32_t line) { Rav_Form->ItemRemovalChoose(line); };
  ShowPaperList(f);
}

} // namespace zu
