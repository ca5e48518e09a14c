/*
 * Registers the built-in script commands and carries them out. The stepped ones check their
 * arguments when the factory runs and return a closure that is called once a frame until it
 * finishes. State that must last between frames sits in a shared pointer inside the closure.
 * Clicks, drags and keys are injected into the main input, and timing comes from the unscaled
 * clock.
 */
#include "engine/automation/BuiltinCommands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/automation/WidgetPath.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using Status = ScriptCommands::Status;

// The four stepped commands reject bad arguments before a step exists; key and quit go through
// Add, so theirs show up as a failed step.
const bool registered [[maybe_unused]] = [] {
    ScriptCommands::AddStepped("wait", BuiltinCommands::Wait);
    ScriptCommands::AddStepped("click", BuiltinCommands::Click);
    ScriptCommands::AddStepped("drag", BuiltinCommands::Drag);
    ScriptCommands::Add("key", BuiltinCommands::KeyCommand);
    ScriptCommands::AddStepped("screenshot", BuiltinCommands::Screenshot);
    ScriptCommands::Add("quit", BuiltinCommands::Quit);
    return true;
}();

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which bytes above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsWidgetHandler(Component& c) {
    return dynamic_cast<PointerClickHandler*>(&c) || dynamic_cast<PointerDownHandler*>(&c);
}

}  // namespace

std::optional<float> BuiltinCommands::ParseNumber(const std::string& text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" and an empty string both fail. "inf" and "nan" do
    // parse, which is why callers that need a finite value test for it.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> BuiltinCommands::ParseSeconds(const std::string& text) {
    const auto seconds = ParseNumber(text);
    // The finite test is needed for NaN, which would slip through both range comparisons.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > MAX_SECONDS) return std::nullopt;
    return seconds;
}

Vec2 BuiltinCommands::ReferenceToScreen(Vec2 reference) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Each axis is scaled on its own and y is flipped. On a 624 x 1344 screen, reference (312,
    // 672) becomes x = 156 and y = 1344 - 336 = 1008.
    return {reference.x * w / 1248.0f, h - reference.y * h / 2688.0f};
}

std::optional<Key> BuiltinCommands::ParseKey(const std::string& name) {
    static const std::pair<const char*, Key> kNamed[] = {
        {"return", Key::Return},       {"enter", Key::Return},        {"escape", Key::Escape},
        {"backspace", Key::Backspace}, {"tab", Key::Tab},             {"space", Key::Space},
        {"minus", Key::Minus},         {"equals", Key::Equals},       {"home", Key::Home},
        {"end", Key::End},             {"pageup", Key::PageUp},       {"pagedown", Key::PageDown},
        {"delete", Key::Delete},       {"rightarrow", Key::RightArrow}, {"leftarrow", Key::LeftArrow},
        {"downarrow", Key::DownArrow}, {"uparrow", Key::UpArrow},     {"right", Key::RightArrow},
        {"left", Key::LeftArrow},      {"down", Key::DownArrow},      {"up", Key::UpArrow},
        {"leftcontrol", Key::LeftControl}, {"leftshift", Key::LeftShift}, {"leftalt", Key::LeftAlt},
        {"rightcontrol", Key::RightControl}, {"rightshift", Key::RightShift}, {"rightalt", Key::RightAlt},
    };
    const std::string n = Lower(name);
    // Relies on the letter keys being consecutive in Key: "d" gives Key::A + 3. The digits below
    // rely on the same from Alpha1 on, with 0 handled apart.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha1) + (n[0] - '1'));
    if (n == "0") return Key::Alpha0;
    if (n.size() >= 2 && n[0] == 'f') {
        // The range is tested before the cast to int, so a huge number never reaches it. "f12"
        // gives F1 + 11, while "f13" and "f1.5" fall through to the table and end as unknown.
        if (const auto f = ParseNumber(n.substr(1)); f && *f >= 1 && *f <= 12 && *f == static_cast<int>(*f))
            return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(*f) - 1);
    }
    for (const auto& [text, key] : kNamed)
        if (n == text) return key;
    return std::nullopt;
}

ScriptCommands::Step BuiltinCommands::Wait(const ScriptArgs& args, std::string& error) {
    const auto seconds = args.size() == 1 ? ParseSeconds(args[0]) : std::nullopt;
    if (!seconds) {
        error = "expected wait SECONDS (0 to 86400)";
        return nullptr;
    }
    // Shared because copies of a std::function copy its captures, and all copies must see one
    // deadline. Minus one means the wait has not begun.
    auto end = std::make_shared<double>(-1);
    const double length = *seconds;
    return [end, length](std::string&) {
        // The clock starts at the first step, not when the command is made. A wait of 2 first
        // stepped at 10 ends on the first frame at 12 or later; a wait of 0 ends at once.
        if (*end < 0) *end = Time::unscaledTimeAsDouble() + length;
        return Time::unscaledTimeAsDouble() + 1e-9 >= *end ? Status::Done : Status::Running;
    };
}

