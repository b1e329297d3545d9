/*
 * Turns a failed opening of a workbook into a sentence that tells the user what to do. An
 * application made through the wrapped factory passes its calls on, and asks the check about the
 * path only once opening has failed. The check names a kind of trouble, which is then worded as a
 * message. Where no message fits, the application's own error goes on unchanged.
 */
#include "form/file_trouble.h"

#include <cerrno>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "workbook/path_text.h"
#include "workbook/spreadsheet.h"

namespace hakohige {

namespace {

// Comparing with std::errc matches portable conditions, so codes of the system category are
// recognised as well as plain errno values. A code not listed gives None, which leads to no
// message.
FileTrouble TroubleOf(const std::error_code& error) {
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    return FileTrouble::NoPermission;
  if (error == std::errc::is_a_directory) return FileTrouble::Folder;
  if (error == std::errc::filename_too_long) return FileTrouble::TooLong;
  if (error == std::errc::invalid_argument || error == std::errc::illegal_byte_sequence)
    return FileTrouble::UnusableName;
  // A share whose server has gone, a mount that answers no more, a drive taken out.
  for (const std::errc gone :
       {std::errc::host_unreachable, std::errc::network_unreachable, std::errc::network_down,
        std::errc::network_reset, std::errc::not_connected, std::errc::timed_out,
        std::errc::connection_aborted, std::errc::connection_refused, std::errc::connection_reset,
        std::errc::io_error, std::errc::no_such_device, std::errc::no_such_device_or_address}) {
    if (error == gone) return FileTrouble::Unreachable;
  }
  return FileTrouble::None;
}

// The application of another, whose OpenWorkbook says the trouble check finds.
class TroubleTellingApplication : public Application {
 public:
  TroubleTellingApplication(std::unique_ptr<Application> application, const FileCheck& check)
      : application_(std::move(application)), check_(check) {}

  void OpenWorkbook(const std::filesystem::path& path) override {
    try {
      application_->OpenWorkbook(path);
    } catch (const WorkbookError& error) {
      // Other kinds of error are not about reading the file, so they pass through without the
      // check being asked.
      if (error.kind() != WorkbookErrorKind::WorkbookMissing &&
          error.kind() != WorkbookErrorKind::WorkbookUnreadable)
        throw;
      const std::optional<std::string> cause = FileTroubleMessage(check_(path), path);
      // Rethrows the very error caught, with its own type and text.
      if (!cause) throw;
      // The kind stays as it was and only the text changes, so callers that decide by kind behave
      // the same.
      throw WorkbookError(error.kind(), *cause);
    }
  }
  void SetVisible(bool visible) override { application_->SetVisible(visible); }
  std::unique_ptr<Workbook> WorkbookByName(const std::string& fileName) override {
    return application_->WorkbookByName(fileName);
  }
  void Quit() override { application_->Quit(); }

 private:
  std::unique_ptr<Application> application_;
  FileCheck check_;
};

}  // namespace

ApplicationFactory WithFileTroubles(ApplicationFactory createApplication, FileCheck check) {
  // An empty check could not be called later, so the factory is given back unwrapped.
  if (!check) return createApplication;
  // The factory may be called repeatedly: each call makes a new inner application, and each
  // wrapper keeps its own copy of the check.
  return [createApplication = std::move(createApplication), check = std::move(check)] {
    return std::unique_ptr<Application>(
        std::make_unique<TroubleTellingApplication>(createApplication(), check));
  };
}

// Goes from the cheapest question to the surest: the path's status, then whether it is a folder,
// and at last a trial opening for reading. It never answers Locked, so that message needs another
// check.
FileTrouble LibraryFileTrouble(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Must come before the test of error, which may be set for a missing file too; TroubleOf would
  // turn that into None and lose the unusable name.
  if (status.type() == std::filesystem::file_type::not_found) {
    // A name UTF-8 cannot write (a lone surrogate) that is not found was one the file system
    // could not hold (FAT, Wine); where it can (NTFS), such a file is found and reads.
    return PathFitsUtf8(path) ? FileTrouble::Missing : FileTrouble::UnusableName;
  }
  if (error) return TroubleOf(error);
  // Asked before the trial opening, as some systems let a folder be opened as a stream.
  if (std::filesystem::is_directory(status)) return FileTrouble::Folder;
  // Library calls don't clear errno, so a value left from earlier would be taken for the cause of
  // this opening's failure.
  errno = 0;
  const std::ifstream file(path, std::ios::binary);
  if (file) return FileTrouble::None;
  // The stream itself gives no reason; if errno is still 0, the cause is unknown and None is
  // answered.
  return errno != 0 ? TroubleOf(std::error_code(errno, std::generic_category()))
                    : FileTrouble::None;
}

std::optional<std::string> FileTroubleMessage(FileTrouble trouble,
                                              const std::filesystem::path& path) {
  const std::string file = "「" + WorkbookFileName(path) + "」";
  switch (trouble) {
    // These two give no sentence, so the caller keeps the error it already has.
    case FileTrouble::None:
    case FileTrouble::Missing:
      break;
    case FileTrouble::Locked:
      return "ほかのプログラムが" + file +
             "を開いているため読み込めませんでした。そのプログラムでブックを閉じてから、"
             "もう一度操作してください。";
    case FileTrouble::Folder:
      return file +
             "はフォルダーのため、ブックとして読み込めませんでした。フォルダーの中のブック"
             "（.xlsx のファイル）を開いてください。";
    case FileTrouble::NoPermission:
      return file +
             "を読む権限がないため読み込めませんでした。ファイルの持ち主かパソコンの管理者に、"
             "読めるようにしてもらってください。";
    case FileTrouble::Unreachable:
      // Names the folder as well as the file, since it is the place that has to be connected
      // again.
      return file + "のある場所「" + PathUtf8(WholePath(path).parent_path()) +
             "」につながらないため読み込めませんでした。ネットワークや USB メモリーの接続を"
             "確かめてから、もう一度操作してください。";
    case FileTrouble::UnusableName:
      return file +
             "は、名前にこのパソコンで使えない文字があるため開けませんでした。ファイルの名前を"
             "変えてから、もう一度操作してください。";
    case FileTrouble::TooLong:
      return file +
             "は、ある場所の名前が長すぎるため開けませんでした。ブックを名前の短いフォルダー"
             "（デスクトップなど）に移してから、もう一度操作してください。";
  }
  return std::nullopt;
}

}  // namespace hakohige
