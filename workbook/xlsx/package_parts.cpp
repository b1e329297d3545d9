#include "workbook/xlsx/package_parts.h"

#include <map>
#include <set>

#include "workbook/case_folding.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/part_names.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

namespace {

bool IsRelationshipsNamespace(std::string_view uri) {
  return uri == "http://schemas.openxmlformats.org/package/2006/relationships";
}

// The namespace of r:id on a workbook's sheet, Transitional or Strict.
bool IsOfficeRelationshipsNamespace(std::string_view uri) {
  return uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
         uri == "http://purl.oclc.org/ooxml/officeDocument/relationships";
}

// Relationship types differ between Transitional and Strict only before the last slash
// ("…/2006/relationships/worksheet", "…/ooxml/officeDocument/relationships/worksheet").
bool HasType(std::string_view type, std::string_view kind) {
  return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
         type[type.size() - kind.size() - 1] == '/';
}

struct Relationship {
  std::string type;
  std::string target;
  bool external = false;
};

class RelationshipsHandler : public XmlHandler {
 public:
  std::map<std::string, Relationship> byId;
  std::vector<std::string> order;

  void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.local != "Relationship" || !IsRelationshipsNamespace(name.uri)) return;
    const auto id = attributes.Plain("Id");
    const auto type = attributes.Plain("Type");
    const auto target = attributes.Plain("Target");
    if (!id || !type || !target) Damaged("a relationship lacks its id, type or target");
    const auto mode = attributes.Plain("TargetMode");
    if (byId.emplace(std::string(*id), Relationship{std::string(*type), std::string(*target),
                                                    mode && *mode == "External"})
            .second) {
      order.emplace_back(*id);
    }
  }
  void EndElement(const XmlName&) override {}
};

// The relationships part of a part: "xl/workbook.xml" → "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "" : part.substr(0, slash + 1);
  const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

// Parses a part with handler until the handler finishes the parse or the part ends, then
// inflates the rest of the part, so that all of it has been checked before anything is used.
void ReadPart(EntryReader& entry, XmlHandler& handler, XmlReader::Markup markup) {
  XmlReader reader(handler, markup);
  reader.Run(entry);
  entry.ReadToEnd();
}

RelationshipsHandler ReadRelationships(const ZipPackage& package, std::string_view sourcePart) {
  const std::string relsPart = RelationshipsPartOf(sourcePart);
  const std::unique_ptr<EntryReader> entry = package.Open(relsPart, kSmallPartLimit);
  if (!entry) Damaged("no relationships part " + relsPart);
  RelationshipsHandler handler;
  ReadPart(*entry, handler, XmlReader::Markup::AsWritten);
  return handler;
}

class WorkbookHandler : public XmlHandler {
 public:
  struct Sheet {
    std::string name;
    std::string relationshipId;
  };
  std::vector<Sheet> sheets;
  bool date1904 = false;
  bool sawWorkbook = false;

  void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
    ++depth_;
    if (!IsSpreadsheetNamespace(name.uri)) return;
    if (depth_ == 1) {
      if (name.local != "workbook") Damaged("the workbook part holds no workbook");
      sawWorkbook = true;
    } else if (depth_ == 2 && name.local == "workbookPr") {
      const auto value = attributes.Plain("date1904");
      date1904 = value && ParseXmlBoolean(*value).value_or(false);
    } else if (depth_ == 3 && name.local == "sheet") {
      const auto sheetName = attributes.Plain("name");
      const auto id = attributes.Qualified("id", &IsOfficeRelationshipsNamespace);
      if (!sheetName || !id) Damaged("a sheet lacks its name or relationship");
      sheets.push_back({std::string(*sheetName), std::string(*id)});
    }
  }
  void EndElement(const XmlName& name) override {
    // Nothing after the sheet list matters here (defined names can be long).
    if (--depth_ == 1 && name.local == "sheets" && IsSpreadsheetNamespace(name.uri)) {
      reader().Finish();
    }
  }

 private:
  int depth_ = 0;
};

// The stored name of the part a workbook relationship names, or nullopt.
std::optional<std::string> PartOf(const ZipPackage& package, std::string_view workbookPart,
                                  const Relationship& relationship) {
  if (relationship.external) return std::nullopt;
  const std::optional<std::string> part = ResolveTarget(workbookPart, relationship.target);
  // An entry whose name is no part name is never a part a relationship names.
  if (!part || !PartNameKey(*part)) Damaged("a relationship names no part: " + relationship.target);
  return package.StoredName(*part);
}

}  // namespace

std::unique_ptr<EntryReader> OpenListed(const ZipPackage& package, const std::string& storedName,
                                        std::uint64_t limit) {
  std::unique_ptr<EntryReader> entry = package.Open(storedName, limit);
  if (!entry) Damaged(storedName + ": no such entry");
  return entry;
}

WorkbookLayout ReadWorkbookLayout(const ZipPackage& package) {
  const RelationshipsHandler root = ReadRelationships(package, "");
  std::optional<std::string> workbookPart;
  for (const std::string& id : root.order) {
    const Relationship& relationship = root.byId.at(id);
    if (!relationship.external && HasType(relationship.type, "officeDocument")) {
      workbookPart = PartOf(package, "", relationship);
      break;
    }
  }
  if (!workbookPart) Damaged("the package has no workbook part");

  // A workbook may name as many ranges as the spreadsheet's memory holds, each with a
  // formula of up to 8,192 characters, so the workbook part is held to the cap of every part
  // alone; only what stands before the end of its sheet list is parsed.
  WorkbookHandler workbook;
  ReadPart(*OpenListed(package, *workbookPart), workbook, XmlReader::Markup::Compatible);
  if (!workbook.sawWorkbook) Damaged("the workbook part holds no workbook");

  const RelationshipsHandler rels = ReadRelationships(package, *workbookPart);
  WorkbookLayout layout;
  layout.date1904 = workbook.date1904;
  std::set<std::string> names;
  for (const WorkbookHandler::Sheet& sheet : workbook.sheets) {
    // Spreadsheet programs refuse a workbook with two sheets of one name; which of them a
    // name would find is anybody's guess.
    if (!names.insert(SheetNameKey(sheet.name)).second) {
      Damaged("two sheets named " + sheet.name);
    }
    SheetEntry entry{sheet.name, {}};
    const auto found = rels.byId.find(sheet.relationshipId);
    if (found == rels.byId.end()) Damaged("no relationship for sheet " + sheet.name);
    if (HasType(found->second.type, "worksheet")) {
      const std::optional<std::string> part = PartOf(package, *workbookPart, found->second);
      if (!part) Damaged("no part for worksheet " + sheet.name);
      entry.partName = *part;
    }
    layout.sheets.push_back(std::move(entry));
  }
  for (const std::string& id : rels.order) {
    const Relationship& relationship = rels.byId.at(id);
    if (!layout.sharedStringsPart && HasType(relationship.type, "sharedStrings")) {
      layout.sharedStringsPart = PartOf(package, *workbookPart, relationship);
    } else if (!layout.stylesPart && HasType(relationship.type, "styles")) {
      layout.stylesPart = PartOf(package, *workbookPart, relationship);
    }
  }
  return layout;
}

}  // namespace hakohige::xlsx
