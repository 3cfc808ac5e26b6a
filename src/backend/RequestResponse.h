#pragma once

#include <string>
#include <utility>

/// The raw answer of one backend request: success and the answer text (empty on failure).
struct RequestResponse {
  bool success = false;
  std::string response;

  RequestResponse() = default;
  RequestResponse(bool success, std::string response) : success(success), response(std::move(response)) {}

  friend bool operator==(const RequestResponse&, const RequestResponse&) = default;
};
