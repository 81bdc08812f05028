#pragma once
// A colour button: selected with its digit key, it gives aim discs and
// fired bricks their colour.
#include <cstdint>
#include <memory>
#include <vector>

#include "image.h"
#include "playfield.h"
#include "touch_layout.h"

class TButton {
 public:
  using Image = std::shared_ptr<const TImage>;
  static std::shared_ptr<TButton> New(TPlayfield& field);
  // Not selected yet.
  static std::shared_ptr<TButton> Create(TPlayfield& field, std::int32_t x, std::int32_t y,
                                         std::int32_t red, std::int32_t green, std::int32_t blue,
                                         Image main_image, Image number_image, Image selected_image,
                                         std::int32_t number);
  void Draw();
  void SelectThis();
  void Destroy();

  std::int32_t iX = 0;
  std::int32_t iY = 0;
  std::int32_t iRed = 0;
  std::int32_t iGreen = 0;
  std::int32_t iBlue = 0;
  std::int32_t iChecksum = 0;
  std::int32_t Number = 0;
  std::int32_t iIsSelected = 0;
  Image tiMainImage;
  Image tiNumberImage;
  Image tiSelectedImage;
  Image tiDrawnImage;

 private:
  explicit TButton(TPlayfield& field) : field_(&field) {}
  TPlayfield* field_;
};

// Selects by the digit keys 1 to 3 hit in the step's input; the last hit in
// the order 1, 2, 3 wins.
void CheckNumberKeys(TPlayfield& field, TInput& in);
// Every button, in list order.
void DrawButtons(TPlayfield& field);
// The three buttons along the bottom edge, the first one selected.
void CreateButtons(TPlayfield& field, const TButton::Image& main, const TButton::Image& selected,
                   const TButton::Image numbers[3]);
// The selected button, or null (never the case once the buttons exist).
std::shared_ptr<TButton> SelectedButton(TPlayfield& field);
// Each button's drawn box as a touch of its digit key, into out (emptied
// first): a caller that keeps out allocates only once.
void ButtonTouchKeys(TPlayfield& field, std::vector<TTouchKey>& out);
// A click on a button's box, the box a touch has: selects it, as its key does;
// false when no button is there.
bool SelectButtonAt(TPlayfield& field, int x, int y);
