// Login, account and game-end results: the replies that carry a player from
// the login window into the world, and the server's word that ends the game.
#include "base/error_log.h"
#include "base/pstring.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/lottery/tvex_happypoke.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_monthcardform.h"
#include "hud/system/tzu_monthcardform3.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/tping.h"
#include "shell/stage/zu_stage.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr const char *kMarkerNewSecondCode = "@$kib~tumo*#";
constexpr const char *kMarkerNewRole = "@$kib~tumo*2";
constexpr const char *kMarkerExistingSecondCode = "@$kib~tumo*3";

constexpr auto LoginResultsSystemLine = &SystemNote;

void BoxThenLogin(const std::string &text) {
  StageMessageBox(text, [] {
    if (zu_StageCtrl)
      zu_StageCtrl->BackToLoginWindow();
  });
}

// The registration's refusals: back to the registration window on OK.
void BoxThenRegistration(const std::string &text) {
  StageMessageBox(text, [] { OpenMonthCardForm3(); });
}

void BoxThenEnd(const std::string &text) {
  if (zu_StageCtrl)
    zu_StageCtrl->ShowEndingBox(text);
}

void CloseConnection() {
  if (zu_Commute)
    zu_Commute->Disconnect();
}

void ShowSecondCodeWindow() {
  if (zu_LoginForm && zu_MenuHandler)
    zu_MenuHandler->QueueHide(zu_LoginForm.get());
  if (zu_DarkCodeForm)
    zu_DarkCodeForm->FocusFirstEntry();
}

} // namespace

void Tzu_StageCtrl::BackToLoginWindow() {
  if (zu_LoginForm)
    zu_LoginForm->ClearAndUnlock();
}

void Tzu_StageCtrl::UnlockLoginWindow() {
  if (currentStage != stLogin)
    return;
  connecting = false;
  loginAnswerAwaited = false;
  if (zu_LoginForm && zu_LoginForm->busy)
    zu_LoginForm->ClearAndUnlock();
}

void Tzu_StageCtrl::OnLoginReply(const std::string &p) {
  // A reply too short for what it announces cannot be used: the login window
  // opens again so the player can try once more.
  try {
    ReadLoginReply(p);
  } catch (const std::exception &) {
    LoginReplyUnreadable(1);
    throw;
  }
}

void Tzu_StageCtrl::LoginReplyUnreadable(uint8_t id) {
  if (currentStage != stLogin)
    return;
  LogError("login: message " + IntToStr(id) +
           " cannot be read as the answer to the login request; the login window opens again");
  UnlockLoginWindow();
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  BoxThenLogin("登录失败：无法读取服务器的回复（消息 " + IntToStr(id) + "），请稍后再试");
}

