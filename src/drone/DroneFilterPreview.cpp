/*
 * Renders small filtered copies of the source camera's view into the tiles' textures, one tile per
 * frame. LateUpdate publishes the tap request and its crop through DroneFilterPreviewLink, then,
 * if a recent tap exists, bakes one due tile's profile and enables the hidden camera for it. The
 * begin and end camera callbacks swap volume weights around that single render, and the end
 * callback hands the texture to the tile. Tile textures and profiles are kept between turns and
 * released on disable.
 */
#include "drone/DroneFilterPreview.h"

#include <algorithm>
#include <cmath>

#include "drone/DroneFilterTile.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/ScreenSpaceLensFlare.h"
#include "engine/render/VolumeComponentTypes.h"
#include "filters/DroneFilterPreviewLink.h"

using namespace engine::render;
using engine::GameObject;

namespace {

constexpr float DegreesToRadians = 0.017453292f;

// A component of the named type, with its bool field off, so the tiles never show that effect.
void MuteByTypeName(VolumeProfile& profile, const char* typeName, const char* fieldName) {
  // Looked up at run time, so an effect that is not registered is skipped. If the field is not a
  // bool parameter, the cast yields null and the component stays without an override.
  const VolumeComponentTypes::Type* type = VolumeComponentTypes::Find(typeName);
  if (!type) return;
  profile.components.push_back(type->create());
  VolumeComponent& added = *profile.components.back();
  if (auto* field = dynamic_cast<VolumeParameter<bool>*>(VolumeComponentTypes::Field(added, fieldName)))
    field->Override(false);
}

}  // namespace

// Centres the largest tile-shaped window in the source picture, stored as width and height scale
// followed by x and y offset. For a 256x144 tile (1.778), a 4:3 source keeps its full width and
// 1.333 / 1.778 = 0.75 of the height, offset 0.125. Its 60 degree view narrows to 2 * atan(0.75 *
// tan 30), about 46.8 degrees. A wider source loses only its sides, so its vertical angle stays.
DroneFilterPreview::Crop DroneFilterPreview::ComputeCrop(float aspect, float fieldOfView, TileSize tile) {
  const float a = aspect;
  const float t = static_cast<float>(tile.width) / static_cast<float>(std::max(1, tile.height));
  Crop result;
  if (a >= t) {
    result.crop = {t / a, 1, (1 - t / a) / 2, 0};
    result.fieldOfView = fieldOfView;
  } else {
    result.crop = {1, a / t, 0, (1 - a / t) / 2};
    result.fieldOfView = 2 * std::atan(a * std::tan(fieldOfView * DegreesToRadians / 2) / t) / DegreesToRadians;
  }
  return result;
}

void DroneFilterPreview::SetTiles(const std::vector<DroneFilterTile*>& tiles) {
  _tiles.clear();
  for (DroneFilterTile* tile : tiles)
    if (tile) _tiles.emplace_back(tile);
}

RenderTextureRef DroneFilterPreview::TextureOf(int index) const {
  for (const auto& [tile, state] : _states)
    if (state.profile && state.profile->Index == index) return state.texture;
  return nullptr;
}

void DroneFilterPreview::OnEnable() {
  _framesWithoutTap = 0;
  _showingBlack = false;
  RenderPipelineManager::beginCameraRendering.Add(this, &DroneFilterPreview::OnBeginCamera);
  RenderPipelineManager::endCameraRendering.Add(this, &DroneFilterPreview::OnEndCamera);
}

void DroneFilterPreview::OnDisable() {
  RenderPipelineManager::beginCameraRendering.Remove(this, &DroneFilterPreview::OnBeginCamera);
  RenderPipelineManager::endCameraRendering.Remove(this, &DroneFilterPreview::OnEndCamera);
  // Suspend goes first because _scheduledState points into the map that ReleaseTiles clears.
  Suspend();
  ReleaseTiles();
  ReleaseTap();
}

void DroneFilterPreview::OnDestroy() {
  Suspend();
  ReleaseTiles();
  ReleaseTap();
  DestroyRig();
}

void DroneFilterPreview::SetPreviewCameraEnabled(bool on) {
  if (_camera) _camera->SetEnabled(on);
}

// Stops tap requests and tile renders but keeps the rig, the textures and the missed-tap count, so
// tiles hold their last picture.
void DroneFilterPreview::Pause() {
  DroneFilterPreviewLink::TapRequested = false;
  SetPreviewCameraEnabled(false);
}

