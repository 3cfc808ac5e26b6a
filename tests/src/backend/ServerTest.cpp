/*
 * Checks the facade that hands out the shared sign-in manager and API client. Its version check
 * and sign-in starters finish at once with true, without a request or a token.
 */
#include "backend/Server.h"

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "engine/core/Application.h"

namespace {

class ServerTest : public backendtest::BackendTest {};

TEST_F(ServerTest, OneFacadeOwnsOneSignInManagerAndOneClient) {
  Server& first = Server::Instance();
  Server& second = Server::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&first.AuthManager(), &second.AuthManager());
  EXPECT_EQ(&first.ApiClient(), &second.ApiClient());
  EXPECT_TRUE(first.JwtToken().empty());
  EXPECT_EQ(first.CurrentUser(), User{});
}

// The version counts as not allowed until VersionCheck has run, even though the check then accepts
// it without asking the server.
TEST_F(ServerTest, VersionCheckAllowsAnyVersion) {
  engine::Application::SetVersion("0.0.1");
  EXPECT_FALSE(Server::Instance().IsAllowedVersion());
  auto check = Server::Instance().VersionCheck();
  ASSERT_TRUE(check.IsCompleted());
  EXPECT_TRUE(check.GetResult());
  EXPECT_TRUE(Server::Instance().IsAllowedVersion());
  EXPECT_FALSE(log().Contains("<color=cyan>Server: </color>"));
}

// Goes through the starters by member pointer. A result of true does not mean signed in: the token
// stays empty.
TEST_F(ServerTest, SignInStartersSignNobodyIn) {
  for (auto start : {&Server::StartGuestSignIn, &Server::StartGoogleSignIn, &Server::StartYandexSignIn}) {
    auto task = (Server::Instance().*start)();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.GetResult());
    EXPECT_TRUE(Server::Instance().JwtToken().empty());
  }
  Server::Instance().SignOut();
  EXPECT_TRUE(engine::Application::openedUrls().empty());
}

TEST_F(ServerTest, TheFacadeStartsOverInANewProcess) {
  SignIn();
  EXPECT_FALSE(Server::Instance().JwtToken().empty());
  Restart();
  EXPECT_TRUE(Server::Instance().JwtToken().empty());
}

}  // namespace
