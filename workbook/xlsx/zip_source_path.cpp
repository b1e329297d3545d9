#include <zip.h>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

zip_source* OpenPathSource(const std::filesystem::path& path, zip_error* error) {
#ifdef _WIN32
  // The narrow form of a path is in the ANSI code page, which cannot name "データＢ.xlsx"
  // on every system; the wide form always can.
  return zip_source_win32w_create(path.c_str(), 0, -1, error);
#else
  return zip_source_file_create(path.c_str(), 0, -1, error);
#endif
}

}  // namespace hakohige::xlsx
