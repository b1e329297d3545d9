#pragma once

// Markup compatibility (ECMA-376 Part 3) as the engine applies it to the parts it reads of
// SpreadsheetML: which elements of a part reach the handler, which are passed over with their
// content, and which make the part unreadable. The namespaces the engine understands are
// SpreadsheetML's and the office relationships' (Transitional and Strict each), the markup
// compatibility namespace itself and XML's.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hakohige::xlsx {

struct XmlName;

// Whether the engine understands the namespace: it knows what its elements and attributes mean.
bool IsUnderstoodNamespace(std::string_view uri);

// The markup-compatibility state of one part as the parser reads it: the namespaces declared
// and made ignorable in scope, the alternate contents open and what they chose. Told of each
// namespace declaration before the element that makes it, of each start and of each end, it
// says what becomes of the element; a part that breaks the rules, or that holds an element or
// attribute of a namespace neither understood nor ignorable, is damaged (it throws XlsxFault,
// WorkbookUnreadable): the engine cannot tell what such a part means, and no reader may guess.
class MarkupCompatibility {
 public:
  enum class Fate {
    Deliver,  // the element reaches the handler, with the attributes left in kept
    Skip,     // passed over with its content
    Unwrap,   // passed over, its content read in its place (a chosen alternative)
  };

  // A namespace declared on the element whose start comes next; empty prefix for the default.
  void Declare(std::string_view prefix, std::string_view uri);
  // The element starting, with its attributes as the parser gives them (name and value, a
  // name in a namespace as its URI, a blank and its local name, ended by a null). When the
  // element is delivered, kept holds the attributes it keeps, in the same form, or is left
  // empty when it keeps them all.
  Fate Start(const XmlName& name, const char** attributes, std::vector<const char*>& kept);
  // The innermost element started ends; whether it was delivered.
  bool End();
  // Whether text here is the content of a delivered element, not of one passed over.
  bool DeliversText() const {
    return skipped_ == 0 && (open_.empty() || open_.back().frame == Frame::Delivered ||
                             open_.back().frame == Frame::Unwrapped);
  }

 private:
  enum class Frame {
    Delivered,
    Opaque,  // delivered, its content passed over unread (an extension's)
    Unwrapped,
    Alternatives,  // mc:AlternateContent, choosing among its children
  };
  struct Open {
    Frame frame;
    std::size_t bindings;     // the bindings in scope before its own
    std::size_t ignorable;    // the ignorable namespaces before its own
    std::size_t processed;    // the elements whose content is read, before its own
    bool chosen = false;      // for alternatives: an alternative has been taken
    bool fallenBack = false;  // for alternatives: its fallback has been seen
  };

  // The namespace a prefix is bound to in scope; nullptr when it is bound to none.
  const std::string* Bound(std::string_view prefix) const;
  // The namespaces a blank-separated list of prefixes names; damaged where one is unbound.
  std::vector<std::string> NamespacesOf(std::string_view prefixes) const;
  bool Ignorable(std::string_view uri) const;
  bool ContentProcessed(std::string_view uri, std::string_view local) const;
  void ReadCompatibilityAttributes(const char** attributes);
  Fate StartAlternative(std::string_view local, const char** attributes);
  void Close(const Open& open);

  std::vector<std::pair<std::string, std::string>> bindings_;  // prefix, URI; innermost last
  std::vector<std::pair<std::string, std::string>> pending_;   // for the element to come
  std::vector<std::string> ignorable_;
  std::vector<std::pair<std::string, std::string>> processed_;  // URI, local name or "*"
  std::vector<Open> open_;
  int skipped_ = 0;  // depth inside an element passed over, 0 outside one
};

}  // namespace hakohige::xlsx
