#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/ApiRecords.h"
#include "backend/RequestResponse.h"
#include "engine/tasks/AsyncTask.h"

class Server;

/// The transport of the account backend: hands every request to the simulated server in the
/// process and yields its answer. Adds no address, header or token of its own.
class ApiClientBase {
 public:
  /// The verb of a request.
  enum class RequestType : std::int32_t { Get = 0, Post = 1, Put = 2, Head = 3, Patch = 4 };

  /// The verb's text: "GET" for Get and for any value outside Post..Patch.
  static std::string RequestToString(RequestType type);
  /// The verb's member name ("Get", "Post", ...); the number for a value outside the enumeration.
  static std::string MemberName(RequestType type);

 protected:
  /// The client belongs to the facade, which outlives it.
  explicit ApiClientBase(::Server& server) : server_(server) {}

  /// Sends one request (an empty body for none) and yields the answer unchanged. Errors raised
  /// while the request is handled reach the caller.
  engine::AsyncTask<RequestResponse> Request(std::string url, RequestType type, std::string jsonToSend);

  /// The owning facade.
  ::Server& Server() const { return server_; }
  /// The facade's user.
  const User& CurrentUser() const;
  void SetCurrentUser(User user);

 private:
  ::Server& server_;
};
