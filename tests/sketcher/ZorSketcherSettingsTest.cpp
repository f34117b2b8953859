// The platform base of the sketcher's settings: notification names and dispatch, defaults, and
// forwarding through the virtual table.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZorCallbackManager.h"
#include "ZorCheck.h"
#include "ZorSketcherSettings.h"

namespace {

// Test double that answers two options from plain fields and logs the matching setter calls, so a
// test can see whether a base method reached the override. The setters don't update the fields:
// after SetDirParaPerpTan(0, 1) the getter still answers 1 until the test assigns dirParaPerpTan
// itself.
class ZorTestSketcherSettings : public ZorSketcherSettings {
 public:
  int dirParaPerpTan = 1;
  int createConstraint = 0;
  // Each pair is {value, notify}, in call order.
  std::vector<std::pair<int, int>> dirWrites;
  std::vector<std::pair<int, int>> constraintWrites;

  int GetDirParaPerpTan() override { return dirParaPerpTan; }
  void SetDirParaPerpTan(int iDir, int iNotify) override { dirWrites.push_back({iDir, iNotify}); }
  int GetCreateConstraint() override { return createConstraint; }
  void SetCreateConstraint(int iCreate, int iNotify) override {
    constraintWrites.push_back({iCreate, iNotify});
  }
};

struct ZorSketcherSettingsTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so the fields start at their defaults and both
  // logs start empty.
  ZorVar<ZorTestSketcherSettings> settings = ZorAdopt(new ZorTestSketcherSettings);
};

TEST_F(ZorSketcherSettingsTest, EachNotificationDispatchesItsOwnName) {
  typedef void (ZorSketcherSettings::*Notification)();
  const struct {
    Notification operation;
    const char* name;
  } cases[] = {
      {&ZorSketcherSettings::GridModify, ZorSketcherSettings::GridModification()},
      {&ZorSketcherSettings::SnapModify, ZorSketcherSettings::SnapModification()},
      {&ZorSketcherSettings::CpltModify, ZorSketcherSettings::CpltModification()},
      {&ZorSketcherSettings::GeomUIModify, ZorSketcherSettings::GeomUIModification()},
      {&ZorSketcherSettings::Visu3DUIModify, ZorSketcherSettings::Visu3DUIModification()},
      {&ZorSketcherSettings::DispatchMultiModify, ZorSketcherSettings::MultiModification()},
  };
  // A set drops duplicates, so a size of 6 proves that the six names differ; two operations
  // sharing a name would give 5.
  std::set<std::string> names;
  for (const auto& c : cases) names.insert(c.name);
  EXPECT_EQ(6u, names.size());
  EXPECT_EQ(0u, names.count(""));

  std::vector<std::string> heard;
  std::vector<ZorCallbackId> ids;
  // All six listeners are in place before the first operation runs, so an operation that
  // dispatches another's name is heard too, not just missed.
  for (const auto& c : cases)
    ids.push_back(ZorCallbackManager::Instance().AddCallback(
        settings, c.name,
        [&](const char* iName, ZorBaseUnknown* ipPublisher, ZorNotification* ipNotification, void*,
            ZorCallbackId) {
          EXPECT_EQ(settings.Get(), ipPublisher);
          EXPECT_EQ(nullptr, ipNotification);
          heard.push_back(iName);
        }));
  for (const auto& c : cases) {
    // Cleared before each operation, so the comparison accepts exactly one dispatch, under its own
    // name.
    heard.clear();
    (settings.Get()->*c.operation)();
    EXPECT_EQ((std::vector<std::string>{c.name}), heard);
  }
  // The callbacks capture locals of this test by reference, so they must be gone before it
  // returns.
  for (ZorCallbackId id : ids) ZorCallbackManager::Instance().RemoveCallback(id);
}

