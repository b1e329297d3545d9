/*
 * Finds Qt's Japanese texts by trying folders in order and registers the first file that loads
 * with the application.
 */
#include "desktop/japanese_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace hakohige {

QString TranslationsBesideProgram() {
  // Qt knows this path only once the application object exists.
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}

QStringList JapaneseTranslationFolders() {
  return {TranslationsBesideProgram(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool LoadQtJapanese(QTranslator& translator, const QStringList& folders) {
  for (const QString& folder : folders) {
    if (translator.load(QString::fromLatin1(kQtJapaneseFile), folder)) return true;
  }
  return false;
}

QTranslator* InstallJapaneseTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  // Installation is tried only after a successful load; if either fails, the translator is deleted
  // at once rather than kept until the application ends.
  if (!LoadQtJapanese(*translator, JapaneseTranslationFolders()) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace hakohige
