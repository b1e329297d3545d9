#pragma once

// Qt's own texts in Japanese (the file and print dialogs, the message box's buttons) whatever
// the system's language: Qt's Japanese translations, from the program's folder first, so that
// the folder works on a machine without them, then from where Qt keeps its translations.

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace hakohige {

// The file of Qt's Japanese translations that the program uses, and where it is found.
inline constexpr char kQtJapaneseFile[] = "qtbase_ja.qm";
QString TranslationsBesideProgram();  // "translations" in the program's folder
QStringList JapaneseTranslationFolders();

// Loads the translations from the first of the folders that holds them into translator;
// false when none does.
bool LoadQtJapanese(QTranslator& translator, const QStringList& folders);

// Installs them into the application, which owns the translator; the translator, or null
// when no folder holds them (the dialogs are then in English).
QTranslator* InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace hakohige
