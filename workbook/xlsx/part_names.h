#pragma once

// Part names as the package format defines them (ECMA-376 Part 2): which ZIP items are parts,
// which names are one part's, and the part a relationship target names.

#include <optional>
#include <string>
#include <string_view>

namespace hakohige::xlsx {

// What makes two part names name one part: the name with its percent-encoded octets decoded
// (a name beyond ASCII may be written either way) and its ASCII letters in lower case, as
// the format compares part names. nullopt when the name, as a ZIP item stores it (without
// the leading slash), is no valid part name: an empty segment, a segment ending in a dot, a
// character that a segment of a URI cannot hold, a percent-encoded unreserved character, slash
// or backslash, or octets that decode to no UTF-8.
std::optional<std::string> PartNameKey(std::string_view name);

// The part name a relationship target names from the part that holds the relationship, as
// RFC 3986 resolves a reference: an absolute path from the package root, a relative one from
// the source part's folder, its percent-encoded unreserved characters decoded and its dot
// segments removed, so that a ".." at the root stays there. nullopt when the target names no
// part: a URI of its own scheme or authority, one with a query or fragment, or one naming the
// root or a folder.
std::optional<std::string> ResolveTarget(std::string_view sourcePart, std::string_view target);

}  // namespace hakohige::xlsx
