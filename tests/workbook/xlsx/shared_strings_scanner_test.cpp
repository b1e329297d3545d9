// The byte scanner of the shared-strings part against the parser: which parts it reads, which
// it leaves to the parser, and that what it reads is what the parser reads, however the part
// is packed into the zip and whichever entries are kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "tools/zip_writer.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/shared_string_entries.h"
#include "workbook/xlsx/shared_strings_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige {
namespace {

const std::string kPart = "xl/sharedStrings.xml";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const std::string kMain(testing::kMainNamespace);
const std::string kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
const std::string kRoot = "<sst xmlns=\"" + kMain + "\">";
const std::string kEntry = "<si><t>a</t></si>";
// A root that declares the markup-compatibility namespace and an ignorable one, i, beside an
// unknown one, u.
const std::string kCompatibleRoot = "<sst xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
                                    "\" xmlns:i=\"urn:i\" xmlns:u=\"urn:u\" mc:Ignorable=\"i\">";

// What is passed as before goes ahead of the root unchanged, be it a declaration, a byte-order
// mark, white space or a comment, so a row can also put things there that XML forbids. Omitting
// entries gives the single entry "a".
std::string Part(const std::string& before, const std::string& entries = kEntry) {
  return before + kRoot + entries + "</sst>";
}

std::string Compatible(const std::string& entries) {
  return kDeclaration + kCompatibleRoot + entries + "</sst>";
}

// Writes the little-endian byte-order mark and then a zero after each byte, so "<" becomes 3C 00.
// This holds for ASCII alone: the bytes of a longer UTF-8 sequence would each turn into a
// character of their own. The braces matter too, since they make a string of the two characters
// listed.
std::string InUtf16(const std::string& ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) text += std::string{c, '\0'};
  return text;
}

// A package holding the part alone, packed so.
class PackedPart {
 public:
  // The zip is built in memory, with no file involved. The package has to be created in the body,
  // after bytes_ has received the finished zip, because the empty vector from the initializer is
  // just a placeholder. The argument first goes on to the packing and is set where the size of the
  // first read is tested.
  PackedPart(const std::string& part, Packing packing, std::size_t first = 0)
      : bytes_(std::make_shared<const std::vector<unsigned char>>()) {
    const std::string zip = ZipBytes({PackedEntry(kPart, part, packing, first)});
    bytes_ = std::make_shared<const std::vector<unsigned char>>(zip.begin(), zip.end());
    package_ = std::make_unique<xlsx::ZipPackage>(xlsx::PackageSource(bytes_));
  }
  const xlsx::ZipPackage& package() const { return *package_; }

 private:
  xlsx::PackageBytes bytes_;
  std::unique_ptr<xlsx::ZipPackage> package_;
};

// What a reading of every entry gives: the texts of the entries kept, in order, "-" for each
// entry passed over; or that the part is damaged, whatever was read before the damage was
// found (the first reading of a part reads it to its end before any entry is used).
struct Entries {
  std::vector<std::string> texts;
  bool damaged = false;
  // Two damaged readings are equal whatever texts they hold, because scanner and parser may get a
  // different number of entries out before they meet the damage. A reading that yielded "a" and
  // then failed thus equals kDamaged, while an undamaged one must match text for text.
  bool operator==(const Entries& other) const {
    return damaged == other.damaged && (damaged || texts == other.texts);
  }
};

// The brackets make empty texts and outer spaces visible in a failure: three entries may print as
// "[ 秀 ][][]".
void PrintTo(const Entries& entries, std::ostream* out) {
  if (entries.damaged) *out << "damaged, after reading ";
  for (const std::string& text : entries.texts) *out << "[" << text << "]";
}

const Entries kDamaged{{}, true};

using Keep = std::function<bool(int index)>;

