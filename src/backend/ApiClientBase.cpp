/*
 * Passes requests to the process-wide DummyServer and names their verbs as text. The current user
 * is not kept here: reads and writes go through to the owning Server, so both see the same record.
 */
#include "backend/ApiClientBase.h"

#include "backend/DummyServer.h"
#include "backend/Server.h"

std::string ApiClientBase::RequestToString(RequestType type) {
  switch (type) {
    case RequestType::Post:
      return "POST";
    case RequestType::Put:
      return "PUT";
    case RequestType::Head:
      return "HEAD";
    case RequestType::Patch:
      return "PATCH";
    default:
      return "GET";
  }
}

std::string ApiClientBase::MemberName(RequestType type) {
  switch (type) {
    case RequestType::Get:
      return "Get";
    case RequestType::Post:
      return "Post";
    case RequestType::Put:
      return "Put";
    case RequestType::Head:
      return "Head";
    case RequestType::Patch:
      return "Patch";
  }
  // No enumerator matched. A value of 7 yields "7" here, whereas RequestToString falls back to
  // "GET" for it.
  return std::to_string(static_cast<std::int32_t>(type));
}

engine::AsyncTask<RequestResponse> ApiClientBase::Request(std::string url, RequestType type, std::string jsonToSend) {
  // The strings are owned by this coroutine and not used afterwards, so they are moved on.
  co_return co_await DummyServer::Instance().ProcessRequest(std::move(url), type, std::move(jsonToSend));
}

const User& ApiClientBase::CurrentUser() const { return server_.CurrentUser(); }

void ApiClientBase::SetCurrentUser(User user) { server_.SetCurrentUser(std::move(user)); }
