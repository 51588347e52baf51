// The SDL input source: SDL events (made by hand, no display needed) turned into the engine's
// input state, with positions in drawable pixels from the bottom-left corner.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/backends/sdlInput.h"

using namespace velvane;

namespace {

// Fields not named here stay zero. The position is in window points from the top-left corner, as
// SDL reports it, and `which` tells a real mouse (0 here) from SDL_TOUCH_MOUSEID, the mouse SDL
// makes up from touches.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Press or release is told by the event type alone: `button.state` stays 0 even for a press.
SDL_Event Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The scancode (the key's place) and the sym (its letter in the layout) are given apart, so that a
// case can pair one layout's place with another's letter.
SDL_Event Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Unlike the mouse's points, x and y are fractions of the window, 0 to 1 from the top-left corner.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // One point is one pixel here, so only tests that set another surface involve scaling.
    void SetUp() override { source.SetSurface(1280, 720, 1280, 720); }
    // Handled events reach `state` only through the Poll in here, so every check needs a Frame()
    // after its events. Calling it without new events shows what lasts beyond one frame.
    void Frame() {
        state.BeginFrame();
        source.Poll(state, 0);
    }
    SdlInputSource source;
    InputState state;
};

TEST_F(SdlInputTest, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
    struct Case {
        // Points are scaled to pixels first, then y is flipped: 100,50 in a 640x360 window of
        // 1280x720 pixels gives x = 100 * 2 = 200 and y = 720 - 50 * 2 = 620.
        int pointsW, pointsH, pixelsW, pixelsH, x, y;
        glm::vec2 expected;
    } cases[] = {
        {1280, 720, 1280, 720, 100, 50, {100, 670}},
        {1280, 720, 1280, 720, 0, 0, {0, 720}},
        {640, 360, 1280, 720, 100, 50, {200, 620}},  // a high-dpi screen: two pixels per point
        {720, 1280, 720, 1280, 700, 1270, {700, 10}},  // portrait
    };
    for (const Case& c : cases) {
        source.SetSurface(c.pointsW, c.pointsH, c.pixelsW, c.pixelsH);
        source.HandleEvent(Motion(c.x, c.y));
        Frame();
        EXPECT_EQ(state.Pointer(), c.expected) << c.pointsW << "x" << c.pointsH << " at " << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, AClickWithinOneFrameStillCountsAsAPress) {
    source.HandleEvent(Button(true, 10, 20));
    // Both events come before a single poll, so the button is up at both ends of the frame.
    // Comparing the held state between frames would miss the click.
    source.HandleEvent(Button(false, 30, 40));
    Frame();
    EXPECT_TRUE(state.ButtonDown(0));
    EXPECT_TRUE(state.ButtonUp(0));
    EXPECT_FALSE(state.Button(0));
    // 720 - 40 = 680; the place of the press would have given (10, 700).
    EXPECT_EQ(state.Pointer(), glm::vec2(30, 680));  // where it was released
    Frame();
    EXPECT_FALSE(state.ButtonDown(0));
}

TEST_F(SdlInputTest, MouseButtonsMapToPrimarySecondaryAndMiddle) {
    source.HandleEvent(Button(true, 0, 0, SDL_BUTTON_RIGHT));
    source.HandleEvent(Button(true, 0, 0, SDL_BUTTON_MIDDLE));
    source.HandleEvent(Button(true, 0, 0, SDL_BUTTON_X1));  // no such button in the game
    Frame();
    // Neither the right button nor the unmapped X1 may fall back to the primary one.
    EXPECT_FALSE(state.Button(0));
    EXPECT_TRUE(state.Button(1));
    EXPECT_TRUE(state.Button(2));
}

TEST_F(SdlInputTest, KeysAndTheVerticalAxis) {
    struct Case {
        SDL_Scancode scancode;
        // The row pairing W's scancode with SDLK_z fails if letters are looked up by sym.
        SDL_Keycode sym;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KeyCode::Return},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_UP, SDLK_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_W, SDLK_w, KeyCode::W},
        {SDL_SCANCODE_W, SDLK_z, KeyCode::W},  // W's place on a French keyboard
        {SDL_SCANCODE_S, SDLK_s, KeyCode::S},
    };
    for (const Case& c : cases) {
        source.HandleEvent(Key(true, c.scancode, c.sym));
        Frame();
        EXPECT_TRUE(state.KeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
        // Some rows share a KeyCode, so each key is let go before the next row; otherwise the next
        // press would find it already held.
        source.HandleEvent(Key(false, c.scancode, c.sym));
        Frame();
        EXPECT_TRUE(state.KeyUp(c.key)) << SDL_GetScancodeName(c.scancode);
        EXPECT_FALSE(state.Key(c.key));
    }
    source.HandleEvent(Key(true, SDL_SCANCODE_W, SDLK_w));
    Frame();
    EXPECT_EQ(state.Axis("Vertical"), 1.0f);
    // W adds 1 and the down arrow takes 1 away, so letter and arrow keys feed the same axis.
    // Letting W go below leaves the arrow's -1.
    source.HandleEvent(Key(true, SDL_SCANCODE_DOWN, SDLK_DOWN));
    Frame();
    EXPECT_EQ(state.Axis("Vertical"), 0.0f);  // both held cancel out
    source.HandleEvent(Key(false, SDL_SCANCODE_W, SDLK_w));
    Frame();
    EXPECT_EQ(state.Axis("Vertical"), -1.0f);
}

TEST_F(SdlInputTest, KeyRepeatsAreNoNewPresses) {
    source.HandleEvent(Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    Frame();
    source.HandleEvent(Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, 1));
    Frame();
    EXPECT_TRUE(state.Key(KeyCode::Return));
    EXPECT_FALSE(state.KeyDown(KeyCode::Return));
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndPrimaryButton) {
    source.HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f));
    Frame();
    EXPECT_TRUE(state.ButtonDown(0));
    // 0.5 * 1280 = 640, and 720 - 0.25 * 720 = 540.
    EXPECT_EQ(state.Pointer(), glm::vec2(640, 540));
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Began);
    // SDL's finger ids are arbitrary numbers; the state hands out small ones instead, 0 for 901
    // and 1 for 77.
    EXPECT_EQ(state.Touches()[0].fingerId, 0);

    // A second finger shows in the touch list only.
    source.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    source.HandleEvent(Finger(SDL_FINGERMOTION, 901, 0.25f, 0.5f));
    Frame();
    EXPECT_EQ(state.Pointer(), glm::vec2(320, 360));
    ASSERT_EQ(state.Touches().size(), 2u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.Touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(state.Touches()[1].fingerId, 1);

    // No event arrives for either finger, yet both stay listed.
    Frame();
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Stationary);

    source.HandleEvent(Finger(SDL_FINGERUP, 901, 0.25f, 0.5f));
    Frame();
    EXPECT_TRUE(state.ButtonUp(0));
    EXPECT_FALSE(state.Button(0));
    // A lifted finger is still listed in the frame that reports its end.
    ASSERT_EQ(state.Touches().size(), 2u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Ended);

    // The ended finger is gone a frame later; the other does not take over the button.
    source.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.9f, 0.9f));
    Frame();
    ASSERT_EQ(state.Touches().size(), 1u);
    // The finger left over moves to the front of the list but keeps its id: ids are not list
    // positions.
    EXPECT_EQ(state.Touches()[0].fingerId, 1);
    EXPECT_FALSE(state.Button(0));
    // Had the second finger taken over, the pointer would be at (1152, 72).
    EXPECT_EQ(state.Pointer(), glm::vec2(320, 360));
}

