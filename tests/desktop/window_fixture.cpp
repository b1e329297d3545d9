/*
 * Builds the program's main window for a test with its outside effects replaced by recorders, and
 * reads back what the window shows. The constructor wires the services before the window is made;
 * tests then find controls by object name, click them, and compare the recorded messages and
 * viewer calls or a WindowState snapshot.
 */
#include "tests/desktop/window_fixture.h"

#include <QProcess>
#include <QTest>
#include <ostream>

#include "form/file_trouble.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige::testing {

WindowUnderTest::WindowUnderTest(std::filesystem::path workbook) {
  WindowServices services;
  services.form.workbookPath = std::move(workbook);
  services.form.createApplication = CreateApplication;
  services.form.checkFile = LibraryFileTrouble;  // as the desktop's own services ask
  // The callbacks hold this, so the fixture must stay at one address while its window lives.
  services.form.viewer = [this](const std::filesystem::path& path, const std::string& sheet) {
    // Runs before the recording, so a call that throws leaves no entry in shown.
    if (viewerFailure) viewerFailure();
    shown.emplace_back(path, sheet);
  };
  services.showMessage = [this](QWidget*, const Message& message) {
    (message.kind == Message::Kind::Failure ? failures : notices).push_back(QtText(message.text));
  };
  window_ = std::make_unique<Form1Window>(services);
}

QRadioButton* WindowUnderTest::Option(int index) {
  return Find<QRadioButton>(("Option1(" + std::to_string(index) + ")").c_str());
}

void WindowUnderTest::Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

// Standard error is left out, and a tool that cannot start gives an empty string.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

WindowState StateOf(WindowUnderTest& window) {
  QLabel* label1 = window.Label("Label1");
  // isHidden, unlike isVisible, does not depend on the window itself being shown.
  return {label1->palette().color(QPalette::Window),
          label1->text(),
          window.Button("Command3")->isEnabled(),
          window.Button("Command4")->isEnabled(),
          !window.Picture("Picture2")->isHidden(),
          !window.Picture("Picture3")->isHidden(),
          window.form().sheetName()};
}

// GoogleTest finds this through WindowState's namespace when a comparison fails.
void PrintTo(const WindowState& state, std::ostream* out) {
  *out << "{Label1 " << state.label1Background.name().toStdString() << " \""
       << state.label1Caption.toStdString() << "\", ② " << state.command3Enabled << ", ③ "
       << state.command4Enabled << ", Picture2 " << state.picture2Shown << ", Picture3 "
       << state.picture3Shown << ", sheet " << state.sheetName << "}";
}

}  // namespace hakohige::testing