void Tzu_StageCtrl::ReadLoginReply(const std::string &p) {
  loginAnswerAwaited = false;
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  const uint8_t status = PayloadU8(p, 0);
  if (status == 0) {
    connecting = false;
    const uint8_t code = PayloadU8(p, 1);
    if (zu_LoginForm)
      zu_LoginForm->lastResult = code;
    switch (code) {
    case 1:
      BoxThenLogin("账号登录错误");
      break;
    case 2:
      BoxThenLogin("用户名不存在");
      break;
    case 3:
      BoxThenLogin("账号或密码太简单,请重新输入");
      break;
    case 7:
      OpenMonthCardForm3();
      break;
    case 8:
      BoxThenLogin("密码错误");
      break;
    case 11:
      kicked = true;
      BoxThenEnd("帐号密码错误");
      break;
    case 15:
      BoxThenLogin("帐号已有人使用");
      break;
    case 16:
      BoxThenLogin("账号封停,不能登录");
      break;
    case 17:
      BoxThenLogin("同一ip登陆帐号数超过阀值");
      break;
    case 20:
      kicked = true;
      BoxThenEnd("客户端版本与服务器版本不匹配！");
      break;
    case 25:
      kicked = true;
      BoxThenEnd("连接不到服务器");
      break;
    case 30:
      BoxThenLogin("连接不到服务器");
      break;
    case 50:
      connecting = true;
      CloseMonthCardForm3(true);
      break;
    case 51:
    case 55:
      BoxThenRegistration("您所提供的认证资讯不规范");
      break;
    case 52:
      kicked = true;
      BoxThenEnd("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。");
      CloseConnection();
      break;
    case 53:
      kicked = true;
      BoxThenEnd("账号信息错误");
      CloseConnection();
      break;
    case 54:
      kicked = true;
      BoxThenEnd("您已有身份证信息");
      CloseConnection();
      break;
    case 56:
      BoxThenRegistration("身份证信息已被注册");
      break;
    default:
      // A refusal the client does not know still tells the player, with its
      // code for whoever runs the server; then the login window opens again.
      BoxThenLogin("登录被拒绝（代码 " + IntToStr(code) + "），请稍后再试");
      break;
    }
    return;
  }

  if (p.size() == 3)
    return;
  CloseMonthCardForm3(false);
  if (clearPerGameTables)
    clearPerGameTables();
  // Bytes 1-4 belong to an anti-cheat layer the client does not have.
  connecting = false;
  const uint8_t len = PayloadU8(p, 5);
  const std::string loginText = PayloadBytes(p, 6, len);
  loggedIn = true;
  if (Ping) {
    Ping->armed = true;
    Ping->Start();
  }

  const std::size_t a = 6 + std::size_t{len};
  if (loginText == kMarkerNewSecondCode || loginText == kMarkerNewRole) {
    const uint8_t n = PayloadU8(p, a);
    for (std::size_t i = 0; i < 7; ++i)
      newRoleAttributes[i] = PayloadU8(p, a + n + 1 + i);
    ownRoleId = PayloadI32(p, a + n + 8);
    if (p.size() > a + n + 13) {
      uint8_t kind = PayloadU8(p, a + n + 13);
      SetServerKindFlag(kind >= 2 && kind <= 4 ? kind : 1);
    }
    if (loginText == kMarkerNewSecondCode) {
      newAccountSecondCode = true;
      ShowSecondCodeWindow();
    } else {
      LeaveStage();
    }
    return;
  }

  const bool existing = loginText == kMarkerExistingSecondCode;
  if (!existing) {
    // The ordinary login: checksums, then the role entry; the world is next.
    const std::string kind2 = DataFileChecksums(2);
    const std::string kind1 = DataFileChecksums(1);
    if (zu_MsgSender) {
      zu_MsgSender->SendDataChecksum(2, kind2);
      zu_MsgSender->SendDataChecksum(1, kind1);
    }
    SendRoleEntry(1, std::string());
    nextStage = stWorld;
    roleDataAwaited = true;
    entryText1 = kind1;
    roleSlot = 1;
  }
  const uint8_t n = PayloadU8(p, a);
  roleName = PayloadBytes(p, a + 1, n);
  for (std::size_t i = 0; i < 7; ++i)
    roleBytes[i] = PayloadU8(p, a + n + 1 + i);
  ownRoleId = PayloadI32(p, a + n + 8);
  if (p.size() > a + n + 12) {
    uint8_t kind = PayloadU8(p, a + n + 12);
    if (kind >= 1 && kind <= 4)
      SetServerKindFlag(kind);
  }
  if (existing) {
    existingRoleSecondCode = true;
    ShowSecondCodeWindow();
  }
}

