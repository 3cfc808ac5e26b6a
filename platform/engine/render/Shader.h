#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/LocalKeyword.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

class Shader;
using ShaderRef = std::shared_ptr<Shader>;

/// A shader program asset: its name and the keywords it declares. The build's shaders are
/// listed once (`Add`) and found by name; global keywords switch variants of every shader.
class Shader {
 public:
  Shader(std::string shaderName, std::vector<std::string> keywords, int passes = 1)
      : name(std::move(shaderName)), keywordSpace_(std::move(keywords)), passCount_(passes < 1 ? 1 : passes) {}

  const std::string name;
  const LocalKeywordSpace& keywordSpace() const { return keywordSpace_; }
  int passCount() const { return passCount_; }

  /// Puts a shader into the build's shader list (replacing one of the same name) and returns it.
  static ShaderRef Add(std::string name, std::vector<std::string> keywords = {}, int passes = 1);
  /// The shader of that name, or null when the build has none.
  static ShaderRef Find(std::string_view name);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static void SetKeyword(std::string_view keyword, bool enabled) {
    enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
  }
  static bool IsKeywordEnabled(std::string_view keyword);
  /// The enabled global keywords, sorted.
  static std::vector<std::string> enabledGlobalKeywords();
  /// The same without a copy.
  static const std::set<std::string, std::less<>>& enabledGlobalKeywordSet();
  /// Values every shader sees unless its material or draw sets its own; by property id.
  static void SetGlobalFloat(int id, float value);
  /// 0 when never set.
  static float GetGlobalFloat(int id);
  static void SetGlobalVector(int id, const Vector4& value);
  static Vector4 GetGlobalVector(int id);
  static void SetGlobalTexture(int id, RenderTextureRef texture);
  /// Null when never set.
  static RenderTextureRef GetGlobalTexture(int id);
  /// Most shader variant chunks kept loaded at once; 0 leaves the engine's own default.
  static int maximumChunksOverride();
  static void SetMaximumChunksOverride(int chunks);

 private:
  LocalKeywordSpace keywordSpace_;
  int passCount_;
};

}  // namespace engine::render
