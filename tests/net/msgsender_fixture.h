// Shared by the request-builder tests: a builder over a connection that is
// never opened, whose queues are read back after each call, and a small
// notation for the bytes a request must have.
//
// Expected requests are written as space-separated tokens:
//   2A        one byte in hex          00*7   a byte repeated
//   w:300     u16 little-endian        d:258  u32 little-endian
//   'text'    the bytes of a literal (GBK in this build)
//   SEQ       4 bytes: the next sequence number, 1 to 5 above the previous
//   CHK       the check byte: low byte of the sum of every byte before it
//   SUM       u32 sum of every byte after it; BCHK is then the check byte
//             over the bytes after SUM only
//   ANY*n     n bytes that are not checked
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/pascal_random.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "support/stage_harness.h"
#include "world/people/zu_man.h"

namespace zu::test {

// What a builder call must do.
enum class Outcome {
  Sends,   // queues the listed requests
  Nothing, // returns and queues nothing
  Refused, // raises ERangeError and queues nothing
};

struct RequestCase {
  const char *name;
  std::function<void(Tzu_MsgSender &)> call;
  std::vector<std::string> expected; // one pattern per queued request, in order
  Outcome outcome = Outcome::Sends;
};

class MsgSenderTest : public ::testing::Test {
protected:
  static constexpr uint32_t kStartSeq = 1000;

  void SetUp() override {
    zu_Commute = std::make_unique<Tzu_Commute>();
    noteForm = std::make_unique<Tzu_NoteForm>();
    zu_NoteForm = noteForm.get();
    RandSeed = 20240611;
    sender = std::make_unique<Tzu_MsgSender>();
    sender->SetSeq(kStartSeq);
  }

  void TearDown() override {
    zu_ManManager.reset();
    sender.reset();
    noteForm.reset();
    zu_Commute.reset();
  }

  // A man manager holding only the own man, in slot 0; TearDown frees it.
  static Tzu_Man &CreateOwnMan() {
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    return *zu_ManManager->slots[0];
  }

  // Every queued request, priority queue first, and empties both queues.
  std::vector<std::string> TakeQueued() { return TakeQueuedRequests(); }

  // Runs one table row and checks what it queued.
  void Check(const RequestCase &c) {
    SCOPED_TRACE(c.name);
    sender->SetSeq(kStartSeq);
    TakeQueued();
    if (c.outcome == Outcome::Refused) {
      EXPECT_THROW(c.call(*sender), ERangeError);
      EXPECT_TRUE(TakeQueued().empty());
      return;
    }
    c.call(*sender);
    std::vector<std::string> queued = TakeQueued();
    if (c.outcome == Outcome::Nothing) {
      EXPECT_TRUE(queued.empty());
      return;
    }
    ASSERT_EQ(queued.size(), c.expected.size());
    uint32_t seq = kStartSeq;
    for (size_t i = 0; i < queued.size(); ++i)
      ExpectMatches(queued[i], c.expected[i], seq);
    EXPECT_EQ(sender->GetSeq(), seq);
  }

  void CheckAll(const std::vector<RequestCase> &cases) {
    for (const RequestCase &c : cases)
      Check(c);
  }

  static std::string Hex(const std::string &s) {
    static const char *digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : s) {
      out += digits[ch >> 4];
      out += digits[ch & 15];
      out += ' ';
    }
    return out;
  }

  // Matches one request against its pattern; seq carries the sequence
  // number from one SEQ to the next.
  static void ExpectMatches(const std::string &got, const std::string &pattern, uint32_t &seq) {
    SCOPED_TRACE("pattern: " + pattern + "\n  got: " + Hex(got));
    size_t pos = 0;    // in got
    size_t bodyAt = 0; // where BCHK starts summing
    size_t i = 0;      // in pattern
    auto need = [&](size_t n) {
      if (pos + n > got.size()) {
        ADD_FAILURE() << "request ends early at byte " << pos;
        return false;
      }
      return true;
    };
    auto byteAt = [&](size_t k) { return static_cast<uint8_t>(got[k]); };
    auto sumOf = [&](size_t from, size_t to) {
      uint32_t s = 0;
      for (size_t k = from; k < to; ++k)
        s += byteAt(k);
      return s;
    };
    while (i < pattern.size()) {
      if (pattern[i] == ' ') {
        ++i;
        continue;
      }
      if (pattern[i] == '\'') {
        size_t end = pattern.find('\'', i + 1);
        std::string text = pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        if (!need(text.size()))
          return;
        EXPECT_EQ(got.substr(pos, text.size()), text) << "text at byte " << pos;
        pos += text.size();
        continue;
      }
      size_t end = pattern.find(' ', i);
      if (end == std::string::npos)
        end = pattern.size();
      std::string tok = pattern.substr(i, end - i);
      i = end;
      if (tok == "SEQ") {
        if (!need(4))
          return;
        uint32_t v =
            byteAt(pos) | byteAt(pos + 1) << 8 | byteAt(pos + 2) << 16 | static_cast<uint32_t>(byteAt(pos + 3)) << 24;
        EXPECT_GT(v, seq) << "sequence number at byte " << pos;
        EXPECT_LE(v, seq + 5) << "sequence number at byte " << pos;
        seq = v;
        pos += 4;
      } else if (tok == "CHK" || tok == "BCHK") {
        if (!need(1))
          return;
        uint8_t want = static_cast<uint8_t>(sumOf(tok == "CHK" ? 0 : bodyAt, pos));
        EXPECT_EQ(byteAt(pos), want) << "check byte at byte " << pos;
        pos += 1;
      } else if (tok == "SUM") {
        if (!need(4))
          return;
        uint32_t v =
            byteAt(pos) | byteAt(pos + 1) << 8 | byteAt(pos + 2) << 16 | static_cast<uint32_t>(byteAt(pos + 3)) << 24;
        EXPECT_EQ(v, sumOf(pos + 4, got.size())) << "sum at byte " << pos;
        pos += 4;
        bodyAt = pos;
      } else if (tok.rfind("w:", 0) == 0 || tok.rfind("d:", 0) == 0) {
        size_t n = tok[0] == 'w' ? 2 : 4;
        uint64_t v = std::stoull(tok.substr(2));
        if (!need(n))
          return;
        for (size_t k = 0; k < n; ++k)
          EXPECT_EQ(byteAt(pos + k), static_cast<uint8_t>(v >> (8 * k))) << tok << " at byte " << pos;
        pos += n;
      } else if (tok.rfind("ANY*", 0) == 0) {
        size_t n = std::stoul(tok.substr(4));
        if (!need(n))
          return;
        pos += n;
      } else {
        size_t star = tok.find('*');
        uint8_t b = static_cast<uint8_t>(std::stoul(tok.substr(0, star), nullptr, 16));
        size_t n = star == std::string::npos ? 1 : std::stoul(tok.substr(star + 1));
        if (!need(n))
          return;
        for (size_t k = 0; k < n; ++k)
          EXPECT_EQ(byteAt(pos + k), b) << "byte " << pos + k;
        pos += n;
      }
    }
    EXPECT_EQ(pos, got.size()) << "request has more bytes than the pattern";
  }

  std::unique_ptr<Tzu_MsgSender> sender;
  std::unique_ptr<Tzu_NoteForm> noteForm;
};

} // namespace zu::test