void Tzu_StageCtrl::OnPasswordResult(const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case 0:
    if (newAccountSecondCode || existingRoleSecondCode)
      BoxThenEnd("第一次设定密码失败，游戏即将结束");
    else
      LoginResultsSystemLine("更改密码失败");
    break;
  case 1:
    if (newAccountSecondCode) {
      LeaveStage();
    } else if (existingRoleSecondCode) {
      SendRoleEntry(1, std::string());
      nextStage = stWorld;
      roleDataAwaited = true;
    } else {
      LoginResultsSystemLine("更改密码成功");
    }
    break;
  case 2:
    if (zu_MsgSender)
      zu_MsgSender->SendChangePassword(password, secondCodeEntry, secondCode);
    break;
  case 3:
    BoxThenEnd("设定暗码失败，游戏即将结束");
    break;
  case 4:
    BoxThenEnd("设定暗密码与原先暗密码相同,请重新设定");
    break;
  case 5:
    BoxThenEnd("设定密码与原先密码相同,请重新设定");
    break;
  default:
    break;
  }
}

void Tzu_StageCtrl::OnRoleNameResult(const std::string &p) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, nullptr);
  if (PayloadU8(p, 0) != 0) {
    StageMessageBox("此名字已有人使用");
    if (zu_NewRoleForm)
      zu_NewRoleForm->nameSent = false;
    return;
  }
  // The role-creation window replaces the kind's entry text by the record.
  std::string text = loginKind == 1 ? entryText1 : loginKind == 2 ? entryText2 : std::string();
  if (zu_NewRoleForm)
    text = zu_NewRoleForm->BuildRoleRecord();
  SendRoleEntry(loginKind, text);
}

void Tzu_StageCtrl::OnEnterWorld(const std::string &p) {
  // Only a client that asked for its character enters the world: an entry
  // in the world itself would free the world, close the game and leave the
  // new character without one.
  if (nextStage != stWorld)
    throw ERangeError("world entry while none is awaited");
  try {
    ReadEnterWorld(p);
  } catch (const ERangeError &) {
    // Still at the login window: it opens again for another try.
    UnlockLoginWindow();
    throw;
  }
}

void Tzu_StageCtrl::ReadEnterWorld(const std::string &p) {
  // The whole character record is read before the stage changes: a message
  // too short for it raises here and leaves the client where it was, instead
  // of entering the world without its own character.
  const int32_t clock = PayloadI32(p, 0);
  std::string r = p.substr(4);
  const uint16_t n = PayloadU16(r, 0);
  const std::size_t at = 47 + 5 * std::size_t{n};
  const std::string record = PayloadBytes(r, at, 50);
  r.erase(at, 50);
  TEnterWorldData data;
  data.clock = clock;
  data.name = PayloadBytes(record, 5, std::min<uint8_t>(PayloadU8(record, 4), 16));
  data.secondName = PayloadBytes(record, 22, std::min<uint8_t>(PayloadU8(record, 21), 16));
  data.scene = static_cast<uint16_t>(PayloadI32(record, 38));
  data.x = static_cast<uint16_t>(PayloadI32(record, 42));
  data.y = static_cast<uint16_t>(PayloadI32(record, 46));
  data.roleData = r;
  // The role data is checked whole before the stage changes too.
  Tzu_Role::CheckLoginRole(r);
  LeaveStage();
  enterWorld = std::move(data);
  transferInProgress = false;
  roleDataAwaited = false;
  // Entering the world built the scene controller and its world, with the
  // own character in slot 0: the world's objects are made there and nowhere
  // else. An entry that failed (its error is in the log) left no world, and
  // the record has no character to go to.
  if (zu_SceneCtrl)
    zu_SceneCtrl->SetGameTime(static_cast<uint32_t>(clock));
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own)
    return;
  own->LoadFromRecord(record);
  if (zu_Role)
    zu_Role->LoadLoginRole(r);
  if (zu_SceneCtrl && own)
    zu_SceneCtrl->ChangeScene(own->Scene);
  if (zu_MenuHandler)
    zu_MenuHandler->PrevHover = nullptr;
}