// Reads the entries on, from the index reached, into entries; the fault it meets is damage.
void ReadOn(xlsx::EntryReading& reading, const Keep& keep, Entries& entries) {
  // Since keep is asked more than once about an index, and again when the parser repeats a part
  // the scanner gave up, its answer must depend on the index alone.
  try {
    for (;;) {
      // The index is taken before Advance, which moves the reading on; afterwards next() would
      // speak of the following entry.
      const int index = reading.next();
      std::optional<std::string> text;
      if (!reading.Advance(keep(index), text)) return;
      // Entries already collected are not added again. If the scanner delivered entry 0 and then
      // left the part, the parser starts over at 0, that entry is skipped here and entry 1 is the
      // first one appended. The scanner's text for entry 0 stays, so the comparison with a pure
      // parser reading still tests it.
      if (index >= static_cast<int>(entries.texts.size())) {
        // An entry that was to be kept but came back without a text gets a marker of its own, so
        // it cannot be confused with an empty text or with one passed over.
        entries.texts.push_back(keep(index) ? text.value_or("(beyond a cell)") : "-");
      }
    }
  } catch (const xlsx::XlsxFault& fault) {
    EXPECT_EQ(fault.kind, WorkbookErrorKind::WorkbookUnreadable) << fault.detail;
    // The texts read so far stay in place for the failure message; the comparison ignores them
    // once this is set.
    entries.damaged = true;
  }
}

// The entries as the parser reads them throughout.
Entries ParsedEntries(const xlsx::ZipPackage& package, const Keep& keep) {
  Entries entries;
  try {
    // The qualified name is the engine's class, not this function. Faults during the reading are
    // turned into damage by ReadOn, so the handler below sees those of the constructor, which
    // count as a test failure and not as a damaged part.
    xlsx::ParsedEntries reading(package, kPart);
    ReadOn(reading, keep, entries);
  } catch (const xlsx::XlsxFault& fault) {
    ADD_FAILURE() << fault.detail;
  }
  return entries;
}

// The entries as the engine reads them: by the scanner, and where it leaves the part to the
// parser, by the parser from the start; scanned says whether the scanner read it throughout.
Entries EngineEntries(const xlsx::ZipPackage& package, const Keep& keep, bool& scanned) {
  Entries entries;
  std::unique_ptr<xlsx::EntryReading> reading;
  try {
    // There are three outcomes: a reading, null when the part is the parser's from the outset, or
    // a fault when the damage shows before any entry is reached.
    reading = xlsx::ScanEntries(package, kPart);
  } catch (const xlsx::XlsxFault& fault) {
    EXPECT_EQ(fault.kind, WorkbookErrorKind::WorkbookUnreadable) << fault.detail;
    // The scanner found this damage by itself, so the part counts as scanned. Rows with broken
    // markup compatibility on the root expect exactly this.
    scanned = true;
    return kDamaged;
  }
  scanned = reading != nullptr;
  if (reading) {
    ReadOn(*reading, keep, entries);
    // ReadOn returns in the same way whether the scanner finished, met damage or gave up, so it
    // must be asked afterwards whether the part was left to the parser.
    if (!reading->leftToParser()) return entries;
    scanned = false;
  }
  xlsx::ParsedEntries parsed(package, kPart);
  // The parser reads from the first entry into the same entries, and ReadOn passes over the ones
  // the scanner already delivered.
  ReadOn(parsed, keep, entries);
  return entries;
}

const std::vector<std::pair<const char*, Packing>> kPackings = {
    {"deflated", Packing::Deflated},
    {"in stored blocks", Packing::Stored},
    {"flushed after each byte", Packing::FlushedEachByte},
};

struct PartRow {
  // A plain pointer that owns nothing: the text it points to must outlive the row. Literals do; a
  // name put together at run time needs an owner elsewhere.
  const char* name;
  std::string part;
  bool scanned;  // the scanner reads it throughout, not the parser
  Entries expected;
};

// Each row, packed in each way, read keeping every entry and keeping the last alone: the
// engine's reading is the parser's and the one expected, and the scanner reads the row's
// part throughout where the row says so.
void ExpectRows(const std::vector<PartRow>& rows) {
  for (const PartRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& [packingName, packing] : kPackings) {
      SCOPED_TRACE(packingName);
      const PackedPart packed(row.part, packing);
      bool scanned = false;
      const Keep all = [](int) { return true; };
      const Entries entries = EngineEntries(packed.package(), all, scanned);
      // Checking against the expected entries as well as the parser is needed because scanner and
      // parser could agree on a wrong result. The scanned flag is checked too, since a scanner
      // that handed everything over would otherwise pass each comparison.
      EXPECT_EQ(entries, row.expected);
      EXPECT_EQ(entries, ParsedEntries(packed.package(), all));
      EXPECT_EQ(scanned, row.scanned);
      // For a damaged row the expected texts are empty, so last is -1 and no entry is kept. The
      // second reading then passes over the whole part and must still find the damage. With two
      // texts last is 1, and the first entry reads as "-".
      const int last = static_cast<int>(row.expected.texts.size()) - 1;
      const Keep lastAlone = [last](int index) { return index == last; };
      // This call sets scanned again, but the value goes unused; the row's claim was tested in the
      // reading that keeps everything.
      EXPECT_EQ(EngineEntries(packed.package(), lastAlone, scanned),
                ParsedEntries(packed.package(), lastAlone))
          << "the last entry alone kept";
    }
  }
}

