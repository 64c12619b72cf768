// The account, recharge and game-master answers: a password change (20) is
// accepted (22), a stored-value card (193/8) is credited (146; an
// "expired" account's login then goes on) and the balance query (193/5)
// logged: no message the client reads carries the account's points, so it
// gets no answer and the recharge windows' 点数 stays 0; the real-name
// registration of a "refuse7"
// account (1/1) is accepted (login code 50, then the login itself, sent at
// once: the client takes both from one read); the
// bounty-hunter licence (101) is granted (116); the game-master queries of
// the locked players (115 codes 9 and 16) get their lists (156, 154/4).
// The role deletion (51/1) is granted (54, 1) when it carries the login's
// password and a second code, refused (54, 2) otherwise: the sample keeps
// no accounts, so the role is back at the next login.
// Passwords, card passwords and identity numbers are never written down.
#include <string>
#include <tuple>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool PasswordChange(Session &s, Request &) {
  s.Log("password change received");
  s.Send(22, std::string(1, '\x01'));
  return true;
}

// The login accepted for an existing role, as the login road answers it.
void AcceptLogin(Session &s) {
  std::string reply;
  reply += '\x01';
  zu::PutU32LE(reply, 0x12345678);
  reply += '\0';
  reply += static_cast<char>(s.roleName.size());
  reply += s.roleName;
  reply += std::string(7, '\x05');
  zu::PutI32LE(reply, s.roleId);
  reply += '\0';
  reply += '\x01';
  s.Send(1, reply);
}

// 51/1: the password (length byte first), then the second code to the end.
// The window upper-cases what was typed, so the password is compared so.
bool DeleteRole(Session &s, Request &r) {
  if (r.sub != 1)
    return false;
  const std::size_t length = Byte(r, 2);
  const bool whole = r.bytes.size() > 3 + length; // a second code follows
  const bool granted = whole && r.bytes.substr(3, length) == zu::UpperCase(s.password);
  s.Log(granted ? "role deletion granted" : "role deletion refused");
  s.Send(54, U8(granted ? 1 : 2));
  return true;
}

bool Recharge(Session &s, Request &r) {
  if (r.sub == 5) {
    s.Log("point balance asked");
    return true;
  }
  if (r.sub != 8)
    return false;
  r.reader.ReadByte();
  const std::string card = r.reader.ReadString();
  s.Log("stored-value card " + card + " received");
  std::string reply(1, '\0'); // recharged
  zu::PutU32LE(reply, 300);
  s.Send(146, reply + Str16(card));
  // An account whose time had run out was asked for the card instead of
  // entering: with its time recharged the login goes on.
  if (Starts(s, "expired") && !s.inWorld) {
    s.Log("login accepted after the recharge");
    AcceptLogin(s);
  }
  return true;
}

bool RealName(Session &s, Request &r) {
  if (r.sub != 1)
    return false;
  s.Log("real-name registration received");
  s.Send(1, std::string{'\0', static_cast<char>(50)});
  AcceptLogin(s);
  return true;
}

bool HunterLicence(Session &s, Request &) {
  s.Log("bounty-hunter licence asked");
  s.Send(116, std::string(1, '\x01'));
  return true;
}

bool GmCommand(Session &s, Request &r) {
  const int32_t target = static_cast<int32_t>(r.reader.ReadDWord());
  const uint8_t code = r.reader.ReadByte();
  s.Log("game-master command " + std::to_string(code) + " for " + std::to_string(target));
  std::string list;
  if (code == 9) {
    for (const auto &[id, reason, minutes] : {std::tuple{20001, 6, 30}, std::tuple{20002, 13, 12}}) {
      zu::PutI32LE(list, id);
      list += static_cast<char>(reason);
      zu::PutU16LE(list, static_cast<uint16_t>(minutes));
    }
    s.Send(156, list);
  } else if (code == 16) {
    list = std::string{4, 1, 4} + "jail";
    zu::PutI32LE(list, 20001);
    list += '\x01';
    zu::PutU32LE(list, 4320);
    s.Send(154, list);
  }
  return true;
}

// Accounts starting with "gmlook" are shown the locked players and their
// counts of real fights when they enter the world.
void ShowGmLists(Session &s) {
  if (s.account.rfind("gmlook", 0) != 0)
    return;
  std::string list;
  for (const auto &[id, reason, minutes] :
       {std::tuple{20001, 6, 30}, std::tuple{20002, 9, 120}, std::tuple{20003, 10, 45}}) {
    zu::PutI32LE(list, id);
    list += static_cast<char>(reason);
    zu::PutU16LE(list, static_cast<uint16_t>(minutes));
  }
  s.Send(156, list);
}

} // namespace

DEVGATE_FEATURE(AccountWindows) {
  OnFirstSceneReady(ShowGmLists);
  OnRequest(20, PasswordChange);
  OnRequest(51, DeleteRole);
  OnRequest(193, Recharge);
  OnRequest(1, RealName);
  OnRequest(101, HunterLicence);
  OnRequest(115, GmCommand);
}

} // namespace devgate
