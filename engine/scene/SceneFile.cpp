/*
 * Turns the JSON of a scene or template file into a tree of objects, components and overrides, and
 * gathers faults as text. Read loads and parses the bytes, then Parse runs one Parser over the
 * entries, which descends through children and loads the templates that entries place. References
 * are checked in a second pass, because an entry may refer to an id that comes later in the file.
 * Reading goes on after most faults so that one attempt reports many of them, but a single fault
 * makes the whole result empty. Field values are moved out of the document, not copied.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/data/InputFile.h"

namespace engine {
namespace {

// Whether a member's name is `word`: the lengths first, then the bytes (no length of the word to work out).
bool Is(const std::string& name, std::string_view word) {
    return name.size() == word.size() && std::memcmp(name.data(), word.data(), word.size()) == 0;
}

// Where in the file a message is about, made into text only when there is a message: a file is read far more
// often than it is at fault.
class Place {
public:
    // Keeps the address of the callable, not a copy, and a function that casts it back to its
    // type. The callable must outlive the Place, which is why callers first store their lambda in
    // a named local.
    template <class F>
    Place(const F& make) : make_(&make), call_([](const void* f) { return (*static_cast<const F*>(f))(); }) {}
    std::string operator()() const { return call_(make_); }

private:
    const void* make_;
    std::string (*call_)(const void*);
};

// Serves one file: the set of ids spans all its entries, so uniqueness and references are judged
// over the whole file. Methods that return a bool have already added the error when it is false.
class Parser {
public:
    Parser(const std::string& source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}

    // Takes the JSON as mutable because component fields are moved out of it. False means that
    // this entry or something below it added an error, found by comparing the error count before
    // and after.
    bool ReadObject(Json& json, const std::string& parentPath, SceneFile::Object& out) {
        const size_t errorsBefore = errors_.size();
        if (!json.is_object()) {
            Error("an entry of \"" + (parentPath.empty() ? std::string("objects") : parentPath + "\" children") +
                  " is not an object");
            return false;
        }
        if (json.contains("template")) return ReadInstance(json, parentPath, out);
        // The name is taken ahead of the loop, since the path, the children's paths and the
        // messages all need it whatever the order of the members. A missing or wrongly typed name
        // leaves the default; the loop reports the wrong type.
        out.name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : out.name;
        // A root "Ship" has the path "Ship", and its child "Gun" has "Ship/Gun".
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        // Passing the JSON lets a message show the id even when the fault turns up before the "id"
        // member has been stored.
        const auto whereText = [&] { return Where(out, json); };
        const Place where(whereText);
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            Json& value = it.value();
            if (Is(key, "id")) {
                if (ReadId(value, where)) out.id = value.get<int64_t>();
            } else if (ReadAttribute(key, value, where, out)) {
                continue;
            } else if (Is(key, "components")) {
                ReadComponents(value, where, out);
            } else if (Is(key, "children")) {
                if (!value.is_array()) {
                    Error(where() + ": \"children\" is a list");
                    continue;
                }
                for (Json& entry : value) {
                    SceneFile::Object child;
                    if (ReadObject(entry, out.path, child)) out.children.push_back(std::move(child));
                }
            } else {
                Error(where() + ": unknown member \"" + key + "\"");
            }
        }
        return errors_.size() == errorsBefore;
    }

    // An entry that places a template: the template root's attributes, then the entry's own, then its overrides.
    bool ReadInstance(Json& json, const std::string& parentPath, SceneFile::Object& out) {
        const size_t errorsBefore = errors_.size();
        const Json& name = json["template"];
        const auto whereText = [&] {
            return source_ + ": an entry of \"" + (parentPath.empty() ? std::string("objects") : parentPath + "\" children") + "\"";
        };
        const Place where(whereText);
        if (!name.is_string()) {
            Error(where() + ": \"template\" names a template");
            return false;
        }
        const std::string templatePath = name.get<std::string>();
        std::shared_ptr<ObjectTemplate> original = LoadTemplate(templatePath, where);
        if (!original) return false;
        // FromFile accepts a template only with exactly one root, so front() exists.
        const SceneFile::Object& root = original->file().roots().front();
        out.name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : root.name;
        // The builder writes all of these to the copy, so what the entry leaves out must come from
        // the template's root. If the root is on layer 3 and the entry gives just a position, the
        // entry ends up with layer 3 and the root's rotation and scale.
        out.tag = root.tag;
        out.layer = root.layer;
        out.active = root.active;
        out.position = root.position;
        out.rotation = root.rotation;
        out.scale = root.scale;
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        // This pointer shares ownership of the template but points at the file inside it, so the
        // template lives at least as long as the entry that places it.
        out.instanceOf = std::shared_ptr<const SceneFile>(original, &original->file());
        // Without the entry's id, which it names only in the file.
        const auto hereText = [&] { return source_ + ": object \"" + out.path + "\" (template " + templatePath + ")"; };
        const Place here(hereText);
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            // ReadAttribute stores the values it accepts over the defaults taken from the root.
            // "children" is not handled in this loop, so it is reported as an unknown member.
            if (Is(key, "template") || ReadAttribute(key, it.value(), here, out)) continue;
            if (Is(key, "id")) {
                if (ReadId(it.value(), here)) out.id = it.value().get<int64_t>();
            } else if (Is(key, "components")) {
                ReadComponents(it.value(), here, out);
            } else if (Is(key, "overrides")) {
                // Override paths are looked up in the template's tree, hence `root` and not `out`.
                ReadOverrides(it.value(), root, here, out);
            } else {
                Error(here() + ": unknown member \"" + key + "\" (an entry placing a template takes an id, name, tag, "
                      "layer, active flag, transform, components and overrides)");
            }
        }
        return errors_.size() == errorsBefore;
    }

    // Every reference in the fields must name an id of the file.
    void CheckReferences(const SceneFile::Object& object) {
        for (const SceneFile::Component& component : object.components)
            for (auto it = component.fields.begin(); it != component.fields.end(); ++it) {
                const auto whereText = [&] {
                    return Where(object) + ": component " + component.type->name + ": field \"" + it.key() + "\"";
                };
                CheckReferencesIn(it.value(), Place(whereText));
            }
        for (const SceneFile::Object& child : object.children) CheckReferences(child);
    }

private:
    // While an entry is being read its id comes from the JSON; in the later reference check there
    // is no JSON and the stored id is used.
    std::string Where(const SceneFile::Object& object, const Json& json = Json()) const {
        std::string text = source_ + ": object \"" + object.path + "\"";
        if (json.is_object() && json.contains("id") && json["id"].is_number_integer())
            text += " (id " + std::to_string(json["id"].get<int64_t>()) + ")";
        else if (object.id)
            text += " (id " + std::to_string(*object.id) + ")";
        return text;
    }

    void Error(std::string text) { errors_.push_back(std::move(text)); }

    // The attributes an object shares with an entry that places a template; false for other keys.
    bool ReadAttribute(const std::string& key, const Json& value, const Place& where, SceneFile::Object& out) {
        // Only the type is checked here, as the caller has already stored the name.
        if (Is(key, "name")) {
            if (!value.is_string()) Error(where() + ": \"name\" is a text");
        } else if (Is(key, "tag")) {
            if (value.is_string()) out.tag = value.get<std::string>();
            else Error(where() + ": \"tag\" is a text");
        } else if (Is(key, "layer")) {
            // The range is tested on 64 bits before narrowing to int, so 4294967296 is refused
            // instead of wrapping round to layer 0.
            if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
                out.layer = value.get<int>();
            else Error(where() + ": \"layer\" is a whole number from 0 to 31");
        } else if (Is(key, "active")) {
            if (value.is_boolean()) out.active = value.get<bool>();
            else Error(where() + ": \"active\" is true or false");
        } else if (Is(key, "transform")) {
            ReadTransform(value, where, out);
        } else {
            return false;
        }
        return true;
    }

    void ReadComponents(Json& json, const Place& where, SceneFile::Object& out) {
        if (!json.is_array()) {
            Error(where() + ": \"components\" is a list");
            return;
        }
        for (Json& entry : json) {
            SceneFile::Component component;
            // A refused component is left out of the list, but its error already makes the whole
            // file fail.
            if (ReadComponent(entry, where, component)) out.components.push_back(std::move(component));
        }
    }

    // A template that places itself, directly or through others, reads as missing (the resources see it).
    std::shared_ptr<ObjectTemplate> LoadTemplate(const std::string& path, const Place& where) {
        std::shared_ptr<ObjectTemplate> original = Resources::LoadShared<ObjectTemplate>(path);
        if (!original) Error(where() + ": no template \"" + path + "\"");
        return original;
    }

    // The path starts below the root, so an empty path means the root itself. For "Turret/Barrel"
    // the first step takes characters 0 to 5 and continues at 7, the second takes "Barrel" and
    // moves past the end. Among siblings of the same name the first one wins; a name that is not
    // found gives null.
    static const SceneFile::Object* FindByPath(const SceneFile::Object& root, const std::string& path) {
        const SceneFile::Object* at = &root;
        size_t begin = 0;
        while (at && begin < path.size()) {
            const size_t end = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, end - begin);
            const SceneFile::Object* next = nullptr;
            for (const SceneFile::Object& child : at->children)
                if (child.name == name) {
                    next = &child;
                    break;
                }
            at = next;
            begin = end + 1;
        }
        return at;
    }

    // A reference is an object whose single member is "object" or "component". It is sought at any
    // depth, so {"target": {"component": 7}} counts as well.
    static bool HasReference(const Json& json) {
        if (json.is_object()) {
            if (json.size() == 1 && (json.contains("object") || json.contains("component"))) return true;
            for (const auto& member : json)
                if (HasReference(member)) return true;
        } else if (json.is_array()) {
            for (const auto& element : json)
                if (HasReference(element)) return true;
        }
        return false;
    }

    // An override changes fields of a component that the template already has. Its object,
    // component type and fields are checked here against the template's file, before anything is
    // built.
    void ReadOverrides(Json& json, const SceneFile::Object& root, const Place& where, SceneFile::Object& out) {
        if (!json.is_array()) {
            Error(where() + ": \"overrides\" is a list");
            return;
        }
        for (Json& entry : json) {
            // The size test refuses extra members, once the three required ones are known to be
            // there.
            if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() || !entry.contains("type") ||
                !entry["type"].is_string() || !entry.contains("fields") || !entry["fields"].is_object() || entry.size() != 3) {
                Error(where() + ": an override is {\"path\": ..., \"type\": ..., \"fields\": {...}}");
                continue;
            }
            SceneFile::Override change;
            change.path = entry["path"].get<std::string>();
            const std::string typeName = entry["type"].get<std::string>();
            const auto hereText = [&] { return where() + ": override of \"" + change.path + "\" " + typeName; };
            const Place here(hereText);
            const SceneFile::Object* target = FindByPath(root, change.path);
            if (!target) {
                Error(here() + ": no such object in the template");
                continue;
            }
            change.type = TypeRegistry::Find(typeName);
            // The type must match exactly, not through a base, because the builder looks for the
            // component in the copy by the same comparison.
            const bool present = change.type && std::any_of(target->components.begin(), target->components.end(),
                                                            [&](const SceneFile::Component& c) { return c.type == change.type; });
            if (!present) {
                Error(here() + ": the object has no such component");
                continue;
            }
            bool ok = true;
            for (auto field = entry["fields"].begin(); field != entry["fields"].end(); ++field) {
                const FieldInfo* info = change.type->FindField(field.key());
                if (!Settable(info)) {
                    Error(here() + ": unknown field \"" + field.key() + "\"");
                    ok = false;
                    continue;
                }
                // Readers are stored in the order in which the fields are iterated; the builder
                // walks both in step and pairs them by position.
                change.access.push_back(info->access.get());
                // Overrides are read with a context that holds no ids, so a reference could not be
                // resolved at build time.
                if (HasReference(field.value())) {
                    Error(here() + ": field \"" + field.key() + "\": an override cannot refer to objects");
                    ok = false;
                }
            }
            // Moved only after the loop, which still iterates over these fields.
            change.fields = std::move(entry["fields"]);
            // A field without a reader would leave `access` shorter than `fields`, so an override
            // with a bad field is not kept.
            if (ok) out.overrides.push_back(std::move(change));
        }
    }

    // Besides checking the value this records the id, so it must run once for each "id" member.
    // Objects and components share one set: an object with id 7 rules out a component with id 7.
    bool ReadId(const Json& value, const Place& where) {
        if (!value.is_number_integer()) {
            Error(where() + ": \"id\" is a whole number");
            return false;
        }
        if (!ids_.Insert(value.get<int64_t>())) {
            Error(where() + ": id " + std::to_string(value.get<int64_t>()) + " is used twice in the file");
            return false;
        }
        return true;
    }

    // A part that is not given keeps the value already in `out`, which for an entry placing a
    // template is that of the template's root.
    void ReadTransform(const Json& json, const Place& where, SceneFile::Object& out) {
        if (!json.is_object()) {
            Error(where() + ": \"transform\" is an object");
            return;
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            std::string error;
            NoObjectsContext none;
            if (Is(key, "position")) {
                if (!ReadValue(value, out.position, none, error)) Error(where() + ": transform \"position\": " + error);
            } else if (Is(key, "scale")) {
                if (!ReadValue(value, out.scale, none, error)) Error(where() + ": transform \"scale\": " + error);
            } else if (Is(key, "rotation")) {
                // Euler angles in degrees [x, y, z], or a rotation [x, y, z, w].
                Vec3 euler;
                // The number of elements decides the form: [0, 90, 0] is converted from angles,
                // [0, 0, 0, 1] is read as it stands. If an element does not read, the message
                // describes both forms instead of passing on the reader's own error.
                if (value.is_array() && value.size() == 3 && ReadValue(value, euler, none, error)) {
                    out.rotation = math::Euler(euler);
                } else if (!(value.is_array() && value.size() == 4 && ReadValue(value, out.rotation, none, error))) {
                    Error(where() + ": transform \"rotation\" is [x, y, z] in degrees or [x, y, z, w]");
                }
            } else {
                Error(where() + ": transform: unknown member \"" + key + "\"");
            }
        }
    }

    bool ReadComponent(Json& json, const Place& where, SceneFile::Component& out) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Error(where() + ": a component is an object with a \"type\"");
            return false;
        }
        // A reference into the JSON, still valid at the end because only the value of "fields" is
        // moved away.
        const std::string& typeName = json["type"].get_ref<const std::string&>();
        out.type = TypeRegistry::Find(typeName);
        const auto hereText = [&] { return where() + ": component " + typeName; };
        const Place here(hereText);
        if (!out.type) {
            Error(here() + ": unknown component type");
            return false;
        }
        // The builder calls `create` without testing it, so a type that lacks one has to be
        // stopped here.
        if (!out.type->create) {
            Error(here() + ": this type cannot be created from data");
            return false;
        }
        // Faults are collected instead of returning at the first, so one pass reports every bad
        // member of the component.
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            Json& value = it.value();
            if (Is(key, "type")) continue;
            if (Is(key, "id")) {
                if (ReadId(value, here)) out.id = value.get<int64_t>();
                else ok = false;
            } else if (Is(key, "enabled")) {
                if (value.is_boolean()) {
                    out.enabled = value.get<bool>();
                } else {
                    Error(here() + ": \"enabled\" is true or false");
                    ok = false;
                }
            } else if (Is(key, "fields")) {
                if (!value.is_object()) {
                    Error(here() + ": \"fields\" is an object of field names to values");
                    ok = false;
                    continue;
                }
                // Finds each field's reader once, in iteration order, so that builds need no
                // look-up by name. The fields are moved afterwards, and the builder relies on both
                // having the same order and length.
                for (auto field = value.begin(); field != value.end(); ++field) {
                    const FieldInfo* info = out.type->FindField(field.key());
                    if (!Settable(info)) {
                        Error(here() + ": unknown field \"" + field.key() + "\"");
                        ok = false;
                    } else {
                        out.access.push_back(info->access.get());
                    }
                }
                out.fields = std::move(value);
            } else {
                Error(here() + ": unknown member \"" + key + "\"");
                ok = false;
            }
        }
        return ok;
    }

    // Tests only that the id exists in the file. An id of the wrong kind, such as a component's id
    // under "object", comes to light when the builder resolves it.
    void CheckReferencesIn(const Json& json, const Place& where) {
        if (json.is_object()) {
            if (json.size() == 1 && (json.contains("object") || json.contains("component"))) {
                const Json& id = json.begin().value();
                if (id.is_number_integer() && !ids_.Contains(id.get<int64_t>()))
                    Error(where() + ": refers to " + json.begin().key() + " " + std::to_string(id.get<int64_t>()) +
                          ", which is not in the file");
                // A reference has nothing further to search, so the walk stops here.
                return;
            }
            for (const auto& member : json)
                if (member.is_structured()) CheckReferencesIn(member, where);
        } else if (json.is_array()) {
            // Plain values (most of a long list of numbers) hold no reference: no call for each.
            for (const auto& element : json)
                if (element.is_structured()) CheckReferencesIn(element, where);
        }
    }

    // Whether the field is one that data can set (asked once per field of a type).
    bool Settable(const FieldInfo* info) {
        if (!info) return false;
        const auto known = settable_.find(info);
        if (known != settable_.end()) return known->second;
        // The builder later uses a static_cast to this same reader type without a check of its
        // own; this test is what makes that cast valid.
        const bool settable = dynamic_cast<const FieldReader<engine::Component>*>(info->access.get()) != nullptr;
        settable_.emplace(info, settable);
        return settable;
    }

    // The file's ids: kept sorted, and files number their entries in order, so most are added at the end.
    class Ids {
    public:
        // False when the id is there already.
        bool Insert(int64_t id) {
            // An id above the last one is appended without a search. With 1, 2, 5 stored, 3 goes
            // in front of the 5, and a second 2 is found and refused. The order must hold, because
            // Contains uses a binary search.
            if (sorted_.empty() || id > sorted_.back()) {
                sorted_.push_back(id);
                return true;
            }
            const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), id);
            if (at != sorted_.end() && *at == id) return false;
            sorted_.insert(at, id);
            return true;
        }
        bool Contains(int64_t id) const { return std::binary_search(sorted_.begin(), sorted_.end(), id); }

    private:
        std::vector<int64_t> sorted_;
    };

    // Both are references, so the source text and the error list must outlive the parser.
    const std::string& source_;
    std::vector<std::string>& errors_;
    Ids ids_;
    std::unordered_map<const FieldInfo*, bool> settable_;
};

}  // namespace

// Works on a copy, since the other overload moves field values out of its document.
std::optional<SceneFile> SceneFile::Parse(const Json& document, std::string source, std::vector<std::string>& errors) {
    return Parse(Json(document), std::move(source), errors);
}

std::optional<SceneFile> SceneFile::Parse(Json&& document, std::string source, std::vector<std::string>& errors) {
    // The list may already hold errors from the caller, so failure is judged by growth and not by
    // whether it is empty.
    const size_t errorsBefore = errors.size();
    SceneFile file;
    file.source_ = std::move(source);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        errors.push_back(file.source_ + ": a scene or template file is an object with a list \"objects\"");
        return std::nullopt;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") errors.push_back(file.source_ + ": unknown member \"" + it.key() + "\"");
    Parser parser(file.source_, errors);
    for (Json& entry : document["objects"]) {
        Object object;
        if (parser.ReadObject(entry, "", object)) file.roots_.push_back(std::move(object));
    }
    // Refused entries are missing from the tree, so the reference check runs only on one that was
    // read completely.
    if (errors.size() != errorsBefore) return std::nullopt;
    for (const Object& root : file.roots_) parser.CheckReferences(root);
    if (errors.size() != errorsBefore) return std::nullopt;
    return file;
}

// Faults in opening, parsing and content all end as an empty result with messages that start with
// `source`. It is moved into Parse only after its last use here.
std::optional<SceneFile> SceneFile::Read(const std::filesystem::path& path, std::string source,
                                         std::vector<std::string>& errors) {
    std::string text;
    std::string error;
    if (!InputFile::Read(path, InputFile::kDataLimit, text, error)) {
        errors.push_back(source + ": " + path.string() + " " + error);
        return std::nullopt;
    }
    Json document;
    if (!ParseJson(text, document, &error)) {
        errors.push_back(source + ": " + error);
        ReleaseJson(document);
        return std::nullopt;
    }
    std::optional<SceneFile> file = Parse(std::move(document), std::move(source), errors);
    // Parse takes the document by reference, so what it did not move out is still held here and is
    // released on this path too.
    ReleaseJson(document);
    return file;
}

namespace {

// Covers the values that reading moved into components and overrides, down through the children.
// The file behind `instanceOf` is not entered, as it belongs to the shared template.
void ReleaseFields(std::vector<SceneFile::Object>& objects) {
    for (SceneFile::Object& object : objects) {
        for (SceneFile::Component& component : object.components) ReleaseJson(component.fields);
        for (SceneFile::Override& change : object.overrides) ReleaseJson(change.fields);
        ReleaseFields(object.children);
    }
}

}  // namespace

// Runs while `roots_` is still whole, since members are destroyed after the destructor's body.
SceneFile::~SceneFile() { ReleaseFields(roots_); }

// Gives the builder the same form of text as the parser's messages, for example: level.json:
// object "Ship/Gun" (id 12). Objects without an id are named by path alone.
std::string SceneFile::Describe(const Object& object) const {
    std::string text = source_ + ": object \"" + object.path + "\"";
    if (object.id) text += " (id " + std::to_string(*object.id) + ")";
    return text;
}

}  // namespace engine
