/*
 * Exercises shader registration, hidden materials and keyword scopes against the engine's
 * process-wide shader tables. Shaders are added under a name with their declared keywords, then
 * found again by that name, and materials are built on the result. The keyword test sets a local
 * keyword on one material and a global one on the shader class, records two draws into a vector
 * and reads back what each draw captured.
 */
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RasterCommands.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

class ShaderTest : public test::EngineTest {};

TEST_F(ShaderTest, ShadersAreFoundByNameAndKnowTheKeywordsTheyDeclare) {
  EXPECT_EQ(Shader::Find("Hidden/CubeBlur"), nullptr);
  ShaderRef body = Shader::Add("Car/Body", {"_RAIN_ENABLED", "_CHROME"}, 2);
  EXPECT_EQ(Shader::Find("Car/Body"), body);
  EXPECT_EQ(body->passCount(), 2);

  LocalKeyword rain = body->keywordSpace().FindKeyword("_RAIN_ENABLED");
  EXPECT_TRUE(rain.isValid);
  // Looking up an undeclared name still returns a keyword that carries the name, so callers must
  // test isValid rather than expect a failure.
  LocalKeyword other = body->keywordSpace().FindKeyword("_LOW_QUALITY_RAIN");
  EXPECT_FALSE(other.isValid);
  EXPECT_EQ(other.name, "_LOW_QUALITY_RAIN");

  // A shader added again under its name replaces the earlier one.
  ShaderRef rebuilt = Shader::Add("Car/Body");
  EXPECT_EQ(Shader::Find("Car/Body"), rebuilt);
  EXPECT_FALSE(rebuilt->keywordSpace().FindKeyword("_RAIN_ENABLED").isValid);
}

TEST_F(ShaderTest, HiddenMaterialsComeFromShadersAndAreNeverSaved) {
  Shader::Add("Hidden/DroneFilter");
  MaterialRef byName = Material::CreateHidden("Hidden/DroneFilter");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->name, "Hidden/DroneFilter");
  EXPECT_EQ(byName->shader, Shader::Find("Hidden/DroneFilter"));
  EXPECT_EQ(byName->hideFlags, HiddenAndNeverSaved);

  EXPECT_EQ(Material::CreateHidden("Hidden/Missing"), nullptr);
  EXPECT_EQ(Material::CreateHidden(ShaderRef{}), nullptr);
  // Two materials of one shader keep their own values.
  MaterialRef other = Material::CreateHidden(Shader::Find("Hidden/DroneFilter"));
  const int strength = Material::PropertyToID("_Strength");
  byName->SetFloat(strength, 0.5f);
  // A property exists on a material only once that material has been given a value, so setting it
  // on one leaves the other without it.
  EXPECT_FALSE(other->HasProperty(strength));
}

TEST_F(ShaderTest, GlobalAndLocalKeywordsAreSeparateScopesThatADrawSeesTogether) {
  ShaderRef glass = Shader::Add("Car/Glass", {"_RAIN_ENABLED"});
  Material wet(glass), dry(glass);
  wet.SetKeyword(glass->keywordSpace().FindKeyword("_RAIN_ENABLED"), true);
  Shader::EnableKeyword("_LOW_QUALITY_RAIN");
  // The global switch for the same name is off while the local one on wet is on, which proves that
  // neither writes to the other.
  Shader::SetKeyword("_RAIN_ENABLED", false);

  // A local keyword is the material's alone; a global one is no material's own.
  EXPECT_TRUE(wet.IsKeywordEnabled("_RAIN_ENABLED"));
  EXPECT_FALSE(dry.IsKeywordEnabled("_RAIN_ENABLED"));
  EXPECT_FALSE(wet.IsKeywordEnabled("_LOW_QUALITY_RAIN"));
  EXPECT_FALSE(Shader::IsKeywordEnabled("_RAIN_ENABLED"));

  std::vector<DrawCall> draws;
  RasterCommands commands(draws);
  commands.DrawProcedural(engine::Matrix4x4::identity(), wet, 0, MeshTopology::Triangles, 3, 1, nullptr);
  // Switched off between the two draws, so the first must have taken its own copy of the active
  // keywords when it was recorded.
  Shader::DisableKeyword("_LOW_QUALITY_RAIN");
  commands.DrawProcedural(engine::Matrix4x4::identity(), dry, 0, MeshTopology::Triangles, 3, 1, nullptr);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].shader, "Car/Glass");
  // The comparison depends on order: the global _LOW_QUALITY_RAIN comes before the material's own
  // _RAIN_ENABLED.
  EXPECT_EQ(draws[0].keywords, (std::vector<std::string>{"_LOW_QUALITY_RAIN", "_RAIN_ENABLED"}));
  // Each draw keeps the keywords of its own moment.
  EXPECT_TRUE(draws[1].keywords.empty());

  // A keyword built by hand from its name and a valid flag works like one looked up in the keyword
  // space.
  wet.SetKeyword(LocalKeyword{"_RAIN_ENABLED", true}, false);
  EXPECT_TRUE(wet.shaderKeywords().empty());
}

}  // namespace
