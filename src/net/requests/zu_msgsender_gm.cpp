// Game-master requests (with the window manager's memory of what was sent
// and the local prison log) and the simple table-game requests.
#include <algorithm>

#include "base/datetime.h"
#include "base/lines.h"
#include "base/pstring.h"
#include "net/net_hooks.h"
#include "net/net_settings.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"
#include "platform/files.h"

namespace zu {

using msgreq::Request;

namespace {

using msgreq::GmMemory;
using msgreq::RememberGm;

} // namespace

// The text comes from a hook; when it is empty or no hook is set, the request ends after the code.
// RememberGm gets the text either way, with -1 in the two number places this form does not use.
void Tzu_MsgSender::SendGmCommand(int64_t targetValue, int32_t code) {
  std::string text = NetHooks().gmCommandText ? NetHooks().gmCommandText() : std::string();
  Request r(115);
  r.u32(targetValue).u8(code);
  if (!text.empty())
    r.raw(text);
  RememberGm({targetValue, code, -1, -1, &text});
  r.queue();
}

void Tzu_MsgSender::SendGmTextCommand(int64_t targetValue, int32_t code, const std::string &text) {
  Request r(115);
  r.u32(targetValue).u8(code).raw(text);
  RememberGm({targetValue, code, -1, -1, &text});
  r.queue();
}

void Tzu_MsgSender::SendGmItemCommand(int64_t targetValue, int32_t code, int32_t value) {
  Request r(115);
  // The closing 1 is fixed and is not passed to RememberGm, whose fourth place stays -1.
  r.u32(targetValue).u8(code).u16(value).u8(1);
  RememberGm({targetValue, code, value, -1, nullptr});
  r.queue();
}

void Tzu_MsgSender::SendGmValueCommand(int64_t targetValue, int32_t code, int32_t value, int32_t extra) {
  Request r(115);
  r.u32(targetValue).u8(code).u16(value).u8(extra);
  RememberGm({targetValue, code, value, extra, nullptr});
  r.queue();
}

void Tzu_MsgSender::SendGmPrisonCommand(int64_t playerId, int32_t code, int32_t days) {
  Request r(115);
  r.u32(playerId).u8(code).u8(days);
  // The days go in the fourth place, the one SendGmValueCommand uses for its extra value.
  RememberGm({playerId, code, -1, days, nullptr});
  r.queue();

  const std::optional<OwnOnMap> own = NetHooks().ownOnMap ? NetHooks().ownOnMap() : std::nullopt;
  // Role id 0 stands for an unknown own role, so the log is then written only if the list contains
  // 0.
  int32_t ownId = own ? own->roleId : 0;
  const std::vector<int32_t> &logIds = NetSettings.prisonLogIds;
  // The request is already queued by now; leaving here skips only the local log.
  if (std::find(logIds.begin(), logIds.end(), ownId) == logIds.end())
    return;

  // The server's name: the server-list line that holds the game socket's
  // address, up to the address, less its separator.
  std::string when = DateTimeToStr(Now());
  LoadServerLines();
  std::string address = msgreq::ConnectionRemoteAddress();
  std::string serverName;
  // An empty address skips the search, and the log line is then written without a server name.
  for (int32_t i = 0; i < serverLineCount && !address.empty(); ++i) {
    long p = Pos(address, serverLines[i]);
    if (p > 0) {
      // Positions count from 1. With the address at position 7, p - 2 copies characters 1 to 5 and
      // leaves out the separator at 6.
      serverName = Copy(serverLines[i], 1, p - 2);
      break;
    }
  }
  std::string line =
      serverName + "   ID:" + IntToStr(playerId) + "    被关时间:" + when + "    天数: " + IntToStr(days) + "天\r\n";
  AppendToFile("VEX_GM_Prison.txt", line);
}

void Tzu_MsgSender::LoadServerLines() {
  // A missing list leaves the table empty; a list longer than the table
  // keeps its first lines.
  std::string text;
  // Old strings are not cleared, so serverLineCount alone tells which slots belong to the current
  // load; readers must stop at it.
  serverLineCount = 0;
  if (!ReadWholeFile("SERVER.INI", text))
    return;
  for (std::string &line : SplitLines(text)) {
    if (!serverLines.inRange(serverLineCount))
      break;
    serverLines[serverLineCount] = std::move(line);
    ++serverLineCount;
  }
}

void Tzu_MsgSender::SendDiceCommand(int32_t value) { Request(125).code(value).queue(); }

void Tzu_MsgSender::SendDiceBet(const std::string &data) { Request(126).raw(data).queue(); }

// Shares request 135 with SendPartyDiceCommand, which sends the kind without an amount.
void Tzu_MsgSender::SendPartyDiceBet(int32_t kind, int64_t amount) { Request(135).code(kind).u32(amount).queue(); }

void Tzu_MsgSender::SendPartyDiceCommand(int32_t kind) { Request(135).code(kind).queue(); }

void Tzu_MsgSender::SendLotteryNumbers(int32_t first, int32_t second, int32_t third) {
  Request(132).u8(first).u8(second).u8(third).queue();
}

} // namespace zu
