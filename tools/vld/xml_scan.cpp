/*
 * Walks the XML text once from left to right and turns start tags into elements in document order.
 * A stack of open elements ties text and closing tags to the innermost one and gives a new element
 * its depth. LocalName and Decoded treat names and values before they are stored. A running line
 * count goes into the elements and into the InputError that ends the scan when a check fails.
 */
#include "xml_scan.h"

#include <algorithm>

#include "cli.h"

namespace vld {

namespace {

std::string LocalName(const std::string &name) {
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// One pass, so the result of a replacement is not decoded again: "&amp;lt;" becomes "&lt;", not
// "<". An ampersand that starts none of the five entities is copied as it stands.
std::string Decoded(const std::string &text) {
    static const std::pair<const char *, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto &[entity, c] : kEntities) {
                if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    out += c;
                    // One less than the entity's length, because the loop's own ++i takes the last
                    // step.
                    i += std::char_traits<char>::length(entity) - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i];
    }
    return out;
}

}  // namespace

std::vector<XmlElement> ScanXml(const std::string &path, const std::string &text) {
    std::vector<XmlElement> elements;
    // Indices rather than pointers, since elements may reallocate as it grows.
    std::vector<std::pair<std::string, size_t>> open;  // names of the open elements, their index
    size_t line = 1, i = 0;
    auto count_lines = [&](size_t from, size_t to) { line += static_cast<size_t>(std::count(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), '\n')); };
    auto fail = [&](const std::string &what) { throw InputError(path + ": line " + std::to_string(line) + ": " + what); };
    while (i < text.size()) {
        const size_t tag = text.find('<', i);
        const size_t text_end = tag == std::string::npos ? text.size() : tag;
        // The first run that is not blank wins and keeps its surrounding whitespace; later runs
        // are ignored once text is filled.
        if (!open.empty() && elements[open.back().second].text.empty()) {
            std::string inside = text.substr(i, text_end - i);
            if (inside.find_first_not_of(" \t\r\n") != std::string::npos) elements[open.back().second].text = Decoded(inside);
        }
        count_lines(i, text_end);
        if (tag == std::string::npos) break;
        if (text.compare(tag, 4, "<!--") == 0 || text.compare(tag, 9, "<![CDATA[") == 0 || text.compare(tag, 2, "<?") == 0 ||
            text.compare(tag, 2, "<!") == 0) {
            // The longer openings are tested before the plain "<!", so a '>' inside a comment or
            // CDATA section does not end it.
            const char *closing = text.compare(tag, 4, "<!--") == 0 ? "-->" : text.compare(tag, 9, "<![CDATA[") == 0 ? "]]>" : ">";
            const size_t end = text.find(closing, tag);
            if (end == std::string::npos) fail("the document is cut off inside a comment or declaration");
            // CDATA is literal, so it is appended without decoding.
            if (text.compare(tag, 9, "<![CDATA[") == 0 && !open.empty())
                elements[open.back().second].text += text.substr(tag + 9, end - tag - 9);
            count_lines(tag, end);
            i = end + std::char_traits<char>::length(closing);
            continue;
        }
        // The tag's end: the first '>' outside a quoted attribute value.
        size_t end = tag + 1;
        char quote = 0;
        for (; end < text.size(); ++end) {
            if (quote != 0) {
                if (text[end] == quote) quote = 0;
            } else if (text[end] == '"' || text[end] == '\'') {
                quote = text[end];
            } else if (text[end] == '>') {
                break;
            }
        }
        if (end >= text.size()) fail("the document is cut off inside a tag");
        const std::string body = text.substr(tag + 1, end - tag - 1);
        count_lines(tag, end);
        i = end + 1;
        if (!body.empty() && body[0] == '/') {
            // For "/trk " the blank is at 4 and the count is 3, giving "trk"; without a blank the
            // huge count takes the rest.
            const std::string name = LocalName(body.substr(1, body.find_first_of(" \t\r\n", 1) - 1));
            if (open.empty() || open.back().first != name) fail("</" + body.substr(1) + "> closes an element never opened");
            open.pop_back();
            continue;
        }
        const bool self_closing = !body.empty() && body.back() == '/';
        const std::string inner = self_closing ? body.substr(0, body.size() - 1) : body;
        const size_t name_end = inner.find_first_of(" \t\r\n");
        XmlElement element;
        element.name = LocalName(inner.substr(0, name_end));
        if (element.name.empty()) fail("a tag without a name");
        element.line = line;
        element.depth = static_cast<int>(open.size());
        // Attributes: name="value" pairs.
        size_t at = name_end;
        while (at != std::string::npos && at < inner.size()) {
            at = inner.find_first_not_of(" \t\r\n", at);
            if (at == std::string::npos) break;
            const size_t equals = inner.find('=', at);
            if (equals == std::string::npos || equals + 1 >= inner.size()) fail("an attribute without a value in <" + element.name + ">");
            const char q = inner[equals + 1];
            // The quote must follow '=' directly. In wpt lat="47" the key starts at 4, equals is 7
            // and close is 11, so the value is the 2 characters from 9.
            const size_t close = (q == '"' || q == '\'') ? inner.find(q, equals + 2) : std::string::npos;
            if (close == std::string::npos) fail("an attribute value without quotes in <" + element.name + ">");
            std::string key = inner.substr(at, equals - at);
            key.erase(key.find_last_not_of(" \t") + 1);
            // Prefixes are dropped here too, so of two attributes with the same local name the
            // later one stays.
            element.attributes[LocalName(key)] = Decoded(inner.substr(equals + 2, close - equals - 2));
            at = close + 1;
        }
        elements.push_back(element);
        // Pushed after the element is stored, so size() - 1 is its index; a self-closing tag
        // expects no closing tag.
        if (!self_closing) open.emplace_back(element.name, elements.size() - 1);
    }
    if (!open.empty()) fail("the document is cut off: <" + open.back().first + "> is never closed");
    return elements;
}

}  // namespace vld
