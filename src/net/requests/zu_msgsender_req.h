// Shared by the request builder's files only: the one way a request is laid
// out (on the process-wide field writer) and handed to the connection.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/code_sets.h"

namespace zu {

class Tzu_MsgSender;

namespace msgreq {

// The check byte of a request: the low byte of the sum of every byte laid
// out before it.
uint8_t CheckByte(const std::string &before);

// One request being laid out. Building starts from a cleared field writer;
// every field checks that its value fits and raises ERangeError otherwise.
class Request {
public:
  // A request with the given id (1-255).
  explicit Request(int64_t id);
  // A request with an id and one or more fixed sub-code bytes.
  Request(int64_t id, std::initializer_list<int64_t> subCodes);
  // An empty request: what an unaccepted kind or sub-code builds.
  static Request Empty();
  // A block of fields without an id (a body that is summed before it is sent).
  static Request Body();

  Request &code(int64_t v); // a sub-code byte
  Request &u8(int64_t v);
  Request &u16(int64_t v);
  Request &u32(int64_t v);
  Request &i32(int64_t v);
  Request &str16(const std::string &s);
  Request &str8(const std::string &s);
  Request &raw(const std::string &s); // text, data, raw N: the bytes as they stand
  Request &seq(Tzu_MsgSender &sender);
  Request &chk();

  std::string bytes() const;
  // Hands the request to the connection's queue; an empty request raises
  // ERangeError there and nothing is queued.
  void queue();

private:
  Request() = default;
  bool empty_ = true;
};

// Hands a finished request to the connection (raises on an empty one).
void Queue(const std::string &request);

// What the builders ask of the connection.
bool OnSecondServer();
std::string ConnectionRemoteAddress();
void CloseConnection();
// A line in the system message window (colour 0) and in the chat history.
void SystemLine(const std::string &text);
void ChatLine(const std::string &text, int32_t kind);
// The ids of the friends marked for the friends' channel whom the player
// list knows, in list order.
std::vector<int64_t> MarkedFriendIds();
// What the builders tell the stage controller: clear its pending walk, mark
// the offline practice, keep the text of a pet request for its answer.
void ClearStagePendingWalk();
void MarkOfflinePractice();
enum class PetText { BankDeposit, BankWithdrawal, LifeSkill };
void RememberPetText(PetText which, const std::string &text);
// What a game-master request leaves in the window manager for its answer:
// always the value and the code; the 16-bit value, the extra byte and the
// text only when given (-1 and nil stand for "not this request's").
struct GmMemory {
  int64_t value;
  int32_t code;
  int32_t value16;
  int32_t extra;
  const std::string *text;
};
void RememberGm(const GmMemory &m);
// The game window's transfer key, sent with the login report.
int32_t TransferKey();

} // namespace msgreq
} // namespace zu
