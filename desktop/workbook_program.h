#pragma once

// The hint's viewer on the desktop: the desktop's own program for .xlsx files, or, where it has
// none, the file manager at the workbook's folder and a sentence saying where the workbook is.

#include <QUrl>
#include <functional>

#include "workbook/spreadsheet.h"

namespace hakohige {

// Whether the desktop has a program for .xlsx files, as far as it can be told before trying:
// on a free desktop, xdg-mime names the default one, and where it names none xdg-open hands
// the workbook to a web browser, which only offers to download it, in English. Where xdg-mime
// cannot be asked (another system), true: the opener's own answer decides.
bool DesktopNamesWorkbookProgram();

// Opens a URL in the desktop's program for it, false when none opened: QDesktopServices.
using UrlOpener = std::function<bool(const QUrl& url)>;

// The viewer over an opener: the workbook in the desktop's program; where there is none
// (DesktopNamesWorkbookProgram, or the opener fails), its folder, and NoProgramForWorkbook
// thrown, which says which of the two was done. The program cannot be told which sheet to
// show; the shipped workbook opens at its sample sheet. Only file URLs are handed on, so no
// path can be taken for an option or a command.
WorkbookViewer DesktopWorkbookViewer(UrlOpener open);

}  // namespace hakohige
