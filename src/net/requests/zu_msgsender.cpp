// The request builder's own state and the login, account and chat requests.
#include "net/requests/zu_msgsender.h"

#include "base/clock.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "net/net_hooks.h"
#include "net/netcommon.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

std::unique_ptr<Tzu_MsgSender> zu_MsgSender;

// Begins at the current zu_NowTime instead of the in-class 0.
Tzu_MsgSender::Tzu_MsgSender() : halfHourMark(zu_NowTime) {}

uint32_t Tzu_MsgSender::NextSeq() {
  // Every request on the second server carries 1.
  if (msgreq::OnSecondServer()) {
    // Storing the 1 keeps GetSeq in step, and counting goes on from 1 if the first server's branch
    // is taken later.
    seq = 1;
    return 1;
  }
  // Random(5) yields 0 to 4, so the added 1 guarantees that two successive numbers differ: after
  // 10 comes 11 to 15. The unsigned sum wraps past 2^32 without error.
  seq = seq + static_cast<uint32_t>(Random(5)) + 1;
  return seq;
}

std::string Tzu_MsgSender::WordToBytes(int32_t w) {
  // Checked before the cast, which would keep only the low 16 bits and turn 65537 into 1.
  if (w < 0 || w > 0xFFFF)
    throw ERangeError("word out of range: " + std::to_string(w));
  return WordToStrLE(static_cast<uint16_t>(w));
}

std::string Tzu_MsgSender::DWordToBytes(int64_t d) {
  // The 64-bit parameter lets the full unsigned range through and still exposes a negative or too
  // large value; the cast alone would turn 4294967296 into 0.
  if (d < 0 || d > 0xFFFFFFFFLL)
    throw ERangeError("double word out of range: " + std::to_string(d));
  return DWordToStrLE(static_cast<uint32_t>(d));
}

bool Tzu_MsgSender::InRect(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t x, int32_t y) {
  // All four edges belong to the rectangle; if a minimum exceeds its maximum, no point is inside.
  return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

void Tzu_MsgSender::ShowRemainingPoints() {
  // Without the hook the line shows 0 points.
  uint32_t points = NetHooks().accountPoints ? NetHooks().accountPoints() : 0;
  std::string line = "系统讯息: 剩下点数:" + IntToStr(points) + "    可玩期限：永久免费";
  msgreq::ChatLine(line, 12);
}

void Tzu_MsgSender::SendLogin(const std::string &account, const std::string &password) {
  // The server always receives account and password without blanks and in
  // lower case; the launcher's "-account" value prefixes a numeric account.
  std::string normalized =
      NormalizeAccount(account, NetHooks().launcherAccount ? NetHooks().launcherAccount() : std::string());
  // The version text goes through the same clean-up as the account, so "V 1.0" is sent as "v1.0".
  Request(1)
      .u8(0)
      .str16(StripBlanksLower(normalized))
      .str16(StripBlanksLower(password))
      .str16(StripBlanksLower(TFileVersion.Version))
      .queue();
}

// Shares id 2 with channel chat: the sub-code 255 takes the byte where SendChannelChat puts its
// channel.
void Tzu_MsgSender::SendRemoteAddress() { Request(2, {255}).raw(msgreq::ConnectionRemoteAddress()).queue(); }

void Tzu_MsgSender::SendChannelChat(int32_t channel, const std::string &links, const std::string &text) {
  Request(2).u8(channel).raw(links).raw(text).queue();
}

void Tzu_MsgSender::SendPrivateChat(int64_t targetId, const std::string &links, const std::string &text) {
  Request(3).u32(targetId).raw(links).raw(text).queue();
}

void Tzu_MsgSender::SendNearbyChat(const std::string &links, const std::string &text) {
  Request(4).raw(links).raw(text).queue();
}

void Tzu_MsgSender::SendLeaveGame() { Request(5).queue(); }

void Tzu_MsgSender::SendChangePassword(const std::string &first, const std::string &second, const std::string &third) {
  // Cleaned exactly as SendLogin cleans the password, so "Ab 1" becomes "ab1" in both requests and
  // a changed password still matches at login.
  Request(20).str16(StripBlanksLower(first)).str16(StripBlanksLower(second)).str16(StripBlanksLower(third)).queue();
}

void Tzu_MsgSender::SendTickCount(int64_t tickCount) { Request(26).u32(tickCount).queue(); }

void Tzu_MsgSender::SendOptions(const std::string &data) { Request(36).raw(data).queue(); }

void Tzu_MsgSender::SendChannelSettings(const std::string &data) { Request(42).raw(data).queue(); }

void Tzu_MsgSender::SendDeleteRoleCheck(const std::string &first, const std::string &second) {
  // The first text has a one-byte length, which limits it to 255 bytes; the second follows raw as
  // the last field.
  Request(51, {1}).str8(first).raw(second).queue();
}

void Tzu_MsgSender::SendSetSecondCode(const std::string &newPassword, const std::string &secondCode) {
  Request(88).str16(StripBlanksLower(newPassword)).str16(StripBlanksLower(secondCode)).queue();
}

void Tzu_MsgSender::SendConfirmCodes(const std::string &first, const std::string &second) {
  // An entry above 255 bytes is refused rather than sent with a cut length
  // byte, which would misalign every field after it.
  Request(103).seq(*this).str8(first).str8(second).queue();
}

void Tzu_MsgSender::SendReferral(int64_t accountNumber, int64_t referralValue) {
  // The value travels raised by 5, so 10 is sent as 15. The sum must fit the 32-bit field, which
  // makes 4294967290 the largest value accepted.
  Request(121).u32(accountNumber).u32(referralValue + 5).queue();
}

} // namespace zu
