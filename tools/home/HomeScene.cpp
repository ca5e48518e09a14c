// Writes the home scene and the map selection's templates from the layout below and the kart templates:
//
//     kartrace_home ASSETS            writes Scenes/Home.scene.json, Resources/Menus/MapBanner.template.json
//                                     and Resources/Menus/PageDot.template.json under the assets folder
//     kartrace_home --check ASSETS    exits 1 when one of them differs from what this program makes
//
// The home scene holds a 3-D turntable with one display kart per kart template (copies of the templates
// that stand still: no driving, no physics, no engine sound), the kart selection screen, the map
// selection and the small home menu. Positions are reference pixels (1248 x 2688, origin bottom-left for
// bottom anchors); the bottom 195 pixels are left to the advert banner.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../mapgen/SceneJson.h"
#include "engine/data/Json.h"
#include "../common/GeneratedFiles.h"

namespace fs = std::filesystem;
using engine::Json;
using Node = SceneJson::Node;
using Component = SceneJson::Component;

namespace {

// Text alignments and image kinds as the scene form writes them.
constexpr int kMiddleLeft = 3;
constexpr int kMiddleCenter = 4;
constexpr int kMiddleRight = 5;
constexpr int kFilled = 1;
constexpr int kHorizontal = 0;

// Colours are red, green, blue and alpha in 0..1; kPanel is kInk at 85% opacity, so what lies
// behind shows through a little.
const Json kWhite = Json::array({1, 1, 1, 1});
const Json kInk = Json::array({0.1, 0.12, 0.25, 1});
const Json kPanel = Json::array({0.1, 0.12, 0.25, 0.85});
const Json kGreen = Json::array({0.3, 0.78, 0.35, 1});
const Json kOrange = Json::array({0.98, 0.6, 0.15, 1});
const Json kBlue = Json::array({0.2, 0.55, 0.9, 1});

Json V2(double x, double y) { return Json::array({x, y}); }
// One listener in the list form of an onClick field. The method is plain text, so a renamed method
// on the target is not caught when this program compiles.
Json Listener(const Component& target, const std::string& method) {
    return Json::array({Json{{"target", target.ref()}, {"method", method}}});
}

// Widgets over SceneJson: every widget has a rectangle; images, labels and buttons go on top.
class Ui {
public:
    // Keeps a reference, so the scene has to outlive the Ui; the builders here declare the scene
    // first.
    explicit Ui(SceneJson& scene) : scene_(scene) {}

    // Adds the node and its RectTransform; a null parent makes a top-level object. Callers hold
    // the returned reference while they add more nodes and components, so this code relies on
    // SceneJson not moving them.
    Node& Widget(Node* parent, const std::string& name, Json anchorMin, Json anchorMax, Json position, Json size,
                 Json pivot = V2(0.5, 0.5)) {
        Node& node = scene_.Object(parent, name);
        Component& rt = scene_.Add(node, "RectTransform");
        rt.fields = {{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"sizeDelta", size},
                     {"anchoredPosition", position}};
        return node;
    }
    // Anchored at one point of the parent.
    Node& At(Node* parent, const std::string& name, Json anchor, Json position, Json size) {
        return Widget(parent, name, anchor, anchor, position, size);
    }
    // Anchors on opposite corners with no extra size or offset, so the rectangle follows the
    // parent's.
    Node& Fill(Node* parent, const std::string& name) { return Widget(parent, name, V2(0, 0), V2(1, 1), V2(0, 0), V2(0, 0)); }

