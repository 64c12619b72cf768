#include "features/growth/tqitransmigration.h"

namespace zu {

std::unique_ptr<TQITransmigration> QITransmigration;

} // namespace zu
