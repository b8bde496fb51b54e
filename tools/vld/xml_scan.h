// Just enough XML for GPX and KML: elements in document order with their attributes and
// text, namespaces prefixes dropped, entities of text decoded.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace vld {

struct XmlElement {
    std::string name;  // local name, without its prefix
    std::map<std::string, std::string> attributes;
    std::string text;  // the text directly inside it, up to its first child
    size_t line;
    int depth;
};

// Every element of the document in order; InputError with the line for a document that is
// cut off or not well formed.
std::vector<XmlElement> ScanXml(const std::string &path, const std::string &text);

}  // namespace vld
