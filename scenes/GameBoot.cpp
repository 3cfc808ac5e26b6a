/*
 * Brings the game from nothing to a loaded start scene. A table of hooks, each with a stage, a
 * name, an order number and a function, is handed to the engine's LoadHooks, and Boot then runs
 * the two stages around the load of the first scene. Hooks that prepare global state go in the
 * stage before the load, those that follow the scene in the stage after it. Lower numbers go
 * earlier within a stage.
 */
#include "GameBoot.h"

#include "GameScenes.h"
#include "PerformanceScalers.h"
#include "RenderPipelineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/data/LoadHooks.h"
#include "haptics/MobileHapticsProvider.h"
#include "input/UiInputModuleBootstrap.h"
#include "input/VehicleRegistrySetup.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "rendering/WindshieldBlurFeature.h"
#include "settings/SettingsManager.h"
#include "settings/ShaderChunkMemory.h"
#include "settings/StreamingMemory.h"
#include "startup/AnalyticsActivator.h"
#include "startup/GlobalVariables.h"
#include "sync/LN_BlockedCollisions.h"

void GameBoot::RegisterLoadHooks() {
  using engine::LoadHooks;
  using engine::LoadStage;
  // The chunk limit must be in place before anything loads a shader.
  LoadHooks::Register(LoadStage::BeforeFirstScene, "ShaderChunkMemory.Init", -200, &ShaderChunkMemory::Init);
  // Encrypted preferences first: the hooks after it may read them.
  LoadHooks::Register(LoadStage::BeforeFirstScene, "GlobalVariables", -100, &GlobalVariables::LoadHook);
  // The numbers from -90 to -70 place these hooks after the preferences at -100 and ahead of the
  // installers at 0.
  LoadHooks::Register(LoadStage::BeforeFirstScene, "SceneGraphicsStateWarmup.ResetSession", -90,
                      &SceneGraphicsStateWarmup::ResetSession);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "WindshieldBlurFeature.ResetStatics", -88,
                      &WindshieldEffects::WindshieldBlurFeature::ResetStatics);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "StreamingMemory.Init", -85, &StreamingMemory::Init);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "AnalyticsActivator", -80, &AnalyticsActivator::Activate);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "SettingsManager.InitShaderQuality", -70,
                      &SettingsManager::InitShaderQuality);
  // The five installers from here share order 0, so their numbers express no dependency between
  // them; one that needs another needs a distinct number.
  LoadHooks::Register(LoadStage::BeforeFirstScene, "RenderPipelineSetup.Install", 0, &RenderPipelineSetup::Install);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "UiInputModuleBootstrap.Install", 0,
                      &GameInput::UiInputModuleBootstrap::Install);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "VehicleRegistrySetup.Install", 0, &VehicleRegistrySetup::Install);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "MobileHapticsProvider.Install", 0,
                      &Corvane::MobileHapticsProvider::Install);
  LoadHooks::Register(LoadStage::BeforeFirstScene, "PerformanceScalers.Install", 0, &PerformanceScalers::Install);
  LoadHooks::Register(LoadStage::AfterFirstScene, "DualScriptableRuntimeReflectionSystemIntegration.Initialize", 0,
                      &DualScriptableRuntimeReflectionSystemIntegration::Initialize);
  // Second half of the UI input set-up: Install ran before the scene was loaded, this runs once it
  // has been.
  LoadHooks::Register(LoadStage::AfterFirstScene, "UiInputModuleBootstrap.ApplyToFirstScene", 0,
                      &GameInput::UiInputModuleBootstrap::ApplyToFirstScene);
  LoadHooks::Register(LoadStage::AfterFirstScene, "LN_BlockedCollisions.Create", 0, &LN_BlockedCollisions::Create);
}

engine::Scene GameBoot::Boot() {
  RegisterGameScenes();
  RegisterLoadHooks();
  engine::LoadHooks::Run(engine::LoadStage::BeforeFirstScene);
  // Index 0 is the start scene, first in the build list that RegisterGameScenes sets, so that call
  // has to come before this load.
  engine::Scene scene = engine::SceneManager::LoadSceneNow(0);
  engine::LoadHooks::Run(engine::LoadStage::AfterFirstScene);
  return scene;
}
