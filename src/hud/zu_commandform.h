// The command menu.
// TODO(Tzu_CommandForm): only the fields the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class Tzu_CommandForm {
public:
  // Sent after the value of the memory request with sub-code 30.
  uint8_t memoryByte = 0;
  // While set, entering the headquarters war is refused locally.
  uint8_t headquartersWarFlag = 0;
  // The weapon class of the self-made martial art in use (18 lets the
  // weapon be taken off in a self-made art bout).
  uint8_t selfMadeWeaponClass = 0;
};

extern std::unique_ptr<Tzu_CommandForm> zu_CommandForm;

} // namespace zu
