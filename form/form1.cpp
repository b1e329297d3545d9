#include "form/form1.h"

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "form/box_plot.h"
#include "form/layout.h"
#include "form/load_notice.h"
#include "form/summary_table.h"
#include "form/table_html.h"
#include "workbook/sample_sheet_viewer.h"
#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

// A step that cannot go on, with the sentence for the user; the action is undone.
class ActionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string NoScaleText(MissingScale missing) {
  switch (missing) {
    case MissingScale::NoData:
      return "どちらの組にもデータがないため、箱ひげ図をかけません。"
             "シートのＢ列とＣ列の２行目から数値を入れて、① から操作し直してください。";
    case MissingScale::SpanTooWide:
      break;
  }
  return "データの範囲が広すぎるため、箱ひげ図をかけません。"
         "最大値と最小値の差がもっと小さくなるようにしてください。";
}

}  // namespace

Form1::Form1(Form1Services services, KeptPicture& picture2, KeptPicture& picture3)
    : services_(std::move(services)),
      workbookPath_(services_.workbookPath),
      picture2_(picture2),
      picture3_(picture3) {
  controls_.caption = layout::kCaption;
  Load();
}

void Form1::ShowNothingLoaded() {
  controls_.label1OnWhite = false;
  controls_.command3Enabled = false;
  picture2_.Hide();
  controls_.command4Enabled = false;
  picture3_.Hide();
}

// The start-up, before the window is first shown.
void Form1::Load() {
  ShowNothingLoaded();
  sheetName_ = layout::kSheetNames[0];
  FillStepTable(stepTable_);
  for (int i = 1; i < layout::kTickMarkCount; ++i) picture3_.AddCopy(ObjectArray::Line4, i);
}

// Option1(index): サンプル, データ１ to データ５.
void Form1::Option1Click(int index) {
  sheetName_ = layout::kSheetNames.at(static_cast<size_t>(index));
  controls_.label1Caption.clear();
  ShowNothingLoaded();
}

// ① データの読み込み: ③ waits for ② to summarise the new data, so that no plot is drawn from
// the summaries of an earlier load under this load's names.
// What the load read in a way the pupil may not have meant follows it as information.
std::optional<Message> Form1::Command2Click() {
  std::optional<std::string> notice;
  const std::optional<Message> failure = Guarded([&] {
    const LoadNotes notes = LoadSheet(workbookPath_, sheetName_, seriesTable_, CreateApplication);
    controls_.label1OnWhite = true;
    controls_.label1Caption = CellText(seriesTable_.title);
    controls_.command3Enabled = true;
    controls_.command4Enabled = false;
    notice = LoadNotice(notes, seriesTable_);
  });
  if (failure) return failure;
  if (notice) return Message{Message::Kind::Information, std::move(*notice)};
  return std::nullopt;
}

// ② 四分位数等を表示: series 0 is sorted, summarised and drawn before series 1 is touched.
std::optional<Message> Form1::Command3Click() {
  return Guarded([this] {
    DrawTableFrame(picture2_, seriesTable_);
    for (int k = 0; k < 2; ++k) {
      seriesSummary_[k] = SummarizeSeries(seriesTable_.value[k], seriesTable_.count[k]);
      DrawTableRow(picture2_, seriesTable_, seriesSummary_[k], k);
    }
    tableText_ = SummaryTableText(seriesTable_, seriesSummary_);
    tableHtml_ = TableHtml(tableText_);
    controls_.command4Enabled = true;
  });
}

// ③ 箱ひげ図を表示: without a scale nothing is drawn, and the plot on view stays as it was.
std::optional<Message> Form1::Command4Click() {
  return Guarded([this] {
    const AxisScaleResult found =
        ComputeAxisScale(stepTable_, seriesSummary_[0], seriesSummary_[1], TickValuesFit);
    if (!found.scale) throw ActionFailure(NoScaleText(found.missing));
    DrawBoxPlot(picture3_, *found.scale, seriesTable_, seriesSummary_);
  });
}

// データ作成のヒント
std::optional<Message> Form1::Command6Click() {
  return Guarded([this] {
    const WorkbookViewer viewer = services_.viewer;
    OpenSampleSheet(services_.workbookPath,
                    [viewer] { return CreateApplicationWithViewer(viewer); });
  });
}

std::optional<Message> Form1::OpenWorkbook(const std::filesystem::path& path) {
  return Guarded([&] {
    // Read as far as its list of sheets, so that a file that is no workbook is refused now.
    const std::unique_ptr<Application> application = CreateApplication();
    application->OpenWorkbook(path);
    application->WorkbookByName(WorkbookFileName(path))->WorksheetNames();
    workbookPath_ = path;
    controls_.caption = std::string(layout::kCaption);
    if (path != services_.workbookPath) controls_.caption += "　－　" + WorkbookFileName(path);
    controls_.label1Caption.clear();
    ShowNothingLoaded();
  });
}

std::optional<Message> Form1::Guarded(const std::function<void()>& action) {
  KeptPicture::State picture2 = picture2_.state();
  KeptPicture::State picture3 = picture3_.state();
  std::filesystem::path workbookPath = workbookPath_;
  ControlStates controls = controls_;
  std::string tableText = tableText_;
  std::string tableHtml = tableHtml_;
  SeriesTable seriesTable = seriesTable_;
  const std::array<SeriesSummary, 2> seriesSummary = seriesSummary_;
  std::string text;
  try {
    action();
    return std::nullopt;
  } catch (const WorkbookError& error) {
    text = error.what();
  } catch (const ActionFailure& failure) {
    text = failure.what();
  } catch (const std::bad_alloc&) {
    text =
        "メモリが足りなくなったため、操作を続けられませんでした。"
        "ほかのプログラムを閉じてから、もう一度操作してください。";
  } catch (const std::exception& error) {
    text = std::string("思いがけないエラーが起きたため、操作を続けられませんでした（") +
           error.what() + "）。もう一度操作してください。";
  } catch (...) {
    text =
        "思いがけないエラーが起きたため、操作を続けられませんでした。"
        "もう一度操作してください。";
  }
  // Moved back, so that putting things back needs no memory after running out of it.
  picture2_.Restore(std::move(picture2));
  picture3_.Restore(std::move(picture3));
  workbookPath_ = std::move(workbookPath);
  controls_ = std::move(controls);
  tableText_ = std::move(tableText);
  tableHtml_ = std::move(tableHtml);
  seriesTable_ = std::move(seriesTable);
  seriesSummary_ = seriesSummary;
  return Message{Message::Kind::Failure, std::move(text)};
}

}  // namespace hakohige
