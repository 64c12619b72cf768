// Message 182: every server step of the self-made martial arts (creating an
// art alone or with a partner, the challenge fights, the light-and-shadow
// stage) and the list of created arts.
#include <algorithm>
#include <array>
#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/sea/tnal_seazoneedit.h"
#include "features/sea/trav_buildship.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr auto SelfmadeArtsLine = &SystemNote;
// Each page of the created-art list starts at this record.
constexpr std::size_t kCreatedArtPage = 2700;

std::string IdBytes(int32_t id) {
  std::string s;
  PutI32LE(s, id);
  return s;
}

void SendWugon(int32_t subCode, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendWugonCommand(subCode, data);
}

void ClearInvitation() {
  if (zu_Role)
    zu_Role->InvitationFlag = 0;
}

void ClearPartnerMark() {
  if (zu_CommandForm)
    zu_CommandForm->ArtPartnerId = 0;
}

void HideWindow(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(w, false);
  else
    w->SetVisible(false);
}

void SetModalOff(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, w);
}

// The created arts of the list from `first` on, the list then ending after
// them. The records are checked whole before the list changes.
void FillCreatedArts(TStageHandlers &ctrl, const std::string &data, std::size_t first) {
  const std::size_t n = data.size() / TQI_KFManager::kCreatedArtRecordSize;
  std::vector<TQI_KFManager::TCreatedArtRec> records;
  records.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    records.push_back(TQI_KFManager::ReadCreatedArtRecord(
        data.substr(i * TQI_KFManager::kCreatedArtRecordSize, TQI_KFManager::kCreatedArtRecordSize)));
  ctrl.createdArtCount = static_cast<int32_t>(first + n);
  if (!QI_KFManager)
    return;
  auto &list = QI_KFManager->SelfCreatedArts;
  list.resize(first + n);
  std::copy(records.begin(), records.end(), list.begin() + static_cast<std::ptrdiff_t>(first));
}

// After the first page: the self-practice that a reconnect interrupted goes
// on, with the study servant when it was engaged.
void ResumePractice(TStageHandlers &ctrl) {
  if (ctrl.resume.activityType != 1 || Rav_DrillWugon)
    return;
  OpenDrillWugon();
  // The list may have closed the window again (nothing to practise here).
  if (!Rav_DrillWugon)
    return;
  Rav_DrillWugon->ResumePractice(ctrl.resume.savedWord, ctrl.resume.drillAutoRefill);
  if (zu_Role)
    zu_Role->WorkState = 1;
  ctrl.EngageResumedStudyServant();
}

// The invitation to create a combined skill (sub-code 5).
void OnInvitation(const std::string &d) {
  const int32_t inviter = PayloadI32(d, 0);
  const uint8_t value = PayloadU8(d, 4);
  if (Rav_MainWugon) {
    // Busy with an own creation: the invitation is declined at once.
    SendWugon(6, IdBytes(inviter) + '\x02');
    return;
  }
  if (zu_CommandForm)
    zu_CommandForm->ArtInviteByte = value;
  std::string name;
  if (!KnownPlayerName(inviter, name) || !Rav_OKCancelForm)
    return;
  Rav_OKCancelForm->AskTimed(inviter, name + "想要邀你共创合体技武功", 30, [](bool ok, int32_t tag) {
    if (StageHandlers())
      StageHandlers()->AnswerCombinedSkillInvitation(ok, tag);
  });
}

// The invited partner's answer (sub-code 6).
void OnPartnerAnswer(const std::string &d) {
  const int32_t partner = PayloadI32(d, 0);
  const uint8_t answer = PayloadU8(d, 4);
  ClearInvitation();
  std::string name;
  if (!KnownPlayerName(partner, name))
    return;
  if (answer != 1) {
    ClearPartnerMark();
    SelfmadeArtsLine(name + "不答应跟你共创合体技");
    return;
  }
  if (zu_CommandForm)
    zu_CommandForm->ArtPartnerId = partner;
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(partner, {1, 0, 1, 9, 2}, 6, 11002, Random(99999), 0, 0);
  if (zu_SceneCtrl)
    zu_SceneCtrl->SelfMadeFight = 1;
}

