#include "desktop/form1_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/workbook_program.h"
#include "form/layout.h"
#include "form/units.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/workflow_table.h"
#include "tests/support/xlsx_fixture.h"

// GoogleTest finds PrintTo by argument-dependent lookup. QString lives in the global namespace, so
// this overload has to stand outside hakohige to be found when a comparison fails.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::FixtureSheet;
using testing::SixSheets;
using testing::Stage;
using testing::StateOf;
using testing::WindowState;
using testing::WindowUnderTest;

// The window's background. It is also the colour Expected gives while no title is shown, so a
// label in it cannot be told from the window.
const QColor kGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

// The workflow table's state as the window shows it.
WindowState Expected(const testing::WorkflowState& state) {
  // WindowState is filled by position, so the values must keep the order of its fields. The first
  // is the colour that tells a shown title (white) from a hidden one (green).
  return {state.titleShown ? kWhite : kGreen,
          QString::fromStdString(TitleOf(state)),
          state.command3Enabled,
          state.command4Enabled,
          state.picture2Shown,
          state.picture3Shown,
          state.sheetName};
}
WindowState NothingLoaded(const std::string& sheet = "サンプル") {
  return Expected(testing::NothingLoaded(sheet));
}

// Uses the stage's numeric value as the number of clicks to make, so the order of Stage and that
// of kReachingClicks must agree. It does not look at the present stage: the clicks start from a
// window with nothing loaded, as a new one is or one whose sheet choice has just changed.
void Reach(WindowUnderTest& window, Stage stage) {
  for (int i = 0; i < static_cast<int>(stage); ++i) {
    window.Click(window.Button(testing::kReachingClicks[i]));
  }
}

TEST(Form1WindowTest, StartsWithNothingLoaded) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  EXPECT_EQ(StateOf(window), NothingLoaded());
  EXPECT_TRUE(window.Option(0)->isChecked());
  for (const char* name : {"Command1", "Command2", "Command6"}) {
    EXPECT_TRUE(window.Button(name)->isEnabled()) << name;
  }
  const StepTable steps = {0, 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100};
  EXPECT_EQ(window.form().stepTable(), steps);
  DrawingSurface* picture3 = window.Picture("Picture3");
  ASSERT_EQ(picture3->ElementCount(ObjectArray::Line4), 21);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(picture3->IsObjectVisible({ObjectArray::Line4, i}), i == 0) << i;
    EXPECT_EQ(picture3->Line({ObjectArray::Line4, i}), (LineEnds{1500, 4440, 1500, 4080})) << i;
  }
  EXPECT_EQ(window.window().windowTitle(), QString::fromUtf8("１７．データの分析　　　by Quellor"));
  // A desktop with a Japanese face is told nothing at the start.
  window.window().WarnWithoutJapaneseFace();
  EXPECT_TRUE(window.failures.empty());
}

TEST(Form1WindowTest, ControlsStandAsDesigned) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  for (const layout::Control& control : layout::kControls) {
    const std::string name(control.name);
    SCOPED_TRACE(name);
    QWidget* widget = window.Find<QWidget>(name.c_str());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(control.rect.left / 15, control.rect.top / 15,
                                        control.rect.width / 15, control.rect.height / 15));
    const double points = control.fontPoints > 0 ? control.fontPoints : 9;
    EXPECT_EQ(widget->font().pixelSize(), PointsToPixels(points));
    const QString caption = QtText(control.caption);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->text(), caption);
    }
    const QString accessible =
        control.accessibleName.empty() ? caption : QtText(control.accessibleName);
    if (!accessible.isEmpty()) {
      EXPECT_EQ(widget->accessibleName(), accessible);
    }
  }
  // The designed font sizes, rounded as the designed platform rounds them.
  EXPECT_EQ(window.Label("Label2")->font().pixelSize(), 37);
  EXPECT_EQ(window.Label("Label1")->font().pixelSize(), 27);
  EXPECT_EQ(window.Button("Command2")->font().pixelSize(), 19);

  QLabel* label2 = window.Label("Label2");
  EXPECT_EQ(label2->text(), QString::fromUtf8("四分位数と箱ひげ図Ｂ"));
  EXPECT_EQ(label2->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(128, 128, 0));
  const QPalette system = QApplication::palette();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(window.Option(i)->palette().color(QPalette::Window), system.color(QPalette::Button))
        << i;
    EXPECT_TRUE(window.Option(i)->autoFillBackground()) << i;
  }
  // Inner areas: a one-pixel border on Picture2, two pixels on Picture3.
  EXPECT_EQ(window.Picture("Picture2")->InnerWidth(), 15585);
  EXPECT_EQ(window.Picture("Picture2")->InnerHeight(), 2520);
  EXPECT_EQ(window.Picture("Picture3")->InnerWidth(), 15555);
  EXPECT_EQ(window.Picture("Picture3")->InnerHeight(), 5235);
  for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command6"}) {
    EXPECT_FALSE(window.Button(name)->isDefault()) << name;
    EXPECT_FALSE(window.Button(name)->autoDefault()) << name;
  }
}

