/*
 * Keeps the parts of an element in a separate list for each kind, and their document order in a
 * further list of kind and index. The adders append to both, so the parts can be walked by kind or
 * in order. Look-ups scan from the front, and duplicate names are told apart by number.
 */
#include "ui/xml/xml_element.h"

#include <algorithm>

#include "util/text.h"

namespace orvane {

XmlElement::XmlElement(std::string name, bool declaration) : name_(std::move(name)), declaration_(declaration) {}

int XmlElement::CountChildNodes(std::string_view name) const {
  return static_cast<int>(std::count_if(children_.begin(), children_.end(), [&](const XmlElement& child) {
    return EqualsIgnoringCase(child.name_, name);
  }));
}

const XmlElement* XmlElement::GetChildNode(std::string_view name, int nth) const {
  for (const XmlElement& child : children_) {
    // `nth` counts down on matching names only: among a, b, a with `nth` 1, the first a lowers it
    // to 0 and the second is returned.
    if (EqualsIgnoringCase(child.name_, name) && nth-- == 0) return &child;
  }
  return nullptr;
}

std::optional<std::string_view> XmlElement::GetAttribute(std::string_view name, int nth) const {
  for (const XmlAttribute& attribute : attributes_) {
    // An attribute without a value gives none as well; IsAttributeSet tells it from a missing one.
    if (EqualsIgnoringCase(attribute.Name, name) && nth-- == 0) return attribute.Value;
  }
  return std::nullopt;
}

bool XmlElement::IsAttributeSet(std::string_view name) const {
  return std::any_of(attributes_.begin(), attributes_.end(),
                     [&](const XmlAttribute& attribute) { return EqualsIgnoringCase(attribute.Name, name); });
}

XmlElement& XmlElement::AddChild(std::string name, bool declaration) {
  // The size before the append is the index of the new child, so this line must come first.
  contents_.push_back({XmlContentKind::Child, children_.size()});
  return children_.emplace_back(std::move(name), declaration);
}

void XmlElement::AddAttribute(std::string name, std::optional<std::string> value) {
  contents_.push_back({XmlContentKind::Attribute, attributes_.size()});
  attributes_.push_back({std::move(name), std::move(value)});
}

void XmlElement::AddText(std::string text) {
  contents_.push_back({XmlContentKind::Text, texts_.size()});
  texts_.push_back(std::move(text));
}

void XmlElement::AddClear(std::string value, std::string_view open, std::string_view close) {
  contents_.push_back({XmlContentKind::Clear, clear_sections_.size()});
  clear_sections_.push_back({open, std::move(value), close});
}

}  // namespace orvane
