#include "app/Script.h"

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/DurableFile.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIVisibility.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace game
{
namespace
{
// Scripted fingers stay clear of the ids a real device hands out.
constexpr int FirstScriptFingerId = 100;
// The finger that taps text fields to type into them, apart from the taps and holds.
constexpr int TypingFingerId = 99;
// The largest side a resize may ask for, as on the command line.
constexpr float MaxScreenSide = static_cast<float>(CommandLine::MaxScreenSide);

bool ReadPoint(const nlohmann::json& value, platform::Vector2& point)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    point = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool ReadSeconds(const nlohmann::json& event, const char* key, double& seconds)
{
    if (!event.contains(key) || !event[key].is_number())
        return false;
    seconds = event[key].get<double>();
    return std::isfinite(seconds) && seconds >= 0.0;
}

// An event as its error message shows it: its text, cut short when long.
std::string Describe(const nlohmann::json& event)
{
    constexpr size_t MaxShownChars = 120;
    std::string text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MaxShownChars)
        text = text.substr(0, MaxShownChars) + "...";
    return text;
}

// The action members an event holds, in the order they are tried.
std::vector<std::string> ActionsOf(const nlohmann::json& event)
{
    std::vector<std::string> actions;
    for (const char* action : {"tap", "hold", "joystick", "key", "type", "focus", "resize"})
    {
        if (event.contains(action))
            actions.emplace_back(action);
    }
    return actions;
}
} // namespace

std::optional<Script> Script::Load(const std::string& path, std::string& error)
{
    const std::optional<std::string> text = platform::DurableFile::Read(path, MaxBytes);
    if (!text)
    {
        std::error_code code;
        const std::uintmax_t bytes = std::filesystem::file_size(path, code);
        if (!code && bytes > MaxBytes)
            error = "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(MaxBytes) +
                    " a script may have";
        else
            error = "cannot be read";
        return std::nullopt;
    }
    return Parse(*text, error);
}

std::optional<Script> Script::Parse(const std::string& text, std::string& error)
{
    const std::optional<nlohmann::json> parsed = platform::JsonText::Parse<nlohmann::json>(text, error);
    if (!parsed)
        return std::nullopt;
    const nlohmann::json& root = *parsed;
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
    {
        error = "a script is a JSON object with an \"events\" array";
        return std::nullopt;
    }
    Script script;
    const nlohmann::json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i)
    {
        const nlohmann::json& e = events[i];
        const std::string where = "event " + std::to_string(i) + " (" + Describe(e) + ")";
        Event event;
        event.Index = i;
        if (!e.is_object() || !ReadSeconds(e, "t", event.TimeSeconds))
        {
            error = where + ": needs \"t\", the time in seconds, 0 or more";
            return std::nullopt;
        }
        if (const std::vector<std::string> actions = ActionsOf(e); actions.size() > 1)
        {
            std::string names;
            for (const std::string& action : actions)
                names += (names.empty() ? "" : ", ") + action;
            error = where + ": has " + std::to_string(actions.size()) + " actions (" + names +
                    "); give each its own event";
            return std::nullopt;
        }
        if (e.contains("tap") && e["tap"].is_string())
        {
            event.Kind = Action::TapName;
            event.Name = e["tap"].get<std::string>();
        }
        else if (e.contains("tap"))
        {
            event.Kind = Action::TapPoint;
            if (!ReadPoint(e["tap"], event.Point))
            {
                error = where + ": \"tap\" is an object name or a pixel [x, y]";
                return std::nullopt;
            }
        }
        else if (e.contains("hold") || e.contains("joystick"))
        {
            const bool hold = e.contains("hold");
            event.Kind = hold ? Action::Hold : Action::Joystick;
            if (!ReadPoint(hold ? e["hold"] : e["joystick"], event.Point) ||
                !ReadSeconds(e, "for", event.ForSeconds))
            {
                error = where + (hold ? ": \"hold\" needs a pixel [x, y] and \"for\" seconds"
                                      : ": \"joystick\" needs a direction [x, y] and \"for\" seconds");
                return std::nullopt;
            }
            platform::Vector2 to;
            if (hold && e.contains("to"))
            {
                if (!ReadPoint(e["to"], to))
                {
                    error = where + ": \"to\" is a pixel [x, y]";
                    return std::nullopt;
                }
                event.To = to;
            }
        }
        else if (e.contains("key") && e["key"].is_string())
        {
            event.Kind = Action::Key;
            event.Name = e["key"].get<std::string>();
            if (!platform::Input::IsKeyName(event.Name))
            {
                error = where + ": \"key\" names no key; use SDL's key names, e.g. Escape, Left, A";
                return std::nullopt;
            }
        }
        else if (e.contains("type"))
        {
            event.Kind = Action::TypeInto;
            if (!e["type"].is_string() || !e.contains("into") || !e["into"].is_string())
            {
                error = where + ": \"type\" needs the text and \"into\", the name of a text field";
                return std::nullopt;
            }
            event.Text = e["type"].get<std::string>();
            event.Name = e["into"].get<std::string>();
        }
        else if (e.contains("focus"))
        {
            event.Kind = Action::Window;
            if (!e["focus"].is_boolean())
            {
                error = where + ": \"focus\" is true or false";
                return std::nullopt;
            }
            event.Window = {WindowChange::Kind::Focus, 0, 0, e["focus"].get<bool>()};
        }
        else if (e.contains("resize"))
        {
            event.Kind = Action::Window;
            platform::Vector2 size;
            if (!ReadPoint(e["resize"], size) || size.x < 1.0f || size.y < 1.0f || size.x > MaxScreenSide ||
                size.y > MaxScreenSide || size.x != std::floor(size.x) || size.y != std::floor(size.y))
            {
                error = where + ": \"resize\" is a size [w, h] in whole pixels, 1 to " +
                        std::to_string(MaxScreenSide);
                return std::nullopt;
            }
            event.Window = {WindowChange::Kind::Resize, static_cast<int>(size.x), static_cast<int>(size.y),
                            true};
        }
        else
        {
            error = where + ": unknown action; use tap, hold, joystick, key, type, focus or resize";
            return std::nullopt;
        }
        script._events.push_back(std::move(event));
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.TimeSeconds < b.TimeSeconds; });
    return script;
}

