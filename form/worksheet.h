#pragma once

// The worksheet for the class, from the view's menu: two landscape A4 pages, the worksheet the
// pupils fill (the title, the sorted data, the table's headings and rows with empty cells, ③'s
// empty number line with its ticks and values) and its answer key (the same with every number,
// both box plots as ③ draws them, and how the quartiles and the mean were found). Every face
// prints them, and saves them as one PDF where it writes PDF.

#include <string_view>
#include <vector>

#include "form/figure.h"
#include "form/lesson.h"

namespace hakohige {

inline constexpr std::string_view kWorksheetName = "箱ひげ図のワークシート";

// One page, as large as the printable area of the handout's landscape A4 page at 96 dots to
// the inch (taller only where its texts need it, and then printed smaller).
Figure WorksheetPage(const Lesson& lesson, bool answers, const TextMeasure& measure);

// The worksheet, then its answer key.
std::vector<Figure> WorksheetPages(const Lesson& lesson, const TextMeasure& measure);

}  // namespace hakohige
