/*
 * Filters markup-compatibility constructs out of a part while it is parsed, so that the handler
 * sees plain elements only. Declare collects namespace declarations until Start takes them over
 * for the next element, reads its compatibility attributes and decides its fate. Scope is kept as
 * lists that grow with each open element; the entry pushed on open_ remembers their earlier
 * lengths, and End cuts them back. An element passed over with its content gets no such entry:
 * skipped_ counts the depth inside it until its own end brings the count to 0. Each Start must
 * therefore be matched by one End.
 */
#include "workbook/xlsx/markup_compatibility.h"

#include <algorithm>

#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

namespace {

constexpr std::string_view kCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The blank-separated items of a list-valued attribute.
template <typename Visit>
void ForEachItem(std::string_view list, const Visit& visit) {
  // Runs of blanks, and blanks at either end, give no empty item: " a  b " visits "a" and "b", and
  // a blank list visits nothing.
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsXmlBlank(list[i])) ++i;
    const std::size_t start = i;
    while (i < list.size() && !IsXmlBlank(list[i])) ++i;
    if (i > start) visit(list.substr(start, i - start));
  }
}

}  // namespace

bool IsUnderstoodNamespace(std::string_view uri) {
  return IsSpreadsheetNamespace(uri) ||
         uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
         uri == "http://purl.oclc.org/ooxml/officeDocument/relationships" ||
         uri == kCompatibility || uri == "http://www.w3.org/XML/1998/namespace";
}

void MarkupCompatibility::Declare(std::string_view prefix, std::string_view uri) {
  pending_.emplace_back(prefix, uri);
}

const std::string* MarkupCompatibility::Bound(std::string_view prefix) const {
  // Searched from the back so that the innermost declaration of a prefix hides the outer ones. The
  // pointer returned goes into bindings_ and holds only until that list changes.
  for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
    // A declaration of the empty URI undoes a default namespace; a prefix cannot be undone.
    if (binding->first == prefix) return binding->second.empty() ? nullptr : &binding->second;
  }
  return nullptr;
}

std::vector<std::string> MarkupCompatibility::NamespacesOf(std::string_view prefixes) const {
  std::vector<std::string> uris;
  ForEachItem(prefixes, [&](std::string_view prefix) {
    const std::string* uri = Bound(prefix);
    // Damaged throws, so the pointer is not null on the next line.
    if (!uri) Damaged("markup compatibility names the undeclared prefix " + std::string(prefix));
    uris.push_back(*uri);
  });
  return uris;
}

bool MarkupCompatibility::Ignorable(std::string_view uri) const {
  return std::find(ignorable_.begin(), ignorable_.end(), uri) != ignorable_.end();
}

bool MarkupCompatibility::ContentProcessed(std::string_view uri, std::string_view local) const {
  return std::any_of(processed_.begin(), processed_.end(), [&](const auto& name) {
    return name.first == uri && (name.second == "*" || name.second == local);
  });
}

void MarkupCompatibility::ReadCompatibilityAttributes(const char** attributes) {
  for (const char** pair = attributes; *pair; pair += 2) {
    const XmlName name = SplitName(pair[0]);
    if (name.uri != kCompatibility) continue;
    const std::string_view value = pair[1];
    if (name.local == "Ignorable") {
      // Kept as URIs, not prefixes, so an inner element that binds the same prefix anew does not
      // change what is ignorable.
      for (std::string& uri : NamespacesOf(value)) ignorable_.push_back(std::move(uri));
    } else if (name.local == "MustUnderstand") {
      for (const std::string& uri : NamespacesOf(value)) {
        if (!IsUnderstoodNamespace(uri)) Damaged("a part must be understood in " + uri);
      }
    } else if (name.local == "ProcessContent") {
      ForEachItem(value, [&](std::string_view qualified) {
        const std::size_t colon = qualified.find(':');
        if (colon == std::string_view::npos)
          Damaged("ProcessContent names " + std::string(qualified));
        const std::vector<std::string> uri = NamespacesOf(qualified.substr(0, colon));
        // "x:row" is stored as the URI of x with "row"; "x:*" is stored with "*", which
        // ContentProcessed matches against any local name in that namespace.
        processed_.emplace_back(uri.front(), qualified.substr(colon + 1));
      });
    } else if (name.local != "PreserveElements" && name.local != "PreserveAttributes") {
      // Those two only ask an editor to keep what it does not understand.
      Damaged("an unknown markup-compatibility attribute " + std::string(name.local));
    }
  }
}

MarkupCompatibility::Fate MarkupCompatibility::StartAlternative(std::string_view local,
                                                                const char** attributes) {
  // Start calls this only while the innermost open element is the alternate content, and pushes
  // the alternative's own entry after the return, so the reference stays good throughout.
  Open& alternatives = open_.back();
  std::string_view required;
  for (const char** pair = attributes; *pair; pair += 2) {
    const XmlName name = SplitName(pair[0]);
    // Start has already handled these through ReadCompatibilityAttributes.
    if (name.uri == kCompatibility) continue;
    if (local != "Choice" || !name.uri.empty() || name.local != "Requires") {
      Damaged("an alternative with the attribute " + std::string(name.local));
    }
    required = pair[1];
  }
  if (alternatives.fallenBack) Damaged("an alternative after the fallback");
  if (local == "Fallback") {
    alternatives.fallenBack = true;
    if (alternatives.chosen) return Fate::Skip;
    alternatives.chosen = true;
    return Fate::Unwrap;
  }
  if (local != "Choice") Damaged("mc:" + std::string(local) + " among alternatives");
  if (required.empty()) Damaged("a choice that requires nothing");
  // Resolved even when an earlier choice was taken, so an undeclared prefix in a later choice
  // still makes the part damaged.
  const std::vector<std::string> namespaces = NamespacesOf(required);
  // The first choice whose namespaces are all understood is taken, and no later one.
  if (alternatives.chosen ||
      !std::all_of(namespaces.begin(), namespaces.end(),
                   [](const std::string& uri) { return IsUnderstoodNamespace(uri); })) {
    return Fate::Skip;
  }
  alternatives.chosen = true;
  return Fate::Unwrap;
}

