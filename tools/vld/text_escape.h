// Text put inside XML and JSON documents.
#pragma once
#include <string>

namespace vld {

std::string XmlEscaped(const std::string &text);
std::string JsonEscaped(const std::string &text);

}  // namespace vld
