#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"

/// Kept scene component that starts the remote-configuration fetch without waiting for it.
class Authentication : public engine::MonoBehaviour {
 public:
  static Authentication* Instance();
  /// The game-services player id; setting it also stores it encrypted under "UserGuid".
  static const std::string& PlayerId();
  static void SetPlayerId(std::string id);
  /// Set once the start step has started the fetch.
  static bool Finished();
  /// A sign-in code holder for the Google provider; nothing sets or reads it.
  static std::string GoogleAuthCode;

  /// Raised when the start step has run (scene wiring).
  engine::Event<> OnFinished;
  /// Configured texts that this component does not show.
  engine::LocalizedPhrase error{"Texts", "Sign-in error"};
  engine::LocalizedPhrase looksLike{"Texts", "Sign-in offline"};

  void Awake() override;
  void OnDestroy() override;
  /// Does nothing: it only keeps a subscription to the configuration notice.
  void CheckAllowedVersion() {}
};
