#pragma once

#include <gtest/gtest.h>

#include <string>

#include "backend/ApiRecords.h"
#include "backend/AuthManager.h"
#include "backend/DummyServer.h"
#include "backend/Server.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/core/Time.h"
#include "engine/data/JsonUtility.h"
#include "support/EngineTest.h"

namespace backendtest {

/// A clean engine with the backend at hand: sign in with the placeholder token, and run tasks
/// on the test clock until they finish.
class BackendTest : public test::EngineTest {
 protected:
  DummyServer& server() { return DummyServer::Instance(); }
  ApiClient& client() { return Server::Instance().ApiClient(); }
  AuthManager& auth() { return Server::Instance().AuthManager(); }

  /// Gives the sign-in manager the token the simulated server accepts.
  void SignIn() {
    AuthResponse response;
    response.token = server().DummyJwtToken();
    response.user = User{1, "Tester", 0, false};
    ASSERT_TRUE(auth().HandleAuthResponse(engine::JsonUtility::ToJson(response)));
  }

  /// Steps frames until the task completes (at most `seconds` of real time), then yields its result.
  template <class T>
  T Await(engine::AsyncTask<T> task, float seconds = 5.0f) {
    RunUntilDone(task, seconds);
    return task.GetResult();
  }
  template <class T>
  void RunUntilDone(engine::AsyncTask<T>& task, float seconds = 5.0f) {
    const double end = engine::Time::realtimeSinceStartupAsDouble() + seconds;
    harness.StepUntil([&] { return task.IsCompleted() || engine::Time::realtimeSinceStartupAsDouble() >= end; });
    ASSERT_TRUE(task.IsCompleted()) << "the task did not finish within " << seconds << " s";
  }
};

}  // namespace backendtest
