// Lists of the command menu: the item removal, where the player picks a
// kind he carries and types how many pieces to destroy (one piece of each
// kind always stays), and the self-founded schools to merge with.
// The answers stand ready, but nothing opens either list yet: the command
// menu's tabs give neither entry a place, and no message or table says which
// schools are self-founded or which kinds may be destroyed.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "features/services/trav_form.h"
#include "gui/tzu_editor.h"
#include "hud/tzu_dialogs.h"
#include "hud/tzu_noteform.h"
#include "net/netcommon.h"
#include "net/zu_commute.h"
#include "net/zu_msgsender.h"
#include "shell/zu_itemtable.h"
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

} // namespace zu
