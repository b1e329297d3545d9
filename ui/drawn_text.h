#pragma once

#include <string>

#include "workbook/cell_value.h"

namespace hakohige {

// A cell value as the drawings write it (a series name): a number in the drawn number form,
// with the blank in the sign's place, like every other number on the surfaces; anything else
// as its cell text.
std::string DrawnText(const CellValue& value);

}  // namespace hakohige
