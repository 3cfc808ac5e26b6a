/*
 * Records a frame with the blur feature, replays its draws on plain pixel buffers and checks the
 * textures the blur leaves behind. The fixture's Run does the replay and returns each texture by
 * name, so the tests can look at the blur levels as well as the final image. Edge images measure
 * how far each level spreads, flat ones show that colour is kept, and a repeated replay compares
 * worker counts. One test goes through PixelRenderer instead, to check the order in which the
 * programs run.
 */
#include "rendering/WindshieldBlurPrograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/Shader.h"
#include "rendering/WindshieldBlurFeature.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using namespace engine::render;
using WindshieldEffects::PrefilterMode;
using WindshieldEffects::WindshieldBlurFeature;
using WindshieldEffects::WindshieldBlurPrograms;

constexpr int kWidth = 320, kHeight = 180;

// Black on the left, white from column 160 + shift on.
PixelBuffer Edge(int shift = 0) {
  PixelBuffer image(kWidth, kHeight);
  auto rgba = image.rgba();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 4; ++c) rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + c] = x >= kWidth / 2 + shift ? 255 : 0;
  return image;
}

PixelBuffer Flat(PixelBuffer::Rgba8 colour) {
  PixelBuffer image(kWidth, kHeight);
  auto rgba = image.rgba();
  for (size_t i = 0; i < rgba.size(); i += 4)
    rgba[i] = colour.r, rgba[i + 1] = colour.g, rgba[i + 2] = colour.b, rgba[i + 3] = colour.a;
  return image;
}

// Spread of an edge across one row, in the image's pixels squared: the variance of its slope.
double EdgeVariance(const PixelBuffer& image, int row) {
  // Each step between neighbouring pixels is a weight placed at their shared border, x + 0.5. A
  // row 0, 85, 170, 255 has steps of 85 at 0.5, 1.5 and 2.5: mean 1.5, mean square 2.917, variance
  // 0.667. A hard edge gives 0.
  double sum = 0, mean = 0, square = 0;
  for (int x = 0; x + 1 < image.width(); ++x) {
    const double d = image.GetPixel(x + 1, row).r - image.GetPixel(x, row).r;
    sum += d, mean += d * (x + 0.5), square += d * (x + 0.5) * (x + 0.5);
  }
  // The steps add up to the last pixel minus the first, so the row must end at a different value
  // than it began, or this divides by zero.
  mean /= sum;
  return square / sum - mean * mean;
}

class WindshieldBlurProgramsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Shader::Add(WindshieldBlurFeature::BlurShaderName, {}, 3);
    WindshieldBlurPrograms::Register();
    // The replayed images are kWidth x kHeight, so the camera has to record its passes for that
    // same size.
    Camera::SetScreenSize(kWidth, kHeight);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    feature = std::make_shared<WindshieldBlurFeature>();
    FrameRenderer::AddFeature(feature);
    // The switch belongs to the class, so it also holds for the feature that a test puts in place
    // of this one.
    WindshieldBlurFeature::Enabled = true;
  }
  // Runs the frame's recorded draws over the pixels, keeping every texture by name (the frame
  // itself shows only the camera colour, which the blur leaves alone).
  std::map<std::string, PixelBuffer> Run(const FrameRecord& frame, PixelBuffer colour) {
    std::map<std::string, PixelBuffer> textures;
    // The first texture the first pass reads stands for the camera colour. Later passes find their
    // input by name among what earlier ones wrote, so passes must run in recorded order; at()
    // throws if an input was never written.
    textures[frame.passes.front().reads.front()] = std::move(colour);
    for (const RecordedPass& pass : frame.passes) {
      // A copy, so that a pass naming one texture as both input and target still reads the old
      // pixels while writing new ones.
      const PixelBuffer read = textures.at(pass.reads.front());
      PixelBuffer& target = textures[pass.colorAttachments.at(0)];
      // The target starts as its input, so a pass whose shader has no CPU program hands the image
      // on unchanged.
      target = read;
      for (const DrawCall& draw : pass.draws) {
        const CpuProgram* program = CpuPrograms::Find(draw.shader);
        if (program) (*program)(CpuProgramContext{pass, draw, &read, target});
      }
    }
    return textures;
  }

  Camera* camera = nullptr;
  std::shared_ptr<WindshieldBlurFeature> feature;
};