MarkupCompatibility::Fate MarkupCompatibility::Start(const XmlName& name, const char** attributes,
                                                     std::vector<const char*>& kept) {
  kept.clear();
  // Nothing below a skipped or opaque element is examined, so unknown namespaces there do no harm.
  // For an ext holding a, which holds b, skipped_ goes 1, 2, 1, 0, and the next End closes ext
  // itself.
  if (skipped_ > 0 || (!open_.empty() && open_.back().frame == Frame::Opaque)) {
    // Left in place, these declarations would be bound to the next element that is read.
    pending_.clear();
    ++skipped_;
    return Fate::Skip;
  }
  // Lengths taken before the element adds anything: with 3 bindings in scope and 2 declared here,
  // the list grows to 5 and Close returns it to 3.
  const Open marks{Frame::Delivered, bindings_.size(), ignorable_.size(), processed_.size()};
  // Must come before the compatibility attributes are read, since these may use prefixes declared
  // on the same element.
  bindings_.insert(bindings_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  ReadCompatibilityAttributes(attributes);

  const bool amongAlternatives = !open_.empty() && open_.back().frame == Frame::Alternatives;
  Frame frame = Frame::Delivered;
  Fate fate = Fate::Deliver;
  if (name.uri == kCompatibility) {
    if (amongAlternatives) {
      fate = StartAlternative(name.local, attributes);
      frame = Frame::Unwrapped;
    } else if (name.local == "AlternateContent") {
      for (const char** pair = attributes; *pair; pair += 2) {
        if (SplitName(pair[0]).uri != kCompatibility) {
          Damaged("mc:AlternateContent with the attribute " + std::string(pair[0]));
        }
      }
      fate = Fate::Unwrap;
      frame = Frame::Alternatives;
    } else {
      Damaged("mc:" + std::string(name.local) + " outside alternate content");
    }
  } else if (amongAlternatives) {
    Damaged("alternate content holding " + std::string(name.local));
  } else if (IsUnderstoodNamespace(name.uri)) {
    // An extension holds what its own consumer reads; the engine reads none of it.
    if (IsSpreadsheetNamespace(name.uri) && name.local == "ext") frame = Frame::Opaque;
    // A first pass only looks for something to drop, so that kept stays empty, meaning all
    // attributes stay, in the common case.
    bool dropped = false;
    for (const char** pair = attributes; *pair; pair += 2) {
      const XmlName attribute = SplitName(pair[0]);
      if (attribute.uri.empty() ||
          (attribute.uri != kCompatibility && IsUnderstoodNamespace(attribute.uri))) {
        continue;
      }
      if (attribute.uri != kCompatibility && !Ignorable(attribute.uri)) {
        Damaged("an attribute in the namespace " + std::string(attribute.uri) + " on " +
                std::string(name.local));
      }
      dropped = true;
    }
    if (dropped) {
      // With r, s and one ignorable attribute, kept becomes r, its value, s, its value, null. If
      // every attribute is dropped it holds the null alone, which still differs from empty. The
      // pointers are the parser's own, not copies.
      for (const char** pair = attributes; *pair; pair += 2) {
        const XmlName attribute = SplitName(pair[0]);
        if (attribute.uri.empty() ||
            (attribute.uri != kCompatibility && IsUnderstoodNamespace(attribute.uri))) {
          kept.push_back(pair[0]);
          kept.push_back(pair[1]);
        }
      }
      kept.push_back(nullptr);
    }
  } else if (Ignorable(name.uri)) {
    // Reached only for a namespace that is not understood: listing an understood one as ignorable
    // hides nothing.
    fate = ContentProcessed(name.uri, name.local) ? Fate::Unwrap : Fate::Skip;
    frame = Frame::Unwrapped;
  } else {
    // No namespace is one the engine understands, and none can be made ignorable.
    Damaged("an element " + std::string(name.local) +
            (name.uri.empty() ? " in no namespace" : " in the namespace " + std::string(name.uri)));
  }
  if (fate == Fate::Skip) {
    // The element is not pushed on open_, so no later End would undo its declarations; they are
    // taken back here.
    Close(marks);
    skipped_ = 1;
    return fate;
  }
  Open open = marks;
  open.frame = frame;
  open_.push_back(open);
  return fate;
}

void MarkupCompatibility::Close(const Open& open) {
  bindings_.resize(open.bindings);
  ignorable_.resize(open.ignorable);
  processed_.resize(open.processed);
}

bool MarkupCompatibility::End() {
  // The end of a skipped element, or of one inside it, touches neither open_ nor the scope lists.
  if (skipped_ > 0) {
    --skipped_;
    return false;
  }
  const Open open = open_.back();
  open_.pop_back();
  Close(open);
  // The handler is told of an end only where it was told of the start: unwrapped elements and the
  // alternate content itself stay hidden at both.
  return open.frame == Frame::Delivered || open.frame == Frame::Opaque;
}

}  // namespace hakohige::xlsx
