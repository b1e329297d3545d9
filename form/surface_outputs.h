#pragma once

// What a surface's menu offers and how what it takes out is written, the same in every face:
// the items in their order with their keys, the picture formats by the file name's ending, the
// size a PNG is drawn at, and how a picture and the handout are fitted to a printed page. A
// face maps each action to its own toolkit's way of doing it and leaves out only a format its
// toolkit cannot write.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"

namespace hakohige {

enum class SurfaceAction { Copy, CopyPicture, SavePicture, Print, SaveHandout, PrintHandout };

struct SurfaceMenuItem {
  SurfaceAction action;
  std::string_view caption;
  char key;  // with Ctrl (⌘ on a Mac) while the surface has the focus; 0: none
  bool separatorBefore;
};

// A surface's menu in order: copying what it shows (and the table's picture, for the table),
// saving and printing it, then the handout of the title, the table and the plot together,
// offered whatever the surfaces show (the handout holds the title and what is shown).
std::vector<SurfaceMenuItem> SurfaceMenu(const layout::SurfaceRole& surface);

// Beyond the designed window, the view 「くわしく見る」 (form/lesson_figures.h): what it offers
// from the surfaces' menus and from each figure's own menu.
enum class ViewAction { Open, Copy, SavePicture, Print, SaveWorksheet, PrintWorksheet };

struct ViewMenuItem {
  ViewAction action;
  std::string_view caption;
  char key;  // with Ctrl (⌘ on a Mac) while the surface or the figure has the focus; 0: none
  bool separatorBefore;
};

// The item both surfaces' menus end in, after their own, in a face that shows the view: it
// opens the view, as the view's control does (K for くわしく).
inline constexpr ViewMenuItem kOpenViewItem = {ViewAction::Open, layout::kLessonViewCaption, 'K',
                                               true};

// The view's own controls beside its figures, in every face: the check box that adds 数学Ⅰ's
// measures, the label of the histogram's class widths, and the button that closes the view.
inline constexpr std::string_view kLessonMeasuresCaption =
    "数学Ⅰの値（分散・標準偏差・外れ値）も表示する";
inline constexpr std::string_view kLessonClassWidthCaption = "ヒストグラムの階級の幅";
inline constexpr std::string_view kLessonCloseCaption = "閉じる";

// A figure's menu in the view: copying it as a picture, saving and printing it, then the
// worksheet and its answer key, two landscape A4 pages, printed or saved as one PDF.
std::vector<ViewMenuItem> ViewMenu();

// A key as a menu writes it beside its item: "Ctrl+C".
std::string ShortcutText(char key);

// The title of the dialog an item opens: its caption without the dots that say it asks.
std::string_view DialogTitle(std::string_view caption);

enum class PictureFormat { Png, Svg, Pdf };

struct PictureFormatRow {
  PictureFormat format;
  std::string_view ending;  // as a file name ends, in small letters
  std::string_view kind;    // as a file dialog names it
};
inline constexpr std::array<PictureFormatRow, 3> kPictureFormats = {{
    {PictureFormat::Png, ".png", "PNG 画像"},
    {PictureFormat::Svg, ".svg", "SVG 画像"},
    {PictureFormat::Pdf, ".pdf", "PDF"},
}};

const PictureFormatRow& FormatRow(PictureFormat format);

// The format a file name's ending names, in any case, among those a face writes; none for any
// other ending.
std::optional<PictureFormat> FormatOf(std::string_view fileName,
                                      std::span<const PictureFormat> written);

// The name as the user gave it where it ends in a written format's ending; else with the
// chosen kind's ending added, as a file dialog that named the kind would.
std::string WithEnding(std::string_view fileName, PictureFormat chosen,
                       std::span<const PictureFormat> written);

// The endings as a message lists them: ".png、.svg、.pdf".
std::string EndingsText(std::span<const PictureFormat> written);

// A PNG is drawn at twice the designed size, so that it stays sharp in a printed document.
inline constexpr double kPngScale = 2;

// The page the handout is printed on, and saved on as a PDF: landscape A4, with margins that
// keep every line off the paper's edge.
struct PageMillimetres {
  double width;
  double height;
  double margin;
};
inline constexpr PageMillimetres kHandoutPage = {297, 210, 10};

// The factor a picture of its designed size (logical pixels) is printed at on a page's
// printable area (in the printer's dots), keeping its proportions: as large as the area allows,
// the handout no larger than designed (dotsPerPixel: the printer's dots to a logical pixel,
// its resolution over 96 dots per inch).
double PrintFactor(double areaWidth, double areaHeight, int designedWidth, int designedHeight,
                   bool handout, double dotsPerPixel);

}  // namespace hakohige
