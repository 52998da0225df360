/*
 * Drives buttons, a slider, a scroll view and an input surface with simulated input and checks the
 * calls and values that come out. The first test builds its scene from JSON and clicks objects by
 * name; the others build a UiScene and pass one pointer state per frame to a UiSystem, which is
 * kept for the whole gesture because press, moves and release arrive in separate updates. Wired
 * operations end up in a Recorder, whose call list is compared whole, so order and count both
 * matter, while listeners added in code raise plain counters.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/content/content_library.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/input_surface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "ui_test_support.h"
#include "tests/support/release_mistakes.h"

using namespace engine;
using namespace engine::test;

namespace {

// Builds in code the kind of wiring that the JSON scene writes under onClick. With the default
// kind no argument of its own is set, so a Recorder shows either "Pong()" or, for a slider, the
// value that the slider supplies.
UiCall Call(Object* target, const char* operation, UiArgKind kind = UiArgKind::none, const char* text = "") {
    UiCall c;
    c.target.Reset(target);
    c.operation = operation;
    c.argument = kind;
    c.textValue = text;
    return c;
}

TEST(UiClick, ContentWiredButtonsCallTheNamedOperationWithTheirArgument) {
    // The scene text names its component types as strings, so the types are registered before
    // BuildSceneText has to look them up.
    RegisterUiComponents(ComponentRegistry::Global());
    ComponentRegistry::Global().Register<Recorder>();
    const char* scene = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "components": [{"type": "Recorder"}]},
        {"name": "ButInt", "components": [
           {"type": "UiRect", "sizeDelta": [100, 40]}, {"type": "Image"},
           {"type": "Button", "onClick": [{"target": "/Canvas/Target", "operation": "Ping",
                                           "argument": "integer", "intValue": 3}]}],
         "children": [{"name": "Caption", "components": [{"type": "UiRect"}, {"type": "Label", "text": "Go"}]}]},
        {"name": "ButText", "components": [
           {"type": "Button", "onClick": [
              {"target": "/Canvas/Target", "operation": "Ping", "argument": "text", "textValue": "shop"},
              {"target": "/Canvas/Target", "operation": "Pong"}]}]},
        {"name": "ButFloat", "components": [
           {"type": "Button", "onClick": [{"target": "/Canvas/Target", "operation": "Ping",
                                           "argument": "real", "floatValue": 0.5}]}]},
        {"name": "ButBool", "components": [
           {"type": "Button", "onClick": [{"target": "/Canvas/Target", "operation": "Ping",
                                           "argument": "boolean", "boolValue": true}]}]},
        {"name": "ButOff", "components": [
           {"type": "Button", "interactable": false,
            "onClick": [{"target": "/Canvas/Target", "operation": "Ping"}]}]},
        {"name": "ButMissing", "components": [
           {"type": "Button", "onClick": [{"target": "/Canvas/Target", "operation": "NoSuchOperation"}]}]}
      ]}]})";
    World world;
    ContentLibrary library("unused");
    std::string error;
    // An ASSERT, because the lines below dereference objects that exist only if the scene was
    // built.
    ASSERT_TRUE(library.BuildSceneText(world, scene, "scenes/UiTest.json", error)) << error;
    auto* recorder = world.Find("Target")->GetComponent<Recorder>();

    // ButText carries two calls, and the expected list fixes that they run in the order written.
    // The float text is std::to_string cut to four characters, so 0.5 becomes "0.500000" and then
    // "0.50".
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"ButInt", {"Ping(int 3)"}},
        {"Caption", {"Ping(int 3)"}},  // a click on a button's child is the button's
        {"ButText", {"Ping('shop')", "Pong()"}},
        {"ButFloat", {"Ping(float 0.50)"}},
        {"ButBool", {"Ping(true)"}},
    };
    for (const auto& [name, expected] : cases) {
        recorder->calls.clear();
        EXPECT_TRUE(ClickByName(world, name)) << name;
        EXPECT_EQ(recorder->calls, expected) << name;
    }
    // From here the list has to stay empty: neither the refused clicks nor the unknown operation
    // may reach the recorder, which is checked once after both.
    recorder->calls.clear();
    EXPECT_FALSE(ClickByName(world, "ButOff"));
    EXPECT_FALSE(ClickByName(world, "Target"));  // no button there
    EXPECT_FALSE(ClickByName(world, "NoSuchObject"));
    // A control wired to an operation nothing exposes is a mistake: seen here as a release build
    // sees it, one error line however often it is clicked.
    std::vector<std::string> errors;
    {
        ::test::ReleaseMistakes release;
        // The click still counts as taken, since the result tells whether a usable button was hit
        // and not whether its operation was found.
        EXPECT_TRUE(ClickByName(world, "ButMissing"));
        EXPECT_TRUE(ClickByName(world, "ButMissing"));
        // Copied inside the block because the release object ends with it.
        errors = release.errors;
    }
    EXPECT_TRUE(recorder->calls.empty());
    // An ASSERT, since errors[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchOperation"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Canvas/ButMissing"), std::string::npos) << errors[0];
}

TEST(UiClick, ClickNeedsTheReleaseOverThePressedButton) {
    // One frame of pointer state, in the order UiPointer takes it: down marks the frame of the
    // press, up the frame of the release, and held is already false on a release in a later frame.
    struct Step {
        bool down, held, up;
        Vec2 offset;  // canvas units from the centre
    };
    // The panels are 100 wide, so A covers offsets -150 to -50 and B covers 50 to 150. They never
    // overlap, and the empty point lies far above both.
    const Vec2 a{-100, 0}, b{100, 0}, empty{0, 300};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicksA, clicksB;
    };
    // What counts is where the press began and where it ended: leaving A on the way does no harm,
    // but a press that began elsewhere cannot become a click on A.
    const Case cases[] = {
        {"press and release on A", {{true, true, false, a}, {false, false, true, a}}, 1, 0},
        {"press and release in one frame", {{true, true, true, a}}, 1, 0},
        {"released over B", {{true, true, false, a}, {false, true, false, b}, {false, false, true, b}}, 0, 0},
        {"wanders off and back", {{true, true, false, a}, {false, true, false, b}, {false, false, true, a}}, 1, 0},
        {"pressed on nothing", {{true, true, false, empty}, {false, false, true, a}}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new scene and system for each case, so that no press or count carries over into the
        // next.
        UiScene ui;
        Object* buttonA = ui.Panel("A", nullptr, a, {100, 100});
        Object* buttonB = ui.Panel("B", nullptr, b, {100, 100});
        int clicksA = 0, clicksB = 0;
        buttonA->AddComponent<Button>()->AddListener([&] { ++clicksA; });
        buttonB->AddComponent<Button>()->AddListener([&] { ++clicksB; });
        UiSystem system;
        for (const Step& s : c.steps)
            ui.Frame(system, {s.down, s.held, s.up, ui.Screen(Vec2{240 + s.offset.x, 400 + s.offset.y})});
        EXPECT_EQ(clicksA, c.clicksA) << c.what;
        EXPECT_EQ(clicksB, c.clicksB) << c.what;
    }
}

TEST(UiClick, ButtonTintsItsImageByState) {
    UiScene ui;
    Object* o = ui.Panel("A", nullptr, {0, 0}, {100, 100});
    auto* button = o->AddComponent<Button>();
    auto* image = o->GetComponent<Image>();
    image->color = {1, 0, 0, 1};
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    UiSystem system;
    const Vec2 centre = ui.Screen({240, 400});
    ui.Frame(system, {true, true, false, centre});
    // The tint follows within the very frame of the press, before any release.
    EXPECT_EQ(image->tint, button->pressedColor);
    ui.Frame(system, {false, false, true, centre});
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));  // the image's own colour is never overwritten

    // A whole press and release on the disabled button must change only the tint; the count stays
    // at the 1 from the earlier click.
    button->interactable = false;
    ui.Frame(system, {true, true, false, centre});
    ui.Frame(system, {false, false, true, centre});
    EXPECT_EQ(image->tint, button->disabledColor);
    EXPECT_EQ(clicks, 1);
}

// A slider with a handle, wired to a recorder on another object. The track is 200 units long for
// values up to 10, so one step of value is 20 units of travel.
struct SliderScene {
    UiScene ui;
    Slider* slider;
    Recorder* recorder;
    SliderScene(bool wholeNumbers, float value) {
        Object* o = ui.Panel("Slider", nullptr, {0, 0}, {200, 20});  // track from x 140 to 340
        // Anchored along the left edge of the track and 20 wide, with a height that follows the
        // track because the anchors span it.
        Object* handle = ui.Widget("Handle", o, {0, 0}, {0, 1}, {0, 0}, {20, 0});
        handle->AddComponent<Image>();
        recorder = ui.world.CreateObject("Target")->AddComponent<Recorder>();
        slider = o->AddComponent<Slider>();
        // The range and rounding are set before the starting value, so that value is applied to a
        // finished slider.
        slider->maxValue = 10;
        slider->wholeNumbers = wholeNumbers;
        slider->handleRect = handle->GetComponent<UiRect>();
        slider->onValueChanged.push_back(Call(&recorder->object(), "Ping"));
        // Set without notifying, so the recorder holds only the calls that the drag causes.
        slider->SetValueWithoutNotify(value);
    }
};

// The press at x 190 misses the handle, which sits around 140, and so moves the value straight to
// (190 - 140) / 20 = 2.5 before rounding. The last point is also below the track, which shows that
// a drag goes on outside the slider.
TEST(UiSlider, DraggingSetsTheValueAndNotifies) {
    SliderScene s(true, 0);
    UiSystem system;
    // 2.5 rounds to the even 2; 7.5 to 8; past the end clamps to 10.
    s.ui.Drag(system, {190, 400}, {{290, 400}, {420, 380}});
    EXPECT_EQ(s.slider->value, 10);
    // Four frames give three calls: the release at the last point leaves the value at 10, and an
    // unchanged value is not reported again.
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{"Ping(float 2.00)", "Ping(float 8.00)", "Ping(float 10.0)"}));
    LayoutUi(s.ui.world, 480, 800);
    EXPECT_NEAR(s.slider->handleRect->canvasRect().Center().x, 340, 1e-3f);
}

// The press lands 5 units right of the handle's centre. If the handle jumped to the pointer, x 265
// would give (265 - 140) / 20 = 6.25; keeping the grip gives 5 + 20 / 20 = 6.
TEST(UiSlider, GrabbingTheHandleKeepsTheGripPoint) {
    SliderScene s(false, 5);  // handle centred at x 240
    UiSystem system;
    s.ui.Frame(system, {});
    s.ui.Drag(system, {245, 400}, {{265, 400}});
    EXPECT_NEAR(s.slider->value, 6.0f, 1e-4f);  // the handle moved by the pointer's 20 units
}

// The row's listener captures this, so a ScrollScene must stay where it was constructed and not be
// copied or moved.
struct ScrollScene {
    UiScene ui;
    ScrollView* scroll;
    UiRect* content;
    int rowClicks = 0;
    // A 200 x 200 viewport at the centre (y 300..500) over a 600-high content hung from its top.
    explicit ScrollScene(ScrollMovement movement) {
        Object* view = ui.Panel("Scroll", nullptr, {0, 0}, {200, 200});
        // Anchor and pivot are both at the top centre, so a y of 0 shows the top of the content
        // and a larger y moves it up. The furthest is 600 - 200 = 400.
        Object* c = ui.Widget("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 600}, {0.5f, 1});
        Object* row = ui.Panel("Row", c, {0, 0}, {200, 50});
        // Panel pins to the parent's centre, so the row is anchored again to the top. Its centre
        // then lies at canvas y 450 and it covers 425 to 475.
        row->GetComponent<UiRect>()->anchorMin = row->GetComponent<UiRect>()->anchorMax = {0.5f, 1};
        row->GetComponent<UiRect>()->anchoredPosition = {0, -50};
        row->AddComponent<Button>()->AddListener([this] { ++rowClicks; });
        scroll = view->AddComponent<ScrollView>();
        scroll->content = c->GetComponent<UiRect>();
        scroll->movementType = movement;
        // Without inertia the content stays where the pointer left it, so the end position can be
        // checked exactly.
        scroll->inertia = false;
        content = c->GetComponent<UiRect>();
    }
};

TEST(UiScrollView, ClampedDragStopsAtTheContentEdges) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        float expectedY;
    };
    // Each drag starts on the row's button, and counts from where the pointer passes the 10-unit
    // threshold.
    const Case cases[] = {
        {"a short drag, released over the row", {{240, 470}, {240, 480}}, 10},
        {"up within the content", {{240, 470}, {240, 620}}, 150},
        {"up past the bottom edge", {{240, 470}, {240, 1500}}, 400},
        {"down past the top edge", {{240, 430}, {240, 0}}, 0},
    };
    for (const Case& c : cases) {
        ScrollScene s(ScrollMovement::clamped);
        UiSystem system;
        s.ui.Frame(system, {});
        // The first path point is already 20 units from the press and so passes the threshold.
        // Counting starts there: 620 - 470 = 150, while 1500 - 470 = 1030 is cut to 400.
        s.ui.Drag(system, {240, 450}, c.path);
        EXPECT_NEAR(s.content->anchoredPosition.y, c.expectedY, 1e-3f) << c.what;
        // The drag took the press from the row's button.
        EXPECT_EQ(s.rowClicks, 0) << c.what;
    }
}

TEST(UiScrollView, ElasticPullSpringsBackAndATapStillClicksARow) {
    ScrollScene s(ScrollMovement::elastic);
    UiSystem system;
    s.ui.Frame(system, {});
    const Vec2 start{240, 400};
    s.ui.Frame(system, {true, true, false, s.ui.Screen(start)});
    s.ui.Frame(system, {false, true, false, s.ui.Screen({240, 380})});
    s.ui.Frame(system, {false, true, false, s.ui.Screen({240, 180})});
    const float pulled = s.content->anchoredPosition.y;
    // The pointer went 200 units down after passing the threshold, and the content may follow only
    // part of that.
    EXPECT_LT(pulled, -10);   // past the edge...
    EXPECT_GT(pulled, -200);  // ...but less than the pointer went
    s.ui.Frame(system, {false, false, true, s.ui.Screen({240, 180})});
    // Sixty frames of 1/60 second give the spring one second to settle, hence the wider tolerance
    // below.
    for (int i = 0; i < 60; ++i) s.ui.Frame(system, {});
    EXPECT_NEAR(s.content->anchoredPosition.y, 0, 0.5f);

    // A tap without moving is a click on the row (row centre at canvas y 500 - 50).
    s.ui.Frame(system, {true, true, false, s.ui.Screen({240, 450})});
    // The pointer has moved 3 across and 2 up, which is within the 10-unit threshold, so this
    // remains a tap.
    s.ui.Frame(system, {false, false, true, s.ui.Screen({243, 452})});
    EXPECT_EQ(s.rowClicks, 1);
}

// The surface spans the canvas and has no Image, so it takes the pointer by itself. Pause is
// created later and therefore lies on top of it.
TEST(UiInputSurface, ReportsDownStayAndUpUnlessAButtonIsOnTop) {
    UiScene ui;
    Object* surfaceObject = ui.Widget("Surface", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* surface = surfaceObject->AddComponent<InputSurface>();
    Object* pause = ui.Panel("Pause", nullptr, {200, 350}, {60, 60});
    int pauseClicks = 0;
    pause->AddComponent<Button>()->AddListener([&] { ++pauseClicks; });
    auto* recorder = ui.world.CreateObject("Page")->AddComponent<Recorder>();
    surface->onDown.push_back(Call(&recorder->object(), "Ping", UiArgKind::text, "down"));
    surface->onStay.push_back(Call(&recorder->object(), "Ping", UiArgKind::text, "stay"));
    surface->onUp.push_back(Call(&recorder->object(), "Pong"));

    UiSystem system;
    ui.Frame(system, {true, true, false, {100, 100}});
    ui.Frame(system, {false, true, false, {100, 100}});
    ui.Frame(system, {false, true, false, {160, 130}});
    EXPECT_TRUE(surface->isPressed());
    // The position is in window pixels: in canvas units the y would be 800 - 130 = 670.
    EXPECT_EQ(surface->pointerPosition(), (Vec2{160, 130}));
    ui.Frame(system, {false, false, true, {170, 130}});
    // The press frame reports only down, and each held frame reports stay whether or not the
    // pointer moved.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping('down')", "Ping('stay')", "Ping('stay')", "Pong()"}));

    recorder->calls.clear();
    const Vec2 onPause = ui.Screen({440, 750});
    ui.Frame(system, {true, true, false, onPause});
    ui.Frame(system, {false, false, true, onPause});
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(pauseClicks, 1);
}

}  // namespace
