#include "features/social/tqi_bodygaurdhandle.h"

#include <initializer_list>

#include "base/id_ranges.h"
#include "base/pstring.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_noteform.h"
#include "hud/tzu_talkform.h"
#include "net/zu_msgsender.h"
#include "world/zu_car.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TQI_BodyGaurdHandle> QI_BodyGaurdHandle;
std::unique_ptr<TQI_PostOfficeHandle> QI_PostOfficeHandle;
TEscortUnits EscortUnits;
uint8_t EscortCountMode = 1;

namespace {

void Line(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

bool IsEscortJobItem(uint16_t id) {
  return InRanges(id, {{47001, 47072},
                       {47085, 47138},
                       {47147, 47161},
                       {47163, 47163},
                       {51019, 51054},
                       {51204, 51209},
                       {51283, 51320},
                       {51501, 51501}});
}

bool IsPostJobItem(uint16_t id) { return InRanges(id, {{47073, 47084}, {47139, 47146}, {47162, 47162}}); }

// The first used entry of the bags, in order, whose item passes the test.
bool FindInBags(std::initializer_list<int32_t> bags, bool (*test)(uint16_t), TJobItem &found) {
  if (!zu_Role)
    return false;
  for (int32_t bag : bags)
    for (int32_t i = 0; i < zu_Role->UsedCount[bag] && i < kBagEntries; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (e.ItemId != 0 && test(e.ItemId)) {
        found = {e.ItemId, e.Value, e.Extra};
        return true;
      }
    }
  return false;
}

int32_t Compare(uint32_t value, uint32_t threshold) { return value == threshold ? 1 : value > threshold ? 2 : 0; }

// The escort boss asks in the dialogue window; the answer goes to the
// handle that asked while it is still the errand's.
void AskBoss(const std::string &question, const std::vector<std::string> &answers,
             void (TQI_BodyGaurdHandle::*onAnswer)(int32_t)) {
  if (!zu_TalkForm)
    return;
  Tzu_TalkForm &talk = *zu_TalkForm;
  talk.ClearDialogue();
  talk.ShowWithHandler([onAnswer](int32_t answer) {
    if (QI_BodyGaurdHandle)
      (QI_BodyGaurdHandle.get()->*onAnswer)(answer);
  });
  talk.SetSpeakerName("镖局老板");
  for (std::size_t i = 0; i < answers.size(); ++i)
    talk.SetAnswer(static_cast<int32_t>(i), answers[i]);
  talk.SetMessageText(question);
}

} // namespace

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

TQI_BodyGaurdHandle::TQI_BodyGaurdHandle(uint8_t mode) : Mode(mode) {
  EscortUnits.Clear();
  EscortCountMode = 1;
}

bool TQI_BodyGaurdHandle::FindJobItem() { return FindInBags({3, 5}, IsEscortJobItem, JobItem); }

void TQI_BodyGaurdHandle::DeliverJobItem() {
  if (FindJobItem()) {
    if (zu_MsgSender)
      zu_MsgSender->SendEscortDeliver(JobItem.ItemId, JobItem.Value, JobItem.Quality);
    return;
  }
  Line("您的身上没有打工物品");
  if (QI_BodyGaurdHandle.get() == this)
    QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
}

void TQI_BodyGaurdHandle::RequestReceivableGoods() {
  if (zu_MsgSender)
    zu_MsgSender->SendEscortReceivable();
  Mode = 2;
}

void TQI_BodyGaurdHandle::OpenConsignForm() {
  EscortUnits.Clear();
  // TODO(TQI_BodyGaurdItemForm): the consignment window over the four bags
  // is created, registered, shown modal and filled. Without it the errand
  // has nothing to pick from and ends at once.
  CloseWindows();
}

void TQI_BodyGaurdHandle::ChooseJobKind() {
  if (FindJobItem()) {
    Line("您的身上已经有打工物品");
    CloseWindows();
    return;
  }
  AskBoss("请问您要从事甚么类型的工作", {"镖局包裹", "镖局镖车", "镖局护卫", "取消"},
          &TQI_BodyGaurdHandle::JobKindChosen);
}

void TQI_BodyGaurdHandle::JobKindChosen(int32_t answer) {
  if (answer < 0 || answer > 2)
    return;
  JobListKind = static_cast<uint8_t>(answer + 2);
  if (zu_MsgSender)
    zu_MsgSender->SendEscortJobList(JobListKind);
}

void TQI_BodyGaurdHandle::ChooseValuableJobKind() {
  if (FindJobItem()) {
    Line("您的身上已经有打工物品");
    return;
  }
  AskBoss("请问您要从事甚么类型的工作", {"镖局镖车", "镖局护卫", "取消"}, &TQI_BodyGaurdHandle::ValuableJobKindChosen);
}

void TQI_BodyGaurdHandle::ValuableJobKindChosen(int32_t answer) {
  if (answer == 0 || answer == 1) {
    JobListKind = answer == 0 ? 6 : 5;
    if (zu_MsgSender)
      zu_MsgSender->SendEscortJobList(JobListKind);
  } else if (answer == 2 && QI_BodyGaurdHandle.get() == this) {
    QI_BodyGaurdHandle.reset();
  }
}

int32_t TQI_BodyGaurdHandle::CompareCombatExp(uint32_t threshold) {
  return zu_Role ? Compare(zu_Role->CombatExp, threshold) : 0;
}
int32_t TQI_BodyGaurdHandle::CompareFame(uint32_t threshold) { return zu_Role ? Compare(zu_Role->Fame, threshold) : 0; }
int32_t TQI_BodyGaurdHandle::CompareJianghuExp(uint32_t threshold) {
  return zu_Role ? Compare(zu_Role->JianghuExp, threshold) : 0;
}

int32_t TQI_BodyGaurdHandle::EscortState(int32_t kind) {
  if (kind != 0) {
    // Whether the character under the mouse escorts a cart of state 0 or 6.
    const auto *man = zu_MenuHandler ? dynamic_cast<const Tzu_Man *>(zu_MenuHandler->Hover) : nullptr;
    const bool robbable = man && man->EscortCart && (man->EscortCart->Category == 0 || man->EscortCart->Category == 6);
    return robbable ? 2 : 0;
  }
  TJobItem found;
  if (!FindInBags(
          {3, 5}, [](uint16_t id) { return id == 50522 || id == 51321; }, found))
    return 0;
  return found.ItemId == 50522 ? 2 : 1;
}

bool TQI_BodyGaurdHandle::CanCarryValuable() {
  if (CompareCombatExp(100000) == 0) {
    Line("实战经验不足100000,无法运送贵重镖");
    return false;
  }
  if (CompareFame(100) == 0) {
    Line("名声不足100,无法运送贵重镖");
    return false;
  }
  if (CompareJianghuExp(100) == 0) {
    Line("江湖历练不足100,无法运送贵重镖");
    return false;
  }
  if (EscortState(0) == 1) {
    Line("目前没有贵重镖可供运送...");
    return false;
  }
  return true;
}

void TQI_BodyGaurdHandle::CloseWindows() {
  // TODO(TQI_BodyGaurdItemForm, TQI_BodyGaurdReciveObjForm,
  // TQI_BodyGaurdListCanSendForm): the errand's window loses the modal lock
  // and is freed.
  if (Mode == 1)
    EscortUnits.Clear();
  if (Mode == 4)
    return;
  if (QI_BodyGaurdHandle.get() == this)
    QI_BodyGaurdHandle.reset(); // frees this handle: nothing may follow
}

void TQI_BodyGaurdHandle::ShowJobList() {
  JobListShown = JobListLines(JobRewards);
  // TODO(TQI_BodyGaurdListCanSendForm): the job window is created and lists the
  // lines; a pick sends the take-job request of the remembered kind.
}

bool TQI_PostOfficeHandle::FindJobItem() { return FindInBags({3}, IsPostJobItem, JobItem); }

void TQI_PostOfficeHandle::DeliverJobItem() {
  if (FindJobItem()) {
    if (zu_MsgSender)
      zu_MsgSender->SendPostOfficeDeliver(JobItem.ItemId, JobItem.Value, JobItem.Quality);
    return;
  }
  Line("您的身上没有打工物品");
  if (QI_PostOfficeHandle.get() == this)
    QI_PostOfficeHandle.reset(); // frees this handle: nothing may follow
}

void TQI_PostOfficeHandle::ShowJobList() {
  if (JobRunning())
    return;
  JobListShown = JobListLines(JobRewards);
  // TODO(TQI_PostOfficeWorkForm): the job window is created and lists the
  // lines; a pick sends the take-job request of kind 1.
}

} // namespace zu
