/*
 * Loads an XML file into a pugixml tree, lets the caller's function edit it, and writes it back.
 * Lookups turn a ZDXmlElement into an XPath query in two steps, first the parent from rootPath,
 * then a direct child matched by name and attributes. Creating, updating and deleting all start
 * from that lookup, and attribute writes end in SetAttribute, which picks the namespace prefix. A
 * failed lookup yields pugixml's null node, which callers test before they edit.
 */
#include "velkit/Editor/ZDXmlHandler.h"

#include "engine/assets/AssetsDirectory.h"
#include "engine/core/Log.h"

namespace {

// An XPath literal of any text: quoted with whichever quote it lacks, else pieced together with concat().
std::string Literal(const std::string& text) {
    // XPath 1.0 has no escape for quotes inside a literal, so text holding both kinds must be
    // split. For example a'b"c becomes concat('a', "'", 'b"c').
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find('"') == std::string::npos) return "\"" + text + "\"";
    std::string out = "concat(";
    size_t start = 0;
    for (size_t quote = text.find('\''); quote != std::string::npos; quote = text.find('\'', start)) {
        out += "'" + text.substr(start, quote - start) + "', \"'\", ";
        start = quote + 1;
    }
    return out + "'" + text.substr(start) + "')";
}

// The prefix the document binds to a namespace; when none does, `fallback`, declared on the root element.
std::string PrefixOf(pugi::xml_node element, const char* uri, const char* fallback) {
    // The walk goes from the element up to the root element, so the nearest binding wins. It
    // compares the URI, not the prefix: xmlns:a bound to the wanted URI returns "a", the text
    // after the six characters of "xmlns:".
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string name = a.name();
            if (name.rfind("xmlns:", 0) == 0 && std::string(a.value()) == uri) return name.substr(6);
        }
    pugi::xml_node root = element.root().find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    const std::string declaration = std::string("xmlns:") + fallback;
    if (root && !root.attribute(declaration.c_str())) root.append_attribute(declaration.c_str()).set_value(uri);
    return fallback;
}

// Overwrites an attribute of this exact name or appends one, since a second attribute of the same
// name would make the XML malformed.
void Set(pugi::xml_node element, const std::string& name, const std::string& value) {
    pugi::xml_attribute attribute = element.attribute(name.c_str());
    if (!attribute) attribute = element.append_attribute(name.c_str());
    attribute.set_value(value.c_str());
}

}  // namespace

bool ZDXmlHandler::UpdateDocument(const std::string& filePath, const Updates& updates) {
    const std::string path = (engine::AssetsDirectory::Path() / filePath).string();
    pugi::xml_document document;
    // parse_declaration keeps the file's own XML declaration in the tree; otherwise saving would
    // write pugixml's default one in its place.
    const pugi::xml_parse_result parsed = document.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
        engine::Log::Error("ZDXmlHandler: cannot read " + path + ": " + parsed.description());
        return false;
    }
    // The callback's edits are saved whatever it did, as it has no way to report failure. Its
    // second argument is the top element, not the document node.
    if (updates) updates(document, document.document_element());
    if (!document.save_file(path.c_str(), "    ")) {
        engine::Log::Error("ZDXmlHandler: cannot write " + path);
        return false;
    }
    return true;
}

pugi::xml_node ZDXmlHandler::Select(pugi::xml_node from, const std::string& xpath) {
    try {
        // Takes the first match, or a null node when nothing matches. A malformed expression
        // throws in pugixml, and here it is logged and treated as no match.
        return from.select_node(xpath.c_str()).node();
    } catch (const pugi::xpath_exception& e) {
        engine::Log::Error(std::string("ZDXmlHandler: bad path ") + xpath + ": " + e.what());
        return {};
    }
}

pugi::xml_node ZDXmlHandler::GetElementRoot(pugi::xml_node documentRoot, const ZDXmlElement& element) {
    if (element.rootPath.empty()) return documentRoot;
    // A leading slash makes XPath start at the document whatever the context node, so the path
    // must include the top element, as in /manifest/application.
    if (element.rootPath[0] == '/') return Select(documentRoot, element.rootPath);
    engine::Log::Error("Root Path must start with a'/'");
    return {};
}

