#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "drone/DroneFilters.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Volume.h"

class DroneFilterTile;

/// Live thumbnails for the look picker: the player's view is tapped once a frame, and a hidden
/// camera that draws nothing replays the tap through one visible tile's look per frame, taking
/// turns. Tiles turn black when taps stop coming.
class DroneFilterPreview : public engine::MonoBehaviour {
 public:
  static constexpr int FallbackAfterFrames = 10;
  static constexpr int TapStaleFrames = 3;

  struct TileSize {
    int width = 256, height = 144;
  };
  struct TileState {
    engine::render::RenderTextureRef texture;
    std::unique_ptr<Corvane::Drone::PostFX::DroneFilters::PreviewProfile> profile;
  };

  // Sources
  engine::Ref<Corvane::Drone::PostFX::DroneFilters> _filters;
  /// Whether a photo is being captured (tiles pause so the photo's render is never tapped).
  std::function<bool()> _isCapturing;
  /// Empty: the scene's main camera.
  engine::Ref<engine::render::Camera> _sourceCamera;
  /// The renderer tiles draw through; empty: the default one.
  engine::render::RendererDataRef _previewRenderer;
  // Tiles
  TileSize _tileSize;
  int _tapScale = 2;
  float _previewPixelScale = 1;
  float _tilePriority = 1001;

  void SetTiles(const std::vector<DroneFilterTile*>& tiles);

  /// What the crop and the preview camera's vertical field of view are for a source.
  struct Crop {
    engine::Vector4 crop{1, 1, 0, 0};
    float fieldOfView = 60;
  };
  static Crop ComputeCrop(float aspect, float fieldOfView, TileSize tile);

  engine::render::Camera* previewCamera() const { return _camera.get(); }
  engine::render::Volume* tileVolume() const { return _tileVolume.get(); }
  engine::render::Volume* muteVolume() const { return _muteVolume.get(); }
  const engine::render::RenderTextureRef& tapColorTexture() const { return _tapColorTexture; }
  /// The tile texture of a look, or null.
  engine::render::RenderTextureRef TextureOf(int index) const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnBeginCamera(const engine::render::Camera& camera);
  void OnEndCamera(const engine::render::Camera& camera);
  void Pause();
  void EnsureRig(engine::render::Camera& source);
  void EnsureTap();
  void ApplyRenderer();
  void SyncVolumeSettings(engine::render::Camera& source);
  void CollectDue();
  DroneFilterTile* NextDue();
  TileState* StateFor(DroneFilterTile& tile);
  void ScheduleTile(DroneFilterTile& tile, TileState& state);
  void ShowAllBlack();
  void SetPreviewCameraEnabled(bool on);
  void Suspend();
  void ReleaseTiles();
  void ReleaseTap();
  void DestroyRig();
  std::shared_ptr<engine::render::VolumeProfile> BuildMuteProfile();

  std::vector<engine::Ref<DroneFilterTile>> _tiles;
  std::map<const DroneFilterTile*, TileState> _states;
  std::vector<DroneFilterTile*> _due;
  engine::Ref<engine::GameObject> _rig;
  engine::Ref<engine::render::Camera> _camera;
  engine::Ref<engine::render::PipelineCameraData> _cameraData;
  engine::Ref<engine::GameObject> _volumesRoot;
  engine::Ref<engine::render::Volume> _tileVolume, _muteVolume;
  std::shared_ptr<engine::render::VolumeProfile> _muteProfile;
  engine::render::RenderTextureRef _tapColorTexture, _tapDepthTexture;
  int _cursor = 0;
  int _framesWithoutTap = 0;
  bool _showingBlack = false;
  engine::Ref<DroneFilterTile> _scheduledTile;
  TileState* _scheduledState = nullptr;
  float _filterWeightBefore = 0;
  const engine::render::RenderPipelineAsset* _rendererResolvedFor = nullptr;
  bool _warnedRenderer = false;
};