    // Fields are written when they differ from the default: a null sprite is left out, and
    // raycastTarget appears when it is false. Decorations pass false so that a press reaches the
    // button under them.
    Component& Image(Node& node, const Json& sprite, const Json& color, bool raycast = true) {
        Component& image = scene_.Add(node, "UiImage");
        image.fields = {{"color", color}};
        if (!sprite.is_null()) image.fields["sprite"] = sprite;
        if (!raycast) image.fields["raycastTarget"] = false;
        return image;
    }
    Component& Label(Node& node, const std::string& text, double size, const Json& color = kWhite,
                     int alignment = kMiddleCenter) {
        return scene_.Label(node, text, {{"fontSize", size}, {"alignment", alignment}, {"color", color}, {"raycastTarget", false}});
    }
    // A rounded button with a label (and an icon left of it when given).
    Component& Button(Node* parent, const std::string& name, Json anchor, Json position, Json size, const Json& color,
                      const std::string& text, double textSize, const std::string& icon = "") {
        Node& node = At(parent, name, anchor, position, size);
        Image(node, "Sprites/UI/RoundedPanel", color);
        Component& button = scene_.Add(node, "Button");
        // Size must be an array of two numbers, because the icon and the caption are laid out from
        // it.
        const double w = size[0].get<double>(), h = size[1].get<double>();
        if (!icon.empty()) {
            // With a caption the icon moves to the left end. For a 640 x 210 button its centre is
            // at -320 + 115.5 = -204.5 and it is 126 wide, so it ends at -141.5. Without a caption
            // it stays in the middle.
            Node& glyph = At(&node, "Icon", V2(0.5, 0.5), V2(text.empty() ? 0 : -w / 2 + h * 0.55, 0), V2(h * 0.6, h * 0.6));
            Image(glyph, icon, kWhite, false);
        }
        if (!text.empty()) {
            // The caption gives way to the icon: in a 640 x 210 button it moves 63 right and is
            // 640 - 252 = 388 wide, from -131 to 257, about 10 clear of the icon. Without an icon
            // it is centred with 20 free on either side.
            Node& caption = At(&node, "Label", V2(0.5, 0.5), V2(icon.empty() ? 0 : h * 0.3, 0), V2(w - (icon.empty() ? 40 : h * 1.2), h));
            Label(caption, text, textSize);
        }
        return button;
    }
    // A bare icon button.
    Component& IconButton(Node* parent, const std::string& name, Json anchor, Json position, double size,
                          const std::string& icon, const Json& color = kWhite) {
        Node& node = At(parent, name, anchor, position, V2(size, size));
        Image(node, icon, color);
        return scene_.Add(node, "Button");
    }

    SceneJson& scene() { return scene_; }

private:
    SceneJson& scene_;
};

// ---------------------------------------------------------------- display karts

// Every id of the file moved by `offset`, in ids and in references.
void Shift(Json& json, int64_t offset) {
    // An integer under one of these three keys counts as an id, wherever it stands; anything else
    // is walked or left alone, so an "abilityID" of 1 stays 1. A new kind of reference key has to
    // be added here and in MaxId together.
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if ((key == "id" || key == "object" || key == "component") && value.is_number_integer())
                value = value.get<int64_t>() + offset;
            else
                Shift(value, offset);
        }
    } else if (json.is_array()) {
        for (Json& e : json) Shift(e, offset);
    }
}

// The highest id in the tree, references included, or 0 when there is none. It has to look at the
// same keys as Shift, or the offset built from it could let two objects share an id.
int64_t MaxId(const Json& json) {
    int64_t m = 0;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items())
            m = std::max(m, (key == "id" || key == "object" || key == "component") && value.is_number_integer()
                                ? value.get<int64_t>()
                                : MaxId(value));
    } else if (json.is_array()) {
        for (const Json& e : json) m = std::max(m, MaxId(e));
    }
    return m;
}

// The kart template's root made into a display kart: inactive until the picker shows it, standing still.
Json DisplayKart(Json root, int64_t offset) {
    // The root came in by value, so the ids move in this copy and the caller can still measure the
    // template's own.
    Shift(root, offset);
    root["active"] = false;
    // Replaces the whole transform, so a rotation or scale in the template is dropped along with
    // its position.
    root["transform"] = {{"position", Json::array({0, 0.85, 0})}};
    // Visits the root's own components; those on child nodes stay as the template has them.
    for (Json& component : root["components"]) {
        const std::string type = component["type"];
        Json& fields = component["fields"];
        // Looking up a missing "fields" inserts a null; an object in its place keeps that null out
        // of the written scene.
        if (fields.is_null()) fields = Json::object();
        if (type == "Rigidbody") {
            fields["isKinematic"] = true;
            fields["useGravity"] = false;
        } else if (type == "KartController") {
            component["enabled"] = false;
        } else if (type == "AudioSource") {
            fields["playOnAwake"] = false;
        }
    }
    return root;
}