TEST_F(SdlInputTest, MouseCopiesOfTouchesAreIgnored) {
    source.HandleEvent(Motion(5, 5, SDL_TOUCH_MOUSEID));
    source.HandleEvent(Button(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(state.Button(0));
    // The pointer has not left its starting place; a motion let through would give (5, 715).
    EXPECT_EQ(state.Pointer(), glm::vec2(0, 0));
}

TEST_F(SdlInputTest, LosingTheFocusReleasesEverything) {
    source.HandleEvent(Button(true, 0, 0));
    source.HandleEvent(Key(true, SDL_SCANCODE_UP, SDLK_UP));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.HandleEvent(focus);
    Frame();
    EXPECT_FALSE(state.Button(0));
    EXPECT_FALSE(state.Key(KeyCode::UpArrow));
    EXPECT_EQ(state.Axis("Vertical"), 0.0f);
    ASSERT_EQ(state.Touches().size(), 1u);
    // The touch is reported once as cancelled, not dropped silently, so whoever follows it can see
    // it end.
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Canceled);
    // A finger lifted after the focus came back is not known any more and changes nothing.
    source.HandleEvent(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(SdlInputTest, APhoneAppGoingToTheBackgroundLosesTheFocusAndComingBackRegainsIt) {
    // What a run's pause (RunPause) reads: either background event pauses, the foreground one
    // lets the next touch count down; a finger held while the app left is let go.
    for (Uint32 away : {Uint32(SDL_APP_WILLENTERBACKGROUND), Uint32(SDL_APP_DIDENTERBACKGROUND)}) {
        SCOPED_TRACE(away);
        source.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
        Frame();
        // Without a button held here, finding it released below would prove nothing. In the second
        // round this also shows that finger 8 can press again after being cancelled.
        ASSERT_TRUE(state.Button(0));
        SDL_Event e{};
        e.type = away;
        source.HandleEvent(e);
        Frame();
        EXPECT_FALSE(state.HasFocus());
        EXPECT_FALSE(state.Button(0));
        e.type = SDL_APP_DIDENTERFOREGROUND;
        source.HandleEvent(e);
        Frame();
        EXPECT_TRUE(state.HasFocus());
        // The late lift of a finger already let go, followed by a frame so that the next round
        // starts with no touch.
        source.HandleEvent(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
        Frame();
    }
}

TEST_F(SdlInputTest, PollKeepsTheScreenSizeInStepWithTheWindow) {
    ScreenState screen;
    source.BindScreen(&screen);
    // Points and pixels differ so that the checks can tell them apart: the screen takes the
    // pixels.
    source.SetSurface(400, 900, 800, 1800);
    source.SetDpi(220);
    Frame();
    EXPECT_EQ(screen.width, 800);
    EXPECT_EQ(screen.height, 1800);
    EXPECT_EQ(screen.dpi, 220);
}

}  // namespace
