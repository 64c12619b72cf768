#include "gui/tzu_cursor.h"

namespace zu {

std::unique_ptr<Tzu_Cursor> zu_Cursor;

} // namespace zu