void DroneFilterPreview::LateUpdate() {
  Camera* source = _sourceCamera ? _sourceCamera.get() : Camera::main();
  const bool capturing = _isCapturing && _isCapturing();
  if (capturing || !_filters || !source || _tiles.empty()) {
    Pause();
    return;
  }
  EnsureRig(*source);
  EnsureTap();
  ApplyRenderer();
  const Crop crop = ComputeCrop(source->aspect(), source->fieldOfView, _tileSize);
  DroneFilterPreviewLink::SourceCamera = source;
  DroneFilterPreviewLink::PreviewCamera = _camera.get();
  DroneFilterPreviewLink::TapColor = _tapColorTexture;
  DroneFilterPreviewLink::TapDepth = _tapDepthTexture;
  DroneFilterPreviewLink::PreviewPixelScale = _previewPixelScale;
  DroneFilterPreviewLink::TapCrop = crop.crop;
  // Requested before the staleness check below, because the request must stand even while no tap
  // arrives, or a stalled tap could not recover.
  DroneFilterPreviewLink::TapRequested = true;

  const int frame = engine::Time::frameCount();
  // Taps up to three frames old still count. If the last one was at frame 100, frame 104 is the
  // first miss and, without a pause, frame 113 is the tenth, which blackens the tiles once.
  if (frame - DroneFilterPreviewLink::LastTapFrame > TapStaleFrames) {
    ++_framesWithoutTap;
    if (_framesWithoutTap >= FallbackAfterFrames && !_showingBlack) {
      ShowAllBlack();
      _showingBlack = true;
    }
    SetPreviewCameraEnabled(false);
    return;
  }
  _framesWithoutTap = 0;
  _showingBlack = false;
  _camera->fieldOfView = crop.fieldOfView;
  _camera->nearClipPlane = source->nearClipPlane;
  _camera->farClipPlane = source->farClipPlane;
  _camera->depth = source->depth + 1;
  SyncVolumeSettings(*source);

  CollectDue();
  // A failed bake leaves the camera off for this frame. NextDue has already moved the cursor, so
  // the next frame tries another tile if one is due.
  if (DroneFilterTile* tile = NextDue()) {
    TileState* state = StateFor(*tile);
    if (state && _filters->BakePreview(state->profile.get())) {
      ScheduleTile(*tile, *state);
      return;
    }
  }
  SetPreviewCameraEnabled(false);
}

// The one-frame allowance keeps a tile due whether the carousel updates before or after this
// LateUpdate. Index 0 is left out because Off has no look to show.
void DroneFilterPreview::CollectDue() {
  _due.clear();
  const int frame = engine::Time::frameCount();
  for (const auto& tile : _tiles)
    if (tile && tile->Index > 0 && tile->LastVisibleFrame >= frame - 1) _due.push_back(tile.get());
}

// Takes the smallest index above the cursor, else wraps to the smallest of all. With 2, 3 and 4
// due and the cursor at 3, it returns 4, and 2 on the next frame. The cursor is an index and not a
// position in _due, so tiles scrolling in and out do not upset the turns.
DroneFilterTile* DroneFilterPreview::NextDue() {
  DroneFilterTile* pick = nullptr;
  for (DroneFilterTile* tile : _due)
    if (tile->Index > _cursor && (!pick || tile->Index < pick->Index)) pick = tile;
  if (!pick)
    for (DroneFilterTile* tile : _due)
      if (!pick || tile->Index < pick->Index) pick = tile;
  if (!pick) return nullptr;
  _cursor = pick->Index;
  std::erase(_due, pick);
  return pick;
}

// Creates a tile's texture and profile the first time its turn comes. A null profile stores
// nothing, so a later turn tries again.
DroneFilterPreview::TileState* DroneFilterPreview::StateFor(DroneFilterTile& tile) {
  if (auto it = _states.find(&tile); it != _states.end()) return &it->second;
  auto profile = _filters->CreatePreview(tile.Index);
  if (!profile) return nullptr;
  auto texture = std::make_shared<RenderTexture>(_tileSize.width, _tileSize.height, RenderTexture::DefaultLDRColorFormat(),
                                                 RenderTexture::DefaultDepthStencilFormat());
  texture->antiAliasing = 1;
  texture->useMipMap = false;
  texture->filterMode = engine::render::FilterMode::Bilinear;
  texture->wrapMode = engine::render::TextureWrapMode::Clamp;
  texture->hideFlags = HiddenAndNeverSaved;
  texture->name = "Filter Preview " + std::to_string(tile.Index);
  texture->Create();
  TileState& state = _states[&tile];
  state.texture = std::move(texture);
  state.profile = std::move(profile);
  return &state;
}

// The raw state pointer survives later insertions, since std::map does not move its nodes. The
// target is set before the camera is enabled, so the render cannot land in the previous tile's
// texture.
void DroneFilterPreview::ScheduleTile(DroneFilterTile& tile, TileState& state) {
  _scheduledTile = &tile;
  _scheduledState = &state;
  if (_tileVolume) _tileVolume->profile = state.profile->Profile();
  _camera->SetTargetTexture(state.texture);
  SetPreviewCameraEnabled(true);
}

