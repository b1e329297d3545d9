/*
 * Builds the surface and view menus and settles the file names and print factor of what they take
 * out. The format functions read kPictureFormats through FormatRow; FormatOf tests a name against
 * the formats the caller passes, and WithEnding adds an ending only where FormatOf finds none. No
 * state is kept between calls.
 */
#include "form/surface_outputs.h"

#include <algorithm>

#include "workbook/ascii.h"

namespace hakohige {

std::vector<SurfaceMenuItem> SurfaceMenu(const layout::SurfaceRole& surface) {
  std::vector<SurfaceMenuItem> items = {{SurfaceAction::Copy, surface.copyItem, 'C', false}};
  if (!surface.copyPictureItem.empty()) {
    // The table's copy pastes as cells; spreadsheets take a picture beside them in preference
    // to the cells, so the picture has an item of its own.
    items.push_back({SurfaceAction::CopyPicture, surface.copyPictureItem, 0, false});
  }
  items.push_back({SurfaceAction::SavePicture, layout::kSavePictureItem, 'S', false});
  items.push_back({SurfaceAction::Print, layout::kPrintItem, 'P', false});
  items.push_back({SurfaceAction::SaveHandout, layout::kSaveHandoutItem, 0, true});
  items.push_back({SurfaceAction::PrintHandout, layout::kPrintHandoutItem, 0, false});
  return items;
}

std::vector<ViewMenuItem> ViewMenu() {
  return {{ViewAction::Copy, layout::kCopyPlotItem, 'C', false},
          {ViewAction::SavePicture, layout::kSavePictureItem, 'S', false},
          {ViewAction::Print, layout::kPrintItem, 'P', false},
          {ViewAction::PrintWorksheet, "ワークシートと解答を印刷…", 0, true},
          {ViewAction::SaveWorksheet, "ワークシートと解答を PDF に保存…", 0, false}};
}

std::string ShortcutText(char key) { return std::string("Ctrl+") + key; }

std::string_view DialogTitle(std::string_view caption) {
  constexpr std::string_view kDots = "…";
  // The dots are one character but three bytes in UTF-8, so the whole suffix goes by its byte
  // size.
  if (caption.ends_with(kDots)) caption.remove_suffix(kDots.size());
  return caption;
}

// Relies on a row for every enumerator: without a match, end() would be dereferenced.
const PictureFormatRow& FormatRow(PictureFormat format) {
  return *std::find_if(kPictureFormats.begin(), kPictureFormats.end(),
                       [&](const PictureFormatRow& row) { return row.format == format; });
}

std::optional<PictureFormat> FormatOf(std::string_view fileName,
                                      std::span<const PictureFormat> written) {
  for (const PictureFormat format : written) {
    const std::string_view ending = FormatRow(format).ending;
    // A bare ".png" names no format; the test also keeps the subtraction below from wrapping
    // round.
    if (fileName.size() <= ending.size()) continue;
    if (EqualsIgnoringAsciiCase(fileName.substr(fileName.size() - ending.size()), ending)) {
      return format;
    }
  }
  return std::nullopt;
}

std::string WithEnding(std::string_view fileName, PictureFormat chosen,
                       std::span<const PictureFormat> written) {
  std::string name(fileName);
  // With PNG and PDF written and PNG chosen, "a.pdf" stays as it is, while "a.svg" becomes
  // "a.svg.png".
  if (!FormatOf(fileName, written)) name += FormatRow(chosen).ending;
  return name;
}

std::string EndingsText(std::span<const PictureFormat> written) {
  std::string text;
  for (const PictureFormat format : written) {
    if (!text.empty()) text += "、";
    text += FormatRow(format).ending;
  }
  return text;
}

double PrintFactor(double areaWidth, double areaHeight, int designedWidth, int designedHeight,
                   bool handout, double dotsPerPixel) {
  // The tighter side decides, a designed size of 0 counting as 1 to avoid dividing by zero: 1000
  // by 600 for 500 by 200 gives min(2, 3) = 2, which a handout at 1.5 dots per pixel lowers to
  // 1.5.
  const double fitted =
      std::min(areaWidth / std::max(designedWidth, 1), areaHeight / std::max(designedHeight, 1));
  return handout ? std::min(fitted, dotsPerPixel) : fitted;
}

}  // namespace hakohige