Entries Texts(std::vector<std::string> texts) { return {std::move(texts), false}; }

TEST(SharedStringsScanner, ReadsThePlainFormAndLeavesTheRestToTheParser) {
  // In ISO-8859-1 the single byte E9 is "é", while in UTF-8 it would start a longer sequence. The
  // text comes out right only if the declared encoding is followed.
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  // Rows marked true must be read by the scanner to the end; those marked false must give the
  // parser's result after being handed over. In the row of runs, the phonetic text シュウ is left out
  // and both <si/> and <si><t/></si> still count as entries, giving " 秀 ", "" and "". In the row
  // of references, the carriage return and line feed become one line feed, as XML requires, and
  // "]>&gt;" is allowed because the last character is a reference.
  ExpectRows({
      {"as this tool writes", Part(kDeclaration), true, Texts({"a"})},
      {"a byte-order mark and white space, no declaration", Part("\xEF\xBB\xBF \n"), true,
       Texts({"a"})},
      {"runs, phonetic runs, their properties and XML's attributes",
       Part(kDeclaration,
            "<si><r><rPr><rFont val=\"ＭＳ Ｐゴシック\"/><sz val=\"11\"/></rPr><t xml:space="
            "\"preserve\"> 秀 </t></r><rPh sb=\"0\" eb=\"1\"><t>シュウ</t></rPh>"
            "<phoneticPr fontId=\"1\" type='noConversion'/></si><si/><si><t/></si>"),
       true, Texts({" 秀 ", "", ""})},
      {"references, tabs, line ends and brackets in text and attribute values",
       Part(kDeclaration,
            "<si><t a=\"&lt;&#x4E00;&gt;\" b='\"'>&lt;&amp;&#12354;&#x1F600;&quot;&apos;\t\r\n"
            "] ]] ]>&gt;</t></si>"),
       true, Texts({"<&あ😀\"'\t\n] ]] ]>>"})},
      {"elements named as entries inside an entry, and elements no entry has",
       Part(kDeclaration, "<si><si><t>no</t></si><t>a</t><sib/><x y=\">\"/></si>"), true,
       Texts({"a"})},
      {"a prefixed root and entries",
       kDeclaration + "<x:sst xmlns:x=\"" + kMain +
           "\" count=\"2\"><x:si><x:t>a</x:t></x:si>\n<x:si><x:r><x:t>b</x:t></x:r></x:si></x:sst>",
       true, Texts({"a", "b"})},
      // Comments, processing instructions, CDATA, document types and another encoding are
      // the parser's, before the root as below it.
      {"a comment and a processing instruction before the root",
       Part(kDeclaration + "<!-- x --><?p q?>\n"), false, Texts({"a"})},
      {"a comment between entries",
       Part(kDeclaration, kEntry + "<!-- <si><t>no</t></si> -->" + kEntry), false,
       Texts({"a", "a"})},
      {"a comment, CDATA and a processing instruction in an entry",
       Part(kDeclaration, "<si><t>a<![CDATA[<si>]]></t><!-- </si> --><?p </si>?></si>"), false,
       Texts({"a<si>"})},
      {"a reference with leading zeros", Part(kDeclaration, "<si><t>&#x00000000000041;</t></si>"),
       false, Texts({"A"})},
      {"text between entries", Part(kDeclaration, kEntry + "x" + kEntry), false, Texts({"a", "a"})},
      {"an element name beyond ASCII", Part(kDeclaration, "<si><t>a</t><é/></si>"), false,
       Texts({"a"})},
      {"a document type", Part(kDeclaration + "<!DOCTYPE sst [<!ENTITY e \"b\">]>"), false,
       kDamaged},
      {"a document type after a comment",
       Part(kDeclaration + "<!-- x --><!DOCTYPE sst [<!ENTITY e \"b\">]>"), false, kDamaged},
      {"a markup declaration below the root", Part(kDeclaration, "<!ENTITY e \"b\">" + kEntry),
       false, kDamaged},
      {"a declaration after white space", " " + Part(kDeclaration), false, kDamaged},
      {"UTF-16", InUtf16(Part("")), false, Texts({"a"})},
      {"another encoding", Part(latin1, "<si><t>caf\xE9</t></si>"), false, Texts({"café"})},
  });
}

