#pragma once

// Why a workbook cannot be read, where the engine can say only that it found none or could not
// read it: the causes a user can act on, as the system tells them, and the sentence for each,
// in the manner of the engine's own (what failed, then what to do). Every face that reads files
// hands Form1 its way of asking the system (Form1Services::checkFile), and Form1 asks it of every
// workbook it opens.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "workbook/sheet_session.h"

namespace hakohige {

enum class FileTrouble {
  None,          // the file reads (so a damaged workbook): the engine's sentence stands
  Missing,       // nothing of that name where it was looked for: the engine's sentence stands
  Locked,        // another program holds it open and lets no other read it
  Folder,        // a folder, not a file
  NoPermission,  // the user may not read it
  Unreachable,   // its place cannot be reached: a network share, a drive that has gone
  UnusableName,  // a name the system cannot hold (a character it refuses)
  TooLong,       // a path longer than the system takes
};

// Asks the system about the file at a path.
using FileCheck = std::function<FileTrouble(const std::filesystem::path& path)>;

// What the C++ library can tell of the file on any system, from the causes of its errors
// (std::errc): the desktop's check. It cannot tell a locked file from one that may not be read;
// the Windows face asks Windows itself.
FileTrouble LibraryFileTrouble(const std::filesystem::path& path);

// The spreadsheet of createApplication, whose OpenWorkbook refuses a workbook it found missing
// or could not read with the sentence of the trouble check finds, where it names one; without a
// check, the spreadsheet as it is.
ApplicationFactory WithFileTroubles(ApplicationFactory createApplication, FileCheck check);

// What the user is told of a trouble with the workbook at path; none for None and Missing,
// where the engine's sentence stands. Its place is shown whole (WholePath), as the user gave it.
std::optional<std::string> FileTroubleMessage(FileTrouble trouble,
                                              const std::filesystem::path& path);

}  // namespace hakohige