void Tzu_StageCtrl::OnDeleteRoleResult(const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case 1:
    StageMessageBox("删除角色成功，游戏即将结束", [] {
      if (zu_CommandForm)
        zu_CommandForm->AnswerRoleDeleted();
    });
    break;
  case 2:
    LoginResultsSystemLine("删除角色失败");
    break;
  default:
    break;
  }
}

void Tzu_StageCtrl::OnRoleLeft(const std::string &p) {
  const int32_t r = PayloadI32(p, 0);
  const uint8_t c = PayloadU8(p, 4);
  if (r != ownRoleId) {
    if (r != 0) {
      if (zu_ManManager)
        zu_ManManager->RemoveMan(r);
      if (zu_PlayerManager)
        zu_PlayerManager->RemovePlayer(r);
    }
    return;
  }
  // The connection is closed (unless C is 3) after the box is up, so that the
  // disconnect it causes finds the kick and the box already there.
  kicked = true;
  TVex_HappyPoke::QuitAndClose();
  switch (c) {
  case 2:
    BoxThenEnd("游戏版本不对，请更新最新游戏");
    break;
  case 3:
    if (currentStage == stLogin) {
      OpenSaveMonthCardForm();
      if (zu_Cursor)
        zu_Cursor->SetShape(0);
      connecting = false;
      if (zu_LoginForm && zu_MenuHandler)
        zu_MenuHandler->QueueHide(zu_LoginForm.get());
    } else {
      BoxThenEnd("帐号使用期限已到，请重新储值，游戏即将结束");
    }
    break;
  case 4:
    BoxThenEnd("密码错误，游戏即将结束");
    break;
  case 5:
    BoxThenEnd("帐号被锁，请等待约" + IntToStr(PayloadU16(p, 5)) + "分钟再执行游戏");
    break;
  case 10:
    BoxThenEnd("帐号已有人使用，游戏即将结束");
    break;
  case 214:
    BoxThenEnd("在安全区停留过久,请重新进入");
    break;
  case 215:
    BoxThenEnd("离开竞技场");
    break;
  default:
    if (autoReconnectOption && autoReconnectOption() && !autoReconnectExit && SaveActivityForResume()) {
      autoReconnectExit = true;
      CloseAfterDisconnect();
    } else {
      BoxThenEnd("server connected broken. type: " + IntToStr(c));
    }
    break;
  }
  if (c != 3)
    CloseConnection();
}

void Tzu_StageCtrl::OnReferrerPrompt(const std::string &p) {
  referralValue = PayloadI32(p, 0);
  if (PayloadU8(p, 4) != 0) {
    AskReferralPrompt();
  } else {
    referralDone = true;
  }
}

namespace {

// The login results are the stage controller's own operations; the table
// passes them the stage it dispatches on.
template <void (Tzu_StageCtrl::*Operation)(const std::string &)> TMessageHandler OnStage() {
  return [](TStageHandlers &c, uint8_t, const std::string &p) { (static_cast<Tzu_StageCtrl &>(c).*Operation)(p); };
}

} // namespace

void RegisterLoginResultHandlers(TMessageTable &table) {
  table.Register(1, "OnLoginReply", OnStage<&Tzu_StageCtrl::OnLoginReply>());
  table.Register(5, "OnRoleLeft", OnStage<&Tzu_StageCtrl::OnRoleLeft>());
  table.Register(22, "OnPasswordResult", OnStage<&Tzu_StageCtrl::OnPasswordResult>());
  table.Register(30, "OnEnterWorld", OnStage<&Tzu_StageCtrl::OnEnterWorld>());
  table.Register(37, "OnRoleNameResult", OnStage<&Tzu_StageCtrl::OnRoleNameResult>());
  table.Register(54, "OnDeleteRoleResult", OnStage<&Tzu_StageCtrl::OnDeleteRoleResult>());
  table.Register(148, "OnReferrerPrompt", OnStage<&Tzu_StageCtrl::OnReferrerPrompt>());
}

} // namespace zu