TEST(SharedStringsScanner, TheDeclarationReadsWholeHoweverFewBytesTheFirstReadGives) {
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  struct Row {
    const char* name;
    std::string part;
    bool scanned;
    std::string entry;
  };
  // Each row holds the same word, with "é" as two bytes in UTF-8 or as E9 in ISO-8859-1, and must
  // give the same text. A declaration recognised too late or in part would show as damage or as a
  // wrong scanned flag.
  const std::vector<Row> rows = {
      {"UTF-8 declared", Part(kDeclaration, "<si><t>café</t></si>"), true, "café"},
      {"a byte-order mark and UTF-8 declared",
       Part("\xEF\xBB\xBF" + kDeclaration, "<si><t>café</t></si>"), true, "café"},
      {"ISO-8859-1 declared", Part(latin1, "<si><t>caf\xE9</t></si>"), false, "café"},
      {"ISO-8859-1 declared in single quotes",
       Part("<?xml version='1.0' encoding='iso-8859-1'?>", "<si><t>caf\xE9</t></si>"), false,
       "café"},
      {"no declaration", Part("", "<si><t>café</t></si>"), true, "café"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The opening "<?xml" is five bytes long, or eight with a byte-order mark before it, so first
    // reads of 1 to 10 bytes end inside both forms and just beyond them.
    for (std::size_t first = 1; first <= 10; ++first) {
      SCOPED_TRACE("the first read giving " + std::to_string(first) + " bytes");
      const PackedPart packed(row.part, Packing::FirstBytesAlone, first);
      bool scanned = false;
      const Keep all = [](int) { return true; };
      const Entries entries = EngineEntries(packed.package(), all, scanned);
      EXPECT_EQ(entries, Texts({row.entry}));
      EXPECT_EQ(entries, ParsedEntries(packed.package(), all));
      EXPECT_EQ(scanned, row.scanned);
    }
  }
}

TEST(SharedStringsScanner, MarkupCompatibilityIsTheParsersAndDecidesTheEntries) {
  // The prefix u is declared but not understood, so this choice is not to be taken. Its text "u"
  // stands in none of the expected entries and would reveal an engine that took it.
  const std::string choice = "<mc:Choice Requires=\"u\"><si><t>u</t></si></mc:Choice>";
  const std::string fallback = "<mc:Fallback><si><t>fallback</t></si></mc:Fallback>";
  const auto alternatives = [](const std::string& inside) {
    return "<mc:AlternateContent>" + inside + "</mc:AlternateContent>";
  };
  // Alternatives may supply several entries or part of one: the choice with "known" and "two" adds
  // two entries, whereas inside an entry the fallback's "b" joins the "a" before it to make the
  // single text "ab". Damage declared on the root is marked true, since the scanner meets it while
  // starting; damage further down is marked false, since the parser judges it.
  ExpectRows({
      {"a choice the engine cannot take, and a fallback",
       Compatible(kEntry + alternatives(choice + fallback) + "<si><t>b</t></si>"), false,
       Texts({"a", "fallback", "b"})},
      {"a choice of an understood namespace, taken before the fallback",
       Compatible(alternatives("<mc:Choice Requires=\"mc\"><si><t>known</t></si><si><t>two</t>"
                               "</si></mc:Choice>" +
                               fallback) +
                  kEntry),
       false, Texts({"known", "two", "a"})},
      {"the first choice that can be taken, of two",
       Compatible(alternatives(choice +
                               "<mc:Choice Requires=\"mc\"><si><t>second</t></si>"
                               "</mc:Choice><mc:Choice Requires=\"mc\"><si><t>third"
                               "</t></si></mc:Choice>" +
                               fallback)),
       false, Texts({"second"})},
      {"no choice taken and no fallback", Compatible(alternatives(choice) + kEntry), false,
       Texts({"a"})},
      {"alternatives inside an entry",
       Compatible("<si><t>a</t>" +
                  alternatives("<mc:Choice Requires=\"u\"><t>u</t></mc:Choice><mc:Fallback>"
                               "<t>b</t></mc:Fallback>") +
                  "</si>"),
       false, Texts({"ab"})},
      {"an element of an ignorable namespace between entries and inside one",
       Compatible(kEntry + "<i:si><t>no</t></i:si><si><i:x><t>no</t></i:x><t>b</t></si>"), false,
       Texts({"a", "b"})},
      {"an attribute of an ignorable namespace", Compatible("<si><t i:x=\"1\">a</t></si>"), false,
       Texts({"a"})},
      {"the content of an ignorable element read in its place",
       kDeclaration + "<sst xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
           "\" xmlns:i=\"urn:i\" mc:Ignorable=\"i\" mc:ProcessContent=\"i:wrap\"><i:wrap>" +
           kEntry + "</i:wrap><si><t>b</t></si></sst>",
       false, Texts({"a", "b"})},
      {"an extension's content, whatever its namespace",
       Compatible("<si><t>a</t><extLst><ext uri=\"{1}\" xmlns:e=\"urn:e\"><e:x><t>no</t></e:x>"
                  "</ext></extLst></si>"),
       false, Texts({"a"})},
      // The root's markup compatibility the parser reads with the root, and the scanner then
      // the entries, in SpreadsheetML's namespace alone.
      {"markup compatibility and an ignorable attribute on the root",
       kDeclaration + "<sst xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
           "\" xmlns:i=\"urn:i\" mc:Ignorable=\"i\" i:x=\"1\">" + kEntry + "</sst>",
       true, Texts({"a"})},
      {"a root of no entries", kDeclaration + "<sst xmlns=\"" + kMain + "\"/>", false, Texts({})},
      // A namespace neither understood nor ignorable, or markup compatibility broken: the part
      // means what the engine cannot tell. A root's the scanner finds as it reads the root.
      {"an entry in no namespace under a prefixed root",
       kDeclaration + "<x:sst xmlns:x=\"" + kMain +
           "\"><x:si><x:t>a</x:t></x:si><si><t>b</t></si></x:sst>",
       false, kDamaged},
      {"an entry in another namespace", Compatible(kEntry + "<u:si><t>b</t></u:si>"), false,
       kDamaged},
      {"an entry declaring another default namespace",
       Compatible(kEntry + "<si xmlns=\"urn:u\"><t>b</t></si>"), false, kDamaged},
      {"an element of another namespace inside an entry", Compatible("<si><t>a</t><u:x/></si>"),
       false, kDamaged},
      {"an attribute of another namespace", Compatible("<si><t u:x=\"1\">a</t></si>"), false,
       kDamaged},
      {"a namespace that must be understood",
       kDeclaration + "<sst xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
           "\" xmlns:u=\"urn:u\" mc:MustUnderstand=\"u\">" + kEntry + "</sst>",
       true, kDamaged},
      {"an undeclared prefix made ignorable",
       kDeclaration + "<sst xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
           "\" mc:Ignorable=\"z\">" + kEntry + "</sst>",
       true, kDamaged},
      {"a choice after the fallback", Compatible(alternatives(fallback + choice)), false, kDamaged},
      {"alternate content holding an entry itself", Compatible(alternatives(kEntry)), false,
       kDamaged},
      {"a choice requiring an undeclared prefix",
       Compatible(alternatives("<mc:Choice Requires=\"z\">" + kEntry + "</mc:Choice>")), false,
       kDamaged},
      {"a choice outside alternate content", Compatible("<mc:Choice Requires=\"mc\"/>" + kEntry),
       false, kDamaged},
      {"an unknown element of markup compatibility", Compatible("<mc:Other/>" + kEntry), false,
       kDamaged},
  });
}

TEST(SharedStringsScanner, WhatIsPassedOverIsHeldToTheParsersRules) {
  // Puts the faulty piece between two good entries, so reading has to get past it to reach "b".
  // The keep-all reading takes its text, and the second reading, which keeps nothing for damaged
  // rows, passes over it; both must report damage.
  const auto entries = [](const std::string& passedOver) {
    return Part(kDeclaration, kEntry + passedOver + "<si><t>b</t></si>");
  };
  // The flag records who finds the damage. Bytes that are not valid characters, and a part that
  // ends too early, the scanner reports itself, as with C0 AF, an overlong form. Faults in tags,
  // attributes and references make it give up, and the parser then refuses the part.
  ExpectRows({
      // The comment that an attribute value seems to open would end in a later entry, and
      // the end tag in another would end its entry early.
      {"a comment in an attribute value",
       Part(kDeclaration, "<si><t a=\"<!--\">x</t></si><si><t>y</t></si><si>--><t>z</t></si>"),
       false, kDamaged},
      {"an end tag in an attribute value", entries("<si><t a=\"</si><si>\">x</t></si>"), false,
       kDamaged},
      {"a quote never closed", entries("<si><t a=\"x>y</t></si>"), true, kDamaged},
      {"an unquoted value", entries("<si><t a=x>y</t></si>"), false, kDamaged},
      {"two attributes of one name", entries("<si><t a=\"1\" a=\"2\">y</t></si>"), false, kDamaged},
      {"an end tag of another element", entries("<si><r><t>y</r></t></si>"), false, kDamaged},
      {"an element never ended", entries("<si><r><t>y</t></si>"), false, kDamaged},
      {"an end tag with no start", entries("</t>"), false, kDamaged},
      {"an end tag of the entry with more in it", entries("<si><t>y</t></si x>"), false, kDamaged},
      {"a tag with no name", entries("<si>< t>y</t></si>"), false, kDamaged},
      {"\"]]>\" in text", entries("<si><t>a]]>b</t></si>"), false, kDamaged},
      {"an undeclared entity", entries("<si><t>&nbsp;</t></si>"), false, kDamaged},
      {"a bare ampersand", entries("<si><t>a & b</t></si>"), false, kDamaged},
      {"a character reference to NUL", entries("<si><t>&#0;</t></si>"), false, kDamaged},
      {"a character reference to a surrogate", entries("<si><t>&#xD800;</t></si>"), false,
       kDamaged},
      {"a reference in an attribute to a character XML does not allow",
       entries("<si><t a=\"&#1;\">y</t></si>"), false, kDamaged},
      {"invalid UTF-8", entries("<si><t>\xC3\x28</t></si>"), true, kDamaged},
      {"a stray continuation byte", entries("<si><t>\x80</t></si>"), true, kDamaged},
      {"an overlong form", entries("<si><t>\xC0\xAF</t></si>"), true, kDamaged},
      {"a surrogate in UTF-8", entries("<si><t>\xED\xA0\x80</t></si>"), true, kDamaged},
      {"beyond U+10FFFF", entries("<si><t>\xF4\x90\x80\x80</t></si>"), true, kDamaged},
      {"U+FFFE", entries("<si><t>\xEF\xBF\xBE</t></si>"), true, kDamaged},
      {"a character cut short by markup", entries("<si><t>\xE3\x81</t></si>"), true, kDamaged},
      {"a control character", entries("<si><t>a\x01</t></si>"), true, kDamaged},
      {"a NUL in an attribute value", entries(std::string("<si><t a=\"\0\">y</t></si>", 24)), true,
       kDamaged},
      {"junk after the root", Part(kDeclaration) + "x", false, kDamaged},
      {"a second root", Part(kDeclaration) + kRoot + "</sst>", false, kDamaged},
      {"a part ending inside an entry", kDeclaration + kRoot + "<si><t>a</t>", true, kDamaged},
      {"a part ending between entries", kDeclaration + kRoot + kEntry, true, kDamaged},
      {"a part ending inside a tag", kDeclaration + kRoot + "<si><t a=\"1", true, kDamaged},
      {"a part ending inside a comment", kDeclaration + kRoot + "<!-- <si>", true, kDamaged},
  });
}

TEST(SharedStringsScanner, ACharacterCutShortIsFoundWhereverItFalls) {
  // A lead byte followed by another, at every place in the blocks the characters are checked
  // in, in an entry passed over: found by the fuzz target where the second began a block.
  std::vector<PartRow> rows;
  // The names are completed before any row is made, because the rows keep pointers into these
  // strings. Adding names while making rows could move the strings as the vector grows and leave
  // earlier rows pointing at freed memory.
  std::vector<std::string> names;
  for (int before = 0; before < 40; ++before)
    names.push_back(std::to_string(before) + " bytes before");
  // The text is a run of 0 to 39 letters, the complete character E3 83 97, then E3 followed by C3
  // BB. That E3 announces two continuation bytes, but C3 starts a character of its own. The C3
  // therefore falls at offsets 4 to 43 of the text, and 40 offsets in a row meet each position in
  // a block of up to 40 bytes.
  for (int before = 0; before < 40; ++before) {
    rows.push_back({names[static_cast<std::size_t>(before)].c_str(),
                    Part(kDeclaration, kEntry + "<si><t>" + std::string(before, 'a') +
                                           "\xE3\x83\x97\xE3\xC3\xBB</t></si>" + kEntry),
                    true, kDamaged});
  }
  ExpectRows(rows);
}

}  // namespace
}  // namespace hakohige
