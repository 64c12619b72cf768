#include "devgate/gateway.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include "base/le.h"
#include "base/pstring.h"
#include "net/netcommon.h"
#include "net/zu_framecodec.h"

namespace devgate {

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

std::string Hex(const std::string &s) {
  static const char *digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty())
      out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool ParseHex(const std::string &text, std::string &out) {
  out.clear();
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    if (tok.size() != 2 || !std::isxdigit(static_cast<unsigned char>(tok[0])) ||
        !std::isxdigit(static_cast<unsigned char>(tok[1])))
      return false;
    out.push_back(static_cast<char>(std::stoi(tok, nullptr, 16)));
  }
  return true;
}

// The 50-byte own character record of the enter-world message.
std::string CharacterRecord(const std::string &name, int32_t scene, int32_t x, int32_t y) {
  std::string r(50, '\0');
  std::size_t n = std::min<std::size_t>(name.size(), 16);
  r[4] = static_cast<char>(n);
  std::memcpy(&r[5], name.data(), n);
  zu::SetU32LE(&r[38], static_cast<uint32_t>(scene));
  zu::SetU32LE(&r[42], static_cast<uint32_t>(x));
  zu::SetU32LE(&r[46], static_cast<uint32_t>(y));
  return r;
}

} // namespace

struct Gateway::Session {
  int fd = -1;
  zu::frames::OuterFrameReader reader;
  std::string account;
  std::string roleName = "少侠";
  int32_t roleId = 10001;
  bool closed = false;
};

bool ParseScript(const std::string &text, std::vector<Reaction> &out, std::string &error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos)
      line.resize(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
      continue;
    if (word != "on") {
      error = "line " + std::to_string(number) + ": expected 'on'";
      return false;
    }
    Reaction r;
    std::string req;
    in >> req;
    auto slash = req.find('/');
    r.request = zu::StrToIntDef(req.substr(0, slash), -1);
    if (slash != std::string::npos)
      r.subCode = zu::StrToIntDef(req.substr(slash + 1), -1);
    if (r.request < 0 || r.request > 255) {
      error = "line " + std::to_string(number) + ": bad request id";
      return false;
    }
    // The rest: one or more "send <id> <hex bytes...>" parts.
    std::string rest;
    std::getline(in, rest);
    std::size_t at = 0;
    while ((at = rest.find("send", at)) != std::string::npos) {
      std::size_t next = rest.find("send", at + 4);
      std::istringstream part(rest.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4));
      int id = -1;
      part >> id;
      std::string hexText, payload;
      std::getline(part, hexText);
      if (id < 0 || id > 255 || !ParseHex(hexText, payload)) {
        error = "line " + std::to_string(number) + ": bad send";
        return false;
      }
      r.messages.emplace_back(static_cast<uint8_t>(id), payload);
      at = next == std::string::npos ? rest.size() : next;
    }
    out.push_back(std::move(r));
  }
  return true;
}

Gateway::Gateway(Options options) : options_(std::move(options)) {}

Gateway::~Gateway() {
  if (listenFd_ >= 0)
    ::close(listenFd_);
}

bool Gateway::Listen(std::string &error) {
  if (!options_.script.empty()) {
    std::FILE *f = std::fopen(options_.script.c_str(), "rb");
    if (!f) {
      error = "cannot read script " + options_.script;
      return false;
    }
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    std::fclose(f);
    if (!ParseScript(text, script_, error))
      return false;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(options_.port));
  if (::inet_pton(AF_INET, options_.host.c_str(), &addr.sin_addr) != 1) {
    error = "bad host " + options_.host;
    return false;
  }
  if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0) {
    error = std::string("bind/listen: ") + std::strerror(errno);
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (!options_.portFile.empty()) {
    std::string tmp = options_.portFile + ".tmp";
    if (std::FILE *f = std::fopen(tmp.c_str(), "wb")) {
      std::fprintf(f, "%d\n", port_);
      std::fclose(f);
      std::rename(tmp.c_str(), options_.portFile.c_str());
    }
  }
  return true;
}

void Gateway::Log(const std::string &line) {
  std::fprintf(stderr, "devgate: %s\n", line.c_str());
  if (options_.transcript.empty())
    return;
  if (std::FILE *f = std::fopen(options_.transcript.c_str(), "ab")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void Gateway::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  int idle = 0;
  while (!gStop) {
    int ready = WaitReadable(listenFd_, idle);
    if (ready < 0)
      break;
    if (ready == 0)
      continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0)
      continue;
    Serve(fd);
    idle = 0;
    if (options_.once)
      break;
  }
}

int Gateway::WaitReadable(int fd, int &idle) const {
  pollfd p{fd, POLLIN, 0};
  int r = ::poll(&p, 1, 100);
  if (r > 0) {
    idle = 0;
    return 1;
  }
  if (r == 0) {
    idle += 100;
    if (options_.idleTimeoutMs > 0 && idle >= options_.idleTimeoutMs)
      return -1;
  }
  return 0;
}

