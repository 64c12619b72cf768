// Builders of the map event files in memory: script bodies (events,
// conditions, effects), text entries with their scrambled, packed texts, and
// trigger-object bodies. Used by tests and the sample-data generator.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zu::test {

// A script body: events, then conditions and effects given as their stored
// bytes from the kind byte on.
class ScriptBuilder {
public:
  // status: 1 on, anything else off.
  ScriptBuilder &Event(std::vector<int32_t> conditions, std::vector<int32_t> effects, uint8_t status = 1);
  ScriptBuilder &Condition(const std::string &stored);
  ScriptBuilder &Effect(const std::string &stored);
  std::string Body() const;
  // The numbers the next event and the next effect get.
  int32_t EventCount() const { return static_cast<int32_t>(events_.size()); }
  int32_t EffectCount() const { return static_cast<int32_t>(effects_.size()); }

  // Stored effects of a few kinds.
  static std::string Dialogue(const std::vector<int32_t> &textIds);                                // kind 1
  static std::string Door(int32_t scene, int32_t x, int32_t y, uint8_t facing);                    // kind 3
  static std::string Menu(int32_t title, const std::vector<std::pair<int32_t, int32_t>> &options); // kind 9
  static std::string Shop(int32_t shop);                                                           // kind 10
  // An NPC service command of the first set, by its number, and of the
  // second set, with its argument.
  static std::string FirstSetCommand(int32_t command);                    // kind 19
  static std::string SecondSetCommand(int32_t command, int32_t argument); // kind 27
  // A battle on the ground where the player stands, with no listed enemies
  // (the server picks them); its result runs winEvent or loseEvent.
  static std::string Battle(int32_t winEvent, int32_t loseEvent); // kind 2
  static std::string Plain(uint8_t kind);                         // a kind stored without parameters

private:
  std::vector<std::string> events_, conditions_, effects_;
};

// A text entry ("Text" or "Text2"): the texts are scrambled with the event
// text key and packed as one gzip member.
std::string BuildTextEntry(const std::vector<std::pair<uint32_t, std::string>> &texts);
// Packs bytes as one gzip member.
std::string GzipBytes(const std::string &data);

// One stored trigger object.
struct ObjectSpec {
  uint16_t slot = 0;
  int32_t x = 0, y = 0;
  uint8_t style = 1;
  uint16_t number = 0;
  std::string name;
  uint8_t type = 0;
  int32_t width = 0, height = 0;
  uint8_t style2 = 0;
  int32_t x2 = 0, y2 = 0;
  uint8_t chance = 0;
  bool flag = false;
  std::vector<int32_t> events;
  // Hunters (type 3): the two attribute checks.
  uint8_t check1Selector = 0, check1Mode = 0, check2Selector = 0, check2Mode = 0;
  int32_t check1Value = 0, check2Value = 0;
};
// An object at (x, y) in object units of the given type, size and events.
ObjectSpec Object(uint16_t slot, int32_t x, int32_t y, uint16_t number, uint8_t type, int32_t width = 0,
                  int32_t height = 0, std::vector<int32_t> events = {}, std::string name = "");
// The slot after the highest one the objects take.
uint16_t NextSlot(const std::vector<ObjectSpec> &objects);
// The unpacked body of a map's trigger objects; header "...Map" selects
// 48-pixel tiles.
std::string BuildObjectBody(const std::string &header, const std::vector<ObjectSpec> &objects);

} // namespace zu::test
