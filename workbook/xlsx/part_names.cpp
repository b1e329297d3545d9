#include "workbook/xlsx/part_names.h"

#include <vector>

#include "workbook/ascii.h"
#include "workbook/utf8.h"

namespace hakohige::xlsx {

namespace {

bool IsUnreserved(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The ASCII characters a segment of a URI's path holds as they are (RFC 3986's pchar, but
// for the percent sign that begins an encoded octet).
bool IsSegmentCharacter(char c) {
  static constexpr std::string_view kDelimiters = "!$&'()*+,;=:@";
  return IsUnreserved(c) || kDelimiters.find(c) != std::string_view::npos;
}

// The octet that "%HH" at text[i] encodes, or -1.
int EncodedOctet(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size()) return -1;
  const int high = HexDigitValue(text[i + 1]);
  const int low = HexDigitValue(text[i + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

std::optional<std::string> PartNameKey(std::string_view name) {
  std::string decoded;
  decoded.reserve(name.size());
  std::size_t segmentStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      // Neither empty nor ending in a dot, which also rules out "." and "..".
      if (i == segmentStart || name[i - 1] == '.') return std::nullopt;
      if (i < name.size()) decoded += '/';
      segmentStart = i + 1;
      continue;
    }
    const char c = name[i];
    if (c == '%') {
      const int octet = EncodedOctet(name, i);
      if (octet < 0) return std::nullopt;
      const char decodedOctet = static_cast<char>(octet);
      if (IsUnreserved(decodedOctet) || decodedOctet == '/' || decodedOctet == '\\') {
        return std::nullopt;
      }
      decoded += decodedOctet;
      i += 2;
    } else if (static_cast<unsigned char>(c) >= 0x80 || IsSegmentCharacter(c)) {
      // Characters beyond ASCII stand as themselves in a name, as an IRI writes them.
      decoded += c;
    } else {
      return std::nullopt;
    }
  }
  for (std::string_view rest = decoded; !rest.empty();) {
    const Utf8Character character = DecodeUtf8(rest);
    if (character.code == Utf8Character::kNoCharacter) return std::nullopt;
    rest.remove_prefix(character.length);
  }
  return AsciiLowercase(decoded);
}

std::optional<std::string> ResolveTarget(std::string_view sourcePart, std::string_view target) {
  // A scheme, an authority, a query or a fragment: no part of this package.
  const std::size_t colon = target.find(':');
  if (colon != std::string_view::npos && target.find('/') > colon) return std::nullopt;
  if (target.starts_with("//") || target.find_first_of("?#") != std::string_view::npos) {
    return std::nullopt;
  }
  // The unreserved characters decoded first, as RFC 3986 normalizes a URI, so that "%2E%2E"
  // is a dot segment and "sheet%31.xml" names sheet1.xml.
  std::string normalized;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const int octet = target[i] == '%' ? EncodedOctet(target, i) : -1;
    if (octet >= 0 && IsUnreserved(static_cast<char>(octet))) {
      normalized += static_cast<char>(octet);
      i += 2;
    } else {
      normalized += target[i];
    }
  }
  std::string path;
  if (!normalized.empty() && normalized.front() == '/') {
    path = normalized.substr(1);
  } else {
    const std::size_t slash = sourcePart.rfind('/');
    if (slash != std::string_view::npos) path = std::string(sourcePart.substr(0, slash + 1));
    path += normalized;
  }
  // The dot segments removed; an empty segment stays, and makes no part name.
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    const bool last = end == path.size();
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (segment != ".") {
      segments.push_back(segment);
    }
    // A path that ends in a dot segment or a slash names a folder.
    if (last && (segment.empty() || segment == "." || segment == "..")) return std::nullopt;
    start = end + 1;
  }
  std::string resolved;
  for (const std::string& segment : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved += segment;
  }
  return resolved;
}

}  // namespace hakohige::xlsx