TEST_F(ZorSketcherSettingsTest, DefaultsOfTheBase) {
  // The test class overrides just two options, so the answers checked through this reference are
  // the base's own.
  ZorSketcherSettings& base = *settings;
  EXPECT_STREQ("ZorSketcherSettings", ZorSketcherSettings::MetaObject()->ClassName());
  EXPECT_EQ(1, settings->IsAKindOf("ZorSketcherSettings"));
  EXPECT_EQ(E_NOTIMPL, base.SaveRepository());

  // The scales cast from 7 and 0 expect 100.0, the same spacing as the normal scale, which pins
  // the fallback for other values.
  const struct {
    ZorCkeScale scale;
    double spacing;
  } spacings[] = {{ZorCkeScaleNormal, 100.0},          {ZorCkeScaleLarge, 10000.0},
                  {ZorCkeScaleExtraLarge, 1000000.0},  {ZorCkeScaleSmall, 1.0},
                  {ZorCkeScaleExtraSmall, 0.01},       {static_cast<ZorCkeScale>(7), 100.0},
                  {static_cast<ZorCkeScale>(0), 100.0}};
  for (const auto& s : spacings) {
    EXPECT_DOUBLE_EQ(s.spacing, base.GetGridPrimSpac(s.scale)) << s.scale;
    EXPECT_DOUBLE_EQ(s.spacing, base.GetGridVPrimSpac(s.scale)) << s.scale;
    EXPECT_EQ(10, base.GetGridSecStep(s.scale));
  }

  // The setter has no effect in the base: after setting 0 the answer is still 1.
  base.SetAnimate(0, 1);
  EXPECT_EQ(1, base.GetAnimate());
  EXPECT_EQ(1, base.GetShowPositionOnCursor());
  EXPECT_EQ(1, base.GetViewNormalTo());
  EXPECT_EQ(0, base.GetGridGroundMode());
  EXPECT_EQ(0, base.GetGridAdaptativeMode());
  EXPECT_EQ(0, base.GetShowPosition());
  EXPECT_EQ(1, base.GetDragMode());

  // Kinds 5 and 0 expect {7, 8, 9}, the values the outputs hold before the call.
  const struct {
    Zor2DCstDiag kind;
    unsigned int rgb[3];
  } diagnostics[] = {{1, {255, 0, 255}}, {2, {255, 0, 0}}, {3, {128, 0, 0}},
                     {4, {0, 255, 0}},   {5, {7, 8, 9}},   {0, {7, 8, 9}}};
  for (const auto& d : diagnostics) {
    unsigned int r = 7, g = 8, b = 9;  // a kind without a colour leaves them
    base.GetColorDiagElts(d.kind, &r, &g, &b);
    EXPECT_EQ((std::vector<unsigned int>{d.rgb[0], d.rgb[1], d.rgb[2]}),
              (std::vector<unsigned int>{r, g, b}))
        << d.kind;
  }
  unsigned int r = 0, g = 0, b = 0;
  base.GetColorSmartPick(&r, &g, &b);
  EXPECT_EQ((std::vector<unsigned int>{67, 102, 85}), (std::vector<unsigned int>{r, g, b}));

  ZorCheckCapture checks;
  base.GetColorConstructElts(&r, nullptr, &b);
  EXPECT_EQ((std::vector<std::string>{"iRed && iGreen && iBlue"}), checks.Texts());
  // Still the 67 from GetColorSmartPick: the null green pointer is noticed before red is written.
  EXPECT_EQ(67u, r);
}

TEST_F(ZorSketcherSettingsTest, SharedOptionsForwardThroughTheVirtualTable) {
  ZorSketcherSettings& base = *settings;
  settings->dirParaPerpTan = 0;
  EXPECT_EQ(0, base.GetDirPerpend());
  EXPECT_EQ(0, base.GetDirParallel());
  EXPECT_EQ(0, base.GetDirTangent());
  // The three setters end in the same override; the 5 arrives as it is, not reduced to 0 or 1.
  base.SetDirPerpend(1, 0);
  base.SetDirParallel(0, 1);
  base.SetDirTangent(5, 1);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {5, 1}}), settings->dirWrites);

  settings->createConstraint = 1;
  // Validation has no field of its own and follows the constraint-creation option in both
  // directions.
  EXPECT_EQ(1, base.GetValidateConstraint());
  base.SetValidateConstraint(0, 1);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 1}}), settings->constraintWrites);
}

}  // namespace
