#include "desktop/workbook_program.h"

#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#include "desktop/qt_text.h"
#include "workbook/sample_sheet_viewer.h"

namespace hakohige {

bool DesktopNamesProgramFor(const QString& mimeType) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  QProcess query;
  // The program and its arguments as a list, never a shell's command line.
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // An xdg-mime that cannot be started or does not answer tells nothing.
  if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit ||
      query.exitCode() != 0) {
    return true;
  }
  return !query.readAllStandardOutput().trimmed().isEmpty();
#else
  (void)mimeType;
  return true;
#endif
}

WorkbookViewer DesktopWorkbookViewer(UrlOpener open) {
  return [open = std::move(open)](const std::filesystem::path& workbookPath, const std::string&) {
    OpenWorkbookOrItsFolder(workbookPath, DesktopNamesProgramFor(kWorkbookType),
                            DesktopNamesProgramFor(kFolderType),
                            [&open](const std::filesystem::path& path) {
                              return open(QUrl::fromLocalFile(PathText(path)));
                            });
  };
}

}  // namespace hakohige