void Script::Advance(double timeSeconds)
{
    // Release keys pressed on the previous frame: a press is one frame down.
    for (const std::string& key : _keysToRelease)
        platform::Input::InjectKey(key, false);
    _keysToRelease.clear();

    // Held touches move towards their end and lift once their time is over.
    for (auto it = _touches.begin(); it != _touches.end();)
    {
        const double span = it->EndSeconds - it->StartSeconds;
        const float progress =
            span > 0.0 ? static_cast<float>(std::clamp((timeSeconds - it->StartSeconds) / span, 0.0, 1.0))
                       : 1.0f;
        const platform::Vector2 at = platform::Vector2::Lerp(it->From, it->To, progress);
        if (timeSeconds >= it->EndSeconds)
        {
            platform::Input::InjectTouch(it->FingerId, platform::TouchPhase::Ended, at);
            it = _touches.erase(it);
        }
        else
        {
            platform::Input::InjectTouch(it->FingerId, platform::TouchPhase::Moved, at);
            ++it;
        }
    }

    TakeTypingStep();
    while (_next < _events.size() && _events[_next].TimeSeconds <= timeSeconds)
        Begin(_events[_next++]);
}

bool Script::Finished() const
{
    return _next >= _events.size() && _touches.empty() && _keysToRelease.empty() && _typing.empty();
}

std::optional<platform::Vector2> Script::TapTarget(const Event& event, const platform::GameObject** shown)
{
    // Several objects may share a name (every screen has a "Panel"): the first one shown takes
    // the tap, else the first one found says why none can.
    const platform::GameObject* first = nullptr;
    std::optional<platform::UIVisibility> firstVisibility;
    for (const auto& object : platform::Engine::Current().Objects())
    {
        if (object->Destroyed() || object->Name() != event.Name ||
            object->GetComponent<platform::RectTransform>() == nullptr)
            continue;
        const platform::UIVisibility visibility = platform::UIVisibility::Of(*object);
        if (visibility.Shown())
        {
            if (shown != nullptr)
                *shown = object.get();
            return visibility.TapPixels;
        }
        // An active object explains more than an inactive one of the same name.
        if (first == nullptr || (!first->ActiveInHierarchy() && object->ActiveInHierarchy()))
        {
            first = object.get();
            firstVisibility = visibility;
        }
    }
    const std::string what = "Script: event " + std::to_string(event.Index) +
                             (event.Kind == Action::TypeInto ? " (type into \"" : " (tap \"") + event.Name +
                             "\" at t=" + std::to_string(event.TimeSeconds) + ") taps nothing: ";
    if (first == nullptr)
        platform::Log::Warning(what + "no UI object is named \"" + event.Name + "\"");
    else
        platform::Log::Warning(what + "\"" + event.Name + "\" is not shown: " + firstVisibility->Reason());
    return std::nullopt;
}

