#pragma once

#include <openssl/evp.h>

#include <memory>

namespace engine {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

/// An OpenSSL cipher context, freed with its holder.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

/// A new context; null when OpenSSL cannot make one.
inline CipherContext NewCipherContext() { return CipherContext(EVP_CIPHER_CTX_new()); }

}  // namespace engine
