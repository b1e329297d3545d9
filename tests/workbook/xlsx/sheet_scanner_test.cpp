// The fast worksheet scanner against the XML parser: the same events for every part in the
// plain form, and every other part left to the parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scan_comparison.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

using Progress = xlsx::SheetScanner::Progress;

// The line feed at the end belongs to the text, so a part built from this has white space between
// its declaration and its root. Used alone it is the case "nothing but a declaration", which the
// scanner must not finish.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The root declares the prefix r although the plain cases never use it. This way the cases with
// r:c and r:id fail to be plain because a declared prefix is in use, while the case with q:x
// covers a prefix that has no declaration.
const std::string kRoot =
    "<worksheet xmlns=\"" + std::string(testing::kMainNamespace) +
    "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// A worksheet with this content of its root element.
std::string Part(const std::string& content) {
  // The end tag is the last thing in the text, so whatever a case appends to the result stands
  // after the root: Part("<sheetData/>") + "x" is junk after the root, and "x" + Part("") is text
  // before the declaration.
  return kDeclaration + kRoot + content + "</worksheet>";
}

// The cells are pasted in as they stand, without escaping, so a case can pass broken markup such
// as "<>" or an unquoted attribute. Everything around them is in the plain form, which leaves the
// cells as the one reason for the scanner to give up.
std::string Cells(const std::string& cells) {
  return Part("<sheetData><row r=\"1\">" + cells + "</row></sheetData>");
}

// All start tags come first and then as many end tags, so Nested(2) is "<x><x></x></x>". The text
// is well-formed at every depth; Part(Nested(40)) makes 41 open elements at the deepest point,
// counting the root, and differs from a plain part by its depth and its element names.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<x>";
  for (int i = 0; i < depth; ++i) text += "</x>";
  return text;
}

// Each case is a whole part given as bytes, not as a fragment to be wrapped, because several cases
// break the declaration or the root itself.
struct ScanRow {
  const char* name;
  std::string part;
  // True demands two things: the scanner ends in Progress::Finished, and the parser accepts the
  // part as well. False demands just that the scanner does not finish.
  bool plain;  // the scanner reads it to the end
};

