// Where a window the tree opens comes up: centred on its anchor and kept on the screen.

#include <gtest/gtest.h>

#include <QRect>

#include "ZorQtPlacement.h"

namespace {

// Checks the placement arithmetic on plain rectangles, with no window opened: each case gives an
// anchor and a frame, and the expected result is the frame centred on the anchor, then shifted or
// cut to fit the screen.
struct PlacementCase {
  const char* what;
  QRect anchor;
  QRect frame;
  QRect expected;
};

const QRect kScreen(0, 0, 1280, 800);

class ZorQtPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ZorQtPlacement, CentresOnTheAnchorWithinTheScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(c.expected, ZorQtCentredWithin(c.anchor, c.frame, kScreen)) << c.what;
}

// Centred: 240 + (800 - 400) / 2 = 440 across and 100 + (600 - 300) / 2 = 250 down. Off the right:
// 1100 + 200 = 1300 is pulled back to 1280 - 400 = 880. The frame 1000 high is cut to 800 and
// starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZorQtPlacement,
    ::testing::Values(PlacementCase{"centred", QRect(240, 100, 800, 600), QRect(0, 0, 400, 300),
                                    QRect(440, 250, 400, 300)},
                      PlacementCase{"anchor off the right", QRect(1100, 100, 800, 600),
                                    QRect(0, 0, 400, 300), QRect(880, 250, 400, 300)},
                      PlacementCase{"anchor off the top left", QRect(-700, -500, 800, 600),
                                    QRect(0, 0, 400, 300), QRect(0, 0, 400, 300)},
                      PlacementCase{"taller than the screen", QRect(240, 100, 800, 600),
                                    QRect(0, 0, 400, 1000), QRect(440, 0, 400, 800)},
                      PlacementCase{"anchor on another screen", QRect(1400, 900, 800, 600),
                                    QRect(0, 0, 400, 300), QRect(880, 500, 400, 300)}),
    [](const ::testing::TestParamInfo<PlacementCase>& i) { return std::to_string(i.index); });

}  // namespace
