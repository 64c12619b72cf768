// The scene ready's continuation of the activity that the last connection
// left unfinished: gathering and automatic work with their work cursors,
// advanced life-skill work, the alchemy stove and the owl.
#include "base/clock.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr int32_t kWorkCursorSlot = 22;
constexpr int32_t kAdvancedWorkCursorSlot = 88;

bool IsAdvancedWorkItem(uint16_t item) { return item >= 63182 && item <= 63511; }

// The work cursor of a work action: the file is loaded into its slot and
// shown with the command mode on.
void UseWorkCursor(int32_t slot, const char *file) {
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(0, slot, file);
}

} // namespace

void TStageHandlers::EngageResumedStudyServant() {
  if ((resume.flagBits & (2 | 4 | 16)) == 0 || !zu_Role)
    return;
  if (zu_Role->Money >= 1000) {
    if (zu_MsgSender)
      zu_MsgSender->SendStudyServant(1);
    if (zu_CommandForm)
      zu_CommandForm->StudyServantHired = 1;
  } else if (zu_NoteForm) {
    zu_NoteForm->AddSystemLine("金钱不足 无法雇用书僮", 0);
  }
}

void TStageHandlers::ResumeSavedActivity() {
  const TActivityResume &r = resume;
  if (r.activityType != 0)
    RestoreShortcutLayout();
  switch (r.activityType) {
  case 2:
  case 3:
  case 4: {
    RestoreActivityFields();
    if (zu_Role)
      zu_Role->WorkState = 2;
    const char *file = r.activityType == 2   ? "cursor\\cur08_03.ani"
                       : r.activityType == 3 ? "cursor\\cur01_03.ani"
                                             : "cursor\\cur43_01.ani";
    if (r.activityType == 4 && (r.savedWord == 45002 || r.savedWord == 45405 || r.savedWord == 45425))
      file = "cursor\\cur14_02.ani";
    const bool workCursor = r.activityType != 4 || r.targetIsSelf == 0;
    if (r.pendingWorkValue != 0) {
      if (workCursor) {
        UseWorkCursor(kWorkCursorSlot, file);
        if (zu_Cursor) {
          zu_Cursor->WorkKind = r.workCommandKind;
          zu_Cursor->WorkValue = r.workValue;
          zu_Cursor->CommandItem = r.pendingWorkValue;
        }
      }
    } else {
      if (r.activityType == 2 && Dul_Work)
        Dul_Work->DeepMineAllowed = 1;
      if (workCursor) {
        if (zu_Role)
          zu_Role->RestartAutoWork(2);
        UseWorkCursor(kWorkCursorSlot, file);
      }
    }
    break;
  }
  case 5:
    RestoreActivityFields();
    if (r.pendingWorkValue == 0 && zu_Role) {
      zu_Role->WorkState = 2;
      zu_Role->RestartAutoWork(1);
    }
    UseWorkCursor(kWorkCursorSlot, "cursor\\cur12_02.ani");
    if (r.pendingWorkValue != 0 && zu_Cursor) {
      zu_Cursor->WorkKind = r.workCommandKind;
      zu_Cursor->WorkValue = r.workValue;
      zu_Cursor->CommandItem = r.pendingWorkValue;
    }
    break;
  case 6:
    if (zu_Role)
      zu_Role->WorkState = 2;
    if (zu_CommandForm)
      zu_CommandForm->PendingCommandValue = r.savedWord;
    if (Dul_Work) {
      Dul_Work->WorkStart = zu_NowTime;
      Dul_Work->WorkKind = r.pendingWorkValue;
    }
    EngageResumedStudyServant();
    break;
  case 7:
    if ((r.flagBits & 4) != 0 && zu_MsgSender)
      zu_MsgSender->SendHireServant();
    // The furnace opens on the remembered product and count, asks for the
    // piece again and takes its cursor.
    ResumeGoldStove();
    break;
  case 8: {
    if (zu_Role)
      zu_Role->WorkState = 2;
    // The saved item: an advanced work item, or below 256 the work byte.
    uint16_t workItem = 0;
    uint8_t workByte = 0;
    if (r.advancedItem >= 256) {
      if (IsAdvancedWorkItem(r.advancedItem))
        workItem = r.advancedItem;
    } else {
      workByte = static_cast<uint8_t>(r.advancedItem);
    }
    const uint8_t toolByte = static_cast<uint8_t>(r.heldTool);
    if (Dul_Work) {
      Dul_Work->WorkStart = zu_NowTime;
      Dul_Work->WorkItem = workItem;
      Dul_Work->WorkByte = workByte;
      Dul_Work->ToolByte = toolByte;
      Dul_Work->WorkKind = r.pendingWorkValue;
    }
    UseWorkCursor(kAdvancedWorkCursorSlot, "cursor\\Cur29_02.ani");
    if (zu_MsgSender) {
      if (IsAdvancedWorkItem(workItem)) {
        std::string item;
        item += static_cast<char>(workItem & 0xFF);
        item += static_cast<char>(workItem >> 8);
        zu_MsgSender->SendRequest158Sub89(item);
      } else {
        zu_MsgSender->SendRequest158Sub49(std::string{static_cast<char>(workByte), static_cast<char>(toolByte)});
      }
    }
    EngageResumedStudyServant();
    return; // the flag bits are not looked at
  }
  default:
    break;
  }
  // The gathering kind of the advanced skill comes back with its materials.
  if ((r.flagBits & (1 | 2)) != 0) {
    if (Dul_Work) {
      Dul_Work->GatheringKind = (r.flagBits & 1) != 0 ? 1 : 2;
      for (std::size_t i = 0; i < r.materials.size(); ++i)
        if (r.materials[i].a != 0)
          Dul_Work->Materials[i] = {r.materials[i].a, r.materials[i].b, r.materials[i].c};
      Dul_Work->WorkStart = zu_NowTime;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendRequest158Sub37();
  }
  // The owl was out.
  if ((r.flagBits & 8) != 0 && r.advancedByte != 0 && r.advancedByte != 4) {
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->owlErrand = r.advancedByte;
    if (zu_MsgSender)
      zu_MsgSender->SendOwlCommand(r.advancedByte);
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("枭出去罗", 0);
  }
}

} // namespace zu
