#include "Engine/UI/FocusNavigator.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Object.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/ScreenDrawer.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/NavigationBack.hpp"
#include "Engine/UI/UILayout.hpp"

namespace eng::ui {

namespace focus_detail {

enum class Move { None, Up, Down, Left, Right };

Move MovePressed(const Input& input) {
  if (input.KeyWentDown(SDLK_UP) || input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_UP)) return Move::Up;
  if (input.KeyWentDown(SDLK_DOWN) || input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return Move::Down;
  if (input.KeyWentDown(SDLK_LEFT) || input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return Move::Left;
  if (input.KeyWentDown(SDLK_RIGHT) || input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return Move::Right;
  return Move::None;
}

bool SubmitPressed(const Input& input) {
  return input.KeyWentDown(SDLK_RETURN) || input.KeyWentDown(SDLK_KP_ENTER) ||
         input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_A);
}

bool BackPressed(const Input& input) {
  return input.KeyWentDown(SDLK_ESCAPE) || input.PadButtonWentDown(SDL_CONTROLLER_BUTTON_B);
}

bool ShowsFocus(const Input& input) {
  return input.ControlDevice() == DeviceKind::Keyboard || input.ControlDevice() == DeviceKind::Gamepad;
}

// How far `to` lies from `from` the way `move` points (below 1 pixel: not
// that way at all), and whether the two overlap across that way (a button of
// the next row or column rather than one off to the side).
struct Placement {
  float along = 0, across = 0;
  bool overlaps = false;
};

Placement Place(Move move, const RectF& from, const RectF& to) {
  float dx = (to.x + to.w * 0.5f) - (from.x + from.w * 0.5f);
  float dy = (to.y + to.h * 0.5f) - (from.y + from.h * 0.5f);
  bool vertical = move == Move::Up || move == Move::Down;
  Placement p;
  p.along = move == Move::Up ? -dy : move == Move::Down ? dy : move == Move::Left ? -dx : dx;
  p.across = std::fabs(vertical ? dx : dy);
  p.overlaps =
      vertical ? (to.x < from.x + from.w && from.x < to.x + to.w) : (to.y < from.y + from.h && from.y < to.y + to.h);
  return p;
}

// Lower is better: buttons overlapping across the way come first, nearest
// along it; then the rest by distance along plus twice the offset across.
float Score(Move move, const RectF& from, const RectF& to) {
  Placement p = Place(move, from, to);
  if (move == Move::None || p.along < 1.0f) return std::numeric_limits<float>::infinity();
  if (p.overlaps) return p.along + p.across * 0.001f;
  return 1e6f + p.along + 2.0f * p.across;
}

void Click(Button& button) {
  button.ControlDown();
  button.ControlUp(true);
}

}  // namespace focus_detail

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates(const UILayout& layout) {
  std::vector<Candidate> out;
  int topLayer = std::numeric_limits<int>::min();
  for (const LaidOutElement& e : layout.elements()) {
    if (!e.button) continue;
    if (!e.button->control.empty()) return {};  // the HUD is up: the keys play the game
    if (e.hidden || !e.button->AcceptsPointers() || e.screenRect.Empty()) continue;
    if (e.layer > topLayer) {
      topLayer = e.layer;
      out.clear();
    }
    if (e.layer == topLayer) out.push_back({e.button, e.screenRect});
  }
  // A button that a tap at its middle would not reach (a card or a dim drawn
  // over it on the same canvas) is not reachable by keys either.
  std::erase_if(out, [&layout](const Candidate& c) {
    const Vec2 middle{c.rect.x + c.rect.w * 0.5f, c.rect.y + c.rect.h * 0.5f};
    return layout.HitTest(middle, 0).target != c.button;
  });
  return out;
}

bool FocusNavigator::Focus(const UILayout& layout, Button& button) {
  for (const Candidate& c : Candidates(layout))
    if (c.button == &button) {
      focused_ = Handle<Button>(&button);
      return true;
    }
  return false;
}

void FocusNavigator::Update(const UILayout& layout, const Input& input) {
  using namespace focus_detail;
  Move move = MovePressed(input);
  bool submit = SubmitPressed(input);
  bool back = BackPressed(input);
  if (move == Move::None && !submit && !back) return;

  std::vector<Candidate> candidates = Candidates(layout);
  const Candidate* current = nullptr;
  for (const Candidate& c : candidates)
    if (c.button == focused_.Get()) current = &c;
  if (!current) focused_ = {};

  if (back) {
    // The topmost: a card popped up over a panel closes before the panel goes.
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c)
      if (c->button->object().GetComponent<NavigationBack>()) {
        Click(*c->button);
        return;
      }
    return;
  }
  if (candidates.empty()) return;
  if (!current) {
    focused_ = Handle<Button>(candidates.front().button);
    return;
  }
  if (submit) {
    Click(*current->button);
    return;
  }
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Candidate& c : candidates) {
    if (&c == current) continue;
    float score = Score(move, current->rect, c.rect);
    if (score < bestScore) bestScore = score, best = &c;
  }
  if (best) focused_ = Handle<Button>(best->button);
}

void FocusNavigator::DrawFocus(ScreenDrawer& drawer, const UILayout& layout, const Input& input, float dpi) const {
  if (!focus_detail::ShowsFocus(input)) return;
  Button* button = focused_.Get();
  if (!button || !button->AcceptsPointers()) return;
  const LaidOutElement* e = layout.Find(&button->object());
  if (!e || e->hidden) return;
  // 4 dp of frame just outside the button, so its own picture stays readable.
  int thickness = std::max(3, static_cast<int>(std::lround(4.0f * dpi / 160.0f)));
  RectF r = e->screenRect;
  for (int i = 1; i <= thickness; ++i)
    drawer.DrawRect(RectF{r.x - float(i), r.y - float(i), r.w + 2.0f * float(i), r.h + 2.0f * float(i)}, frameColor,
                    false);
}

}  // namespace eng::ui