TEST(Form1WindowTest, TransitionsOfTheWorkflow) {
  FixtureFolder folder(SixSheets());
  for (const testing::WorkflowRow& row : testing::WorkflowRows()) {
    SCOPED_TRACE(std::string(StageName(row.from)) + ", " + row.click);
    // Each row gets a window of its own, so no row depends on what an earlier one left. The
    // workbook is shared.
    WindowUnderTest window(folder.workbook());
    Reach(window, row.from);
    window.Click(window.Find<QAbstractButton>(row.click));
    EXPECT_EQ(StateOf(window), Expected(row.to));
    EXPECT_TRUE(window.failures.empty());
  }
}

TEST(Form1WindowTest, ArrowKeysMoveTheSheetChoice) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  // Key events follow the focus, and a widget has that only in an active window.
  ASSERT_TRUE(testing::ShowActive(window.window()));
  // Starts from the last stage, so that the return to nothing loaded can be seen in the state.
  Reach(window, Stage::PlotShown);
  window.Option(0)->setFocus();
  QTest::keyClick(window.Option(0), Qt::Key_Right);
  EXPECT_TRUE(window.Option(1)->isChecked());
  EXPECT_EQ(StateOf(window), NothingLoaded("データ１"));
}

TEST(Form1WindowTest, TabOrderSkipsWhatIsDisabledOrHidden) {
  FixtureFolder folder(SixSheets());
  struct Row {
    Stage stage;
    std::vector<const char*> order;  // from the focus at start, by the tab key
  };
  const Row rows[] = {
      {Stage::NothingLoaded, {"Command2", "Command1", "Command6", "Option1(0)", "Command2"}},
      // The control beyond the designed window that opens the view comes after the designed
      // ones, enabled as ③ is.
      {Stage::PlotShown,
       {"Command2", "Command1", "Command3", "Picture2", "Command4", "Picture3", "Command6",
        "Option1(0)", "LessonView", "Command2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(StageName(row.stage));
    WindowUnderTest window(folder.workbook());
    ASSERT_TRUE(testing::ShowActive(window.window()));
    Reach(window, row.stage);
    window.Button("Command2")->setFocus();
    for (size_t i = 0; i < row.order.size(); ++i) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(row.order[i])) << i;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }
}

TEST(Form1WindowTest, FocusIsOnTheLoadButtonAtStart) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  ASSERT_TRUE(testing::ShowActive(window.window()));
  EXPECT_EQ(QApplication::focusWidget(), window.Button("Command2"));
}

// A title too long for Label1 is made smaller, then two lines, then shortened there; a line
// break is a blank where the label holds one line. A screen reader hears it whole, and the
// pointer is shown it whole where it is shortened.
TEST(Form1WindowTest, TitlesAreFittedIntoTheLabelAndKeptWhole) {
  struct Row {
    const char* name;
    std::string title;
    QString shown;  // empty: not checked
    int lines;
    int pixels;  // 0: between the floor and the designed size
    bool shortened;
  };
  const auto repeated = [](const char* text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const Row rows[] = {
      {"one line", "中学１年生の身長", QString::fromUtf8("中学１年生の身長"), 1, 27, false},
      {"a line break", "1組\n男子", QString::fromUtf8("1組 男子"), 1, 27, false},
      {"long", repeated("身", 40), {}, 1, 0, false},
      {"longer", repeated("身", 70), {}, 2, 11, false},
      {"too long", repeated("身", 300), {}, 2, 11, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixtureFolder folder({{"サンプル", row.title, {1, 2, 3}, {4, 5, 6}}});
    WindowUnderTest window(folder.workbook());
    window.Click(window.Button("Command2"));
    QLabel* label = window.Label("Label1");
    if (!row.shown.isEmpty()) {
      EXPECT_EQ(label->text(), row.shown);
    }
    EXPECT_EQ(label->text().count(QLatin1Char('\n')) + 1, row.lines);
    const int pixels = label->font().pixelSize();
    if (row.pixels != 0) {
      EXPECT_EQ(pixels, row.pixels);
    } else {
      EXPECT_GT(pixels, 11);
      EXPECT_LT(pixels, 27);
    }
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text().section('\n', 0, 0)),
              label->width() - 2);
    EXPECT_EQ(label->accessibleName(), QtText(row.title));
    EXPECT_EQ(label->toolTip().contains(QtText(row.title)), row.shortened);
    EXPECT_EQ(label->text().endsWith(QString::fromUtf8("…")), row.shortened);
  }
}