// Both readers run over each part and their events are compared, whichever way the scanner ends. A
// new plain form needs a row with true here, and markup that the scanner must hand over needs one
// with false.
TEST(SheetScanner, GivesTheParsersEventsOrLeavesThePartToIt) {
  // This root has what kRoot lacks: the markup-compatibility namespace and an mc:Ignorable
  // attribute. Ignorable names x14ac before the xmlns:x14ac attribute that declares it; that is
  // well-formed, since a declaration holds for its whole start tag wherever it stands in it.
  const std::string excelRoot =
      "<worksheet xmlns=\"" + std::string(testing::kMainNamespace) +
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
      "mc:Ignorable=\"x14ac\" "
      "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">";
  // The bytes of several rows matter. The NUL row passes a length, because a string made from the
  // bare literal would end at the NUL and lose the rest of the cell. In the invalid UTF-8 row, C3
  // opens a sequence of two bytes and 28 cannot continue it. The rows with 30,000 blanks or
  // letters make one tag far longer than the small read sizes, so a scanner that searched the tag
  // from its start after each read would do work growing with the square of its length.
  const std::vector<ScanRow> rows = {
      // The plain form.
      {"as this tool writes",
       testing::SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\">"
                         "<v>12.5</v></c></row><row r=\"2\"><c r=\"B2\" s=\"1\">"
                         "<v>-3E-2</v></c></row>"),
       true},
      {"byte-order mark and a declaration in single quotes",
       "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>" + kRoot + "<sheetData/></worksheet>",
       true},
      {"empty elements",
       Part("<sheetData><row r=\"1\"/><row r=\"2\"><c r=\"A2\"/></row>"
            "</sheetData><sheetData/>"),
       true},
      {"white space inside tags and between elements",
       Part("\n\t<sheetData >\n <row\tr = '1' >\n  <c  r=\"A1\"\n><v> 7 </v></c ></row>"
            "</sheetData\n>"),
       true},
      {"a '>' and quotes inside attribute values",
       Cells("<c r=\"A1\" x=\"a>b\" y='\"' z=\"'\"><v>1</v></c>"), true},
      {"brackets in text that do not close a section",
       Cells("<c r=\"A1\" t=\"str\"><v>a]b]]c]>d>e]] ]></v></c>"), true},
      {"an inline string", Cells("<c r=\"A1\" t=\"inlineStr\"><is><r><t>ab</t></r></is></c>"),
       true},
      {"xml:space, whose prefix is always declared",
       Cells("<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a </t></is></c>"), true},
      {"the Strict namespace",
       "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><sheetData/>"
       "</worksheet>",
       true},
      {"white space after the root", Part("<sheetData/>") + "\n \n", true},
      {"the predefined references in text",
       Cells("<c r=\"A1\" t=\"str\"><f>IF(B1&gt;0,&quot;a&amp;b&quot;,&apos;c&apos;)&lt;"
             "</f><v>]]&gt;</v></c>"),
       true},
      {"line ends of carriage return and line feed outside text, as Excel writes",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet\r\n"
       "xmlns=\"" +
           std::string(testing::kMainNamespace) +
           "\"><sheetData><row\r\nr=\"1\"/></sheetData></worksheet>\r\n",
       true},
      // Left to the parser: references, other markup, other characters.
      {"a reference outside the predefined ones", Cells("<c r=\"A1\" t=\"str\"><v>&nbsp;</v></c>"),
       false},
      {"a reference cut short", Cells("<c r=\"A1\" t=\"str\"><v>&amp</v></c>"), false},
      {"a reference after the root", Part("") + "&amp;", false},
      {"a character reference", Cells("<c r=\"A1\"><v>&#49;</v></c>"), false},
      {"an undeclared entity", Cells("<c r=\"A1\" t=\"str\"><v>&x;</v></c>"), false},
      {"a reference in an attribute", Cells("<c r=\"A&#49;\"><v>1</v></c>"), false},
      {"a comment", Cells("<!-- x --><c r=\"A1\"><v>1</v></c>"), false},
      {"a processing instruction", Cells("<?x y?><c r=\"A1\"><v>1</v></c>"), false},
      {"a CDATA section", Cells("<c r=\"A1\" t=\"str\"><v><![CDATA[1]]></v></c>"), false},
      // The parser refuses a document type in every part; the shared-strings scanner leaves
      // one to it too.
      {"a document type",
       kDeclaration + "<!DOCTYPE worksheet [<!ENTITY a \"b\">]>" + kRoot + "</worksheet>", false},
      {"carriage returns", Part("\r\n<sheetData/>"), false},
      {"a carriage return in text", Cells("<c r=\"A1\" t=\"str\"><v>a\rb</v></c>"), false},
      {"Japanese text", Cells("<c r=\"A1\" t=\"str\"><v>身長</v></c>"), false},
      {"invalid UTF-8", Cells("<c r=\"A1\" t=\"str\"><v>\xC3\x28</v></c>"), false},
      {"a NUL", Cells(std::string("<c r=\"A1\" t=\"str\"><v>a\0b</v></c>", 33)), false},
      {"a control character", Cells("<c r=\"A1\" t=\"str\"><v>a\x01</v></c>"), false},
      {"a tab in an attribute value", Cells("<c r=\"A\t1\"><v>1</v></c>"), false},
      {"\"]]>\" in text", Cells("<c r=\"A1\" t=\"str\"><v>a]]>b</v></c>"), false},
      // Left to the parser: namespaces outside the plain form.
      {"a prefixed element", Cells("<r:c r=\"A1\"><v>1</v></r:c>"), false},
      {"an undeclared prefix", Cells("<c r=\"A1\" q:x=\"1\"><v>1</v></c>"), false},
      {"a declaration below the root", Cells("<c r=\"A1\" xmlns:q=\"urn:q\"><v>1</v></c>"), false},
      {"a default namespace below the root", Cells("<c r=\"A1\" xmlns=\"urn:q\"><v>1</v></c>"),
       false},
      {"two prefixes for one attribute",
       "<worksheet xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><sheetData a:k=\"1\" b:k=\"2\"/>"
       "</worksheet>",
       false},
      {"the xml prefix declared", "<worksheet xmlns:xml=\"urn:x\"/>", false},
      {"a prefix declared empty", "<worksheet xmlns:q=\"\"/>", false},
      {"a blank in a namespace", "<worksheet xmlns:q=\"urn:a b\"/>", false},
      {"a blank in the default namespace", "<worksheet xmlns=\"urn:a b\"/>", false},
      {"a prefix for the XML namespace",
       "<worksheet xmlns:q=\"http://www.w3.org/XML/1998/namespace\"/>", false},
      {"the default namespace reserved for declarations",
       "<worksheet xmlns=\"http://www.w3.org/2000/xmlns/\"/>", false},
      {"a prefixed root", "<x:worksheet xmlns:x=\"urn:x\"/>", false},
      // Left to the parser: markup compatibility (the namespace and the attribute that Excel
      // writes on the root, and the attributes of an extension's namespace on the rows), an
      // element in no namespace or another, and any attribute in a namespace but XML's.
      {"as Excel writes",
       kDeclaration + excelRoot +
           "<dimension ref=\"A1:C3\"/><sheetViews><sheetView tabSelected=\"1\" "
           "workbookViewId=\"0\"><selection activeCell=\"C5\" sqref=\"C5\"/></sheetView>"
           "</sheetViews><sheetFormatPr defaultRowHeight=\"18.75\" x14ac:dyDescent=\"0.4\"/>"
           "<cols><col min=\"1\" max=\"1\" width=\"9\" customWidth=\"1\"/></cols><sheetData>"
           "<row r=\"1\" spans=\"1:3\" x14ac:dyDescent=\"0.4\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
           "<c r=\"B1\"><f>SUM(B2:B3)</f><v>3</v></c><c r=\"C1\" t=\"str\"><f>B1*2</f><v>6</v>"
           "</c></row></sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
           "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>",
       false},
      {"no declaration and no namespace",
       "<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>", false},
      {"a default namespace other than SpreadsheetML's",
       "<worksheet xmlns=\"urn:x\"><sheetData/></worksheet>", false},
      {"an attribute of the relationships' namespace",
       Cells("<c r=\"A1\" r:id=\"rId1\"><v>1</v></c>"), false},
      // Left to the parser: faults of well-formedness.
      {"a mismatched end tag", Part("<sheetData><row></c></sheetData>"), false},
      {"an end tag with no start", Part("</sheetData>"), false},
      {"attributes run together", Cells("<c r=\"A1\"t=\"s\"><v>0</v></c>"), false},
      {"a duplicate attribute", Cells("<c r=\"A1\" r=\"A2\"><v>0</v></c>"), false},
      {"an unquoted value", Cells("<c r=A1><v>0</v></c>"), false},
      {"a '<' in a value", Cells("<c r=\"A<1\"><v>0</v></c>"), false},
      {"a value with no '='", Cells("<c r \"A1\"><v>0</v></c>"), false},
      {"a name beginning with a digit", Cells("<1c r=\"A1\"/>"), false},
      {"a blank after '<'", Cells("< c r=\"A1\"/>"), false},
      {"a blank between '/' and '>'", Cells("<c r=\"A1\"/ >"), false},
      {"an empty tag", Cells("<>"), false},
      {"junk after the root", Part("<sheetData/>") + "x", false},
      {"a second root", Part("<sheetData/>") + "<worksheet/>", false},
      {"a root never closed", kDeclaration + kRoot + "<sheetData>", false},
      {"a tag cut short", kDeclaration + kRoot + "<sheetData", false},
      {"nothing but a declaration", kDeclaration, false},
      {"an empty part", "", false},
      {"text before the root", "x" + Part(""), false},
      {"a declaration after white space", " " + Part(""), false},
      {"another encoding",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kRoot + "</worksheet>", false},
      {"another version", "<?xml version=\"1.1\"?>" + kRoot + "</worksheet>", false},
      {"a declaration out of order",
       "<?xml encoding=\"UTF-8\" version=\"1.0\"?>" + kRoot + "</worksheet>", false},
      {"nesting deeper than a worksheet needs", Part(Nested(40)), false},
      // The end of a long tag is looked for once, not again at every read: read a byte at a
      // time, this once took seconds.
      {"a quote never closed in a long tag",
       Cells("<c r=\"A1\" x='" + std::string(30000, ' ') + "<v>1</v></c>"), false},
      {"a declaration never closed", "<?xml version=\"1.0\"" + std::string(30000, ' '), false},
      {"a long tag", Cells("<c r=\"A1\" x='" + std::string(30000, 'x') + "'><v>1</v></c>"), true},
  };
  // Every row is compared six times: three read sizes, each with and without stopping. The
  // expectations below do not end the loop, so one run reports all the rows that fail.
  for (const ScanRow& row : rows) {
    SCOPED_TRACE(row.name);
    // At one byte a read can end between any two bytes, within a name, a reference or the
    // byte-order mark. Five bytes moves the ends to other places, and 65,536 is more than the
    // longest part here, a little over 30,000 bytes, so that a part fits in one read.
    for (const std::size_t readSize : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 16}) {
      // The result must not depend on this flag either: the same expectations hold whether or not
      // the scan is interrupted and taken up again.
      for (const bool suspendEach : {false, true}) {
        SCOPED_TRACE(std::to_string(readSize) + (suspendEach ? " bytes, stopping" : " bytes"));
        const testing::ScanComparison comparison =
            testing::CompareScanner(row.part, readSize, suspendEach);
        // An empty text means that the two readers agree. Both event lists are added to the
        // message, because the disagreement alone may not show where a long part went apart. This
        // is checked for the rows that are not plain too.
        EXPECT_EQ(comparison.Disagreement(), "")
            << "scanner: " << comparison.scannerEvents << "\nparser:  " << comparison.parserEvents;
        // Two truth values are compared, so the row fails in both directions: when a plain part is
        // not read to its end, and when the scanner finishes a part that it should have left to
        // the parser.
        EXPECT_EQ(comparison.scanned == Progress::Finished, row.plain);
        // Nothing is asked of the parser for the other rows, since they are of two sorts: a
        // comment or a CDATA section is good XML that the parser may read, while a mismatched end
        // tag is not.
        if (row.plain) {
          EXPECT_TRUE(comparison.parsed);
        }
      }
    }
  }
}

}  // namespace
}  // namespace hakohige
