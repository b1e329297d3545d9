/*
 * Turns the parts of a workbook into the named entries of a package, and writes such a list to
 * disk as a zip through libzip. BuildPackage works only in memory: it generates the content types,
 * the relationships and the workbook part around the given XML. WriteZip knows nothing of
 * workbooks and writes the entries it is handed, so its failures are about the file or libzip. The
 * two share no state; a caller passes the result of the first to the second.
 */
#include "tools/package_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

#include "tools/tool_main.h"

namespace hakohige {

namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// 2024-04-01 00:00 in DOS form: a fixed stamp keeps the bytes the same on every build.
constexpr zip_uint16_t kDosTime = 0;
// The year since 1980 stands from bit 9 up, the month in bits 5 to 8 and the day in bits 0 to 4:
// 44 * 512 + 4 * 32 + 1 = 22657.
constexpr zip_uint16_t kDosDate = ((2024 - 1980) << 9) | (4 << 5) | 1;

// Copies the reason into the exception's own text, because the string from zip_strerror belongs to
// the archive, which is discarded while the exception unwinds.
std::runtime_error ZipFailure(const std::filesystem::path& path, const char* what) {
  return std::runtime_error("cannot write " + Utf8FromPath(path) + ": " + what);
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<PackageEntry>& entries,
              ZipMethod method) {
  // ZIP_EXCL below refuses a file that exists, so an earlier one has to go first; a missing one is
  // no error here. From this point the old content is gone, even if a later step throws.
  std::filesystem::remove(path);
  int error = 0;
  // Until release, every exit by exception runs zip_discard, which drops the pending entries
  // without writing them.
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      zip_open(Utf8FromPath(path).c_str(), ZIP_CREATE | ZIP_EXCL, &error), &zip_discard);
  if (!archive) throw ZipFailure(path, "zip_open failed");
  for (const PackageEntry& entry : entries) {
    // The last argument 0 leaves the bytes with the entry: libzip neither copies nor frees them.
    zip_source_t* source =
        zip_source_buffer(archive.get(), entry.content.data(), entry.content.size(), 0);
    if (!source) throw ZipFailure(path, zip_strerror(archive.get()));
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds, so after a failure it is still
      // ours to free.
      zip_source_free(source);
      throw ZipFailure(path, zip_strerror(archive.get()));
    }
    const zip_int32_t compression = method == ZipMethod::Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive.get(), index, compression, 9) != 0 ||
        zip_file_set_dostime(archive.get(), index, kDosTime, kDosDate, 0) != 0) {
      throw ZipFailure(path, zip_strerror(archive.get()));
    }
  }
  // zip_close reads the buffers, which the entries own until it returns.
  if (zip_close(archive.get()) != 0) throw ZipFailure(path, zip_strerror(archive.get()));
  // A successful zip_close has already freed the archive, and discarding it again would be a
  // double free. After a failed one the handle is still open, and the throw above leaves it to
  // zip_discard.
  archive.release();
}

// The same conditions decide whether a part is declared and whether it is added as an entry; they
// must stay in step, or the package would name a part it does not hold.
std::vector<PackageEntry> BuildPackage(const WorkbookParts& parts) {
  const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

  std::string types =
      header +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string workbookRels =
      header +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::string sheetList;
  for (size_t i = 0; i < parts.sheets.size(); ++i) {
    // One number ties a sheet together: the second sheet is sheet2.xml, relationship rId2 and
    // sheetId 2.
    const std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    // Targets are relative to the folder of the workbook part, xl/, unlike the part names in the
    // content types, which start at the package root.
    workbookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelationshipBase +
                    "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    sheetList += "<sheet name=\"" + XmlEscape(parts.sheets[i].name) + "\" sheetId=\"" + n +
                 "\" r:id=\"rId" + n + "\"/>";
  }
  // Ids go on after the sheets: with two sheets the styles get rId3 and the shared strings rId4,
  // or rId3 if there are no styles.
  size_t nextId = parts.sheets.size() + 1;
  if (!parts.styles.empty()) {
    types +=
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    workbookRels += "<Relationship Id=\"rId" + std::to_string(nextId++) + "\" Type=\"" +
                    kRelationshipBase + "/styles\" Target=\"styles.xml\"/>";
  }
  if (!parts.sharedStrings.empty()) {
    types +=
        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    workbookRels += "<Relationship Id=\"rId" + std::to_string(nextId++) + "\" Type=\"" +
                    kRelationshipBase + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  }
  types += "</Types>";
  workbookRels += "</Relationships>";

  const std::string rootRels =
      header +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      kRelationshipBase + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const std::string workbook = header + "<workbook xmlns=\"" + kMainNamespace + "\" xmlns:r=\"" +
                               kRelationshipBase + "\">" +
                               (parts.date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
                               "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>" +
                               sheetList + "</sheets></workbook>";

  std::vector<PackageEntry> entries = {
      {"[Content_Types].xml", types},
      {"_rels/.rels", rootRels},
      {"xl/workbook.xml", workbook},
      {"xl/_rels/workbook.xml.rels", workbookRels},
  };
  // Names the entries by the same counting from 1 as the loop above, so each declared sheet finds
  // its XML.
  for (size_t i = 0; i < parts.sheets.size(); ++i) {
    entries.push_back(
        {"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", parts.sheets[i].xml});
  }
  if (!parts.styles.empty()) entries.push_back({"xl/styles.xml", parts.styles});
  if (!parts.sharedStrings.empty())
    entries.push_back({"xl/sharedStrings.xml", parts.sharedStrings});
  return entries;
}

}  // namespace hakohige
