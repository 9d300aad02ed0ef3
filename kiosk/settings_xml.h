#pragma once
// Kiosk settings records as XML documents: a declaration, a root element named after the
// record carrying the usual schema namespaces, and one element per field in the record's order
// (2D vectors as an element with x and y). Reading takes the elements in any order, ignores
// unknown ones and leaves missing ones at zero, false or the first enumeration member.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "core/localization_type.h"
#include "engine/math.h"

namespace Orvanta::Ludexa {

// A settings document that cannot be read: no XML, another record, or a value of the wrong form.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Member names of the enumerations a settings file holds; specialised beside each enumeration.
template <class E>
struct EnumNames;

template <>
struct EnumNames<LocalizationType> {
    static constexpr std::array<std::pair<LocalizationType, std::string_view>, 5> kNames{{
        {LocalizationType::ENG, "ENG"},
        {LocalizationType::GER, "GER"},
        {LocalizationType::FRA, "FRA"},
        {LocalizationType::CZE, "CZE"},
        {LocalizationType::SVK, "SVK"},
    }};
};

namespace settings_xml {

std::string Format(float value);
std::string Format(std::int32_t value);
std::string Format(bool value);
void Parse(std::string_view name, std::string_view text, float& value);
void Parse(std::string_view name, std::string_view text, std::int32_t& value);
void Parse(std::string_view name, std::string_view text, bool& value);
[[noreturn]] void FailValue(std::string_view name, std::string_view text, std::string_view kind);
std::string_view Trim(std::string_view text);

template <class E>
requires std::is_enum_v<E> std::string Format(E value) {
    for (const auto& [member, name] : EnumNames<E>::kNames)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<std::int64_t>(value));
}
template <class E>
requires std::is_enum_v<E>
void Parse(std::string_view name, std::string_view text, E& value) {
    for (const auto& [member, known] : EnumNames<E>::kNames)
        if (known == Trim(text)) {
            value = member;
            return;
        }
    FailValue(name, text, "member name");
}

// Writes each field as an element.
struct Writer {
    pugi::xml_node parent;
    template <class V>
    void operator()(const char* name, const V& value) {
        parent.append_child(name).text().set(Format(value).c_str());
    }
    void operator()(const char* name, const engine::Vec2& value) {
        pugi::xml_node vector = parent.append_child(name);
        vector.append_child("x").text().set(Format(value.x).c_str());
        vector.append_child("y").text().set(Format(value.y).c_str());
    }
};

// Reads each field from its element, when there is one.
struct Reader {
    pugi::xml_node parent;
    template <class V>
    void operator()(const char* name, V& value) {
        if (pugi::xml_node element = parent.child(name)) Parse(name, element.text().get(), value);
    }
    void operator()(const char* name, engine::Vec2& value) {
        pugi::xml_node vector = parent.child(name);
        if (!vector) return;
        Reader inner{vector};
        inner("x", value.x);
        inner("y", value.y);
    }
};

// "name=value" pairs for the log.
struct Describer {
    std::string text;
    template <class V>
    void operator()(const char* name, const V& value) {
        text += std::string(" ") + name + "=" + Format(value);
    }
    void operator()(const char* name, const engine::Vec2& value) {
        text += std::string(" ") + name + "=(" + Format(value.x) + ", " + Format(value.y) + ")";
    }
};

pugi::xml_node AppendRoot(pugi::xml_document& document, const char* name);
std::string Save(const pugi::xml_document& document);
// The root element of the record `rootName`; throws SettingsError for anything else.
pugi::xml_node LoadRoot(pugi::xml_document& document, std::string_view text, const char* rootName);

}  // namespace settings_xml

// S names its root element as kRootName and lists its fields through Visit(self, visitor).
template <class S>
std::string WriteSettings(const S& data) {
    pugi::xml_document document;
    settings_xml::Writer writer{settings_xml::AppendRoot(document, S::kRootName)};
    S::Visit(data, writer);
    return settings_xml::Save(document);
}

template <class S>
S ReadSettings(std::string_view text) {
    pugi::xml_document document;
    settings_xml::Reader reader{settings_xml::LoadRoot(document, text, S::kRootName)};
    S data;
    S::Visit(data, reader);
    return data;
}

template <class S>
std::string DescribeSettings(const S& data) {
    settings_xml::Describer describer{S::kRootName};
    S::Visit(data, describer);
    return describer.text;
}

}  // namespace Orvanta::Ludexa
