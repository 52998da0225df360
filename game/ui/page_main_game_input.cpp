// Touch and keyboard input to the hero's moves.
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/ui/page_main_game.h"

engine::Vec2 PageMainGame::ScreenSize() const {
    const engine::InputState& in = engine::FrameInput();
    return {static_cast<float>(in.windowWidth), static_cast<float>(in.windowHeight)};
}

engine::Vec2 PageMainGame::Pointer() const {
    // The window counts y downwards from the top; the swipe rules count it upwards from the bottom.
    const engine::Vec2 p = engine::FrameInput().pointerPosition;
    return {p.x, ScreenSize().y - p.y};
}

void PageMainGame::InputButtonDown() {
    // Each pending tap gets its own 0.25 s: an older press's reset must not cut a newer one short.
    CancelInvoke("ResetDoubleTap");
    if (swipe.Down(Pointer(), ScreenSize().x)) {
        HeroController* hero = PlayingHero();
        if (hero && world().clock().timeScale != 0) hero->UseSkis();
    } else {
        Invoke("ResetDoubleTap", 0.25f);
    }
}

void PageMainGame::InputButtonStay() {
    const engine::Vec2 size = ScreenSize();
    const SwipeInput::Swipe s = swipe.Stay(Pointer(), size.x, size.y);
    if (s.move != SwipeMove::none && world().clock().timeScale != 0) SendMove(s.move, s.checkMoreMove);
}

void PageMainGame::InputButtonUp() { swipe.Up(); }

void PageMainGame::ResetDoubleTap() { swipe.ResetDoubleTap(); }

void PageMainGame::SendMove(SwipeMove move, bool checkMoreMove) {
    HeroController* hero = PlayingHero();
    if (!hero) return;
    switch (move) {
        case SwipeMove::left: hero->MoveLeft(checkMoreMove); break;
        case SwipeMove::right: hero->MoveRight(checkMoreMove); break;
        case SwipeMove::up: hero->MoveUp(checkMoreMove); break;
        case SwipeMove::down: hero->MoveDown(checkMoreMove); break;
        case SwipeMove::none: break;
    }
}

void PageMainGame::ReadKeyboard() {
    // The keyboard's stand-ins are whole gestures: each is a fresh swipe of its own press.
    const engine::InputState& in = engine::FrameInput();
    if (in.swipeLeft) SendMove(SwipeMove::left, true);
    if (in.swipeRight) SendMove(SwipeMove::right, true);
    if (in.swipeUp) SendMove(SwipeMove::up, true);
    if (in.swipeDown) SendMove(SwipeMove::down, true);
    if (in.doubleTap)
        if (HeroController* hero = PlayingHero()) hero->UseSkis();
}
