// A socket that never touches the network: it records what is offered to it
// and answers each send from a script (all bytes by default).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "net/zu_framecodec.h"
#include "platform/socket.h"

namespace zu::testing {

class FakeSocket : public TClientSocket {
public:
  void Open() override {
    opened = true;
    active = true;
  }
  void Close() override {
    const bool was = connected;
    active = connected = false;
    ++closes;
    if (was && OnDisconnect)
      OnDisconnect(*this);
  }
  bool Active() const override { return active; }
  bool Connected() const override { return connected; }
  int32_t SendBuf(const void *data, int32_t n) override {
    ++offers;
    int32_t r = always.value_or(n);
    if (!script.empty()) {
      r = script.front();
      script.pop_front();
    }
    if (!connected)
      r = 0;
    if (r > n)
      r = n;
    if (r > 0)
      sent.append(static_cast<const char *>(data), static_cast<std::size_t>(r));
    return r;
  }
  std::string ReceiveText() override {
    std::string s;
    s.swap(incoming);
    return s;
  }
  std::string RemoteAddress() const override { return connected ? "127.1.0.1" : ""; }
  void Poll() override {}

  // The connect event, as the poll would deliver it.
  void RaiseConnect() {
    connected = active = true;
    if (OnConnect)
      OnConnect(*this);
  }
  void Deliver(const std::string &bytes) {
    incoming += bytes;
    if (OnRead)
      OnRead(*this);
  }

  // The requests in the bytes sent so far (ids restored), oldest first.
  std::vector<std::string> SentRequests() const {
    frames::OuterFrameReader reader;
    reader.Append(sent);
    std::vector<std::string> out;
    std::string body, request;
    while (reader.Next(body))
      if (frames::DecodeClientFrame(body, request))
        out.push_back(request);
    return out;
  }

  bool opened = false, active = false, connected = false;
  int closes = 0, offers = 0;
  std::deque<int32_t> script;
  // The answer once the script is used up (all bytes when unset).
  std::optional<int32_t> always;
  std::string sent, incoming;
};

} // namespace zu::testing
