// A new name given where the server asks for one, in the whole client
// against the local gateway: once the gateway has taken it ("更名成功"), the
// own character walks under it, not under the name the server refused.
#include <gtest/gtest.h>

#include <string>

#include "dispatch/stage_handlers.h"
#include "platform/codepage.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

class Renaming : public test::LiveWorld {};

TEST_F(Renaming, TheNameTakenIsTheOwnCharactersName) {
  ASSERT_TRUE(EnterWorld("notices", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  // The program's texts are GBK, as the names it keeps.
  ASSERT_NE(zu_ManManager->OwnMan->GetName(), "林中客");
  ASSERT_NE(StageHandlers(), nullptr);
  // The prompt's answer, as its 确定 gives it.
  StageHandlers()->AnswerRename(true, "林中客");
  ASSERT_TRUE(Logged("notices: answer 148/18"));
  EXPECT_TRUE(RunUntil([] { return zu_ManManager->OwnMan->GetName() == "林中客"; }))
      << "the own character is still " << GbkToUtf8(zu_ManManager->OwnMan->GetName());
}

} // namespace
