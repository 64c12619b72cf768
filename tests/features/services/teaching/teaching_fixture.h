// The teaching windows' world: the HUD, the service list, a martial-art
// manager with a few table arts (power c = the art's power at any level)
// and the own character as role 10001 with a player record.
#pragma once

#include <string>
#include <vector>

#include "base/pstring.h"
#include "data/session/stored_items.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/teaching_arts.h"
#include "features/services/teaching/tmox_learnrestriction.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"

namespace zu::test {

class TeachingTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    QI_KFManager = std::make_unique<TQI_KFManager>();
    ownPlayer = MakeOwnRole(10001);
    LearningState = TLearningState{};
    StageApprentice = TApprenticeState{};
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    if (mox_WuGonTrain)
      mox_WuGonTrain->CloseAndFree();
    if (mox_LearnRestriction)
      mox_LearnRestriction->CloseAndFree();
    if (mox_WuGonTrainInfo) {
      mox_WuGonTrainInfo->Answered = 1;
      mox_WuGonTrainInfo->CloseAndFree();
    }
    Frame();
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    Rav_Form = nullptr;
    QI_KFManager.reset();
    LearningState = TLearningState{};
    StageApprentice = TApprenticeState{};
    HudTest::TearDown();
  }
  static TTeachingTables &Tables() { return QI_KFManager->Teaching; }
  // A table art of the given power, class and name; `category` the first
  // page category (basic art category - 1 is the related condition).
  static void AddArt(int32_t id, const std::string &name, float power, uint8_t klass = 3, uint8_t category = 0) {
    TKFAtrRec r;
    r.artId = id;
    r.powerC = power;
    r.klass = klass;
    r.categories[0] = category;
    QI_KFManager->Attrs.push_back(r);
    QI_KFManager->Names.push_back(TKFNameRec{id, name});
  }
  static void Learn(int32_t slot, uint16_t id, uint16_t level) {
    zu_Role->Skills[slot].ArtId = id;
    zu_Role->Skills[slot].Level = level;
    zu_Role->SkillCount = static_cast<uint8_t>(std::max<int32_t>(zu_Role->SkillCount, slot + 1));
  }
  void InSchool(bool yes) { ownPlayer->schoolId = yes ? 7 : 0; }
  static std::string LastLine() { return note().systemLines.empty() ? std::string() : note().systemLines.back().text; }
  static std::string TeachBytes(std::initializer_list<std::pair<uint16_t, uint16_t>> rows) {
    std::string s("\x99\x0C", 2);
    for (const auto &r : rows) {
      PutU16LE(s, r.first);
      PutU16LE(s, r.second);
    }
    return s;
  }

  Tzu_Player *ownPlayer = nullptr;
};

} // namespace zu::test
