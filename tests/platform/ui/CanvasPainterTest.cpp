/*
 * Draws a world-space canvas into a pixel buffer through CanvasPainter and reads single pixels
 * back. The fixture sets up camera and canvas so that one canvas unit is one pixel, which lets the
 * tests work out by hand where an edge falls. A test adds an element, takes an opaque black frame,
 * calls Draw and compares colours inside and outside the expected shape.
 */
#include "engine/ui/CanvasPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::render::PixelBuffer;

// An orthographic camera that sees a 40 x 20 world-space canvas exactly, 5 units in front.
class CanvasPainterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -5});
    camera = eye->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    // This is half the view's height: 20 units over 20 pixels, and the 2:1 target widens it to 40
    // units.
    camera->orthographicSize = 10;
    camera->SetTargetTexture(std::make_shared<engine::render::RenderTexture>(
        40, 20, engine::render::GraphicsFormat::R8G8B8A8_UNorm, engine::render::GraphicsFormat::None));
    GameObject* root = GameObject::Create("World Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    // Set before the size: in the default mode a canvas takes its rectangle from the screen.
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* rect = root->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({40, 20});
    rect->SetAnchoredPosition({0, 0});
    root->transform()->SetLocalPosition({0, 0, 0});
    root->transform()->SetLocalScale({1, 1, 1});
  }

  // With both offsets at zero the element fills exactly the share of the canvas between its
  // anchors, so {0, 0} to {0.5, 1} covers pixels 0 to 19 across.
  template <class T>
  T* Element(const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return go->AddComponent<T>();
  }

  PixelBuffer Black() {
    PixelBuffer image(40, 20);
    // Index 3 is the first alpha byte; the step of 4 makes the pixels opaque and leaves the colour
    // bytes alone.
    for (size_t i = 3; i < image.rgba().size(); i += 4) image.rgba()[i] = 255;
    return image;
  }

  engine::render::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasPainterTest, AnImageCoversItsRectangleBlendedByItsAlpha) {
  auto* image = Element<engine::Image>("Left Half", {0, 0}, {0.5f, 1});
  image->SetColor({1, 0, 0, 0.5f});
  PixelBuffer frame = Black();
  engine::CanvasPainter::Draw(*camera, frame);
  // Half of 255 is 127.5, rounded up to 128; the frame's alpha stays at 255.
  EXPECT_EQ(frame.GetPixel(5, 10), (PixelBuffer::Rgba8{128, 0, 0, 255}));
  // Column 19 is the last inside and 20 the first outside, as the edge lies at x 20.
  EXPECT_EQ(frame.GetPixel(19, 0), (PixelBuffer::Rgba8{128, 0, 0, 255}));
  EXPECT_EQ(frame.GetPixel(20, 10), (PixelBuffer::Rgba8{0, 0, 0, 255})) << "the right half is untouched";
}

TEST_F(CanvasPainterTest, ATextIsDrawnInBlockLettersCentredInItsRectangle) {
  auto* text = Element<engine::Text>("Label", {0, 0}, {1, 1});
  text->SetText("I");
  text->SetFontSize(20);
  text->SetColor(engine::Color::white());
  PixelBuffer frame = Black();
  engine::CanvasPainter::Draw(*camera, frame);
  // One letter 5 x 7 scaled by 20/7 and centred: the I's stem is in the middle column.
  EXPECT_EQ(frame.GetPixel(20, 10).r, 255);
  // The letter is 14.3 pixels wide and starts at 12.9, so its stem runs from 18.6 to 21.4 and
  // misses the centre of pixel 18 at 18.5.
  EXPECT_EQ(frame.GetPixel(18, 10).r, 0) << "beside the stem";
  // Row 19 is the top: y grows upwards in the buffer.
  EXPECT_EQ(frame.GetPixel(16, 19).r, 255) << "the top bar";
  EXPECT_EQ(frame.GetPixel(2, 10).r, 0) << "outside the letter";
}

TEST_F(CanvasPainterTest, ALeftAlignedBoldTextStartsAtTheEdgeWithWiderStrokes) {
  auto* text = Element<engine::Text>("Label", {0, 0}, {1, 1});
  text->SetText("I");
  text->SetFontSize(20);
  text->SetColor(engine::Color::white());
  text->alignment = engine::Text::Alignment::Left;
  PixelBuffer regular = Black();
  engine::CanvasPainter::Draw(*camera, regular);
  text->fontStyle = engine::Text::Bold;
  PixelBuffer bold = Black();
  engine::CanvasPainter::Draw(*camera, bold);
  // The letter is 20/7 pixels per glyph pixel from x 0: its stem is glyph column 2.
  EXPECT_EQ(regular.GetPixel(6, 10).r, 255);
  // The stem runs from 5.7 to 8.6; bold adds 1.4 and takes it to 10.0, past the centre of pixel 9
  // but not of pixel 10.
  EXPECT_EQ(regular.GetPixel(9, 10).r, 0);
  EXPECT_EQ(bold.GetPixel(9, 10).r, 255) << "the stem is half a glyph pixel wider";
  EXPECT_EQ(bold.GetPixel(10, 10).r, 0);
  EXPECT_EQ(bold.GetPixel(20, 10).r, 0) << "and the letter stays at the left";
}

TEST_F(CanvasPainterTest, OnlyWorldSpaceCanvasesOnTheCamerasLayersArePainted) {
  Element<engine::Image>("Full", {0, 0}, {1, 1})->SetColor(engine::Color::white());
  const struct {
    engine::RenderMode mode;
    int layer;
    bool painted;
  } cases[] = {{engine::RenderMode::WorldSpace, 0, true},
               {engine::RenderMode::ScreenSpaceOverlay, 0, false},
               {engine::RenderMode::WorldSpace, 5, false}};
  // Bit 0 alone is set, so layer 0 passes and layer 5 does not.
  camera->cullingMask = 1;
  for (const auto& c : cases) {
    canvas->SetRenderMode(c.mode);
    canvas->gameObject()->SetLayer(c.layer);
    PixelBuffer frame = Black();
    engine::CanvasPainter::Draw(*camera, frame);
    EXPECT_EQ(frame.GetPixel(20, 10).r, c.painted ? 255 : 0) << static_cast<int>(c.mode) << " " << c.layer;
  }
}

}  // namespace
