/*
 * Reveals a UTF-8 string piece by piece in a label. Update gathers frame time until a character is
 * due, turns the UTF-16 index into a byte offset, appends the whole character there and refreshes
 * the label. The index and the typed text advance together, and typing ends when the index reaches
 * the full text's length in units.
 */
#include "Scripts/MainMenu/UITextMeshTypingEffect.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Audios/AudioManager.hpp"

namespace game {

namespace {

struct Utf8Char {
  std::size_t bytes = 1;  // UTF-8 bytes of the character
  int utf16Units = 1;     // 2 above the basic plane
};

// The character that starts at `at`; a malformed byte counts as one character.
Utf8Char CharAt(const std::string& s, std::size_t at) {
  auto lead = static_cast<unsigned char>(s[at]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; a stray continuation
  // byte such as 0x80 matches nothing and counts as one.
  std::size_t need = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is taken bytewise, which keeps offsets inside the
  // string.
  if (at + need > s.size()) need = 1;
  for (std::size_t i = 1; i < need; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) need = 1;
  return {need, need == 4 ? 2 : 1};
}

// UTF-16 units of the whole text.
int Utf16Length(const std::string& s) {
  int units = 0;
  for (std::size_t at = 0; at < s.size();) {
    Utf8Char c = CharAt(s, at);
    at += c.bytes;
    units += c.utf16Units;
  }
  return units;
}

// Lands on character boundaries only. With "a", a four-byte character and "b", unit 1 gives byte
// 1, while unit 2, inside the pair, gives byte 5.
std::size_t ByteOfUnit(const std::string& s, int unit) {
  std::size_t at = 0;
  for (int units = 0; at < s.size() && units < unit;) {
    Utf8Char c = CharAt(s, at);
    at += c.bytes;
    units += c.utf16Units;
  }
  return at;
}

}  // namespace

void UITextMeshTypingEffect::Start() { ShowCurrentText(); }

void UITextMeshTypingEffect::Update() {
  if (currentIndex >= Utf16Length(fullText)) return;
  timer += eng::Time().deltaTime;
  // The speed is tested before it is used as a divisor; zero or less types nothing.
  if (typingSpeed <= 0 || timer < 1.0f / typingSpeed) return;
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("Typing");
  std::size_t at = ByteOfUnit(fullText, currentIndex);
  Utf8Char c = CharAt(fullText, at);
  currentText += fullText.substr(at, c.bytes);
  ShowCurrentText();
  // Leftover time is dropped: at speed 10 with 0.03 s frames, a character comes every fourth
  // frame, after 0.12 s.
  timer = 0;
  currentIndex += c.utf16Units;
}

void UITextMeshTypingEffect::ShowCurrentText() {
  if (eng::ui::Text* text = textMesh.Get()) text->text = currentText;
}

void UITextMeshTypingEffect::Reflect(eng::TypeBuilder<UITextMeshTypingEffect>& t) {
  t.Field("textMesh", &UITextMeshTypingEffect::textMesh)
      .Field("fullText", &UITextMeshTypingEffect::fullText)
      .Field("typingSpeed", &UITextMeshTypingEffect::typingSpeed)
      .Field("audioManager", &UITextMeshTypingEffect::audioManager)
      .State("currentText", &UITextMeshTypingEffect::currentText)
      .State("timer", &UITextMeshTypingEffect::timer)
      .State("currentIndex", &UITextMeshTypingEffect::currentIndex);
}

}  // namespace game
