/*
 * Turns the parts of a workbook into the entries of an xlsx package, and writes entries to a zip
 * file. BuildPackage works in memory only: it adds the content types, the relationships and the
 * workbook part around the sheets it is given. Its list can go straight to WriteZip, which builds
 * the whole archive before it opens the output. The two share no state, so WriteZip takes entries
 * from elsewhere as well.
 */
#include "tools/package_writer.h"

#include <fstream>
#include <stdexcept>

#include "tools/tool_main.h"
#include "tools/zip_writer.h"

namespace hakohige {

namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<PackageEntry>& entries,
              ZipMethod method) {
  std::vector<ZipEntry> zipped;
  zipped.reserve(entries.size());
  for (const PackageEntry& entry : entries) {
    zipped.push_back(method == ZipMethod::Deflate ? DeflatedEntry(entry.name, entry.content)
                                                  : StoredEntry(entry.name, entry.content));
  }
  // Comes before the output is opened: an exception from here leaves a file already at the path
  // untouched.
  const std::string bytes = ZipBytes(zipped);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the one check below covers a failed open, write or
  // flush.
  out.close();
  if (!out) {
    // No half-written package is left to be taken for a whole one.
    std::error_code ignored;
    // The overload with an error code does not throw, so the caller gets the message below even if
    // the removal fails.
    std::filesystem::remove(path, ignored);
    throw std::runtime_error("cannot write " + Utf8FromPath(path));
  }
}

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
    // One number ties a sheet together: the first has sheet1.xml, rId1 and sheetId 1. The loop
    // that adds the sheet entries below must count the same way.
    const std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    workbookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelationshipBase +
                    "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    // The name stands in a quoted attribute, so its markup and quotes must be escaped; the r:id
    // finds the sheet's file through the relationship of the same Id.
    sheetList += "<sheet name=\"" + XmlEscape(parts.sheets[i].name) + "\" sheetId=\"" + n +
                 "\" r:id=\"rId" + n + "\"/>";
  }
  // Ids go on after the sheets, as each must be unique within its relationships part: with three
  // sheets the styles get rId4 and the shared strings rId5, or rId4 if there are no styles.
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

  // This rId1 does not clash with the first sheet's, since an Id counts only within its own
  // relationships part.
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
  for (size_t i = 0; i < parts.sheets.size(); ++i) {
    entries.push_back(
        {"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", parts.sheets[i].xml});
  }
  // The same conditions as above, so that a part is declared exactly when it is in the package.
  if (!parts.styles.empty()) entries.push_back({"xl/styles.xml", parts.styles});
  if (!parts.sharedStrings.empty())
    entries.push_back({"xl/sharedStrings.xml", parts.sharedStrings});
  return entries;
}

}  // namespace hakohige