// A failure, from the workbook or from the hint's program, comes to the box, and the
// widgets show what they showed (Form1's own tests hold every failure's sentence and state).
TEST(Form1WindowTest, AFailureShowsTheBoxAndTheWindowStaysAsItWas) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  Reach(window, Stage::PlotShown);
  const QImage table = window.Picture("Picture2")->Picture(1);
  const QImage plot = window.Picture("Picture3")->Picture(1);
  const WindowState before = StateOf(window);

  std::filesystem::remove(folder.workbook());
  window.Click(window.Button("Command2"));
  // The workbook is put back so that the second failure comes from the viewer's exception and not
  // from the missing file.
  testing::ReplaceWorkbook(folder.workbook(), SixSheets());
  window.viewerFailure = [] {
    throw WorkbookError(WorkbookErrorKind::ApplicationUnavailable, "開くプログラムがない");
  };
  window.Click(window.Button("Command6"));

  ASSERT_EQ(window.failures.size(), 2u);
  EXPECT_TRUE(
      window.failures[0].startsWith(QString::fromUtf8("「データＢ.xlsx」が見つかりませんでした。")))
      << window.failures[0].toStdString();
  EXPECT_EQ(window.failures[1], QString::fromUtf8("開くプログラムがない"));
  EXPECT_EQ(StateOf(window), before);
  EXPECT_EQ(window.Picture("Picture2")->Picture(1), table);
  EXPECT_EQ(window.Picture("Picture3")->Picture(1), plot);
  // After two failures the window still takes a new choice of sheet and clears itself as usual.
  window.Click(window.Option(1));
  EXPECT_EQ(StateOf(window), NothingLoaded("データ１"));
}

// Information after a load comes to the box as such, and the load stands.
TEST(Form1WindowTest, ANoticeAfterALoadComesToTheBox) {
  FixtureFolder folder({{"サンプル", "表題", {1, 2}, {}}});
  testing::TempDir dir;
  WorkbookParts parts;
  parts.sheets = {
      {"サンプル", testing::SheetXml("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>欠席</t></is>"
                                     "</c></row>")}};
  // Replaces the fixture's workbook by one whose sheet holds nothing but a text in B2. The load
  // reports that cell as a notice, not as a failure, and still enables Command3.
  testing::WriteWorkbook(folder.workbook(), parts);
  WindowUnderTest window(folder.workbook());
  window.Click(window.Button("Command2"));
  EXPECT_TRUE(window.failures.empty());
  ASSERT_EQ(window.notices.size(), 1u);
  EXPECT_TRUE(window.notices[0].contains(QString::fromUtf8("B2「欠席」")));
  EXPECT_TRUE(window.Button("Command3")->isEnabled());
}

TEST(Form1WindowTest, TheErrorBoxHasTheCaptionAndOneButton) {
  FixtureFolder folder(SixSheets());
  WindowServices services = DesktopServices();
  services.form.workbookPath = folder.workbook().parent_path() / u8"ない.xlsx";
  Form1Window form(services);
  form.show();
  QString title;
  QString text;
  int buttons = 0;
  // Queued before the click, because the click returns only when the box is closed. The timer
  // fires in the box's own event loop, reads the box and presses OK; queued after the click, it
  // would never be reached.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  form.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(title, form.windowTitle());
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("「ない.xlsx」が見つかりませんでした。")))
      << text.toStdString();
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(form.isVisible());
}

// What Qt's accessibility interface, and so a screen reader, gives of a widget.
QString Accessible(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible == nullptr ? QString() : accessible->text(text);
}

// Every text of a widget's accessible tree, names and descriptions, one a line.
QString AccessibleTexts(QAccessibleInterface* accessible) {
  // Ends the recursion at a child for which Qt gives no interface. Otherwise a node's own texts
  // come first, then those of its children in order.
  if (accessible == nullptr) return {};
  QString texts = accessible->text(QAccessible::Name) + "\n" +
                  accessible->text(QAccessible::Description) + "\n";
  for (int i = 0; i < accessible->childCount(); ++i) texts += AccessibleTexts(accessible->child(i));
  return texts;
}