void Gateway::Serve(int fd) {
  Session s;
  s.fd = fd;
  Log("CONNECT");
  int idle = 0;
  while (!gStop && !s.closed) {
    int ready = WaitReadable(fd, idle);
    if (ready < 0)
      break;
    if (ready == 0)
      continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0)
      break;
    s.reader.Append(std::string_view(buf, static_cast<std::size_t>(n)));
    std::string body, request;
    while (!s.closed && s.reader.Next(body)) {
      if (!zu::frames::DecodeClientFrame(body, request) || request.empty()) {
        Log("BADFRAME " + Hex(body));
        continue;
      }
      Handle(s, request);
    }
  }
  ::close(fd);
  Log("DISCONNECT");
}

void Gateway::Send(Session &s, uint8_t id, const std::string &payload) {
  std::string wire = zu::frames::EncodeServerFrame(id, payload);
  Log("MSG " + std::to_string(id) + " " + Hex(payload));
  std::size_t off = 0;
  while (off < wire.size()) {
    ssize_t n = ::send(s.fd, wire.data() + off, wire.size() - off, MSG_NOSIGNAL);
    if (n <= 0) {
      s.closed = true;
      return;
    }
    off += static_cast<std::size_t>(n);
  }
}

void Gateway::Handle(Session &s, const std::string &request) {
  const uint8_t id = static_cast<uint8_t>(request[0]);
  const int sub = request.size() > 1 ? static_cast<uint8_t>(request[1]) : -1;
  zu::TNetCommon_Read r;
  r.SetData(request, 2);

  if (id == 1) {
    r.ReadByte();
    s.account = r.ReadString();
    r.ReadString(); // the password is never written down
    std::string version = r.ReadString();
    Log("REQ 1 account=" + s.account + " version=" + version);
  } else {
    Log("REQ " + std::to_string(id) + " " + Hex(request.substr(1)));
  }

  for (const Reaction &reaction : script_)
    if (reaction.request == id && (reaction.subCode < 0 || reaction.subCode == sub)) {
      for (const auto &[msg, payload] : reaction.messages)
        Send(s, msg, payload);
      return;
    }

  switch (id) {
  case 1: { // login
    if (zu::Pos("refuse", s.account) == 1) {
      int code = zu::StrToIntDef(s.account.substr(6), 1);
      Send(s, 1, std::string{'\0', static_cast<char>(code)});
      return;
    }
    std::string marker;
    if (zu::Pos("newbie", s.account) == 1)
      marker = "@$kib~tumo*2";
    else if (zu::Pos("second", s.account) == 1)
      marker = "@$kib~tumo*";
    std::string reply;
    reply += '\x01';
    zu::PutU32LE(reply, 0x12345678);
    reply += static_cast<char>(marker.size());
    reply += marker;
    if (marker.empty()) {
      reply += static_cast<char>(s.roleName.size());
      reply += s.roleName;
      reply += std::string(7, '\x05'); // role bytes
    } else {
      reply += '\0';                           // no role name yet
      reply += "\x0A\x0B\x0C\x0D\x0E\x0F\x10"; // base attributes offered for creation
    }
    zu::PutI32LE(reply, s.roleId);
    reply += '\0';
    reply += '\x01'; // server kind
    Send(s, 1, reply);
    return;
  }
  case 88: // second code set
    Send(s, 22, std::string(1, '\x01'));
    return;
  case 32: { // name check of a new role
    r.ReadByte();
    std::string name = r.ReadRest();
    bool taken = name.find("taken") != std::string::npos;
    if (!taken && !name.empty())
      s.roleName = name;
    Send(s, 37, std::string(1, taken ? '\x01' : '\0'));
    return;
  }
  case 25: { // role entry: enter the world
    std::string payload;
    zu::PutI32LE(payload, 96 * 8 * 30 * 3); // the game clock: some quarters into the year
    std::string role;
    zu::PutU16LE(role, 0); // no item entries
    role += std::string(45, '\0');
    role += CharacterRecord(s.roleName, 1, 400, 300);
    role += std::string(400, '\0');
    Send(s, 30, payload + role);
    return;
  }
  case 2: // channel chat: echo it back
  case 3:
  case 4: {
    std::string payload;
    std::string rest = request.substr(1);
    uint8_t channel = 7;
    if (id == 2 && !rest.empty()) {
      channel = static_cast<uint8_t>(rest[0]);
      rest.erase(0, 1);
    } else if (id == 3 && rest.size() >= 4) {
      channel = 3;
      rest.erase(0, 4);
    }
    if (channel == 255)
      return; // the remote-address report
    payload += static_cast<char>(channel);
    zu::PutI32LE(payload, s.roleId);
    payload += rest; // the links block and the text as sent
    Send(s, 4, payload);
    return;
  }
  case 5: // leaving the game
    s.closed = true;
    return;
  default:
    return;
  }
}

} // namespace devgate
