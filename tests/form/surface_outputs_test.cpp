// The surfaces' menus and the rules of what they take out, as every face builds them.
#include "form/surface_outputs.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace hakohige {
namespace {

// Flattens each surface's menu into a list of strings, with "-" for a separator and a tab before
// the shortcut, so one comparison covers the order, separators, captions and keys together.
TEST(SurfaceOutputsTest, EachSurfacesMenuInItsOrder) {
  struct Row {
    const layout::SurfaceRole* surface;
    std::vector<std::string> captions;
  };
  const Row rows[] = {
      {&layout::kTableSurface,
       {"表をコピー\tCtrl+C", "表を画像としてコピー", "画像として保存…\tCtrl+S", "印刷…\tCtrl+P",
        "-", "表と図をまとめて保存…", "表と図をまとめて印刷…"}},
      {&layout::kPlotSurface,
       {"図をコピー\tCtrl+C", "画像として保存…\tCtrl+S", "印刷…\tCtrl+P", "-",
        "表と図をまとめて保存…", "表と図をまとめて印刷…"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.surface->control);
    std::vector<std::string> captions;
    for (const SurfaceMenuItem& item : SurfaceMenu(*row.surface)) {
      // The separator is a flag on the item that follows it, so its "-" has to go in before that
      // item's caption.
      if (item.separatorBefore) captions.push_back("-");
      // A key of zero means no shortcut, and the caption then stands without a tab.
      captions.push_back(std::string(item.caption) +
                         (item.key ? "\t" + ShortcutText(item.key) : std::string()));
    }
    EXPECT_EQ(captions, row.captions);
  }
  // The title drops the caption's closing "…"; a caption without one comes back unchanged.
  EXPECT_EQ(DialogTitle("表と図をまとめて保存…"), "表と図をまとめて保存");
  EXPECT_EQ(DialogTitle("印刷"), "印刷");
}

TEST(SurfaceOutputsTest, AFileNamesEndingChoosesItsFormat) {
  constexpr std::array<PictureFormat, 3> kAll = {PictureFormat::Png, PictureFormat::Svg,
                                                 PictureFormat::Pdf};
  // Without PDF among the written formats, "図.pdf" has no known ending and becomes "図.pdf.png".
  constexpr std::array<PictureFormat, 2> kNoPdf = {PictureFormat::Png, PictureFormat::Svg};
  struct Row {
    const char* name;
    std::span<const PictureFormat> written;
    std::optional<PictureFormat> format;
    std::string withPngChosen;
  };
  // Only the last ending counts, in upper or lower case, and a name that is nothing but an ending
  // has no format.
  const Row rows[] = {
      {"表.png", kAll, PictureFormat::Png, "表.png"},
      {"表.SVG", kAll, PictureFormat::Svg, "表.SVG"},
      {"図.Pdf", kAll, PictureFormat::Pdf, "図.Pdf"},
      {"図.pdf", kNoPdf, std::nullopt, "図.pdf.png"},
      {"図", kAll, std::nullopt, "図.png"},
      {"図.png.txt", kAll, std::nullopt, "図.png.txt.png"},
      {".png", kAll, std::nullopt, ".png.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormatOf(row.name, row.written), row.format);
    // A written ending outranks the chosen format: "表.SVG" stays as it is though PNG is chosen.
    EXPECT_EQ(WithEnding(row.name, PictureFormat::Png, row.written), row.withPngChosen);
  }
  EXPECT_EQ(EndingsText(kAll), ".png、.svg、.pdf");
  EXPECT_EQ(EndingsText(kNoPdf), ".png、.svg");
}

// The expected factor is the smaller of the width and height ratios, and for the handout at most
// dotsPerPixel. At 600 dpi the handout's ratios are 6542 / 1041 = 6.28 and 4488 / 609 = 7.37, so
// 6.25 caps it; the table alone has no cap and takes 6.28.
TEST(SurfaceOutputsTest, APrintFillsThePrintableAreaTheHandoutNoLargerThanDesigned) {
  struct Row {
    const char* what;
    double areaWidth, areaHeight;
    int width, height;
    bool handout;
    double dotsPerPixel;
    double factor;
  };
  const Row rows[] = {
      // Landscape A4 less 10 mm margins at 600 dpi: 6542 by 4488 dots.
      {"the handout at 600 dpi, as large as designed", 6542, 4488, 1041, 609, true, 6.25, 6.25},
      {"the handout on a small page, fitted", 3000, 2000, 1041, 609, true, 6.25, 3000.0 / 1041},
      {"the table alone fills the width", 6542, 4488, 1041, 170, false, 6.25, 6542.0 / 1041},
      {"the plot alone fills the height", 4488, 1000, 1041, 353, false, 4.6875, 1000.0 / 353},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_DOUBLE_EQ(PrintFactor(row.areaWidth, row.areaHeight, row.width, row.height, row.handout,
                                 row.dotsPerPixel),
                     row.factor);
  }
}

}  // namespace
}  // namespace hakohige
