#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

// Edits the XML files of the phone build's project (its manifest and resources) at build time: finds
// elements by the attributes that identify them, creates, updates and deletes them. Attributes are
// matched by local name whatever their namespace. Nothing in the running game calls it.
class ZDXmlHandler {
public:
    enum class ZDAttributeType { None = 0, Android = 1, Xmlns = 2, Tools = 3 };

    static constexpr const char* kAndroidNamespace = "http://schemas.android.com/apk/res/android";
    static constexpr const char* kToolsNamespace = "http://schemas.android.com/tools";

    struct ZDXmlAttribute {
        std::string name;
        ZDAttributeType zdAttributeType = ZDAttributeType::None;
        std::string zdAttributeTypeName;
        std::string value;

        ZDXmlAttribute(std::string name, ZDAttributeType type, std::string value)
            : name(std::move(name)), zdAttributeType(type), value(std::move(value)) {}
        // A kind given by name is only stored: the attribute is set as a plain one.
        ZDXmlAttribute(std::string name, std::string typeName, std::string value)
            : name(std::move(name)), zdAttributeTypeName(std::move(typeName)), value(std::move(value)) {}
    };

    struct ZDXmlElement {
        std::string rootPath;  // XPath of the parent, from "/"; empty for the document's root element
        std::string elementName;
        std::vector<ZDXmlAttribute> attributes;  // those that identify the element

        ZDXmlElement(std::string rootPath, std::string elementName, std::vector<ZDXmlAttribute> attributes)
            : rootPath(std::move(rootPath)), elementName(std::move(elementName)), attributes(std::move(attributes)) {}
    };

    using Updates = std::function<void(pugi::xml_document&, pugi::xml_node root)>;

    // Opens the file under the data folder, runs `updates` (when given) and saves the file back. A file that
    // cannot be read is reported and left alone.
    static bool UpdateDocument(const std::string& filePath, const Updates& updates);

    static pugi::xml_node GetElementRoot(pugi::xml_node documentRoot, const ZDXmlElement& element);
    static pugi::xml_node GetExistingNode(pugi::xml_node documentRoot, const ZDXmlElement& element);
    // Adds the element unless it exists: next to the other elements of its name under its root (after the
    // last, or before the first), else at the end of the root.
    static void CreateElement(pugi::xml_document& document, pugi::xml_node documentRoot, const ZDXmlElement& element,
                              bool insertBefore = false);
    static void UpdateElement(pugi::xml_document& document, pugi::xml_node documentRoot, const ZDXmlElement& element,
                              const std::vector<ZDXmlAttribute>& newAttributes, bool createIfNotFound = false,
                              bool insertBefore = false);
    static void DeleteNode(pugi::xml_node documentRoot, const ZDXmlElement& element);
    static void SetAttributes(pugi::xml_node element, const std::vector<ZDXmlAttribute>& attributes);
    static void SetAttribute(pugi::xml_node element, const ZDXmlAttribute& attribute);

private:
    static pugi::xml_node Select(pugi::xml_node from, const std::string& xpath);
};
