/*
 * Runs a login as one coroutine: it creates a receiver object, starts the plug-in, waits for the
 * receiver to settle the shared source, and turns a non-empty JWT into AuthResponse JSON. Every
 * outcome after the plug-in starts passes through the same clean-up, which destroys the receiver.
 */
#include "backend/YandexSignInProvider.h"

#include <exception>

#include "backend/ApiRecords.h"
#include "backend/DummyServer.h"
#include "backend/YandexCallbackReceiver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/data/JsonUtility.h"
#include "engine/services/AndroidJavaClass.h"

namespace {

// An exception_ptr cannot be read directly, so it is rethrown to reach what().
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

engine::AsyncTask<std::pair<bool, std::string>> YandexSignInProvider::SignIn() {
  engine::GameObject* go = engine::GameObject::Create(std::string(ReceiverName));
  engine::Ref<engine::GameObject> receiverObject(go);
  engine::TaskCompletionSource<std::string> source;
  // The receiver gets its copy of the source before login is called, so the answer settles the
  // task awaited below.
  go->AddComponent<YandexCallbackReceiver>()->SetCompletionSource(source);

  std::pair<bool, std::string> result{false, ""};
  std::exception_ptr error;
  try {
    engine::AndroidJavaClass plugin{std::string(PluginClass)};
    // This must be the name the receiver object was created with, as the plug-in addresses its
    // messages by it.
    plugin.CallStatic("init", std::string(ReceiverName));
    plugin.CallStatic("login");
    std::string jwt = co_await source.Task();
    if (!jwt.empty()) result = co_await AuthenticateWithServer(std::move(jwt));
  } catch (...) {
    // Held rather than passed on, so that a failed or cancelled login still reaches the Destroy
    // call below.
    error = std::current_exception();
  }
  if (error) {
    engine::Debug::LogError("Yandex SignIn error: " + MessageOf(error));
    result = {false, ""};
  }
  if (receiverObject) engine::Object::Destroy(receiverObject.get());
  co_return result;
}

engine::AsyncTask<std::pair<bool, std::string>> YandexSignInProvider::AuthenticateWithServer(std::string /*jwt*/) {
  AuthResponse response;
  response.token = DummyServer::Instance().DummyJwtToken();
  response.user = User{1, "DummyPlayer", 10000, false};
  co_return std::pair<bool, std::string>{true, engine::JsonUtility::ToJson(response)};
}

void YandexSignInProvider::SignOut() {
  try {
    engine::AndroidJavaClass(std::string(PluginClass)).CallStatic("signOut");
  } catch (const std::exception& e) {
    engine::Debug::LogError("Yandex SignOut failed: " + std::string(e.what()));
  }
}
