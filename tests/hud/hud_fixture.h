// The world stage's HUD for tests: the window manager with a recording
// canvas, the common dialogs, the chat window, the control bar with its
// channel windows, per-role settings at their defaults, a connection whose
// queues are read back, the request builder, the own character and a list
// of known players.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_fixture.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/payload.h"
#include "support/stage_harness.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {

class HudTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_StageCtrl->currentStage = stWorld;
    zu_StageCtrl->enterWorld.name = "少侠";
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_GameSet->SetDefaults();
    DGL_DirtyWord = std::make_unique<TDGL_DirtyWord>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->SetName("少侠");
    own->Scene = 1;
    own->X = 400;
    own->Y = 300;
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    AddPlayer(20001, "阿飞");
    AddPlayer(20002, "Lina");

    zu_MessageForm = new Tzu_MessageForm();
    zu_TextInputForm = new Tzu_TextInputForm();
    zu_OKCancelForm = new Tzu_OKCancelForm();
    Rav_OKCancelForm = new TRav_OKCancelForm();
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{zu_MessageForm, zu_TextInputForm, zu_OKCancelForm, Rav_OKCancelForm})
      mh().RegisterForm(w);

    zu_NoteForm = new Tzu_NoteForm();
    mh().RegisterForm(zu_NoteForm);
    mh().SetFormVisible(zu_NoteForm, true);
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
    mh().RegisterForm(zu_ControlForm.get());
    mh().SetFormVisible(zu_ControlForm.get(), true);
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_ChannelPop = std::make_unique<Tzu_ChannelPop>();
    zu_SelectTalkerForm = std::make_unique<Tzu_SelectTalkerForm>();
    zu_TalkerPop = std::make_unique<Tzu_TalkerPop>();
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{zu_CommandForm.get(), zu_ChannelPop.get(),
                                                               zu_SelectTalkerForm.get(), zu_TalkerPop.get()})
      mh().RegisterForm(w);
    zu_ControlForm->SelectChannel(2);
    ChatBan = PublicChatBan = false;
  }

  void TearDown() override {
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{zu_CommandForm.get(), zu_ChannelPop.get(), zu_SelectTalkerForm.get(),
                                              zu_TalkerPop.get(), zu_ChannelForm.get(), zu_ControlForm.get()})
      if (w)
        mh().UnregisterForm(w);
    zu_TalkerPop.reset();
    zu_SelectTalkerForm.reset();
    zu_ChannelPop.reset();
    zu_ChannelForm.reset();
    zu_CommandForm.reset();
    zu_ControlForm.reset();
    mh().UnregisterForm(zu_NoteForm);
    delete zu_NoteForm;
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{zu_MessageForm, zu_TextInputForm, zu_OKCancelForm, Rav_OKCancelForm}) {
      mh().UnregisterForm(w);
      delete w;
    }
    zu_MapCtrl.reset();
    zu_ItemTable.reset();
    Own().Player = nullptr;
    zu_PlayerManager.reset();
    zu_ManManager.reset();
    zu_Role.reset();
    zu_SceneCtrl.reset();
    // The list lives as long as the program, empty until a file is read.
    DGL_DirtyWord = std::make_unique<TDGL_DirtyWord>();
    zu_GameSet.reset();
    zu_MsgSender.reset();
    zu_Commute.reset();
    ChatBan = PublicChatBan = false;
    GuiTest::TearDown();
  }

  // Files an item record under the next free index of the item table (made
  // on first use; the fixture drops it).
  static void AddItem(uint16_t id, const char *name, uint8_t kind = 0, uint8_t storageClass = 0) {
    if (!zu_ItemTable)
      zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = kind;
    f.storageClass = storageClass;
    const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }

  static void AddPlayer(int32_t id, const std::string &name) {
    zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id))->SetName(name);
  }
  static Tzu_Man &Own() { return *zu_ManManager->GetMan(0); }
  // Makes the own character role `id` (the role record, the character and
  // the stage agree) with a player record named 少侠; the fixture unlinks it.
  static Tzu_Player *MakeOwnRole(int32_t id) {
    zu_Role->SetRoleId(id);
    Own().RoleId = id;
    zu_StageCtrl->ownRoleId = id;
    Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id));
    p->SetName("少侠");
    Own().Player = p;
    return p;
  }

  // Every queued request, priority queue first; the queues are emptied.
  static std::vector<std::string> TakeQueued() { return TakeQueuedRequests(); }

  static Tzu_NoteForm &note() { return *zu_NoteForm; }
  static Tzu_ControlForm &bar() { return *zu_ControlForm; }

  // The texts of the system line's queue.
  static std::vector<std::string> SystemTexts() {
    std::vector<std::string> out;
    for (const SystemLineEntry &e : note().SystemQueue)
      out.push_back(e.text);
    return out;
  }
  static std::string LastSystemText() { return note().SystemQueue.empty() ? "" : note().SystemQueue.back().text; }
  // The system line the note window shows last ("" when none).
  static std::string LastSystemLine() {
    return zu_NoteForm->systemLines.empty() ? std::string() : zu_NoteForm->systemLines.back().text;
  }
  static std::string LastChatLine() { return note().DisplayLines.empty() ? "" : note().DisplayLines.back(); }
};

} // namespace zu::test
