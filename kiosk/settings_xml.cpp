/*
 * Converts single settings values to and from text and frames them in an XML document. When
 * writing, AppendRoot prepares the root, the caller adds the fields and Save turns the document
 * into a string; when reading, LoadRoot checks the root and the Parse overloads convert the
 * element texts. Bad input ends in a SettingsError, and a Parse that throws leaves its target
 * unchanged.
 */
#include "kiosk/settings_xml.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Orvanta::Ludexa::settings_xml {

std::string Format(float value) {
    char buffer[32];
    // Gives the shortest digits that read back as the same float, such as "0.1" for 0.1f, whatever
    // the locale.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string Format(std::int32_t value) {
    return std::to_string(value);
}

std::string Format(bool value) {
    return value ? "true" : "false";
}

// Returns a view into the given text, valid only as long as that text. For " 5 " first and last
// are both 1, so the length is 1.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void FailValue(std::string_view name, std::string_view text, std::string_view kind) {
    // Quotes the text untrimmed, as it stands in the file.
    throw SettingsError("element <" + std::string(name) + ">: '" + std::string(text) + "' is no " +
                        std::string(kind));
}

void Parse(std::string_view name, std::string_view text, float& value) {
    const std::string_view number = Trim(text);
    float parsed = 0;
    // from_chars skips no leading blanks, hence the trim, and it stops at the first character that
    // does not fit. Comparing end with the end of the text therefore refuses "5s".
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // Times and distances: a NaN or an infinity would never run out.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(parsed))
        FailValue(name, text, "finite number");
    value = parsed;
}

void Parse(std::string_view name, std::string_view text, std::int32_t& value) {
    const std::string_view number = Trim(text);
    std::int32_t parsed = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // A number outside the 32-bit range sets error and is refused, not clipped; "1.5" stops at the
    // dot and fails the end check.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        FailValue(name, text, "whole number");
    value = parsed;
}

void Parse(std::string_view name, std::string_view text, bool& value) {
    const std::string_view flag = Trim(text);
    // Case matters: "True" is refused.
    if (flag == "true" || flag == "1")
        value = true;
    else if (flag == "false" || flag == "0")
        value = false;
    else
        FailValue(name, text, "flag (true or false)");
}

pugi::xml_node AppendRoot(pugi::xml_document& document, const char* name) {
    // Appended before the root, since an XML declaration has to open the document.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(name);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    return root;
}

std::string Save(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// The returned node is a handle into document, so the document must outlive it. An empty text has
// no root element and already fails as a parse error.
pugi::xml_node LoadRoot(pugi::xml_document& document, std::string_view text, const char* rootName) {
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
        throw SettingsError(std::string("no XML document: ") + parsed.description() +
                            " at offset " + std::to_string(parsed.offset));
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != rootName)
        throw SettingsError("the document holds <" + std::string(root.name()) + ">, not <" +
                            rootName + ">");
    return root;
}

}  // namespace Orvanta::Ludexa::settings_xml