// Beside its name, each surface describes the numbers it shows, after every handler; nothing
// while it is hidden.
TEST(Form1WindowTest, TheSurfacesDescribeTheirNumbersToAScreenReader) {
  // For 1 to 5 the median 3 belongs to neither half, so the quartiles are the middles of 1, 2 and
  // of 4, 5: 1.5 and 4.5. For 10, 20 each half is a single value, and the median is 15.
  FixtureFolder folder({{"サンプル", "記録", {1, 2, 3, 4, 5}, {10, 20}}});
  const QString table = QString::fromUtf8(
      "単位は点。"
      "１組は、最小値 1、第１四分位数 1.5、第２四分位数 3、第３四分位数 4.5、最大値 5。"
      "２組は、最小値 10、第１四分位数 10、第２四分位数 15、第３四分位数 20、最大値 20。");
  // The plot's description is the table's with the axis put before it. From -1 to 21 by 2 makes 11
  // intervals around the values 1 to 20.
  const QString plot = QString::fromUtf8("数直線は -1 から 21 まで、目盛りは 2 ごと。") + table;
  struct Row {
    Stage stage;
    QString picture2;
    QString picture3;
  };
  const Row rows[] = {
      {Stage::NothingLoaded, "", ""},
      {Stage::Loaded, "", ""},
      {Stage::TableShown, table, ""},
      {Stage::PlotShown, table, plot},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(StageName(row.stage));
    WindowUnderTest window(folder.workbook());
    Reach(window, row.stage);
    DrawingSurface* picture2 = window.Picture("Picture2");
    DrawingSurface* picture3 = window.Picture("Picture3");
    // A picture and a chart, not a frame, which a screen reader passes over.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture2)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture3)->role(), QAccessible::Chart);
    EXPECT_EQ(Accessible(picture2, QAccessible::Name), QString::fromUtf8("四分位数の表"));
    EXPECT_EQ(Accessible(picture3, QAccessible::Name), QString::fromUtf8("箱ひげ図"));
    EXPECT_EQ(Accessible(picture2, QAccessible::Description), row.picture2);
    EXPECT_EQ(Accessible(picture3, QAccessible::Description), row.picture3);
    // Another sheet hides both surfaces, and their descriptions go with them.
    window.Click(window.Option(1));
    EXPECT_EQ(Accessible(picture2, QAccessible::Description), "");
    EXPECT_EQ(Accessible(picture3, QAccessible::Description), "");
  }
}

// The texts of every item of the accessible tree that a screen reader reaches (not invisible),
// as "role name", one an item, and the items of no name.
struct ReachedItems {
  QStringList items;
  QStringList nameless;
};
void Reach(QAccessibleInterface* accessible, ReachedItems& reached) {
  if (accessible == nullptr || accessible->state().invisible) return;
  const QString name = accessible->text(QAccessible::Name);
  const QString object = accessible->object() ? accessible->object()->objectName() : QString();
  reached.items << QString::number(accessible->role(), 16) + " " + name;
  if (name.isEmpty()) reached.nameless << object;
  for (int i = 0; i < accessible->childCount(); ++i) Reach(accessible->child(i), reached);
}

// What a screen reader finds in the window: every item it reaches has a name (the focus ring
// is no item, Label1 is none while it shows nothing), and after ①, ② and ③ a notification
// says, as the focus stays on the button, the title or what was drawn.
TEST(Form1WindowTest, AScreenReaderIsToldOfTheTitleAndOfEachDrawing) {
  FixtureFolder folder({{"サンプル", "記録", {1, 2, 3, 4, 5}, {10, 20}}});
  WindowUnderTest window(folder.workbook());
  ASSERT_TRUE(testing::ShowActive(window.window()));
  const auto announced = [&]() -> QString {
    auto* announcer = window.Find<QWidget>("Announcer");
    if (announcer == nullptr || !announcer->isVisible()) return {};
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    return accessible->text(QAccessible::Name);
  };
  struct Row {
    const char* click;
    QString announced;
  };
  const Row rows[] = {
      {nullptr, ""},
      {"Command2", QString::fromUtf8("記録")},
      {"Command3", QString::fromUtf8("四分位数の表を表示しました。")},
      {"Command4", QString::fromUtf8("箱ひげ図を表示しました。")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.click == nullptr ? "start" : row.click);
    if (row.click != nullptr) window.Click(window.Button(row.click));
    EXPECT_EQ(announced(), row.announced);
    ReachedItems reached;
    Reach(QAccessible::queryAccessibleInterface(&window.window()), reached);
    EXPECT_TRUE(reached.nameless.isEmpty()) << reached.nameless.join(", ").toStdString();
    EXPECT_TRUE(reached.items.contains(QString::number(QAccessible::Button, 16) +
                                       QString::fromUtf8(" ① データの読み込み")))
        << reached.items.join("\n").toStdString();
  }
  // The focus on a button, the ring around it, and still no nameless item.
  window.Button("Command2")->setFocus();
  ASSERT_TRUE(window.Find<QWidget>("FocusFrame")->isVisible());
  ReachedItems reached;
  Reach(QAccessible::queryAccessibleInterface(&window.window()), reached);
  EXPECT_TRUE(reached.nameless.isEmpty()) << reached.nameless.join(", ").toStdString();
}

