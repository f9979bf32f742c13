#include "Engine/UI/FloatingText.hpp"

#include <cmath>

#include "Engine/Render/Image.hpp"
#include "Engine/Render/ScreenDrawer.hpp"
#include "Engine/UI/UISystem.hpp"

namespace eng::ui {

namespace {
TextLook LookOf(const FloatingText& t, float screenHeight) {
  TextLook look;
  look.font = t.font;
  look.fontSize = t.fontSize;
  look.pixelsPerUnit = screenHeight / FloatingText::kReferenceHeight;
  look.color = t.color;
  look.bold = t.bold;
  look.alignment = TextAnchor::MiddleCenter;
  return look;
}
}  // namespace

RectF FloatingText::ScreenRect(Vec2 screenPoint, float screenHeight) const {
  if (!image_) return {};
  float unit = screenHeight / kReferenceHeight;
  Vec3 s = transform().lossyScale();
  float w = float(image_->width()) * std::fabs(s.x), h = float(image_->height()) * std::fabs(s.y);
  Vec2 at{screenPoint.x + offset.x * unit, screenPoint.y - offset.y * unit};
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? at.x : column == 1 ? at.x - w * 0.5f : at.x - w;
  float y = row == 0 ? at.y : row == 1 ? at.y - h * 0.5f : at.y - h;
  return {x, y, w, h};
}

void FloatingText::Draw(ScreenDrawer& drawer, Vec2 screenPoint, float screenHeight) {
  if (text.empty() || color.a <= 0) return;
  TextLook look = LookOf(*this, screenHeight);
  std::string key = look.Key(text, 0);
  if (key != imageKey_) {
    image_ = RenderText(text, look, 0);
    imageKey_ = std::move(key);
  }
  RectF dst = ScreenRect(screenPoint, screenHeight);
  if (image_ && !dst.Empty()) drawer.DrawImage(*image_, dst, Color{1, 1, 1, color.a});
}

void FloatingText::OnEnable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->AddFloatingText(*this);
}

void FloatingText::OnDisable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->RemoveFloatingText(*this);
}

void FloatingText::Reflect(TypeBuilder<FloatingText>& t) {
  t.Field("text", &FloatingText::text)
      .Field("font", &FloatingText::font)
      .Field("fontSize", &FloatingText::fontSize)
      .Field("color", &FloatingText::color)
      .Field("bold", &FloatingText::bold)
      .Field("alignment", &FloatingText::alignment)
      .Field("offset", &FloatingText::offset)
      .Field("sortingOrder", &FloatingText::sortingOrder);
}

}  // namespace eng::ui