void Script::TypeInto(const Event& event)
{
    const platform::GameObject* shown = nullptr;
    const std::optional<platform::Vector2> at = TapTarget(event, &shown);
    if (!at || shown == nullptr)
        return;
    auto* field = shown->GetComponent<platform::InputField>();
    if (field == nullptr || !field->IsInteractable())
    {
        platform::Log::Warning("Script: event " + std::to_string(event.Index) + " types nothing: \"" +
                               event.Name + "\" is not a text field that takes typing");
        return;
    }
    using Kind = TypingStep::Kind;
    _typing.push_back({Kind::TouchDown, *at, {}});
    _typing.push_back({Kind::TouchUp, *at, {}});
    // A key press lasts one frame; the frame after its release passes before the next.
    const auto press = [this](const char* key)
    {
        _typing.push_back({Kind::Key, {}, key});
        _typing.push_back({Kind::Wait, {}, {}});
    };
    const std::string& held = field->GetText();
    for (size_t i = 0; i < held.size(); ++i)
    {
        if ((static_cast<unsigned char>(held[i]) & 0xC0) != 0x80)
            press("Backspace");
    }
    _typing.push_back({Kind::Text, {}, event.Text});
    press("Return");
}

void Script::TakeTypingStep()
{
    if (_typing.empty())
        return;
    const TypingStep step = _typing.front();
    _typing.pop_front();
    switch (step.Action)
    {
    case TypingStep::Kind::TouchDown:
        platform::Input::InjectTouch(TypingFingerId, platform::TouchPhase::Began, step.At);
        break;
    case TypingStep::Kind::TouchUp:
        platform::Input::InjectTouch(TypingFingerId, platform::TouchPhase::Ended, step.At);
        break;
    case TypingStep::Kind::Key:
        platform::Input::InjectKey(step.Value, true);
        _keysToRelease.push_back(step.Value);
        break;
    case TypingStep::Kind::Text:
        platform::Input::InjectText(step.Value);
        break;
    case TypingStep::Kind::Wait:
        break;
    }
}

int Script::NextFingerId()
{
    return FirstScriptFingerId + (_fingerCounter++ % 100);
}

void Script::Begin(const Event& event)
{
    switch (event.Kind)
    {
    case Action::TypeInto:
        TypeInto(event);
        return;
    case Action::Key:
        platform::Input::InjectKey(event.Name, true);
        _keysToRelease.push_back(event.Name);
        return;
    case Action::Window:
        if (_windowChangeHandler)
            _windowChangeHandler(event.Window);
        else
            platform::Log::Warning("Script: nothing hears window changes; event " +
                                   std::to_string(event.Index) + " does nothing");
        return;
    case Action::TapName:
    {
        const std::optional<platform::Vector2> centre = TapTarget(event);
        if (!centre)
            return;
        const int finger = NextFingerId();
        platform::Input::InjectTouch(finger, platform::TouchPhase::Began, *centre);
        _touches.push_back({finger, *centre, *centre, event.TimeSeconds, event.TimeSeconds});
        return;
    }
    case Action::TapPoint:
    {
        const int finger = NextFingerId();
        platform::Input::InjectTouch(finger, platform::TouchPhase::Began, event.Point);
        _touches.push_back({finger, event.Point, event.Point, event.TimeSeconds, event.TimeSeconds});
        return;
    }
    case Action::Hold:
    {
        const int finger = NextFingerId();
        platform::Input::InjectTouch(finger, platform::TouchPhase::Began, event.Point);
        _touches.push_back({finger, event.Point, event.To.value_or(event.Point), event.TimeSeconds,
                            event.TimeSeconds + event.ForSeconds});
        return;
    }
    case Action::Joystick:
    {
        const std::optional<JoystickGeometry> joystick =
            _joystickLocator ? _joystickLocator(0) : std::optional<JoystickGeometry>{};
        if (!joystick)
        {
            platform::Log::Warning("Script: no joystick on screen to push at t=" +
                                   std::to_string(event.TimeSeconds));
            return;
        }
        const platform::Vector2 pushed = joystick->CenterPixels + event.Point * joystick->RadiusPixels;
        const int finger = NextFingerId();
        platform::Input::InjectTouch(finger, platform::TouchPhase::Began, joystick->CenterPixels);
        _touches.push_back({finger, pushed, pushed, event.TimeSeconds, event.TimeSeconds + event.ForSeconds});
        return;
    }
    }
}

} // namespace game
