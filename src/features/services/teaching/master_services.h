// The master-and-apprentice services: the master's menu and the lists it
// opens, the picks on the map (an apprentice, a master, a master to look
// up or to learn from), the answer to an apprentice's request and the bow
// to the own master when he comes near. Every request belongs to the 153
// family; the server decides and answers.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The command menu's "为人师表": the master's menu in the service list.
void OpenMasterMenu();
// Guide command 1 of the help pages ("为人师表"): tells the server (153/15)
// and opens the master's menu. No rule the client knows says who meets the
// master's conditions, and the server sends no answer to 153/15 a client
// could wait for, so the menu opens for every player who is not staff and
// the server judges each request made from it.
void BecomeTeacher();
// The command menu's look-up of a master: "直接点选玩家" or "输入玩家名字".
void OpenMasterQueryWays();
// The end of the become-an-apprentice animation: the pick of the master.
void StartMasterPick();
// The command menu's learning from the master: the pick of the master.
void StartLearnFromMasterPick();

// Target-pick callbacks (the object under the mouse is read).
void PickApprenticeCandidate();
void PickMasterCandidate();
void PickMasterToQuery();
void PickMasterToLearnFrom();
void AskMasterByName(bool ok, const std::string &name);
// The apprentice question: yes 1, no (and cancel) 2, for the stored asker.
void AnswerApprenticeRequest(bool ok);
// The people step's call while the own master stands near.
void BowToMasterWhenNear();
// The own master's character stands near enough for the bow (a box of 130
// x 115 pixels each way on scene kind 0, 100 x 75 on kinds 1, 6 and 8).
bool MasterComesNear(int32_t dx, int32_t dy, int32_t sceneKind);

} // namespace zu