// The checks run from the object down to what covers it, and the first that fails gives the
// message. The point is written only once the object is known to have a rectangle.
std::string BuiltinCommands::ClickPoint(const std::string& path, Vec2& point) {
    GameObject* go = WidgetPath::Find(path);
    if (!go) return "no object at this path";
    if (!go->activeInHierarchy()) return "the object is inactive";
    Component* widget = nullptr;
    // The first handler in component order decides whether the object counts as interactable.
    for (const auto& c : go->components())
        if (IsWidgetHandler(*c)) {
            widget = c.get();
            break;
        }
    if (!widget) return "the object is not a widget that takes clicks";
    const auto* selectable = dynamic_cast<Selectable*>(widget);
    if (!widget->isActiveAndEnabled() || (selectable && !selectable->IsInteractable())) return "the widget is not interactable";
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return "the object has no rectangle to click";
    UiSystem& ui = UiSystem::Get();
    // Layout comes first so that the centre and the raycast use up-to-date rectangles.
    ui.Layout();
    point = rt->WorldCenter();
    const Graphic* hit = ui.Raycast(point);
    if (!hit) return "nothing takes a press at the widget's centre";
    const Component* target = ui.PressTargetAt(point);
    // Compares the object that would take the press, not the graphic that was hit, so a graphic of
    // another object on top does no harm if the press still resolves to this one.
    if (target && &target->gameObject() == go) return {};
    // Something else lies on top: name what would take the press, or what blocks it.
    return "the widget is covered by \"" + (target ? target->gameObject() : hit->gameObject()).name() + "\"";
}

ScriptCommands::Step BuiltinCommands::Click(const ScriptArgs& args, std::string& error) {
    if (args.size() != 1) {
        error = "expected click PATH";
        return nullptr;
    }
    const std::string path = args[0];
    // The path is looked up when the step runs, so the widget may be one that an earlier command
    // brought up.
    return [path](std::string& err) {
        Vec2 point;
        err = ClickPoint(path, point);
        if (!err.empty()) return Status::Failed;
        // A tap as the mouse makes it: down and up at the widget's centre, seen by the UI this frame.
        Input::Main().InjectPointerDown(point);
        Input::Main().InjectPointerUp(point);
        return Status::Done;
    };
}

ScriptCommands::Step BuiltinCommands::Drag(const ScriptArgs& args, std::string& error) {
    std::optional<float> v[5];
    bool ok = args.size() == 5;
    // The argument count is checked first, as it guards the indexing, and the loop stops at the
    // first bad coordinate.
    for (size_t i = 0; ok && i < 4; ++i) ok = (v[i] = ParseNumber(args[i])) && std::isfinite(*v[i]);
    if (ok) ok = (v[4] = ParseSeconds(args[4])).has_value();
    if (!ok) {
        error = "expected drag X0 Y0 X1 Y1 SECONDS";
        return nullptr;
    }
    struct State {
        Vec2 from, to;
        double length;
        double start = -1;
    };
    auto s = std::make_shared<State>(State{{*v[0], *v[1]}, {*v[2], *v[3]}, *v[4]});
    return [s](std::string&) {
        Input& input = Input::Main();
        const double now = Time::unscaledTimeAsDouble();
        // The first step only presses. Moving and releasing wait for a later step, so even a drag
        // of zero seconds takes two.
        if (s->start < 0) {
            s->start = now;
            input.InjectPointerDown(ReferenceToScreen(s->from));
            return Status::Running;
        }
        // A zero length counts as finished, which avoids dividing by zero.
        const double t = s->length > 0 ? (now - s->start) / s->length : 1.0;
        // Clamped so that a late frame lands on the end point. From x 100 to 300 in 2 seconds, 0.5
        // seconds gives t = 0.25 and x = 150; 2.3 seconds gives t = 1.15, held at 1, and x = 300.
        const Vec2 at = ReferenceToScreen(s->from + (s->to - s->from) * static_cast<float>(std::min(t, 1.0)));
        input.InjectPointerMove(at);
        if (t < 1.0 - 1e-9) return Status::Running;
        input.InjectPointerUp(at);
        return Status::Done;
    };
}

std::string BuiltinCommands::KeyCommand(const ScriptArgs& args) {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up")) return "expected key NAME down|up";
    const auto key = ParseKey(args[0]);
    if (!key) return "unknown key \"" + args[0] + "\"";
    // Down and up are separate commands, so a script can hold a key across other commands.
    Input::Main().InjectKey(*key, args[1] == "down");
    return {};
}

ScriptCommands::Step BuiltinCommands::Screenshot(const ScriptArgs& args, std::string& error) {
    if (args.size() != 1) {
        error = "expected screenshot FILE";
        return nullptr;
    }
    const std::string file = args[0];
    return [file](std::string& err) {
        RenderSystem& render = RenderSystem::Get();
        // Tested before the frame count because that is read through the backend, and a null one
        // would fail here.
        if (!render.backend() || render.backend()->isNull()) {
            err = "no window to take it from (a run with --headless draws nothing)";
            return Status::Failed;
        }
        // At the very start nothing has been drawn yet: take the first frame.
        if (render.backend()->framesRendered() == 0) return Status::Running;
        if (!render.SaveScreenshot(file)) {
            err = "cannot write " + file;
            return Status::Failed;
        }
        return Status::Done;
    };
}

std::string BuiltinCommands::Quit(const ScriptArgs& args) {
    // Extra arguments end the run too, but as a failed script, since the runner quits on any
    // failed step.
    if (!args.empty()) return "expected quit";
    Application::Quit();
    return {};
}

}  // namespace engine
