// ①, ② and ③ as a click runs them on the shipped workbook's sample sheet, each with the
// repaint of what it changed, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "desktop/form1_window.h"

namespace {

hakohige::Form1Window& Window() {
  static hakohige::Form1Window* form = [] {
    hakohige::WindowServices services = hakohige::DesktopServices();
    services.form.workbookPath =
        std::filesystem::path(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));
    services.showMessage = [](QWidget*, const hakohige::Message& message) {
      qFatal("%s", message.text.c_str());
    };
    auto* window = new hakohige::Form1Window(services);
    window->show();
    QApplication::processEvents();
    // Each benchmark starts from a drawn table and plot, as a user clicking again would.
    for (const char* name : {"Command2", "Command3", "Command4"}) {
      window->findChild<QPushButton*>(name)->click();
    }
    QApplication::processEvents();
    return window;
  }();
  return *form;
}

// One click, then the events that repaint what it changed.
void Click(benchmark::State& state, const char* buttonName) {
  QPushButton* button = Window().findChild<QPushButton*>(buttonName);
  for (auto _ : state) {
    button->click();
    QApplication::processEvents();
  }
}

void BM_Load(benchmark::State& state) { Click(state, "Command2"); }
void BM_SummaryTable(benchmark::State& state) { Click(state, "Command3"); }
void BM_BoxPlot(benchmark::State& state) { Click(state, "Command4"); }
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxPlot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