TEST_F(WindshieldBlurProgramsTest, AnEdgeSoftensLevelByLevelAsTheKernelsSay) {
  for (auto prefilter : {PrefilterMode::Box4, PrefilterMode::Tent16}) {
    SCOPED_TRACE(static_cast<int>(prefilter));
    // The fixture's feature goes first, so that just one blur, with the prefilter under test, is
    // recorded.
    FrameRenderer::RemoveFeature(feature.get());
    feature = std::make_shared<WindshieldBlurFeature>();
    feature->prefilter = prefilter;
    FrameRenderer::AddFeature(feature);
    const FrameRecord frame = FrameRenderer::Render(*camera);
    // The kernels assume edges anywhere within a prefilter cell: average over the cell's phases.
    std::vector<std::map<std::string, PixelBuffer>> phases;
    // One recording serves all sixteen edges, at columns 160 to 175, as only the input pixels
    // differ.
    for (int shift = 0; shift < 16; ++shift) phases.push_back(Run(frame, Edge(shift)));
    const auto& data = feature->pass()->DataFor(0);
    double previous = 0;
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(level);
      const std::string name = "_WindshieldBlurLevel" + std::to_string(level);
      const PixelBuffer& image = phases[0].at(name);
      // Entry 0 of the sizes is not a blur level: level 0 is checked against entry 1, level 2
      // against entry 3.
      ASSERT_EQ(image.width(), data.m_Sizes[static_cast<size_t>(level) + 1].x);
      ASSERT_EQ(image.height(), data.m_Sizes[static_cast<size_t>(level) + 1].y);
      // Variance grows with the square of length: in an image 80 wide the scale is 4, so a
      // variance of 2 there counts as 32 full-size pixels squared.
      const double scale = static_cast<double>(kWidth) / image.width();
      double spread = 0;
      for (size_t shift = 0; shift < phases.size(); ++shift) {
        // Measured about the edge's own position, in full-size pixels.
        spread += EdgeVariance(phases[shift].at(name), image.height() / 2) * scale * scale;
      }
      spread /= static_cast<double>(phases.size());
      // There are two kernels per level, and the second of each pair is used: entries 1, 3 and 5.
      // The tolerance is relative, so an expected 40 accepts 38 to 42.
      const double expected = data.m_Kernels[2 * static_cast<size_t>(level) + 1].varianceX;
      EXPECT_NEAR(spread, expected, 0.05 * expected);
      EXPECT_GT(spread, previous);
      previous = spread;
      // Far from the edge the colours are untouched.
      EXPECT_EQ(image.GetPixel(0, image.height() / 2).r, 0);
      EXPECT_EQ(image.GetPixel(image.width() - 1, image.height() / 2).r, 255);
    }
  }
}

TEST_F(WindshieldBlurProgramsTest, AFlatColourStaysFlatThroughEveryLevel) {
  // Four different channel values, so swapped channels would show. The match is exact up to the
  // border pixels, where a kernel losing weight outside the image would darken the colour.
  const PixelBuffer::Rgba8 colour{200, 120, 40, 255};
  const FrameRecord frame = FrameRenderer::Render(*camera);
  auto textures = Run(frame, Flat(colour));
  for (const char* name : {"_WindshieldBlurPrefilter", "_WindshieldBlurLevel0", "_WindshieldBlurLevel1",
                           "_WindshieldBlurLevel2"}) {
    SCOPED_TRACE(name);
    const PixelBuffer& image = textures.at(name);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.GetPixel(x, y), colour) << x << "," << y;
  }
}

TEST_F(WindshieldBlurProgramsTest, ThePixelFrameRunsTheBlurProgramsInPassOrder) {
  const FramePixels frame = PixelRenderer::Render(*camera);
  // One prefilter and two directions for each of three levels make seven entries. The whole list
  // is compared, so a missing, extra or reordered program fails.
  EXPECT_EQ(frame.programsRun,
            (std::vector<std::string>{"Prefilter Box4: Hidden/WindshieldGlassBlur",
                                      "Level 0 Horizontal: Hidden/WindshieldGlassBlur",
                                      "Level 0 Vertical: Hidden/WindshieldGlassBlur",
                                      "Level 1 Horizontal: Hidden/WindshieldGlassBlur",
                                      "Level 1 Vertical: Hidden/WindshieldGlassBlur",
                                      "Level 2 Horizontal: Hidden/WindshieldGlassBlur",
                                      "Level 2 Vertical: Hidden/WindshieldGlassBlur"}));
  EXPECT_EQ(frame.image.width(), kWidth);
}

TEST_F(WindshieldBlurProgramsTest, WorkersDoNotChangeThePixels) {
  const FrameRecord frame = FrameRenderer::Render(*camera);
  engine::jobs::JobsUtility::SetJobWorkerCount(1);
  auto one = Run(frame, Edge());
  engine::jobs::JobsUtility::SetJobWorkerCount(8);
  auto eight = Run(frame, Edge());
  for (const auto& [name, image] : one) {
    SCOPED_TRACE(name);
    const auto a = image.rgba();
    // The four-iterator form of std::equal also compares lengths, so images of different sizes
    // count as unequal.
    const auto b = eight.at(name).rgba();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

}  // namespace
