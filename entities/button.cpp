/*
 * Implements the three colour buttons: each is added to the playfield's button list and kept in
 * the field's tbButton slots, which field.Buttons() indexes alongside rules::kButtons for key,
 * touch and click lookups. SelectThis clears the selection of every other listed button and swaps
 * its own drawn image to the selected one. CreateButtons lays them out along the bottom edge and
 * selects the first; CheckNumberKeys, SelectButtonAt and SelectedButton then change or read that
 * selection.
 */
#include "button.h"

std::shared_ptr<TButton> TButton::New(TPlayfield& field) {
  std::shared_ptr<TButton> button(new TButton(field));
  field.tlButtonList.AddLast(button);
  return button;
}

std::shared_ptr<TButton> TButton::Create(TPlayfield& field, std::int32_t x, std::int32_t y,
                                         std::int32_t red, std::int32_t green, std::int32_t blue,
                                         Image main_image, Image number_image, Image selected_image,
                                         std::int32_t number) {
  auto button = New(field);
  button->iX = x;
  button->iY = y;
  button->iRed = red;
  button->iGreen = green;
  button->iBlue = blue;
  // Computed once from the given colour, with the same ColourSum that bricks use.
  button->iChecksum = rules::ColourSum(red, green, blue);
  button->tiMainImage = std::move(main_image);
  button->tiNumberImage = std::move(number_image);
  button->tiSelectedImage = std::move(selected_image);
  button->Number = number;
  // Starts unselected and drawn with the main image until SelectThis swaps it.
  button->tiDrawnImage = button->tiMainImage;
  return button;
}

void TButton::Draw() {
  TPlatform& p = field_->platform;
  p.SetColor(iRed, iGreen, iBlue);
  if (tiDrawnImage) p.DrawImage(*tiDrawnImage, float(iX), float(iY));
  p.SetColor(255, 255, 255);
  // Drawn after the colour is reset to white, so the digit keeps its own colours over the tinted
  // button.
  if (tiNumberImage) p.DrawImage(*tiNumberImage, float(iX), float(iY));
}

void TButton::SelectThis() {
  for (auto other : field_->tlButtonList.ObjectEnumerator()) {
    if (other.get() == this) continue;
    other->iIsSelected = 0;
    other->tiDrawnImage = other->tiMainImage;
  }
  tiDrawnImage = tiSelectedImage;
  iIsSelected = 1;
}

void TButton::Destroy() {
  field_->tlButtonList.Remove(this);
}

void CheckNumberKeys(TPlayfield& field, TInput& in) {
  const auto buttons = field.Buttons();
  for (int i = 0; i < 3; ++i)
    if (in.KeyHit(rules::kButtons[i].Key()) && buttons[i]) buttons[i]->SelectThis();
}

void DrawButtons(TPlayfield& field) {
  for (auto button : field.tlButtonList.ObjectEnumerator()) button->Draw();
}

void CreateButtons(TPlayfield& field, const TButton::Image& main, const TButton::Image& selected,
                   const TButton::Image numbers[3]) {
  const int w = field.platform.GraphicsWidth(), h = field.platform.GraphicsHeight();
  // Example: on an 800-wide screen the buttons sit at x 40, 400 and 760, all at y h - 18.
  const std::int32_t xs[3] = {40, w / 2, w - 40};
  std::shared_ptr<TButton>* slots[3] = {&field.tbButton1, &field.tbButton2, &field.tbButton3};
  for (int i = 0; i < 3; ++i) {
    const rules::TButtonRule& b = rules::kButtons[i];
    *slots[i] = TButton::Create(field, xs[i], h - 18, b.red, b.green, b.blue, main, numbers[i],
                                selected, b.number);
  }
  // Selecting the first one sets up the single selection that SelectedButton looks for.
  field.tbButton1->SelectThis();
}

std::shared_ptr<TButton> SelectedButton(TPlayfield& field) {
  for (auto button : field.tlButtonList.ObjectEnumerator())
    if (button->iIsSelected == 1) return button;
  return nullptr;
}

namespace {
// The button's drawn box, as its digit key's.
TTouchKey ButtonBox(const TButton& b, int i) {
  // Dereferenced without a check: both callers skip buttons whose tiMainImage is null.
  const TImage& image = *b.tiMainImage;
  // The box starts at the position minus the image's handle. Example: a button at (400, 582) with
  // handle (32, 16) and a 64×32 image covers x 368 to 431 and y 566 to 597.
  return {int(float(b.iX) - image.handle_x), int(float(b.iY) - image.handle_y), image.width,
          image.height, rules::kButtons[i].Key()};
}
}  // namespace

void ButtonTouchKeys(TPlayfield& field, std::vector<TTouchKey>& out) {
  out.clear();
  const auto buttons = field.Buttons();
  for (int i = 0; i < 3; ++i)
    if (buttons[i] && buttons[i]->tiMainImage) out.push_back(ButtonBox(*buttons[i], i));
}

bool SelectButtonAt(TPlayfield& field, int x, int y) {
  const auto buttons = field.Buttons();
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i] || !buttons[i]->tiMainImage) continue;
    const TTouchKey box = ButtonBox(*buttons[i], i);
    // Right and bottom edges are exclusive, so the box is exactly w by h pixels.
    if (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) continue;
    // The first button, by index, whose box holds the point is selected.
    buttons[i]->SelectThis();
    return true;
  }
  return false;
}
