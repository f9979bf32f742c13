/*
 * Connects the UI to the rest of the engine: it registers the component types together with a
 * content check, and sets up the per-world system that lays out, routes touches and draws. The
 * check walks the objects of a content unit and adds problems to the report as text, so one bad
 * binding does not stop the rest from being checked. The per-world functions find the UISystem
 * through the World and keep no state of their own. Installing comes before drawing or clicking;
 * attaching a renderer installs the system itself.
 */
#include "Engine/UI/UIModule.hpp"

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Engine/UI/NavigationBack.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/ScrollView.hpp"
#include "Engine/UI/Slider.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UISystem.hpp"

namespace eng {

namespace {

// Tests one binding against the receivers it resolves to. Receivers without the operation are
// passed over, so the binding is good for lookup as soon as one of them has it, while the argument
// is checked on every receiver that does.
void CheckBinding(const ContentUnit& unit, ContentReport& report, const std::string& where,
                  const ui::UIEventBase& event, const ui::UIBinding& b) {
  // Returning here keeps a binding without a target from also being reported as lacking the
  // operation.
  if (!b.target && !b.targetComponent) {
    report.Add(unit.file, where + ": the binding has no target");
    return;
  }
  bool found = false;
  for (Component* c : b.Receivers()) {
    const OperationInfo* op = c->Type().FindOperation(b.operation);
    if (!op) continue;
    found = true;
    using Arg = OperationInfo::Arg;
    // A written argument takes precedence over the event's own value. With neither, nothing is
    // given, and an operation that wants an argument is reported below even if null passes the fit
    // test.
    bool valueGiven = !b.argument->is_null() || event.ValueKind() != Arg::None;
    // The event's number is not known during the check, so 0.0 is used to test the type: a Float
    // event with no written argument tests 0.0, while an event without a value tests null.
    Json passed = !b.argument->is_null() ? *b.argument : event.ValueKind() == Arg::Float ? Json(0.0f) : Json();
    if (!ui::ArgumentFits(op->arg, passed))
      report.Add(unit.file,
                 where + ": " + c->Type().name + "." + b.operation + " cannot take the argument " + passed.dump());
    else if (op->arg != Arg::None && !valueGiven)
      report.Add(unit.file, where + ": " + c->Type().name + "." + b.operation + " needs an \"argument\"");
  }
  if (!found) {
    // The object handle can be empty when the binding names just a component, hence the fallback
    // wording.
    Object* target = b.target.Get();
    report.Add(unit.file, where + ": " + (target ? DescribeObject(*target) : std::string("the target")) +
                              " has no operation '" + b.operation + "'" +
                              (b.component.empty() ? "" : " on a " + b.component));
  }
}

void CheckUIContent(const ContentUnit& unit, ContentReport& report) {
  for (Object* o : unit.objects) {
    for (const auto& c : o->components()) {
      const std::string& kind = c->Type().name;
      // Stays null for components that are neither Text nor FloatingText, which skips the path
      // test.
      const std::string* font = nullptr;
      if (auto* text = dynamic_cast<ui::Text*>(c.get())) font = &text->font;
      if (auto* floating = dynamic_cast<ui::FloatingText*>(c.get())) font = &floating->font;
      if (font && !IsContentPath(*font))
        report.Add(unit.file,
                   DescribeObject(*o) + ": " + kind + ".font '" + *font + "' is not a path under the content folder");
      if (auto* button = dynamic_cast<ui::Button*>(c.get());
          button && !button->control.empty() && !button->boundControl())
        report.Add(unit.file, DescribeObject(*o) + ": Button.control '" + button->control + "' names no control");
      // The event fields are looked up by type name, and the index in the message counts from
      // zero: "[1]" is the second binding of that field.
      for (const ui::EventFieldInfo& field : ui::EventFieldsOf(kind)) {
        const ui::UIEventBase* event = field.get(*c);
        for (std::size_t i = 0; i < event->bindings.size(); ++i)
          CheckBinding(unit, report,
                       DescribeObject(*o) + ": " + kind + "." + field.name + "[" + std::to_string(i) + "]", *event,
                       event->bindings[i]);
      }
    }
  }
}

}  // namespace

// The validator is registered in the same callback as the types it inspects, so the two come as a
// pair.
void RegisterUIComponents() {
  Registry::Global().RegisterArea("UI", [](Registry& r) {
    r.Register<ui::RectTransform>();
    r.Register<ui::Canvas>();
    r.Register<ui::Image>();
    r.Register<ui::Panel>();
    r.Register<ui::Text>();
    r.Register<ui::Button>();
    r.Register<ui::Slider>();
    r.Register<ui::ScrollView>();
    r.Register<ui::Joystick>();
    r.Register<ui::FixedJoystick>();
    r.Register<ui::FloatingText>();
    r.Register<ui::NavigationBack>();
    RegisterContentValidator(CheckUIContent);
  });
}

// Calling this again is harmless: an existing system is kept, along with its widgets, renderer and
// scripted fingers.
void InstallUI(World& world) {
  if (world.GetSystem<ui::UISystem>()) return;
  auto& ui = world.AddSystem<ui::UISystem>(world);
  // Widgets enabled before the system existed announce themselves now.
  for (ui::Canvas* c : world.FindObjectsOfType<ui::Canvas>(true))
    if (c->IsActiveAndEnabled()) ui.AddCanvas(*c);
  for (ui::FloatingText* f : world.FindObjectsOfType<ui::FloatingText>(true))
    if (f->IsActiveAndEnabled()) ui.AddFloatingText(*f);
}

// Installing first guarantees that the lookup below finds a system to dereference.
void AttachUIRenderer(World& world, Renderer& renderer) {
  InstallUI(world);
  world.GetSystem<ui::UISystem>()->AttachRenderer(renderer);
}

// Does nothing in a world where the UI was never installed.
void DetachUIRenderer(World& world) {
  if (auto* ui = world.GetSystem<ui::UISystem>()) ui->DetachRenderer();
}

bool ClickUIObject(World& world, const std::string& objectName, bool down) {
  auto* ui = world.GetSystem<ui::UISystem>();
  return ui && ui->ClickObject(objectName, down);
}

}  // namespace eng
