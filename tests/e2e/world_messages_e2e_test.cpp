// The client in the sample world: after world entry the gateway's scripted
// chat lines, notices, results and a passer-by arrive, and every one of them is taken
// by its handler (the dispatcher reports a failing handler in the error log).
// A "results" account, the one that gets the sample results unasked.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/process.h"

namespace {

struct WorldMessages : ::testing::Test {
  zu::test::SampleWorld w;

  void SetUp() override {
    w = zu::test::MakeSampleWorld(std::string("world_messages_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  }

  // Leaves the news picture, logs in, stays in the world until the
  // passer-by has left the view (98, the last scripted message), quits.
  int Run() {
    return zu::test::PlayInWorld(w, "results", std::string(zu::test::kIntoTheWorld) + "5000 wait msg 98\n5100 quit\n");
  }

  std::string Logs(const std::string &prefix) { return zu::test::ClientLogs(w.client, prefix); }
};

} // namespace

TEST_F(WorldMessages, ChatNoticesAndAPasserByAreAllTakenByTheirHandlers) {
  ASSERT_EQ(Run(), 0);
  const std::string t = w.Transcript();
  ASSERT_NE(t.find("MSG 30"), std::string::npos) << t;
  // The passer-by's leaving is the last scripted message: everything before
  // it reached the client while it ran.
  for (const char *msg :
       {"MSG 64 ", "MSG 4 ", "MSG 120 ", "MSG 20 ", "MSG 21 ", "MSG 19 ", "MSG 97 ", "MSG 150 ", "MSG 134 ", "MSG 135 ",
        "MSG 167 ", "MSG 130 ", "MSG 98 ", "MSG 26 ", "MSG 93 ", "MSG 119 ", "MSG 124 "})
    EXPECT_NE(t.find(msg), std::string::npos) << msg;
  const std::string errors = Logs("ErrorLog_");
  EXPECT_EQ(errors.find("failed"), std::string::npos) << errors;
}
