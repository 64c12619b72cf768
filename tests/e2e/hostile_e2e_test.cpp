// The whole client against a hostile gateway: after the world is entered the
// gateway sends, for a minute, mutated messages of every id the client
// handles. The client must live through it, still answer a scripted key
// press, and write down each message it dropped.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(HostileGateway, TheClientSurvivesAMinuteOfMalformedMessagesAndStillAnswers) {
  const fs::path root = zu::test::FreshTestFolder("hostile_gateway"), client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  constexpr int kHostileMs = 60000;
  zu::test::Gateway gate = zu::test::StartGateway(zu::test::BuiltProgram("devgate_hostile"), root.string(), 180000,
                                                  {"--hostile", std::to_string(kHostileMs), "--seed", "54"});
  ASSERT_NE(gate.port, 0) << "the gateway did not start";
  // Through the news picture and the login window into the world; once the
  // gateway has ended its hostile minute Ctrl+M asks the server for the
  // world map, the frame is dumped and the client quits.
  const std::string shot = (root / "after.png").string();
  zu::WriteWholeFile((root / "input").string(), std::string(zu::test::kIntoTheWorld) +
                                                    "5000 wait gate HOSTILE END\n5100 key 77 ctrl\n5200 wait req 122\n"
                                                    "5500 dump " +
                                                    shot + "\n5600 quit\n");
  const int code = zu::test::RunClient(client.string(),
                                       {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                        "-account", "hero", "-password", "secret1"},
                                       zu::test::ScriptOnTheTestsClock((root / "input").string(), gate), 240000);
  EXPECT_EQ(code, 0) << "the client did not end by its script";
  const std::string t = zu::test::ReadFileText(gate.transcript);
  const std::size_t start = t.find("HOSTILE START"), end = t.find("HOSTILE END");
  ASSERT_NE(start, std::string::npos) << "the world was not entered";
  ASSERT_NE(end, std::string::npos) << "the hostile minute did not end while the client ran";
  // The key press after the hostile minute reached the gateway.
  EXPECT_NE(t.find("REQ 122", end), std::string::npos);
  EXPECT_TRUE(fs::exists(shot));
  // The dropped messages are in the error log, one line each.
  std::string errors;
  for (const auto &e : fs::directory_iterator(client / "log"))
    if (e.path().filename().string().rfind("ErrorLog", 0) == 0)
      errors += zu::test::ReadFileText(e.path().string());
  EXPECT_NE(errors.find("failed: "), std::string::npos) << errors.substr(0, 2000);
}
