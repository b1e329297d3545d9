/*
 * Checks how Qt's own Japanese texts are found and put to use. The first test gives the loader
 * lists of folders and a translator of its own; the second installs the translations into the
 * running application and asks for texts through it. That application is shared with other tests,
 * so the second test undoes its installation at the end.
 */
#include "desktop/japanese_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include "desktop/qt_text.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

QString QtFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// The program's folder first, then Qt's; a folder without the file is passed over.
TEST(JapaneseTranslationsTest, TheFirstFolderThatHoldsThemIsUsed) {
  testing::TempDir dir;
  const QString beside = PathText(dir.path() / "translations");
  const QString empty = PathText(dir.path() / "empty");
  QDir().mkpath(beside);
  QDir().mkpath(empty);
  // QFile::copy refuses to overwrite and fails without a source, so this stops the test when Qt's
  // folder lacks the file that the first two rows need.
  ASSERT_TRUE(QFile::copy(QDir(QtFolder()).filePath(kQtJapaneseFile),
                          QDir(beside).filePath(kQtJapaneseFile)));
  struct Row {
    const char* name;
    QStringList folders;
    QString found;  // the folder of the file used; empty: none
  };
  const Row rows[] = {
      {"beside the program", {beside, QtFolder()}, beside},
      {"Qt's, when the program's folder has none", {empty, QtFolder()}, QtFolder()},
      {"none", {empty}, QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTranslator translator;
    EXPECT_EQ(LoadQtJapanese(translator, row.folders), !row.found.isEmpty());
    if (!row.found.isEmpty()) {
      // absolutePath drops the file name on the left, so folder is compared with folder.
      EXPECT_EQ(QFileInfo(translator.filePath()).absolutePath(), QDir(row.found).absolutePath());
    }
  }
  EXPECT_EQ(JapaneseTranslationFolders().front(), TranslationsBesideProgram());
}

// Installed, Qt's dialogs speak Japanese whatever the system's language.
TEST(JapaneseTranslationsTest, TheDialogsSpeakJapanese) {
  QTranslator* translator = InstallJapaneseTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr);
  struct Row {
    const char* context;
    const char* english;
  };
  const Row rows[] = {{"QFileDialog", "&Save"},
                      {"QFileDialog", "File &name:"},
                      {"QPrintDialog", "Print"},
                      {"QPlatformTheme", "Cancel"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.english);
    const QString translated = QCoreApplication::translate(row.context, row.english);
    // translate hands back the source text when it finds no translation, so an equal text means
    // that nothing was loaded for it.
    EXPECT_NE(translated, QString::fromLatin1(row.english));
    // Kana and kanji lie above U+3000. One such character is enough, as a translation may keep
    // Latin letters for its shortcut.
    EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](QChar c) {
      return c.unicode() >= 0x3000;
    })) << translated.toStdString();
  }
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
}  // namespace hakohige
