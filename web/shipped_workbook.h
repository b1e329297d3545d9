#pragma once

// The shipped workbook「データＢ.xlsx」, built into the page so that the sample works with no
// file beside it. The build writes its bytes from the workbook it makes.

#include <span>

namespace hakohige {

std::span<const unsigned char> ShippedWorkbookBytes();

}  // namespace hakohige