// The tile and mute volumes get weight only while the preview camera renders, so other cameras do
// not pick them up. The player's own filter is zeroed for the same span, or its look would be
// mixed into the tile.
void DroneFilterPreview::OnBeginCamera(const Camera& camera) {
  if (&camera != _camera.get() || !_scheduledState) return;
  engine::render::Volume* filter = _filters ? _filters->Volume() : nullptr;
  _filterWeightBefore = filter ? filter->weight : 0;
  if (filter) filter->weight = 0;
  if (_tileVolume) _tileVolume->weight = 1;
  if (_muteVolume) _muteVolume->weight = 1;
}

// Puts the weights back first, so later cameras see the player's filter as it was. Turning the
// camera off then limits each schedule to one render.
void DroneFilterPreview::OnEndCamera(const Camera& camera) {
  if (&camera != _camera.get() || !_scheduledState) return;
  if (engine::render::Volume* filter = _filters ? _filters->Volume() : nullptr) filter->weight = _filterWeightBefore;
  if (_tileVolume) _tileVolume->weight = 0;
  if (_muteVolume) _muteVolume->weight = 0;
  SetPreviewCameraEnabled(false);
  if (_scheduledTile) _scheduledTile->Show(_scheduledState->texture);
  _scheduledTile = nullptr;
  _scheduledState = nullptr;
}

void DroneFilterPreview::EnsureRig(Camera& source) {
  if (!_camera) {
    GameObject* rig = GameObject::Create("Filter Preview Camera");
    rig->hideFlags = HiddenAndNeverSaved;
    if (_filters) rig->transform()->SetParent(_filters->transform(), false);
    auto* camera = rig->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->cullingMask = 0;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->allowHDR = true;
    camera->allowMSAA = false;
    camera->depth = source.depth + 1;
    auto* data = rig->AddComponent<PipelineCameraData>();
    data->stopNaN = false;
    data->dithering = false;
    data->renderPostProcessing = true;
    data->renderType = CameraRenderType::Base;
    data->antialiasing = AntialiasingMode::None;
    data->renderShadows = false;
    data->requiresDepthTexture = true;
    data->requiresColorTexture = false;
    data->volumeFrameworkUpdateMode = VolumeFrameworkUpdateMode::EveryFrame;
    _rig = rig;
    _camera = camera;
    _cameraData = data;
  }
  if (!_tileVolume || !_muteVolume) {
    engine::render::Volume* filter = _filters ? _filters->Volume() : nullptr;
    // Sharing the filter volume's layer lets the mask copied from the source camera admit these
    // volumes too.
    const int layer = filter ? filter->gameObject()->layer() : 0;
    GameObject* root = GameObject::Create("Filter Preview Volumes");
    root->hideFlags = HiddenAndNeverSaved;
    root->SetLayer(layer);
    root->transform()->SetParent(transform(), false);
    auto* tile = root->AddComponent<engine::render::Volume>();
    tile->weight = 0;
    tile->priority = _tilePriority;
    GameObject* mute = GameObject::Create("Mute");
    mute->hideFlags = HiddenAndNeverSaved;
    mute->SetLayer(layer);
    mute->transform()->SetParent(root->transform(), false);
    auto* muted = mute->AddComponent<engine::render::Volume>();
    muted->weight = 0;
    // One above the tile volume, 1002 over the default 1001, so the mute overrides win over what
    // the look sets.
    muted->priority = _tilePriority + 1;
    _muteProfile = BuildMuteProfile();
    muted->profile = _muteProfile;
    _volumesRoot = root;
    _tileVolume = tile;
    _muteVolume = muted;
  }
}

std::shared_ptr<VolumeProfile> DroneFilterPreview::BuildMuteProfile() {
  auto profile = std::make_shared<VolumeProfile>();
  profile->name = "Filter Preview Mute";
  profile->Add<DepthOfField>()->mode.Override(DepthOfFieldMode::Off);
  profile->Add<ScreenSpaceLensFlare>()->intensity.Override(0);
  MuteByTypeName(*profile, "RainDropsEffectVolumeComponent", "enabled");
  MuteByTypeName(*profile, "RadialBlurEffectVolumeComponent", "enabled");
  return profile;
}