// The message and notice boxes are read out: their text is in the box's accessible tree.
TEST(Form1WindowTest, TheBoxesTellAScreenReaderTheirText) {
  Form1Window form;
  form.show();
  for (const Message::Kind kind : {Message::Kind::Failure, Message::Kind::Information}) {
    const Message message{kind, "「データＢ.xlsx」が見つかりませんでした。"};
    SCOPED_TRACE(message.text);
    QString texts;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      ASSERT_NE(accessible, nullptr);
      role = accessible->role();
      texts = AccessibleTexts(accessible);
      box->button(QMessageBox::Ok)->click();
    });
    DesktopServices().showMessage(&form, message);
    EXPECT_TRUE(texts.contains(QtText(message.text))) << texts.toStdString();
    EXPECT_EQ(role, QAccessible::AlertMessage) << role;
  }
}

TEST(Form1WindowTest, TheHintHandsTheWorkbookToTheViewerAndChangesNothing) {
  FixtureFolder folder(SixSheets());
  for (const Stage stage : testing::kStages) {
    SCOPED_TRACE(StageName(stage));
    WindowUnderTest window(folder.workbook());
    Reach(window, stage);
    window.Click(window.Option(4));
    Reach(window, stage);
    const WindowState before = StateOf(window);
    window.Click(window.Button("Command6"));
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].first, folder.workbook());
    EXPECT_EQ(window.shown[0].second, "サンプル");
    EXPECT_EQ(StateOf(window), before);
    EXPECT_TRUE(window.failures.empty());
  }
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The hint on a free desktop: the workbook goes to the program xdg-mime names for .xlsx files;
// where it names none (xdg-open would hand the workbook to a web browser) or the program does
// not start, the folder opens in the file manager instead, where xdg-mime names one (else a
// web browser would show it), and the sentence says where the workbook is. xdg-mime here is a
// script on PATH that answers as its row gives.
TEST(Form1WindowTest, WithoutAProgramForWorkbooksTheHintOpensTheFolder) {
  testing::TempDir bin;
  const std::filesystem::path folder = bin.path() / u8"授業 の ブック";
  const std::filesystem::path workbook = folder / u8"自分の.xlsx";
  const QString folderText = PathText(folder);
  struct Row {
    const char* name;
    const char* program;      // what xdg-mime answers for .xlsx; null: there is no xdg-mime
    const char* fileManager;  // and for a folder
    bool programOpens;        // whether the opener starts a program for the workbook
    bool folderOpens;         // and for the folder
    std::vector<QUrl> opened;
    QString failure;  // empty: none
  };
  const QUrl fileUrl = QUrl::fromLocalFile(PathText(workbook));
  const QUrl folderUrl = QUrl::fromLocalFile(folderText);
  const QString noProgram =
      QString::fromUtf8("「自分の.xlsx」を開くプログラムが見つかりませんでした。");
  const QString shown = noProgram + QString::fromUtf8("ブックのあるフォルダー「") + folderText +
                        QString::fromUtf8("」を開きました。");
  const QString notShown = noProgram + QString::fromUtf8("ブックはフォルダー「") + folderText +
                           QString::fromUtf8("」にあります。");
  const char* calc = "libreoffice-calc.desktop";
  const char* files = "org.gnome.Nautilus.desktop";
  const Row rows[] = {
      {"a program named", calc, files, true, true, {fileUrl}, ""},
      {"none named", "", files, true, true, {folderUrl}, shown},
      {"a program that does not start", calc, files, false, true, {fileUrl, folderUrl}, shown},
      {"no file manager either", "", "", true, true, {}, notShown},
      {"a file manager that does not start", "", files, true, false, {folderUrl}, notShown},
      {"no xdg-mime to ask", nullptr, nullptr, true, true, {fileUrl}, ""},
  };
  const QByteArray path = qgetenv("PATH");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(bin.path() / "xdg-mime");
    if (row.program != nullptr) {
      std::ofstream(bin.path() / "xdg-mime")
          << "#!/bin/sh\ncase \"$3\" in\n  inode/directory) echo '" << row.fileManager
          << "' ;;\n  *) echo '" << row.program << "' ;;\nesac\n";
      std::filesystem::permissions(bin.path() / "xdg-mime", std::filesystem::perms::owner_all);
    }
    qputenv("PATH", QFile::encodeName(PathText(bin.path())));
    EXPECT_EQ(DesktopNamesProgramFor(kWorkbookType),
              row.program == nullptr || *row.program != '\0');
    std::vector<QUrl> opened;
    const WorkbookViewer viewer = DesktopWorkbookViewer([&](const QUrl& url) {
      opened.push_back(url);
      return url == fileUrl ? row.programOpens : row.folderOpens;
    });
    QString failure;
    try {
      viewer(workbook, "サンプル");
    } catch (const WorkbookError& error) {
      failure = QString::fromUtf8(error.what());
    }
    qputenv("PATH", path);
    EXPECT_EQ(opened, row.opened);
    if (row.failure.isEmpty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_TRUE(failure.startsWith(row.failure)) << failure.toStdString();
    }
  }
}
#endif

