/*
 * Writes an element and everything inside it as XML text, walking the contents in document order.
 * Start tags carry the attributes, children are written recursively, and one method appends every
 * piece and applies the style.
 */
#include "ui/xml/xml_writer.h"

#include "ui/xml/xml_entities.h"

namespace orvane {
namespace {

std::string StartTagWithoutClose(const XmlElement& element) {
  std::string tag = (element.IsDeclaration() ? "<?" : "<") + element.GetName();
  for (const XmlAttribute& attribute : element.Attributes()) {
    tag += " " + attribute.Name;
    // An empty value is written like a missing one, as the bare name, and therefore reads back as
    // none.
    if (attribute.Value && !attribute.Value->empty()) tag += "=\"" + EscapeXmlText(*attribute.Value) + "\"";
  }
  return tag;
}

class XmlWriter {
 public:
  explicit XmlWriter(XmlStyle style) : style_(style) {}

  void WriteElement(const XmlElement& element, int depth) {
    // A nameless root has no tags of its own, so its parts take its depth.
    if (element.GetName().empty()) return WriteContents(element, depth);

    const std::string start = StartTagWithoutClose(element);
    if (element.IsDeclaration()) {
      WriteLine(start + "?>", depth);
      // The rest of the document lies inside the declaration, so it gets neither a deeper indent
      // nor an end tag.
      WriteContents(element, depth);
    } else if (element.Contents().size() == element.Attributes().size()) {
      // Contents include the attributes, so equal counts mean that nothing stands between the
      // tags.
      WriteLine(start + " />", depth);
    } else {
      WriteLine(start + ">", depth);
      WriteContents(element, depth + 1);
      WriteLine("</" + element.GetName() + ">", depth);
    }
  }

  std::string TakeText() { return std::move(text_); }

 private:
  void WriteContents(const XmlElement& element, int depth) {
    for (const XmlContent& content : element.Contents()) {
      if (content.Kind == XmlContentKind::Child) {
        WriteElement(element.Children()[content.Index], depth);
      } else if (content.Kind == XmlContentKind::Text) {
        WriteLine(EscapeXmlText(element.Texts()[content.Index]), depth);
      } else if (content.Kind == XmlContentKind::Clear) {
        // Clear sections go out verbatim with their markers, as escaping would change them.
        const XmlClearSection& section = element.ClearSections()[content.Index];
        WriteLine(std::string(section.Open).append(section.Value).append(section.Close), depth);
      }
    }
  }

  void WriteLine(const std::string& line, int depth) {
    text_ += style_ == XmlStyle::Indented ? std::string(depth, '\t') + line + '\n' : line;
  }

  XmlStyle style_;
  std::string text_;
};

}  // namespace

std::string WriteXml(const XmlElement& element, XmlStyle style) {
  XmlWriter writer(style);
  writer.WriteElement(element, 0);
  return writer.TakeText();
}

}  // namespace orvane