void DroneFilterPreview::EnsureTap() {
  const int w = std::max(1, _tileSize.width * std::max(1, _tapScale));
  const int h = std::max(1, _tileSize.height * std::max(1, _tapScale));
  // Only the colour texture is tested, so both textures must be created and released as a pair.
  // The default 256x144 tile at scale 2 gives 512x288; changing either setting rebuilds them on a
  // later LateUpdate.
  if (_tapColorTexture && (_tapColorTexture->width() != w || _tapColorTexture->height() != h)) ReleaseTap();
  if (_tapColorTexture) return;
  // The packed small float format holds the view's HDR colour at a third of the cost.
  _tapColorTexture = std::make_shared<RenderTexture>(w, h, GraphicsFormat::B10G11R11_UFloatPack32, GraphicsFormat::None);
  _tapColorTexture->name = "Filter Preview Tap Colour";
  _tapColorTexture->filterMode = engine::render::FilterMode::Bilinear;
  _tapColorTexture->wrapMode = engine::render::TextureWrapMode::Clamp;
  _tapColorTexture->hideFlags = HiddenAndNeverSaved;
  _tapColorTexture->Create();
  _tapDepthTexture = std::make_shared<RenderTexture>(w, h, GraphicsFormat::R32G32B32A32_SFloat, GraphicsFormat::None);
  _tapDepthTexture->name = "Filter Preview Tap Depth";
  _tapDepthTexture->filterMode = engine::render::FilterMode::Point;
  _tapDepthTexture->wrapMode = engine::render::TextureWrapMode::Clamp;
  _tapDepthTexture->hideFlags = HiddenAndNeverSaved;
  _tapDepthTexture->Create();
}

void DroneFilterPreview::ApplyRenderer() {
  auto asset = RenderPipelineAsset::current();
  // The index is resolved once per pipeline asset, because another asset may list its renderers
  // differently; -1 stands for the default one.
  if (!asset || asset.get() == _rendererResolvedFor || !_cameraData) return;
  _rendererResolvedFor = asset.get();
  int index = -1;
  if (_previewRenderer) {
    index = asset->IndexOf(_previewRenderer.get());
    if (index < 0 && !_warnedRenderer) {
      _warnedRenderer = true;
      engine::Debug::LogWarning("[DroneFilterPreview] " + asset->name + " does not list " + _previewRenderer->name +
                                "; tiles render through the default renderer, with every feature on it.");
    }
  }
  _cameraData->SetRenderer(index);
}

void DroneFilterPreview::SyncVolumeSettings(Camera& source) {
  const auto* data = source.GetComponent<PipelineCameraData>();
  if (!data || !_cameraData) return;
  _cameraData->volumeLayerMask = data->volumeLayerMask;
  // Without an explicit trigger the source's transform is used, so local volumes blend around the
  // source camera and not around the hidden one.
  _cameraData->volumeTrigger = data->volumeTrigger ? data->volumeTrigger : engine::Ref<engine::Transform>(source.transform());
}

void DroneFilterPreview::ShowAllBlack() {
  for (const auto& tile : _tiles)
    if (tile && tile->Index > 0) tile->ShowBlack();
}

void DroneFilterPreview::Suspend() {
  _scheduledTile = nullptr;
  _scheduledState = nullptr;
  if (_camera) {
    _camera->SetEnabled(false);
    _camera->SetTargetTexture(nullptr);
  }
  // The link is shared static state, so it is cleared only when it names this camera or none;
  // another preview's entry is left alone.
  if (!DroneFilterPreviewLink::PreviewCamera || DroneFilterPreviewLink::PreviewCamera.get() == _camera.get())
    DroneFilterPreviewLink::Clear();
}

void DroneFilterPreview::ReleaseTiles() {
  if (_tileVolume) _tileVolume->profile = nullptr;
  for (auto& [tile, state] : _states) {
    if (_filters) _filters->DestroyPreview(state.profile);
    if (state.texture) state.texture->Release();
    state.texture.reset();
  }
  // Done before the map is cleared, because the map tells which tiles may still show a released
  // texture.
  for (const auto& tile : _tiles)
    if (tile && _states.count(tile.get())) tile->ShowBlack();
  _states.clear();
  _cursor = 0;
}

void DroneFilterPreview::ReleaseTap() {
  if (DroneFilterPreviewLink::TapColor && DroneFilterPreviewLink::TapColor == _tapColorTexture) {
    DroneFilterPreviewLink::TapColor.reset();
    DroneFilterPreviewLink::TapDepth.reset();
    DroneFilterPreviewLink::TapRequested = false;
  }
  if (_tapColorTexture) _tapColorTexture->Release();
  if (_tapDepthTexture) _tapDepthTexture->Release();
  _tapColorTexture.reset();
  _tapDepthTexture.reset();
}

void DroneFilterPreview::DestroyRig() {
  // Both volumes let go of their profiles before the mute components are cleared. Only OnDestroy
  // gets here; disabling keeps the rig for the next enable.
  if (_muteVolume) _muteVolume->profile = nullptr;
  if (_tileVolume) _tileVolume->profile = nullptr;
  if (_muteProfile) _muteProfile->components.clear();
  _muteProfile.reset();
  if (_volumesRoot) engine::Object::Destroy(_volumesRoot.get());
  if (_rig) engine::Object::Destroy(_rig.get());
}