// A challenge fight's outcome (sub-code 7).
void OnChallengeResult(const std::string &d) {
  const uint8_t kind = PayloadU8(d, 0), outcome = PayloadU8(d, 1);
  if (kind == 1 && outcome == 1) {
    if (Rav_MainWugon)
      Rav_MainWugon->ChallengeWon();
  } else if (kind == 1 && outcome == 2) {
    SelfmadeArtsLine("自我挑战失败");
    // The lost fight cancels the creation once: the waiting weapon-kind
    // window sends nothing of its own as it closes.
    if (Rav_MainWugon)
      Rav_MainWugon->CloseAndFree();
    SendWugon(10);
  } else if (kind == 2 && outcome == 1) {
    const int32_t roleId = PayloadI32(d, 2);
    const std::string ids = PayloadBytes(d, 2, 8);
    OpenMainWugon(4, roleId == OwnRoleId() ? 1 : 2, ids);
  } else if (kind == 2 && outcome == 2) {
    const int32_t roleId = PayloadI32(d, 2);
    if (roleId == OwnRoleId()) {
      SelfmadeArtsLine("对方自我挑战失败");
    } else {
      SelfmadeArtsLine("自我挑战失败");
      SendWugon(10);
    }
    ClearPartnerMark();
  }
}

// The light preview of a combined art, shown to both sides (sub-code 9).
void OnLightPreview(const std::string &d) {
  const int32_t firstId = PayloadI32(d, 0);
  const int32_t secondId = PayloadI32(d, 4);
  const std::array<uint8_t, 4> lights{PayloadU8(d, 8), PayloadU8(d, 9), PayloadU8(d, 10), PayloadU8(d, 11)};
  const uint8_t sound = PayloadU8(d, 12);
  // The sound comes from the server: only the table's 1-120 name one, and
  // no preview opens without it.
  if (sound < 1 || sound > 120)
    throw ERangeError("self-made art sound " + std::to_string(sound));
  const std::string wave = SelfMadeArtCodes[sound];
  if (firstId == OwnRoleId()) {
    if (Rav_LightForm)
      HideWindow(Rav_LightForm.get());
    if (Rav_MainWugon)
      SetModalOff(Rav_MainWugon.get());
    if (!VEX_EditLight)
      OpenLightPreview(firstId, secondId, lights, wave, false);
    return;
  }
  if (Rav_MainWugon) {
    HideWindow(Rav_MainWugon.get());
    SetModalOff(Rav_MainWugon.get());
  }
  OpenLightPreview(firstId, secondId, lights, wave, VEX_EditLight != nullptr);
}

// The feature's windows close at its end (sub-codes 10 and 11).
void CloseFeatureWindows() { EndSelfMadeCreation(); }

const char *InvitationRefusal(uint8_t d) {
  switch (d) {
  case 1:
    return "被邀请人条件不符";
  case 3:
    return "实战经验不足";
  case 4:
    return "基本内功不足";
  case 5:
    return "名声不足";
  case 6:
    return "江湖历练不足";
  case 7:
    return "悟性不足";
  case 8:
    return "学习点数不足";
  case 9:
    return "精不足";
  case 10:
    return "神不足";
  case 11:
    return "内力不足";
  case 12:
    return "没有此种类的武功";
  case 13:
    return "对方在自创武功状态";
  case 14:
    return "基本武功不符或等级不足";
  case 15:
    return "线上同时创合体技人数过多";
  default:
    return nullptr;
  }
}