TEST(Form1WindowTest, TheEndButtonClosesTheWindow) {
  FixtureFolder folder(SixSheets());
  for (const Stage stage : testing::kStages) {
    SCOPED_TRACE(StageName(stage));
    WindowUnderTest window(folder.workbook());
    // Shown first, since a window never shown is not visible either and the check after the click
    // would prove nothing.
    window.window().show();
    Reach(window, stage);
    window.Click(window.Button("Command1"));
    EXPECT_FALSE(window.window().isVisible());
  }
}

// What the user sees at start: the green window, Label1 lost in it, each button in its place.
TEST(Form1WindowTest, TheStartWindowAsRendered) {
  FixtureFolder folder(SixSheets());
  WindowUnderTest window(folder.workbook());
  window.window().show();
  const QImage image = window.window().grab().toImage();
  // Widget coordinates serve directly as image pixels, which holds at a device pixel ratio of 1.
  const auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };
  EXPECT_EQ(pixel(700, 600), kGreen);
  // Label1's whole rectangle is the green of the window.
  for (int x = 456; x < 456 + 705; x += 50) {
    // Steps of 50 across and 5 down give 15 by 6 sample points over the 705 by 27 pixels.
    for (int y = 72; y < 72 + 27; y += 5) ASSERT_EQ(pixel(x, y), kGreen) << x << "," << y;
  }
  // Picture2 and Picture3 are hidden: their places are green too.
  EXPECT_EQ(pixel(280 + 500, 128 + 80), kGreen);
  EXPECT_EQ(pixel(280 + 500, 328 + 150), kGreen);
  for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command6", "Option1(0)",
                           "Option1(5)", "Label2"}) {
    SCOPED_TRACE(name);
    // QRect's right() and bottom() are the last pixels inside: a widget at 100 with width 80 has
    // right() 179, and 180 is already the window. Each edge is thus tested one pixel in from its
    // outermost pixel and one pixel outside, which catches a widget shifted or sized wrongly by a
    // few pixels.
    const QRect r = window.Find<QWidget>(name)->geometry();
    const int midY = r.top() + r.height() / 2;
    const int midX = r.left() + r.width() / 2;
    EXPECT_NE(pixel(r.left() + 1, midY), kGreen);
    EXPECT_NE(pixel(r.right() - 1, midY), kGreen);
    EXPECT_NE(pixel(midX, r.top() + 1), kGreen);
    EXPECT_NE(pixel(midX, r.bottom() - 1), kGreen);
    EXPECT_EQ(pixel(r.left() - 1, midY), kGreen);
    EXPECT_EQ(pixel(r.right() + 1, midY), kGreen);
    EXPECT_EQ(pixel(midX, r.top() - 1), kGreen);
    EXPECT_EQ(pixel(midX, r.bottom() + 1), kGreen);
  }
}

}  // namespace
}  // namespace hakohige
