#pragma once

// The hint's viewer on the desktop: the desktop's own program for .xlsx files, or, where it has
// none, the file manager at the workbook's folder and a sentence saying where the workbook is.

#include <QString>
#include <QUrl>
#include <functional>

#include "workbook/spreadsheet.h"

namespace hakohige {

// Whether the desktop has a program for files of a MIME type, as far as it can be told before
// trying: on a free desktop, xdg-mime names the default one, and where it names none xdg-open
// hands the file to a web browser, which offers a workbook only as a download, in English, and
// shows a folder as a web page. Where xdg-mime cannot be asked (another system), true: the
// opener's own answer decides.
bool DesktopNamesProgramFor(const QString& mimeType);
inline const QString kWorkbookType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
inline const QString kFolderType = QStringLiteral("inode/directory");

// Opens a URL in the desktop's program for it, false when none opened: QDesktopServices.
using UrlOpener = std::function<bool(const QUrl& url)>;

// The viewer over an opener: the workbook in the desktop's program; where there is none
// (DesktopNamesProgramFor, or the opener fails), its folder in the file manager where there is
// one, and NoProgramForWorkbook
// thrown, which says which of the two was done. The program cannot be told which sheet to
// show; the shipped workbook opens at its sample sheet. Only file URLs are handed on, so no
// path can be taken for an option or a command.
WorkbookViewer DesktopWorkbookViewer(UrlOpener open);

}  // namespace hakohige