// Searches depth first and returns a pointer into the JSON itself, or null when the id is absent.
// Adding to or removing from an array that holds the node can make the pointer stale.
Json* FindNode(Json& nodes, int64_t id) {
    for (Json& node : nodes) {
        if (node.value("id", int64_t{0}) == id) return &node;
        if (node.contains("children"))
            if (Json* found = FindNode(node["children"], id)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the home scene

struct Home {
    SceneJson scene;
    // Set by BuildWorld, then used twice: BuildSelection gives it to the picker and HomeScene
    // looks it up to hang the karts there. An id serves both, since the second use happens in the
    // finished JSON, where node references no longer help.
    int64_t turntableKarts = 0;
};

// Has to run before BuildSelection, which writes the id of the Karts node into the picker.
void BuildWorld(Ui& ui, Home& home) {
    SceneJson& s = ui.scene();
    // Looks down on the turntable from behind the Play button, so the kart stands in the upper middle.
    Node& camera = s.Object(nullptr, "HomeCamera", {0, 5.2, -15}, glm::angleAxis(glm::radians(23.0), glm::dvec3(1, 0, 0)));
    // The 23 degree tilt lowers the line of sight by 15 * tan 23 = 6.4 on the way to the
    // turntable, from 5.2 to about 1.2 below its origin. That is what lifts the kart above the
    // middle of the picture.
    s.Add(camera, "Camera").fields = {{"backgroundColor", Json::array({0.55, 0.8, 0.97, 1})}};
    // The right-hand rotation applies first: the light tilts 50 degrees about x, then turns -35
    // degrees about the upright axis.
    Node& sun = s.Object(nullptr, "Sun", {0, 10, 0},
                         glm::angleAxis(glm::radians(-35.0), glm::dvec3(0, 1, 0)) * glm::angleAxis(glm::radians(50.0), glm::dvec3(1, 0, 0)));
    s.Add(sun, "Light");

    Node& ground = s.Object(nullptr, "Ground");
    ground.scale = {80, 1, 80};
    s.Add(ground, "MeshFilter").fields = {{"primitive", "Plane"}};
    s.Add(ground, "MeshRenderer").fields = {{"color", Json::array({0.42, 0.74, 0.38, 1})}};

    // The turntable turns slowly with the kart on show.
    Node& turntable = s.Object(nullptr, "Turntable", {0, 0, 0});
    // 36 degrees a second is one turn in ten seconds. The disc, the rim and the karts are children
    // of this node, so they go round with it.
    s.Add(turntable, "InfiniteSpin").fields = {{"degreesPerSecond", 36}, {"spinDirection", Json::array({0, 1, 0})}};
    Node& disc = s.Object(&turntable, "Disc", {0, 0.15, 0});
    disc.scale = {6.4, 0.3, 6.4};
    s.Add(disc, "MeshFilter").fields = {{"primitive", "Cylinder"}};
    s.Add(disc, "MeshRenderer").fields = {{"color", Json::array({0.82, 0.84, 0.9, 1})}};
    // Wider and lower than the disc (6.9 against 6.4 across), so it shows as a coloured ring round
    // its foot.
    Node& rim = s.Object(&turntable, "Rim", {0, 0.05, 0});
    rim.scale = {6.9, 0.1, 6.9};
    s.Add(rim, "MeshFilter").fields = {{"primitive", "Cylinder"}};
    s.Add(rim, "MeshRenderer").fields = {{"color", Json::array({0.98, 0.6, 0.15, 1})}};
    Node& karts = s.Object(&turntable, "Karts");
    // The node is still empty here; HomeScene fills it once the ids of the whole scene are known.
    home.turntableKarts = karts.id;
}

// Pointers into the scene, null until BuildSelection fills them. BuildMapSelection follows
// `selection` without a test, so it has to come second.
struct SelectionRefs {
    Component* picker = nullptr;
    Component* selection = nullptr;
    Node* screen = nullptr;
};

// Builds the widgets and stores their references in fields of SelectionScreen, KartPicker and
// UIKartStats, whose names must match. Positions are centres, stacked from the bottom: Play 235 to
// 445, unlocking 490 to 650, statistics 695 to 1025, abilities 1050 to 1250. Moving one means
// checking its neighbours and the banner's 195.
void BuildSelection(Ui& ui, Node& canvas, const Home& home, SelectionRefs& refs) {
    SceneJson& s = ui.scene();
    Node& screen = ui.Fill(&canvas, "SelectionScreen");
    refs.screen = &screen;
    Component& selection = s.Add(screen, "SelectionScreen");
    Component& picker = s.Add(screen, "KartPicker");
    refs.selection = &selection;
    refs.picker = &picker;
    // A reference by object id to the node that will hold the display karts.
    picker.fields["unlockedTransform"] = Json{{"object", home.turntableKarts}};

    // Driver icon and nickname.
    Node& info = ui.At(&screen, "KartInfo", V2(0.5, 1), V2(0, -250), V2(900, 300));
    Node& iconFrame = ui.At(&info, "IconFrame", V2(0.5, 0.5), V2(0, 20), V2(230, 230));
    ui.Image(iconFrame, "Sprites/UI/Circle", kPanel, false);
    Node& icon = ui.At(&iconFrame, "MonsterIcon", V2(0.5, 0.5), V2(0, 0), V2(200, 200));
    picker.fields["monsterIcon"] = ui.Image(icon, nullptr, kWhite, false).ref();
    Node& name = ui.At(&info, "MonsterName", V2(0.5, 0.5), V2(0, -170), V2(900, 110));
    picker.fields["monsterName"] = ui.Label(name, "", 84, kInk).ref();

    Component& settings = ui.IconButton(&screen, "Settings", V2(1, 1), V2(-120, -130), 150, "Sprites/Menus/Gear", kPanel);
    // Settings and Play have no listener in the scene; SelectionScreen gets their references
    // instead. The arrows below do name the picker's methods.
    selection.fields["bSettings"] = settings.ref();

    // Arrows either side of the turntable.
    Component& previous = ui.IconButton(&screen, "PreviousKart", V2(0, 0), V2(110, 1700), 170, "Sprites/Menus/ArrowLeft", kPanel);
    previous.fields["onClick"] = Listener(picker, "PreviousKart");
    Component& next = ui.IconButton(&screen, "NextKart", V2(1, 0), V2(-110, 1700), 170, "Sprites/Menus/ArrowRight", kPanel);
    next.fields["onClick"] = Listener(picker, "NextKart");

    // Abilities: press and hold an icon for its description.
    Node& abilities = ui.At(&screen, "Abilities", V2(0.5, 0), V2(0, 1150), V2(700, 200));
    for (int slot = 1; slot <= 2; ++slot) {
        // Centres 260 apart with icons 190 wide leave a gap of 70 between the two.
        Node& holder = ui.At(&abilities, "Ability" + std::to_string(slot), V2(0.5, 0.5), V2(slot == 1 ? -130 : 130, 0), V2(190, 190));
        ui.Image(holder, "Sprites/UI/Circle", kPanel);
        // The pointer-down goes to the first handler on the object: the icon's, then the button's click.
        Component& skill = s.Add(holder, "SkillUI");
        Component& button = s.Add(holder, "Button");
        // SkillUI has to be added before the button yet needs the button's reference, so its
        // fields are filled after both exist.
        skill.fields = {{"abilityID", slot}, {"bAbility", button.ref()}};
        Node& glyph = ui.At(&holder, "Icon", V2(0.5, 0.5), V2(0, 0), V2(150, 150));
        picker.fields[slot == 1 ? "ability1" : "ability2"] = ui.Image(glyph, nullptr, kWhite, false).ref();
    }
    Node& bubble = ui.At(&screen, "Bubble", V2(0.5, 0), V2(0, 1470), V2(980, 420));
    // Starts hidden. It spans 1260 to 1680, just above the ability icons, and at the reference
    // width it reaches over the corners of the kart arrows, so its image takes no raycasts.
    bubble.active = false;
    ui.Image(bubble, "Sprites/Menus/Bubble", Json::array({1, 1, 1, 0.96}), false);
    Node& description = ui.At(&bubble, "Description", V2(0.5, 0.5), V2(0, 40), V2(860, 260));
    Component& descriptionText = ui.Label(description, "", 54, kInk);
    descriptionText.fields["wordWrap"] = true;
    selection.fields["bubble"] = bubble.ref();
    selection.fields["descriptionAbility"] = descriptionText.ref();

    // Statistic bars.
    Node& stats = ui.At(&screen, "Stats", V2(0.5, 0), V2(0, 860), V2(1000, 330));
    ui.Image(stats, "Sprites/UI/RoundedPanel", kPanel, false);
    Component& bars = s.Add(stats, "UIKartStats");
    const char* labels[3] = {"Speed", "Handling", "Acceleration"};
    const char* fields[3] = {"iSpeed", "iManiability", "iAcceleration"};
    // labels[i] and fields[i] belong together, so both lists must keep the same order. The rows
    // sit at 100, 0 and -100 and are 90 tall, which leaves 10 between them.
    for (int i = 0; i < 3; ++i) {
        const double y = 100 - i * 100;
        Node& row = ui.At(&stats, labels[i], V2(0.5, 0.5), V2(0, y), V2(940, 90));
        Node& label = ui.At(&row, "Label", V2(0, 0.5), V2(170, 0), V2(330, 90));
        ui.Label(label, labels[i], 50, kWhite, kMiddleLeft);
        // Spans 370 to 930 of the 940 wide row; the label ends at 335.
        Node& track = ui.At(&row, "Track", V2(1, 0.5), V2(-290, 0), V2(560, 46));
        ui.Image(track, "Sprites/UI/RoundedPanel", Json::array({1, 1, 1, 0.25}), false);
        Node& fill = ui.At(&track, "Fill", V2(0.5, 0.5), V2(0, 0), V2(560, 46));
        Component& image = ui.Image(fill, "Sprites/UI/RoundedPanel", kOrange, false);
        // The bar has the full size of its track; as a filled image, its visible length comes from
        // how far it is filled and not from its rectangle.
        image.fields["type"] = kFilled;
        image.fields["fillMethod"] = kHorizontal;
        image.fields["fillOrigin"] = 0;
        bars.fields[fields[i]] = image.ref();
    }

    // How a locked kart is unlocked: a rewarded advert, or a level to reach.
    Component& reward = ui.Button(&screen, "UnlockReward", V2(0.5, 0), V2(0, 570), V2(820, 160), kBlue, "Watch to unlock", 56,
                                  "Sprites/Menus/Video");
    picker.fields["bUnlockReward"] = reward.ref();
    Node& panel = ui.At(&screen, "UnlockPanel", V2(0.5, 0), V2(0, 570), V2(820, 160));
    // The panel and the reward button share one place and size, so they are alternatives. The
    // picker has a reference to both, and the panel starts hidden.
    panel.active = false;
    picker.fields["iUnlockPanel"] = ui.Image(panel, "Sprites/UI/RoundedPanel", kPanel).ref();
    Node& lock = ui.At(&panel, "Lock", V2(0, 0.5), V2(100, 0), V2(100, 100));
    ui.Image(lock, "Sprites/Menus/Lock", kOrange, false);
    Node& level = ui.At(&panel, "Text", V2(0.5, 0.5), V2(50, 0), V2(640, 160));
    picker.fields["tUnlockLevel"] = ui.Label(level, "", 56).ref();

    // A locked kart cannot be raced: its Play turns plain grey (the button's states colour a white panel).
    Component& play = ui.Button(&screen, "Play", V2(0.5, 0), V2(0, 340), V2(640, 210), kWhite, "PLAY", 96, "Sprites/Menus/Play");
    play.fields["normalColor"] = kGreen;
    play.fields["pressedColor"] = Json::array({0.22, 0.6, 0.27, 1});
    play.fields["disabledColor"] = Json::array({0.46, 0.48, 0.52, 1});
    selection.fields["bPlay"] = play.ref();
}

// Ties the two screens together: the selection screen gets the menu's reference and the menu gets
// the selection screen's.
void BuildMapSelection(Ui& ui, Node& canvas, SelectionRefs& refs) {
    SceneJson& s = ui.scene();
    Node& menuNode = ui.Fill(&canvas, "MapSelection");
    menuNode.active = false;
    // A plain backdrop over the whole canvas. It stays a raycast target, unlike the decorations,
    // so that presses do not fall through to the selection screen behind it.
    ui.Image(menuNode, nullptr, Json::array({0.36, 0.7, 0.93, 1}));
    Component& menu = s.Add(menuNode, "MenuMapSelection");
    refs.selection->fields["menuMapSelection"] = menu.ref();
    // Paths leave out the Resources folder and the .template.json ending. main writes the files
    // under these names, so a rename has to be made in both places.
    menu.fields["mapBannerTemplate"] = "Menus/MapBanner";
    menu.fields["pageDotTemplate"] = "Menus/PageDot";
    menu.fields["selectionScreen"] = refs.selection->ref();

    Node& title = ui.At(&menuNode, "Title", V2(0.5, 1), V2(0, -200), V2(900, 140));
    ui.Label(title, "Choose a map", 96, kInk);
    menu.fields["bBack"] = ui.IconButton(&menuNode, "Back", V2(0, 1), V2(120, -200), 150, "Sprites/Menus/ArrowLeft", kPanel).ref();

    // Three banner slots, top to bottom.
    Node& maps = ui.Fill(&menuNode, "Maps");
    menu.fields["mapsTransform"] = maps.ref();
    // The slots are as large as the banner template's root, 1100 x 430. A step of 470 leaves 40
    // between them, and the last ends 1715 below the top.
    for (int i = 0; i < 3; ++i) ui.At(&maps, "Slot" + std::to_string(i), V2(0.5, 1), V2(0, -560 - i * 470), V2(1100, 430));

    // Page dots between the page arrows; the arrows keep their places.
    Node& dots = ui.At(&menuNode, "Dots", V2(0.5, 0), V2(0, 800), V2(1000, 150));
    s.Add(dots, "HorizontalLayoutGroup").fields = {{"spacing", 34}};
    menu.fields["dotsTransform"] = dots.ref();
    for (const bool back : {true, false}) {
        Node& arrow = ui.At(&dots, back ? "PrevPage" : "NextPage", V2(back ? 0 : 1, 0.5), V2(back ? 75 : -75, 0), V2(130, 130));
        ui.Image(arrow, back ? "Sprites/Menus/ArrowLeft" : "Sprites/Menus/ArrowRight", kPanel);
        Component& button = s.Add(arrow, "Button");
        // Without this the group would line the arrow up with the dots instead of leaving it at
        // its end of the row.
        s.Add(arrow, "LayoutElement").fields = {{"ignoreLayout", true}};
        menu.fields[back ? "bPrevPage" : "bNextPage"] = button.ref();
    }
    // 64 wide and solid white against the template's 44 and see-through ink, so it stands out
    // among the page dots.
    Node& mainDot = ui.At(&dots, "MainDot", V2(0.5, 0.5), V2(0, 0), V2(64, 64));
    ui.Image(mainDot, "Sprites/UI/Circle", kWhite, false);
    menu.fields["mainDot"] = mainDot.ref();

    // Random and Next are 520 wide and centred 290 either side of the middle: a gap of 60 between
    // them, and together as wide as a banner.
    menu.fields["bRandom"] =
        ui.Button(&menuNode, "Random", V2(0.5, 0), V2(-290, 500), V2(520, 200), kOrange, "RANDOM", 70, "Sprites/Menus/Dice").ref();
    // Next shows the icon of the map it starts, left of its label.
    Node& nextNode = ui.At(&menuNode, "Next", V2(0.5, 0), V2(290, 500), V2(520, 200));
    // Put together by hand because Ui::Button returns just the button, while the menu also needs
    // the reference of the icon's image.
    ui.Image(nextNode, "Sprites/UI/RoundedPanel", kGreen);
    menu.fields["bNext"] = s.Add(nextNode, "Button").ref();
    Node& nextIcon = ui.At(&nextNode, "MapIcon", V2(0, 0.5), V2(120, 0), V2(150, 150));
    menu.fields["bNextIcon"] = ui.Image(nextIcon, nullptr, kWhite, false).ref();
    Node& nextLabel = ui.At(&nextNode, "Label", V2(0.5, 0.5), V2(75, 0), V2(330, 200));
    ui.Label(nextLabel, "NEXT", 70);
}

void BuildMenuHome(Ui& ui, Node& canvas) {
    SceneJson& s = ui.scene();
    Node& node = ui.Fill(&canvas, "MenuHome");
    // Starts hidden, like the map selection, which leaves the selection screen as the one visible
    // at first.
    node.active = false;
    Component& menu = s.Add(node, "MenuHome");
    menu.fields["bPlay"] = ui.Button(&node, "Play", V2(0.5, 0), V2(0, 370), V2(640, 210), kGreen, "PLAY", 96).ref();
    menu.fields["bSetting"] = ui.IconButton(&node, "Settings", V2(1, 1), V2(-120, -130), 150, "Sprites/Menus/Gear", kPanel).ref();
}

// Builds the scene in an order the references depend on, turns it into JSON, then copies the karts
// into that JSON, because the templates are JSON already and carry ids of their own.
Json HomeScene(const std::vector<Json>& kartTemplates) {
    Home home;
    Ui ui(home.scene);
    BuildWorld(ui, home);
    Node& canvas = home.scene.Object(nullptr, "HomeCanvas");
    home.scene.Add(canvas, "RectTransform");
    home.scene.Add(canvas, "Canvas");
    // Expand: the whole reference layout fits in a narrow or a wide window alike.
    home.scene.Add(canvas, "CanvasScaler").fields = {{"screenMatchMode", 1}};
    SelectionRefs refs;
    BuildSelection(ui, canvas, home, refs);
    BuildMapSelection(ui, canvas, refs);
    BuildMenuHome(ui, canvas);

    Json document = home.scene.Document();
    // Each kart's ids start after the highest used so far. If the scene ends at 200 and the first
    // kart uses 1 to 40, it gets 201 to 240 and the next starts from 241. This needs template ids
    // above zero.
    int64_t offset = MaxId(document);
    // BuildWorld made this node, so the search finds it. The pointer stays good in the loop
    // because just the node's own children list grows.
    Json* karts = FindNode(document["objects"], home.turntableKarts);
    (*karts)["children"] = Json::array();
    for (const Json& file : kartTemplates) {
        // A template needs at least one top-level object: the first is the kart, and further ones
        // are not copied.
        const Json& root = file["objects"][0];
        (*karts)["children"].push_back(DisplayKart(root, offset));
        // Measured on the template as read, with its ids not yet moved; measuring the shifted copy
        // would count the offset twice.
        offset += MaxId(root);
    }
    return document;
}

// ---------------------------------------------------------------- templates of the map selection

Json MapBannerTemplate() {
    // A scene of its own, so the banner's references stay within its document.
    SceneJson s;
    Ui ui(s);
    Node& root = ui.At(nullptr, "MapBanner", V2(0.5, 0.5), V2(0, 0), V2(1100, 430));
    Component& banner = s.Add(root, "MapBanner");
    Node& back = ui.Fill(&root, "Background");
    banner.fields["background"] = ui.Image(back, "Sprites/UI/RoundedPanel", Json::array({0.98, 0.96, 0.9, 1}), false).ref();
    Node& iconFrame = ui.At(&root, "IconFrame", V2(0, 0.5), V2(210, 0), V2(370, 370));
    ui.Image(iconFrame, "Sprites/UI/RoundedPanel", kPanel, false);
    Node& icon = ui.At(&iconFrame, "MapIcon", V2(0.5, 0.5), V2(0, 0), V2(340, 340));
    banner.fields["iMapIcon"] = ui.Image(icon, nullptr, kWhite, false).ref();
    Node& name = ui.At(&root, "MapName", V2(0, 1), V2(740, -62), V2(640, 100));
    banner.fields["tMapName"] = ui.Label(name, "", 72, kInk, kMiddleLeft).ref();

    // Times, cups and the go button show on an open map only.
    Node& datas = ui.Fill(&root, "MapDatas");
    banner.fields["mapDatas"] = datas.ref();
    // Makes one row and returns the reference of its UITime. Across the 620 wide row the caption
    // takes 0 to 180, the icon 188 to 272 and the time 290 to 610.
    const auto timeRow = [&](const std::string& rowName, const std::string& caption, double y) {
        Node& row = ui.At(&datas, rowName, V2(0, 1), V2(760, y), V2(620, 90));
        Node& label = ui.At(&row, "Caption", V2(0, 0.5), V2(90, 0), V2(180, 90));
        ui.Label(label, caption, 40, kInk, kMiddleLeft);
        Node& iconNode = ui.At(&row, "Icon", V2(0, 0.5), V2(230, 0), V2(84, 84));
        Component& iconImage = ui.Image(iconNode, nullptr, kWhite, false);
        Node& timeNode = ui.At(&row, "Time", V2(0, 0.5), V2(450, 0), V2(320, 90));
        Component& timeText = ui.Label(timeNode, "--:--:--", 56, kInk, kMiddleLeft);
        Component& uiTime = s.Add(row, "UITime");
        uiTime.fields = {{"tTime", timeText.ref()}, {"spriteIcon", iconImage.ref()}};
        return uiTime.ref();
    };
    // The rows end 145 above the bottom, clear of the go button below them.
    banner.fields["bestTime"] = timeRow("BestTime", "Best", -150);
    banner.fields["bestKartTime"] = timeRow("KartTime", "Yours", -240);
    Node& cup = ui.At(&datas, "Cup", V2(0, 0), V2(450, 75), V2(80, 80));
    ui.Image(cup, "Sprites/Menus/Cup", Json::array({0.95, 0.75, 0.15, 1}), false);
    Node& cups = ui.At(&datas, "CupAmount", V2(0, 0), V2(545, 75), V2(100, 90));
    banner.fields["cupAmount"] = ui.Label(cups, "0", 56, kInk, kMiddleRight).ref();
    // This label is left-aligned and the one before it right-aligned, and they meet at x = 595, so
    // the amount and the slash read as one figure however many digits there are.
    Node& karts = ui.At(&datas, "CupMapAmount", V2(0, 0), V2(650, 75), V2(110, 90));
    banner.fields["cupMapAmount"] = ui.Label(karts, "/", 56, kInk, kMiddleLeft).ref();
    // Spans 17 to 127 above the bottom, 18 below the end of the time rows.
    banner.fields["bGo"] = ui.Button(&datas, "Go", V2(1, 0), V2(-150, 72), V2(230, 110), kGreen, "GO", 64).ref();

    // A child of the root and not of MapDatas, whose space it shares, so hiding the times does not
    // hide the lock too.
    Node& lock = ui.At(&root, "Lock", V2(0, 0.5), V2(720, -30), V2(170, 170));
    ui.Image(lock, "Sprites/Menus/Lock", kWhite, false);
    lock.active = false;
    banner.fields["lockIcon"] = lock.ref();
    return s.Document();
}

// A dot carries an image and no script; MenuMapSelection gets its path in BuildMapSelection.
Json PageDotTemplate() {
    SceneJson s;
    Ui ui(s);
    Node& dot = ui.At(nullptr, "PageDot", V2(0.5, 0.5), V2(0, 0), V2(44, 44));
    ui.Image(dot, "Sprites/UI/Circle", Json::array({0.1, 0.12, 0.25, 0.45}), false);
    return s.Document();
}

}  // namespace

int main(int argc, char** argv) {
    // The lambda hands over the contents of the three files, and dirs[0] is the ASSETS argument.
    // Any fault returns before the first file is handed over.
    return tools::GeneratorMain(argc, argv, {"ASSETS"}, [](const auto& dirs, tools::GeneratedFiles& files) {
        const fs::path& assets = dirs[0];
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(assets / "Resources" / "Karts"))
            if (entry.path().string().ends_with(".template.json")) paths.push_back(entry.path());
        // A directory lists its entries in no fixed order. The order here decides the karts' order
        // under the turntable and their ids, so without sorting the same templates could give a
        // different scene and --check would report a difference.
        std::sort(paths.begin(), paths.end());
        std::vector<Json> karts;
        for (const fs::path& path : paths) {
            std::string text, error;
            Json json;
            // Parsing is skipped when reading fails, which leaves `error` empty; the message then
            // says "cannot read" instead of the parser's text.
            if (!tools::ReadFile(path, text) || !engine::ParseJson(text, json, &error)) {
                files.Fault(path.string() + ": " + (error.empty() ? "cannot read" : error));
                return;
            }
            karts.push_back(std::move(json));
        }
        // Without a kart the turntable would be written empty, so this counts as a fault too.
        if (karts.empty()) {
            files.Fault("no kart templates under " + (assets / "Resources" / "Karts").string());
            return;
        }
        files.Bytes(assets / "Scenes" / "Home.scene.json", SceneJson::Text(HomeScene(karts)));
        files.Bytes(assets / "Resources" / "Menus" / "MapBanner.template.json", SceneJson::Text(MapBannerTemplate()));
        files.Bytes(assets / "Resources" / "Menus" / "PageDot.template.json", SceneJson::Text(PageDotTemplate()));
    });
}