const char *SetRequirementLine(int32_t reason) {
  static const char *const kLines[] = {"实战经验不足", "基本内功不足", "名声不足",
                                       "江湖历练不足", "悟性不足",     "学习点数不足"};
  return reason >= 1 && reason <= 6 ? kLines[reason - 1] : nullptr;
}

// The invitation's refusal or the partner question (sub-code 14).
void OnInvitationAnswer(const std::string &d) {
  const uint8_t reason = PayloadU8(d, 0);
  ClearInvitation();
  if (const char *line = InvitationRefusal(reason))
    SelfmadeArtsLine(line);
  if (!zu_CommandForm)
    return;
  if (reason >= 3 && reason <= 14 && zu_CommandForm->ArtInviteWait && Rav_MainWugon)
    Rav_MainWugon->AskPartner();
  zu_CommandForm->ArtInviteWait = 0;
}

// The request to create a set (sub-code 18).
void OnCreateSet(const std::string &d) {
  const uint8_t made = PayloadU8(d, 0);
  if (made >= 3) {
    SelfmadeArtsLine("自创武功套数已满，每个人最多3套");
    return;
  }
  for (int32_t set = 1; set <= 3; ++set) {
    const int32_t reason = CheckCreateArtLevel(set);
    if (reason == 0)
      continue;
    if (set - 1 <= made) {
      if (const char *line = SetRequirementLine(reason))
        SelfmadeArtsLine(line);
      return;
    }
    break;
  }
  if (zu_CommandForm)
    zu_CommandForm->ArtSetNumber = static_cast<uint8_t>(made + 1);
  OpenMainWugon(1, 255);
}

// An art created or changed (sub-code 16).
void OnCreatedArt(TStageHandlers &ctrl, const std::string &d) {
  TQI_KFManager::TCreatedArtRec art;
  art.artId = PayloadU16(d, 0);
  art.category = PayloadU8(d, 2);
  art.spare = PayloadU8(d, 3);
  for (std::size_t i = 0; i < art.moves.size(); ++i)
    art.moves[i] = PayloadU8(d, 4 + i);
  art.sound = PayloadU8(d, 8);
  art.name = CutGbkText(d.substr(9), 14);
  if (!QI_KFManager)
    return;
  auto &list = QI_KFManager->SelfCreatedArts;
  const std::size_t count =
      std::min<std::size_t>(list.size(), static_cast<std::size_t>(std::max(0, ctrl.createdArtCount)));
  for (std::size_t i = 0; i < count; ++i)
    if (list[i].artId == art.artId) {
      list[i] = art;
      return;
    }
  list.resize(count);
  list.push_back(art);
  ctrl.createdArtCount = static_cast<int32_t>(list.size());
}

void OnArtPartners(const std::string &d) {
  if (!QI_KFManager)
    return;
  auto &partners = QI_KFManager->ArtPartners;
  for (std::size_t at = 0; at + 8 <= d.size(); at += 8) {
    if (partners.size() >= TQI_KFManager::kArtPartnerCapacity)
      return;
    partners.push_back({PayloadI32(d, at), PayloadU16(d, at + 4), PayloadU16(d, at + 6)});
  }
}

void LowerPoints(uint16_t by) {
  if (zu_Role)
    zu_Role->SelfMadePoints = static_cast<uint16_t>(zu_Role->SelfMadePoints > by ? zu_Role->SelfMadePoints - by : 0);
}

void SetLightEffects(uint8_t value) {
  if (zu_Role)
    zu_Role->LightEffects.fill(value);
}

} // namespace

