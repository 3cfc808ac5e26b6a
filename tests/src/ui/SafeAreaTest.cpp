/*
 * Covers the pieces that fit the interface to the screen and settle which layer gets the camera or
 * a drag. DeviceChange turns a change of the screen into events on the next frame, and a panel's
 * anchors follow in the same step. UIBlocker adds a block to the current CameraTarget while its
 * object is shown, and the camera draws again once the count is back at zero. ScrollRectNested
 * decides at the start of a drag whether its parent should handle it.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"
#include "ui/CameraTarget.h"
#include "ui/DeviceChange.h"
#include "ui/SafeAreaFix.h"
#include "ui/ScrollRectNested.h"
#include "ui/UIBlocker.h"

using engine::GameObject;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector2;

namespace {

class SafeAreaTest : public test::EngineTest {
 protected:
  SafeAreaFix* Panel() { return GameObject::Create("Panel")->AddComponent<SafeAreaFix>(); }
};

TEST_F(SafeAreaTest, PanelsAnchorToTheSafeAreaAndRefitWhenTheDisplayTurns) {
  Screen::SetResolution(1080, 2400);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::SetSafeArea({0, 80, 1080, 2240});
  // The watcher has to exist before the panel, which otherwise logs a complaint.
  GameObject::Create("Device")->AddComponent<DeviceChange>();
  std::vector<Vector2> sizes;
  std::vector<ScreenOrientation> turns;
  DeviceChange::OnResolutionChange.AddHandler([&](Vector2 size) { sizes.push_back(size); });
  DeviceChange::OnOrientationChange.AddHandler([&](ScreenOrientation o) { turns.push_back(o); });

  auto* panel = Panel();
  auto* rect = panel->_rectTransform.get();
  // Anchors are the safe area as a share of the screen: 80 / 2400 = 0.0333 at the bottom and (80 +
  // 2240) / 2400 = 0.9667 at the top.
  EXPECT_NEAR(rect->anchorMin().x, 0, 1e-6);
  EXPECT_NEAR(rect->anchorMin().y, 0.0333333f, 1e-6);
  EXPECT_NEAR(rect->anchorMax().x, 1, 1e-6);
  EXPECT_NEAR(rect->anchorMax().y, 0.9666667f, 1e-6);

  // The starting size must not be reported as a change.
  harness.Step();
  EXPECT_TRUE(sizes.empty());
  // Size, safe area and orientation all change before the single step, so the refit sees a
  // consistent screen and each event arrives once. The step after that repeats nothing.
  Screen::SetResolution(2400, 1080);
  Screen::SetSafeArea({80, 0, 2240, 1080});
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  harness.Step();
  EXPECT_EQ(sizes, (std::vector<Vector2>{{2400, 1080}}));
  EXPECT_EQ(turns, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
  EXPECT_NEAR(rect->anchorMin().x, 0.0333333f, 1e-6);
  EXPECT_NEAR(rect->anchorMax().y, 1, 1e-6);
  harness.Step();
  EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(SafeAreaTest, WithoutTheWatcherAPanelFitsOnceAndSaysWhy) {
  Screen::SetResolution(1000, 500);
  Screen::SetSafeArea({100, 0, 800, 500});
  auto* panel = Panel();
  EXPECT_TRUE(log().Contains("Seems like there is no 'DeviceChange' instance. You must add it to your first scene."));
  // 100 / 1000 = 0.1 and (100 + 800) / 1000 = 0.9, in place without any step.
  EXPECT_NEAR(panel->_rectTransform->anchorMin().x, 0.1f, 1e-6);
  EXPECT_NEAR(panel->_rectTransform->anchorMax().x, 0.9f, 1e-6);
}

class CameraBlockingTest : public test::EngineTest {
 protected:
  // CameraTarget is added last, when the camera and the pipeline data it works on are already on
  // the object.
  CameraTarget* MakeCamera(int mask) {
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<engine::render::Camera>()->cullingMask = mask;
    go->AddComponent<engine::render::PipelineCameraData>();
    return go->AddComponent<CameraTarget>();
  }
  GameObject* Blocker() {
    GameObject* go = GameObject::Create("Panel");
    // Made inactive first, so that adding the component blocks nothing; the block starts with
    // SetActive(true).
    go->SetActive(false);
    go->AddComponent<UIBlocker>();
    return go;
  }
  static bool Blank(const CameraTarget* target) {
    return target->camera->cullingMask == 0 && !target->data->renderPostProcessing;
  }
};

TEST_F(CameraBlockingTest, CameraStaysBlankUntilTheLastBlockerCloses) {
  auto* target = MakeCamera(0x2F);
  GameObject* first = Blocker();
  GameObject* second = Blocker();
  first->SetActive(true);
  second->SetActive(true);
  first->SetActive(false);
  // Two blocks less one leaves one, so the mask must still be 0.
  EXPECT_TRUE(Blank(target));
  second->SetActive(false);
  EXPECT_EQ(target->camera->cullingMask, 0x2F);
  EXPECT_TRUE(target->data->renderPostProcessing);
  // The block is already lifted here, so neither disabling the component nor an extra Remove may
  // take the count below 0.
  second->GetComponent<UIBlocker>()->SetEnabled(false);
  target->Remove();
  EXPECT_EQ(target->count, 0);
}

TEST_F(CameraBlockingTest, ABlockIsLiftedFromTheCameraItWasPutOn) {
  auto* old = MakeCamera(5);
  GameObject* panel = Blocker();
  panel->SetActive(true);
  auto* newer = MakeCamera(7);
  EXPECT_EQ(CameraTarget::Instance(), newer);
  // The newer camera is the instance by now, but the block sits on the old one. Lifting it from
  // the instance would leave the old camera blank.
  panel->SetActive(false);
  EXPECT_EQ(old->count, 0);
  EXPECT_EQ(old->camera->cullingMask, 5);
  EXPECT_EQ(newer->count, 0);

  // Destroying the instance leaves none, with no fallback to the old camera, so showing and hiding
  // the panel must work without a target and leave the old count alone.
  engine::Object::Destroy(newer->gameObject());
  harness.Step();
  EXPECT_EQ(CameraTarget::Instance(), nullptr);
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_EQ(old->count, 0);
}

class NestedScrollTest : public test::EngineTest {
 protected:
  // Records the drags a view handles itself.
  class Probe : public engine::ScrollRect {
   public:
    int begun = 0;
    void OnBeginDrag(engine::PointerEventData&) override { ++begun; }
  };
};

TEST_F(NestedScrollTest, DragsAlongAnAxisTheListCannotScrollGoToTheCarousel) {
  GameObject* outer = GameObject::Create("Carousel");
  auto* carousel = outer->AddComponent<Probe>();
  GameObject* inner = GameObject::Create("List");
  inner->transform()->SetParent(outer->transform());
  auto* list = inner->AddComponent<ScrollRectNested>();
  list->horizontal = false;
  // The list knows its parent scroll view only once this step has run.
  harness.Step();
  ASSERT_EQ(list->parentScrollRect.get(), carousel);

  struct Swipe {
    Vector2 delta;
    bool toCarousel;
  };
  // The larger absolute delta picks the axis: (-40, -10) counts as horizontal because 40 > 10,
  // although -40 < -10. The tie at (20, 20) stays with the list.
  const Swipe swipes[] = {{{30, 5}, true}, {{5, 30}, false}, {{20, 20}, false}, {{-40, -10}, true}};
  for (const auto& swipe : swipes) {
    engine::PointerEventData e;
    e.delta = swipe.delta;
    const int before = carousel->begun;
    list->OnBeginDrag(e);
    EXPECT_EQ(list->routeToParent, swipe.toCarousel) << swipe.delta.x << "," << swipe.delta.y;
    EXPECT_EQ(carousel->begun - before, swipe.toCarousel ? 1 : 0);
    // Ending the drag clears the route, so each swipe is judged afresh.
    list->OnEndDrag(e);
    EXPECT_FALSE(list->routeToParent);
  }
}

}  // namespace
