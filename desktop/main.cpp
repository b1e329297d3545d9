#include <QApplication>
#include <QFile>
#include <filesystem>
#include <optional>

#include "desktop/form1_window.h"
#include "desktop/japanese_translations.h"
#include "desktop/qt_text.h"
#include "desktop/window_icon.h"

namespace {

// The workbook named on the command line, if any: the first argument, which a file manager's
// "open with" passes. It is only ever read as a workbook.
std::optional<std::filesystem::path> WorkbookArgument(int argc, char* argv[]) {
  if (argc < 2) return std::nullopt;
  return hakohige::PathFrom(QFile::decodeName(argv[1]));
}

}  // namespace

int main(int argc, char* argv[]) {
  // Qt is handed the program's name alone: every argument is the user's, and none can change
  // how Qt runs (its platform, style or plug-ins), whatever a file is called.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setWindowIcon(hakohige::WindowIcon());
  hakohige::InstallJapaneseTranslations(application);
  hakohige::Form1Window form;
  form.showMaximized();
  // After the window is shown, so that a refusal's box stands over it.
  if (const auto workbook = WorkbookArgument(argc, argv)) form.OpenWorkbook(*workbook);
  return application.exec();
}
