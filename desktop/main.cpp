#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "desktop/form1_window.h"
#include "desktop/japanese_translations.h"
#include "desktop/qt_text.h"
#include "desktop/window_icon.h"

namespace {

// The workbook named on the command line, if any: the first argument, which a file manager's
// "open with" passes. It is only ever read as a workbook. On Windows argv is in the ANSI code
// page, which cannot name every file; Qt's arguments() are read from the wide command line.
std::optional<std::filesystem::path> WorkbookArgument(int argc, char* argv[]) {
#ifdef Q_OS_WIN
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) return std::nullopt;
  return hakohige::PathFrom(arguments.at(1));
#else
  if (argc < 2) return std::nullopt;
  return hakohige::PathFrom(QFile::decodeName(argv[1]));
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // Qt is handed the program's name alone: every argument is the user's, and none can change
  // how Qt runs (its platform, style or plug-ins), whatever a file is called. On Windows Qt
  // reads the wide command line only when handed argc and argv unchanged; there a workbook
  // comes as a whole path ("C:\..."), which no option of Qt's looks like.
#ifdef Q_OS_WIN
  int qtArgc = argc;
#else
  int qtArgc = 1;
#endif
  QApplication application(qtArgc, argv);
  QApplication::setWindowIcon(hakohige::WindowIcon());
  hakohige::InstallJapaneseTranslations(application);
  hakohige::Form1Window form;
  form.showMaximized();
  form.WarnWithoutJapaneseFace();
  // After the window is shown, so that a refusal's box stands over it.
  if (const auto workbook = WorkbookArgument(argc, argv)) form.OpenWorkbook(*workbook);
  return application.exec();
}
