#pragma once

// The knowledge scale ranges, numbered 1 to 5. Per-scale options keep one value per range; the
// ranges are ordered as those options store them, which is not the order of their sizes.
enum ZorCkeScale : int {
  ZorCkeScaleNormal = 1,
  ZorCkeScaleLarge = 2,
  ZorCkeScaleExtraLarge = 3,
  ZorCkeScaleSmall = 4,
  ZorCkeScaleExtraSmall = 5
};
