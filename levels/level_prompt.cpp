#include "level_prompt.h"

#include "keys.h"

std::string PromptLevelFileName(TPlatform& platform) {
  // Digits only, and no way to correct them: Enter takes what is there.
  std::string digits;
  do {
    platform.Cls();
    const int c = platform.TakeInput().GetChar();
    if (c >= '0' && c <= '9') digits += char(c);
    platform.DrawText(digits, 100, 100);
    platform.Flip(TFlipSync::kPaced);
  } while (platform.Input().KeyHit(keys::kEnter) == 0);

  std::string name = "Level/Level" + digits + ".dat";
  // The Enter that ended the typing must not also confirm the name.
  platform.FlushKeys();
  do {
    platform.TakeInput();
    platform.Cls();
    platform.DrawText(name, 300, 300);
    platform.Flip(TFlipSync::kPaced);
  } while (platform.Input().KeyHit(keys::kEnter) == 0);
  return name;
}