pugi::xml_node ZDXmlHandler::GetExistingNode(pugi::xml_node documentRoot, const ZDXmlElement& element) {
    const pugi::xml_node root = GetElementRoot(documentRoot, element);
    if (!root) return {};
    std::string xpath = element.elementName;
    // An element with no identifying attribute is the first of its name.
    if (!element.attributes.empty()) {
        xpath += "[";
        for (size_t i = 0; i < element.attributes.size(); ++i) {
            if (i > 0) xpath += " and ";
            const ZDXmlAttribute& a = element.attributes[i];
            // Each attribute adds a test such as @*[local-name()='name']='Main', joined with
            // "and", so all must hold. The attribute's kind plays no part in the match.
            xpath += "@*[local-name()=" + Literal(a.name) + "]=" + Literal(a.value);
        }
        xpath += "]";
    }
    return Select(root, xpath);
}

void ZDXmlHandler::CreateElement(pugi::xml_document&, pugi::xml_node documentRoot, const ZDXmlElement& element,
                                 bool insertBefore) {
    // With no attributes given, any child of that name counts as existing and nothing is added.
    if (GetExistingNode(documentRoot, element)) return;
    pugi::xml_node root = GetElementRoot(documentRoot, element);
    if (!root) return;
    pugi::xpath_node_set same;
    try {
        // This search covers every depth below the root, while the existence check looks at direct
        // children only. The neighbour found may therefore be nested deeper, and the new element
        // goes under that neighbour's parent.
        same = root.select_nodes(("descendant::" + element.elementName).c_str());
    } catch (const pugi::xpath_exception& e) {
        engine::Log::Error(std::string("ZDXmlHandler: bad element name ") + element.elementName + ": " + e.what());
        return;
    }
    pugi::xml_node created;
    if (same.empty()) {
        created = root.append_child(element.elementName.c_str());
    } else if (insertBefore) {
        const pugi::xml_node first = same.first().node();
        created = first.parent().insert_child_before(element.elementName.c_str(), first);
    } else {
        const pugi::xml_node last = same[same.size() - 1].node();
        created = last.parent().insert_child_after(element.elementName.c_str(), last);
    }
    SetAttributes(created, element.attributes);
}

void ZDXmlHandler::UpdateElement(pugi::xml_document& document, pugi::xml_node documentRoot,
                                 const ZDXmlElement& element, const std::vector<ZDXmlAttribute>& newAttributes,
                                 bool createIfNotFound, bool insertBefore) {
    if (pugi::xml_node found = GetExistingNode(documentRoot, element)) {
        SetAttributes(found, newAttributes);
    } else if (createIfNotFound) {
        // The new element is looked up again and written with newAttributes, so one that already
        // carries those values is not duplicated.
        CreateElement(document, documentRoot, ZDXmlElement(element.rootPath, element.elementName, newAttributes),
                      insertBefore);
    }
}

void ZDXmlHandler::DeleteNode(pugi::xml_node documentRoot, const ZDXmlElement& element) {
    // Removes the first match only, with its whole subtree; pugixml removes a node through its
    // parent.
    if (pugi::xml_node found = GetExistingNode(documentRoot, element)) found.parent().remove_child(found);
}

void ZDXmlHandler::SetAttributes(pugi::xml_node element, const std::vector<ZDXmlAttribute>& attributes) {
    // Order matters: an Xmlns entry placed early in the list is already declared when a later
    // Android or Tools entry looks for its prefix.
    for (const ZDXmlAttribute& attribute : attributes) SetAttribute(element, attribute);
}

void ZDXmlHandler::SetAttribute(pugi::xml_node element, const ZDXmlAttribute& attribute) {
    switch (attribute.zdAttributeType) {
        case ZDAttributeType::Tools:
            // The prefix comes from the document, so a file that binds the tools namespace to "t"
            // gets "t:name" rather than a second binding.
            Set(element, PrefixOf(element, kToolsNamespace, "tools") + ":" + attribute.name, attribute.value);
            break;
        case ZDAttributeType::Xmlns:
            Set(element, "xmlns:" + attribute.name, attribute.value);
            break;
        case ZDAttributeType::Android:
            Set(element, PrefixOf(element, kAndroidNamespace, "android") + ":" + attribute.name, attribute.value);
            break;
        case ZDAttributeType::None:
            Set(element, attribute.name, attribute.value);
            break;
    }
}
