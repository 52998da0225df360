/*
 * Turns a text script into timed commands, plays them into the game and can start a run without
 * any input. ParseInputScript checks the whole text before anything is played, so one bad line
 * yields no commands at all. Feed then handles at most one command per call: gestures become input
 * events, while click and wait-for look objects up in the world by name. StartRunNow stands apart
 * from scripts; it finds or makes the hero and starts the run through the page's opening
 * component, or directly when there is none.
 */
#include "apps/trambolt/script_input.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/platform/window/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/anim/animator.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/ui/page_main_game.h"

namespace {

// The word must be a number to its last character: for "2.5s" stod uses 3 of 4 characters, so it
// is refused. isfinite keeps out "inf" and "nan", and the catch covers words with no number and
// values too large for a double.
bool ParseNumber(const std::string& word, double& out) {
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0;
    auto fail = [&](const std::string& message) {
        error = fileName + ":" + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Splitting at white space also drops the carriage return of a line that ends in CRLF.
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;

        ScriptCommand c;
        c.line = number;
        if (!ParseNumber(words[0], c.seconds) || c.seconds < 0)
            return fail("'" + words[0] + "' is not a time in seconds (a number, 0 or more)");
        // Equal times pass; Feed then gives such commands to successive frames in script order.
        if (c.seconds < last) return fail("the time " + words[0] + " comes before the line above");
        last = c.seconds;
        if (words.size() < 2) return fail("a command is missing after the time");
        const std::string& command = words[1];
        size_t arguments = 0;
        if (command == "swipe") {
            if (words.size() < 3) return fail("swipe needs a direction: left, right, up or down");
            const std::string& d = words[2];
            if (d == "left") c.kind = ScriptCommand::Kind::swipeLeft;
            else if (d == "right") c.kind = ScriptCommand::Kind::swipeRight;
            else if (d == "up") c.kind = ScriptCommand::Kind::swipeUp;
            else if (d == "down") c.kind = ScriptCommand::Kind::swipeDown;
            else return fail("'" + d + "' is not a swipe direction (left, right, up or down)");
            arguments = 1;
        } else if (command == "double-tap") {
            c.kind = ScriptCommand::Kind::doubleTap;
        } else if (command == "back") {
            c.kind = ScriptCommand::Kind::back;
        } else if (command == "tap") {
            double x = 0, y = 0;
            if (words.size() < 4 || !ParseNumber(words[2], x) || !ParseNumber(words[3], y))
                return fail("tap needs a point: tap X Y, in reference pixels (480 x 800)");
            if (x < 0 || x > 480 || y < 0 || y > 800) return fail("the tap point lies outside 480 x 800");
            c.kind = ScriptCommand::Kind::tap;
            c.point = {static_cast<float>(x), static_cast<float>(y)};
            arguments = 2;
        } else if (command == "click" || command == "wait-for") {
            if (words.size() < 3) return fail(command + " needs the name of an object");
            c.kind = command == "click" ? ScriptCommand::Kind::click : ScriptCommand::Kind::waitFor;
            c.name = words[2];
            arguments = 1;
        } else {
            return fail("unknown command '" + command + "' (swipe, double-tap, tap, back, click, wait-for)");
        }
        // "swipe left now" after the time makes 4 words where 2 + 1 are allowed, so words[3],
        // "now", is reported.
        if (words.size() > 2 + arguments) return fail("unexpected '" + words[2 + arguments] + "' after " + command);
        out.push_back(c);
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> LoadInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text and so an empty script, not an error.
    text << in.rdbuf();
    return ParseInputScript(text.str(), path, error);
}

bool ScriptPlayer::Feed(engine::World& world, engine::InputState& input, std::string& error) {
    if (next_ >= commands_.size()) return true;
    const ScriptCommand& c = commands_[next_];
    const double now = world.clock().unscaledTime;
    // The small margin lets a clock that rounding has left just short of the time count as there:
    // at 2.4999999999 a command for 2.5 is fed.
    if (now + 1e-9 < c.seconds) return true;
    using Kind = ScriptCommand::Kind;
    auto fail = [&](const std::string& message) {
        error = fileName_ + ":" + std::to_string(c.line) + ": " + message;
        // Moving to the end stops the script: later calls return true and do nothing, and
        // Remaining() is 0.
        next_ = commands_.size();
        return false;
    };
    if (c.kind == Kind::waitFor) {
        if (!world.Find(c.name)) {
            // The wait is counted from the first call that misses the object, not from the
            // command's own time: missed first at 14 s, it fails at 44 s.
            if (waitingSince_ < 0) waitingSince_ = now;
            if (now - waitingSince_ + 1e-9 >= kWaitForSeconds)
                return fail("wait-for " + c.name + ": nothing of that name was shown within " +
                            std::to_string(static_cast<int>(kWaitForSeconds)) + " s");
            return true;
        }
        // Cleared so that the next wait-for gets its full time; the command after this one comes
        // in a later call at the earliest.
        waitingSince_ = -1;
        ++next_;
        return true;
    }
    // Counted as done before it is tried, so a click or gesture is never repeated.
    ++next_;
    if (c.kind == Kind::click) {
        if (!world.Find(c.name)) return fail("click " + c.name + ": no shown object has that name");
        if (!engine::ClickByName(world, c.name))
            return fail("click " + c.name + ": it is no button that takes a click now");
        return true;
    }
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::action;
    switch (c.kind) {
        case Kind::swipeLeft: e.action = engine::InputAction::swipeLeft; break;
        case Kind::swipeRight: e.action = engine::InputAction::swipeRight; break;
        case Kind::swipeUp: e.action = engine::InputAction::swipeUp; break;
        case Kind::swipeDown: e.action = engine::InputAction::swipeDown; break;
        case Kind::doubleTap: e.action = engine::InputAction::doubleTap; break;
        case Kind::back: e.action = engine::InputAction::back; break;
        // Both returned above; the cases are here so the switch covers every kind.
        case Kind::click:
        case Kind::waitFor: return true;
        // In a window of 960 x 1600 the point 240 400 becomes 480, 800.
        case Kind::tap: {
            // A press and its release in the same frame, scaled to the window.
            const engine::Vec2 at{c.point.x * static_cast<float>(input.windowWidth) / 480.0f,
                                  c.point.y * static_cast<float>(input.windowHeight) / 800.0f};
            input.Apply({engine::InputEvent::Type::pointerDown, at});
            input.Apply({engine::InputEvent::Type::pointerUp, at});
            return true;
        }
    }
    input.Apply(e);
    return true;
}

namespace {

/// The component on containMainGame's "MainCamera" that plays the opening of a run (the main page).
engine::Component* OpeningPlayer(engine::Object& page) {
    engine::Object* camera = page.FindChild("MainCamera");
    if (!camera) return nullptr;
    // The component is recognised by the call it answers, not by its type; the first one wins.
    for (const auto& c : camera->components())
        if (c->HasCall("StartMainGame")) return c.get();
    return nullptr;
}

}  // namespace

bool StartRunNow(engine::World& world, const engine::ContentLibrary& content, std::string& error) {
    engine::Object* page = Modules::containMainGame.get();
    if (!page) page = world.Find("containMainGame");
    if (!page) {
        error = "the run cannot start: the scene has no containMainGame";
        return false;
    }
    // A page found by name is stored, so code that goes through Modules finds it too.
    Modules::containMainGame = engine::ObjectRef(page);
    engine::Component* opening = OpeningPlayer(*page);
    engine::Object* heroObject = Modules::mainCharacter.get();
    // An object without a HeroController does not count as a hero and is replaced below.
    if (!heroObject || !heroObject->GetComponent<HeroController>()) {
        const std::string modelName = "Hero" + Modules::codeHeroUse;
        const engine::Object* model = content.FindTemplate(modelName);
        if (!model) {
            error = "the run cannot start: there is no hero model '" + modelName + "'";
            return false;
        }
        if (!opening) {
            // Nothing has set the game up for a run: reset it and lay the track as the page would.
            Modules::ResetGame();
            if (TerrainController* track = TerrainController::Registered()) track->ResetTerrain();
        }
        // Destroyed only once the model is known to exist, so a missing model leaves the old
        // object in place.
        if (heroObject) world.Destroy(heroObject);
        heroObject = world.Instantiate(*model, &page->transform(), false);
        heroObject->transform().SetPosition({0, Modules::pointHeroTerrain + 0.3f, 0});
        Modules::mainCharacter = engine::ObjectRef(heroObject);
    }
    HeroController* hero = heroObject->GetComponent<HeroController>();
    // Catches a model that was copied but carries no HeroController.
    if (!hero) {
        error = "the run cannot start: the hero has no HeroController";
        return false;
    }
    engine::Log::Info("run started with hero " + heroObject->name());
    if (opening) {
        // As a tap on play would, without its camera move: the menu overlay goes at once and the
        // page's animator stands at the end of the move, where the camera takes up the hero.
        if (PageMainGame* page = PageMainGame::OnMainCamera()) {
            if (engine::Object* menu = page->containUIMenu.get()) menu->SetActive(false);
            if (engine::Animator* animator = page->animatorPage.get()) animator->Play(std::string(CameraController::kMenuRunState));
        }
        // The page's component takes over from here, so the direct start below must not run as
        // well.
        opening->CallByName("StartMainGame");
        return true;
    }
    Modules::statusGame = StatusGame::play;
    hero->SetupShowMenu(0);
    hero->ReStart();
    // With the guide on, no hoverbike is allowed and distanceEnemy is 2, the value from which the
    // state dump no longer reports the chaser as near.
    if (Modules::gameGuide == "YES") {
        Modules::SetAllowHoverbike(false);
        Modules::distanceEnemy = 2;
    }
    return true;
}
