#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct XmlAttribute {
  std::string Name;
  /// None when it was written without "=", or when it holds an unknown entity.
  std::optional<std::string> Value;
};

/// A comment, a CDATA section or the like, kept as it was written.
struct XmlClearSection {
  std::string_view Open;
  std::string Value;
  std::string_view Close;
};

enum class XmlContentKind { Child, Attribute, Text, Clear };

/// Says which of an element's children, attributes, texts or clear sections is meant.
struct XmlContent {
  XmlContentKind Kind;
  std::size_t Index;
};

/// An element with everything inside it. Look-ups compare names without regard to case.
/// A declaration has no end tag, so whatever follows it in the document is inside it.
class XmlElement {
 public:
  /// The root of a document has no name.
  explicit XmlElement(std::string name = {}, bool declaration = false);

  const std::string& GetName() const { return name_; }
  bool IsDeclaration() const { return declaration_; }
  const std::vector<XmlElement>& Children() const { return children_; }
  const std::vector<XmlAttribute>& Attributes() const { return attributes_; }
  const std::vector<std::string>& Texts() const { return texts_; }
  const std::vector<XmlClearSection>& ClearSections() const { return clear_sections_; }
  /// All of the above, in document order.
  const std::vector<XmlContent>& Contents() const { return contents_; }

  int CountChildNodes(std::string_view name) const;
  /// The first, or the `nth` counted from 0, of that name; null when there is none.
  const XmlElement* GetChildNode(std::string_view name, int nth = 0) const;
  std::optional<std::string_view> GetAttribute(std::string_view name, int nth = 0) const;
  bool IsAttributeSet(std::string_view name) const;

  /// The reference holds until the next child is added.
  XmlElement& AddChild(std::string name, bool declaration = false);
  void AddAttribute(std::string name, std::optional<std::string> value);
  void AddText(std::string text);
  /// The markers are not copied.
  void AddClear(std::string value, std::string_view open, std::string_view close);

 private:
  std::string name_;
  bool declaration_;
  std::vector<XmlElement> children_;
  std::vector<XmlAttribute> attributes_;
  std::vector<std::string> texts_;
  std::vector<XmlClearSection> clear_sections_;
  std::vector<XmlContent> contents_;
};

}  // namespace orvane
