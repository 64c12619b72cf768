#include "features/growth/tzu_infoform.h"

namespace zu {

std::unique_ptr<Tzu_InfoForm> zu_InfoForm;

} // namespace zu
