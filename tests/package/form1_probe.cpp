// Preloaded into the packaged program (LD_PRELOAD) by the package test, which so runs the
// program exactly as shipped, with no option of its own for tests. Once the program's window
// is shown, the probe clicks ① as a user would and ends the program, printing what it saw:
//
//   window: <caption>, maximised, with icon
//   translations: beside the program | <the file of Qt's Japanese texts> | none
//   title: <Label1's caption after ①>
//   failure: <the error box's message>      (only when one appeared)
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace {

void Print(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QWidget* ShownForm1() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("Form1") && widget->isVisible()) return widget;
  }
  return nullptr;
}

void ClickLoad(QWidget* form) {
  Print(
      QStringLiteral("window: %1, %2, %3")
          .arg(form->windowTitle(),
               form->isMaximized() ? QStringLiteral("maximised") : QStringLiteral("not maximised"),
               QApplication::windowIcon().isNull() ? QStringLiteral("without icon")
                                                   : QStringLiteral("with icon")));
  QString translations = QStringLiteral("none");
  for (const QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("translations");
    translations = QFileInfo(translator->filePath()).absolutePath() == beside
                       ? QStringLiteral("beside the program")
                       : translator->filePath();
  }
  Print(QStringLiteral("translations: ") + translations);
  // An error box runs its own event loop inside the click; this reads and closes it there.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Print(QStringLiteral("failure: ") + box->text());
      box->done(QMessageBox::Ok);
    }
  });
  form->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  Print(QStringLiteral("title: ") + form->findChild<QLabel*>(QStringLiteral("Label1"))->text());
  QApplication::exit(0);
}

// Runs from the program's event loop, posted again until the window is shown.
void AwaitForm1(int triesLeft) {
  if (QWidget* form = ShownForm1()) {
    ClickLoad(form);
  } else if (triesLeft == 0) {
    Print(QStringLiteral("failure: no window Form1 was shown"));
    QApplication::exit(2);
  } else {
    QTimer::singleShot(0, [triesLeft] { AwaitForm1(triesLeft - 1); });
  }
}

void StartProbe() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { AwaitForm1(10000); }, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