void TStageHandlers::OnSelfMadeArts(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub > 27)
    return;
  const std::string d = p.substr(1);
  if (RO) {
    if (sub <= 2)
      RO->SelfMadeValues[sub] = 0;
    RO->SelfMadeStep = sub;
  }
  switch (sub) {
  case 0:
    if (RO)
      RO->SelfMadeValues[0] = PayloadU8(d, 0);
    break;
  case 1:
    if (RO) {
      RO->SelfMadeFlags.fill(0);
      // Only flags 0-8 exist; other numbers name none.
      for (const char c : d)
        if (static_cast<uint8_t>(c) < RO->SelfMadeFlags.size())
          RO->SelfMadeFlags[static_cast<uint8_t>(c)] = 1;
    }
    break;
  case 2:
    if (RO)
      RO->SelfMadeValues[2] = PayloadU16(d, 0);
    break;
  case 3:
    FillCreatedArts(*this, d, 0);
    ResumePractice(*this);
    break;
  case 4:
    SelfmadeArtsLine(PayloadU8(d, 0) == 1 ? "自创一般武学成功" : "自创一般武学失败");
    break;
  case 5:
    OnInvitation(d);
    break;
  case 6:
    OnPartnerAnswer(d);
    break;
  case 7:
    OnChallengeResult(d);
    break;
  case 8:
    if (Rav_MainWugon)
      Rav_MainWugon->ShowPartnerReference(d);
    break;
  case 9:
    OnLightPreview(d);
    break;
  case 10:
    ClearInvitation();
    SelfmadeArtsLine(PayloadU8(d, 0) == 1 ? "自创合体技成功" : "自创合体技失败");
    CloseFeatureWindows();
    break;
  case 11: {
    const uint8_t why = PayloadU8(d, 0);
    ClearInvitation();
    if (why == 1)
      SelfmadeArtsLine("自创者取消，自创武功失败");
    else if (why == 2)
      SelfmadeArtsLine("对方离线，自创武功失败");
    CloseFeatureWindows();
    break;
  }
  case 12:
    if (PayloadU8(d, 0) == 1) {
      StartLightModify();
    } else {
      SelfmadeArtsLine("非创始者");
    }
    break;
  case 13:
    if (PayloadU8(d, 0) == 1) {
      SelfmadeArtsLine("修改光影成功");
      LowerPoints(10000);
      SetLightEffects(0);
    } else {
      SelfmadeArtsLine("修改光影失败");
    }
    break;
  case 14:
    OnInvitationAnswer(d);
    break;
  case 15: {
    const uint16_t art = PayloadU16(d, 0), value = PayloadU16(d, 2);
    if (zu_Role)
      for (TRoleSkill &s : zu_Role->Skills)
        if (s.ArtId == art && art != 0) {
          s.Level = value;
          break;
        }
    LowerPoints(65200);
    SetLightEffects(1);
    break;
  }
  case 16:
    OnCreatedArt(*this, d);
    break;
  case 17:
    if (zu_SceneCtrl)
      zu_SceneCtrl->SelfMadeFight = 0;
    break;
  case 18:
    OnCreateSet(d);
    break;
  case 19:
    OnArtPartners(d);
    break;
  case 20:
    if (PayloadU8(d, 0) == 1) {
      if (zu_CommandForm) {
        zu_CommandForm->SeaBuildMark = 1;
        zu_CommandForm->SeaWarTime = 1;
      }
      // With a shipyard visit open the server is asked for the sea zone's
      // layout; the shipyard's picture is drawn anew every frame anyway.
      if (Rav_BuildShip && zu_MsgSender)
        zu_MsgSender->SendCategory166Command(3, std::string());
      // The sea war has begun: a layout being edited is given up.
      if (Sea_Build)
        CancelSeaZoneEditing();
    } else if (zu_CommandForm) {
      zu_CommandForm->SeaBuildMark = 0;
      zu_CommandForm->SeaWarTime = 0;
    }
    break;
  default: // 21-27: the later pages of the created-art list
    FillCreatedArts(*this, d, kCreatedArtPage * static_cast<std::size_t>(sub - 20));
    break;
  }
}

void RegisterSelfMadeArtHandlers(TMessageTable &table) {
  table.Register(182, "OnSelfMadeArts", &TStageHandlers::OnSelfMadeArts);
}

} // namespace zu
