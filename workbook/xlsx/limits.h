#pragma once

// Every limit the engine holds a workbook to, in one table, so that the budget of a load reads
// in one place. Each entry gives its unit, what going beyond it gives, and why it lies where
// it does. What going beyond gives is one of three: TooLarge (the pupil is told the workbook is
// too large), Damaged (WorkbookUnreadable), or the parser, where a fast scanner leaves the part
// to the XML parser, which reads it from the start and gives its own answer; the compound-file
// search alone decides between two other kinds. Each limit of the engine's own choosing lies
// far above what a workbook a class makes needs, and low enough that a zip bomb or a hostile
// part costs a fraction of a second and a few dozen MiB; a cell's text is held to what the
// spreadsheet holds. The sheet's own bounds (the last row and column) are the spreadsheet's,
// in workbook/cell_name.h.

#include <cstddef>
#include <cstdint>

namespace hakohige::xlsx {

// --- The zip container (zip_layout.cpp, zip_package.cpp) ---

// Bytes of the central directory; TooLarge. A package of this tool holds a few dozen
// entries, of some hundred bytes each in the central directory; far more is no workbook a
// class makes.
inline constexpr std::uint64_t kCentralDirectoryLimit = 16u << 20;
// Bytes an entry declares it inflates to, for any part not held lower; TooLarge when it is
// opened. No part of a workbook this tool reads comes near this; a larger one is a zip bomb or
// a workbook far beyond what a pupil fills in. The workbook part is held to this alone: it
// may name as many ranges as the spreadsheet's memory holds.
inline constexpr std::uint64_t kInflatedEntryCap = 256u << 20;
// Bytes a relationships part, or shared strings read by the parser throughout, declare they
// inflate to; TooLarge. The relationships of any workbook stay far below this, and so do the
// worksheets and the shared strings of every workbook a class makes. A part that is parsed
// throughout is held to a limit of this order, so that reading it takes a fraction of a second.
inline constexpr std::uint64_t kSmallPartLimit = 16u << 20;

// --- The file before the zip (workbook_package.cpp) ---

// Bytes of an OLE compound file searched for the name of an encrypted package; beyond it the
// file is a legacy workbook (LegacyFormat), not an encrypted one (PasswordProtected). An
// encrypted workbook is a few hundred KiB at most for this tool; the directory sectors may lie
// anywhere in it, so the file is searched in chunks up to this size.
inline constexpr std::size_t kCompoundSearchLimit = 64u << 20;

// --- The parts (number_styles.cpp, sheet_reader.cpp, shared_strings*.cpp) ---

// Bytes the styles part declares it inflates to; TooLarge. The spreadsheet holds at most
// 64,000 cell formats and cell styles together, 512 fonts, 256 fills and borders and some 250
// number formats of up to 255 characters. Written at their longest (a cell format of 434 bytes
// with every attribute, its alignment and protection), they come to 27 MiB.
inline constexpr std::uint64_t kStylesPartLimit = 32u << 20;
// Bytes of a worksheet inflated to reach the rows asked for; TooLarge. A row of the widest
// sheet is about 600 KB, so the rows that a workbook of this tool can need come nowhere near
// it, and reading it takes well under a second; a sheet that does not reach them within it is
// a zip bomb or a workbook far beyond this tool. The rest of the part is only inflated.
inline constexpr std::uint64_t kSheetReadingBudget = 32u << 20;
// Cells, and bytes of their values, kept of a worksheet at once; beyond them the rows before
// the one being read are dropped, and TooLarge when that one row alone goes beyond. A full
// row of the widest sheet fits, with room; this tool's sheets keep a few hundred cells.
inline constexpr std::size_t kKeptCellLimit = 32768;
inline constexpr std::size_t kKeptByteLimit = 4u << 20;
// Times the shared-strings part's declared size that its readings may inflate in all, beyond
// the small-part limit; TooLarge. Cells that want entries behind the reading again and again,
// each time after it has passed them, would have the part read as often; a few times its size
// is more than any workbook of this tool needs.
inline constexpr std::uint64_t kReadingsOfThePart = 4;
// Bytes the shared-strings scanner holds at once: the markup of the entry it hands to the
// parser, or of one token; TooLarge. A cell's text with its runs, formatting and phonetic runs
// stays far below this.
inline constexpr std::size_t kEntryLimit = 16u << 20;

// --- A cell's text (rich_text.h) ---

// UTF-16 code units of a cell's text; TooLarge for the cell that holds it, when it is asked
// for. A spreadsheet cell holds at most 32,767 characters, in every spreadsheet program.
inline constexpr std::size_t kCellTextUnits = 32767;
// Bytes of a cell's text as the parser gives it, escapes and all; counted as beyond the
// cell (TooLarge, as above). A character takes at most the seven of an escape (_xHHHH_), so a
// longer text is longer than a cell can hold, and no more of it needs keeping.
inline constexpr std::size_t kWrittenCellTextLimit = 7 * kCellTextUnits;

// --- The fast scanners (byte_scan.h, sheet_scanner.cpp, shared_strings_scanner.cpp) ---

// Bytes from the start of a part within which a scanner finds the end of the XML declaration,
// however few bytes each read of the part gives; the parser. Spreadsheet programs write a
// declaration of some fifty bytes at the very start.
inline constexpr std::size_t kDeclarationLimit = 1 << 16;

namespace strings_scan {
// Elements open at once inside a shared-strings entry; the parser. An entry with runs, their
// properties and its phonetic runs nests three deep.
inline constexpr std::size_t kDepthLimit = 32;
// Bytes of a reference in a shared string ("&#x1F600;"); a longer one, with leading zeros,
// is the parser's.
inline constexpr std::size_t kReferenceLimit = 16;
}  // namespace strings_scan

namespace sheet_scan {
// Bytes of one tag; the parser. A worksheet's start tags are a few hundred bytes, its root
// with the declarations a few KiB.
inline constexpr std::size_t kTagLimit = 1 << 16;
// Elements open at once; the parser. Cells lie five deep; the parser answers deeper nesting.
inline constexpr std::size_t kDepthLimit = 32;
}  // namespace sheet_scan

// --- The XML parser (xml_reader.cpp) ---

namespace xml_parse {
// Elements open at once; Damaged. Worksheets nest about six deep, rich shared strings five;
// far below expat's own limits and the machine stack, but it ends a nesting attack early.
inline constexpr int kDepthLimit = 256;
// Bytes of one token; TooLarge. No token of a part this tool reads (a start tag with its
// attributes, a comment, a processing instruction) comes near this; text is delivered as it
// comes, however long. Expat looks at an unfinished token again from its start at every feed,
// so while a token goes on the feed doubles, which keeps the work linear in the token's
// length, and a token longer than this is refused before it takes time or memory to speak of.
inline constexpr std::size_t kTokenLimit = 4u << 20;
}  // namespace xml_parse

}  // namespace hakohige::xlsx
