/*
 * Keeps typed values in PlayerPrefs as enciphered Base64 text under prefixed names. Setters turn a
 * value into bytes and pass them to Write, which gets the key, seals and stores; getters go
 * through Read, which finds the entry, unseals it and gives bytes or nothing, and nothing becomes
 * the caller's default. The key sits in static state shared by both paths, read on first use or by
 * Init and dropped by the reset hook.
 */
#include "engine/data/EncryptedPrefs.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/CipherContext.h"
#include "engine/data/SecretSetting.h"
#include "engine/text/Base64.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"EncryptedPrefs"};

// Stored text: Base64 of [format][type][nonce 12][ciphertext][tag 16].
constexpr std::uint8_t kFormat = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// 14 bytes, so a sealed int takes 14 + 4 + 16 = 34 bytes before Base64 and an empty string 30.
constexpr size_t kHeaderSize = 2 + kNonceSize;
constexpr const char* kKeySetting = "encryptedPrefs.key";
constexpr std::string_view kEntryPrefix = "EncryptedPrefs:";

// These numbers are stored in each entry and authenticated, so changing one would make existing
// entries read as another type.
enum class ValueType : std::uint8_t { Int = 1, Float = 2, String = 3 };

struct CipherState {
  // Tells "not read yet" from "read, but no valid key", so a bad setting is not read again on
  // every access.
  bool initialised = false;
  std::optional<std::array<unsigned char, 32>> key;
  bool reportedNoKey = false;
};

CipherState& State() {
  static CipherState state;
  return state;
}

const bool registered = OnReset([] {
  State().initialised = false;
  State().key.reset();
  State().reportedNoKey = false;
});

// Init calls this unconditionally and so reads the setting again; CurrentKey calls it only the
// first time.
void InitialiseKey(CipherState& state) {
  state.initialised = true;
  state.key = ReadHexSecret<32>("EncryptedPrefs", kKeySetting, "encrypted preferences are unavailable");
  // Counts the missing key as reported, so Write then drops values without an error of its own.
  if (!state.key) state.reportedNoKey = true;
}

std::optional<std::array<unsigned char, 32>> CurrentKey() {
  auto& state = State();
  if (!state.initialised) InitialiseKey(state);
  return state.key;
}

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "unknown";
}

std::string EntryKey(std::string_view key) {
  std::string entry(kEntryPrefix);
  entry.append(key);
  return entry;
}

// The entry's type and key are authenticated with the value.
std::string AssociatedData(ValueType type, std::string_view key) {
  // The type takes exactly one byte, so type and name cannot run into each other: an Int named
  // "gold" gives byte 1 followed by "gold". The name goes in without the storage prefix.
  std::string aad(1, static_cast<char>(type));
  aad.append(key);
  return aad;
}


// Fills one buffer in the stored layout. GCM ciphertext is as long as its plaintext, so the tag
// starts at body + size.
std::optional<std::string> Seal(const std::array<unsigned char, 32>& key, ValueType type, std::string_view name,
                                const unsigned char* plain, size_t size) {
  std::vector<unsigned char> out(kHeaderSize + size + kTagSize);
  out[0] = kFormat;
  out[1] = static_cast<unsigned char>(type);
  unsigned char* nonce = out.data() + 2;
  // GCM breaks down when a nonce repeats under one key, so each write draws a new one and gives up
  // if the random source fails.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;
  CipherContext context = NewCipherContext();
  std::string aad = AssociatedData(type, name);
  int length = 0;
  unsigned char* body = out.data() + kHeaderSize;
  // The order matters: key and nonce, then the associated data (null output), then the text, and
  // the tag only after the final step. The nonce length is never set, which relies on OpenSSL's
  // GCM default of 12 bytes. An empty value skips the text step, yet its tag still covers type and
  // name.
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                        static_cast<int>(aad.size())) != 1 ||
      (size > 0 && EVP_EncryptUpdate(context.get(), body, &length, plain, static_cast<int>(size)) != 1) ||
      EVP_EncryptFinal_ex(context.get(), body + size, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + size) != 1) {
    return std::nullopt;
  }
  return text::ToBase64(out);
}

enum class OpenResult { Ok, WrongType, Rejected };

// On Rejected, `plain` may hold deciphered bytes that failed the tag check, so a caller may use it
// only after Ok.
OpenResult Unseal(const std::array<unsigned char, 32>& key, ValueType type, std::string_view name,
                  std::string_view stored, std::vector<unsigned char>& plain) {
  auto bytes = text::FromBase64(stored);
  // The minimum of 30 bytes also keeps the size subtraction below from wrapping around.
  if (!bytes || bytes->size() < kHeaderSize + kTagSize || (*bytes)[0] != kFormat) return OpenResult::Rejected;
  auto storedType = static_cast<ValueType>((*bytes)[1]);
  size_t size = bytes->size() - kHeaderSize - kTagSize;
  const unsigned char* nonce = bytes->data() + 2;
  const unsigned char* body = bytes->data() + kHeaderSize;
  // Built with the stored type, not the requested one, so an intact entry of another type still
  // authenticates and can be reported as WrongType. An altered type byte fails the tag check
  // instead.
  std::string aad = AssociatedData(storedType, name);
  plain.assign(size, 0);
  CipherContext context = NewCipherContext();
  int length = 0;
  std::array<unsigned char, kTagSize> tag{};
  std::memcpy(tag.data(), body + size, kTagSize);
  // The tag has to be set before the final step, since that is where it is compared.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_DecryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                        static_cast<int>(aad.size())) != 1 ||
      (size > 0 && EVP_DecryptUpdate(context.get(), plain.data(), &length, body, static_cast<int>(size)) != 1) ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + size, &length) != 1) {
    return OpenResult::Rejected;
  }
  return storedType == type ? OpenResult::Ok : OpenResult::WrongType;
}

// When there is no key or sealing fails, an earlier entry under the name stays as it was.
void Write(std::string_view name, ValueType type, const unsigned char* plain, size_t size) {
  auto key = CurrentKey();
  if (!key) {
    if (!State().reportedNoKey) {
      kLog.Error("No cipher key; the value of \"" + std::string(name) + "\" was not stored.");
      State().reportedNoKey = true;
    }
    return;
  }
  auto sealed = Seal(*key, type, name, plain, size);
  if (!sealed) {
    kLog.Error("Could not encipher the value of \"" + std::string(name) + "\"; it was not stored.");
    return;
  }
  PlayerPrefs::SetString(EntryKey(name), *sealed);
}

// The deciphered bytes of the entry, or nothing when absent, of another type or rejected.
std::optional<std::vector<unsigned char>> Read(std::string_view name, ValueType type) {
  std::string entry = EntryKey(name);
  // Checked before the key, so reading an absent entry neither loads the key nor warns.
  if (!PlayerPrefs::HasKey(entry)) return std::nullopt;
  auto key = CurrentKey();
  if (!key) return std::nullopt;
  std::vector<unsigned char> plain;
  switch (Unseal(*key, type, name, PlayerPrefs::GetString(entry), plain)) {
    case OpenResult::Ok: return plain;
    case OpenResult::WrongType:
      // A read of another type is a caller's mistake that would otherwise pass unseen.
      Debug::LogWarning("[EncryptedPrefs] The stored value of \"" + std::string(name) + "\" is not of type " +
                        TypeName(type) + "; using the default.");
      return std::nullopt;
    case OpenResult::Rejected:
      kLog.Warning("The stored value of \"" + std::string(name) +
                   "\" failed authentication; using the default.");
      return std::nullopt;
  }
  return std::nullopt;
}

// Lowest byte first whatever the machine's byte order: 258 becomes 2, 1, 0, 0. FromBytes must
// mirror this.
std::array<unsigned char, 4> ToBytes(std::uint32_t bits) {
  return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

std::optional<std::uint32_t> FromBytes(const std::vector<unsigned char>& bytes) {
  // An authenticated value of another length still gives nothing, and so the default.
  if (bytes.size() != 4) return std::nullopt;
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

void EncryptedPrefs::Init() {
  auto& state = State();
  InitialiseKey(state);
}

void EncryptedPrefs::SetInt(std::string_view key, int value) {
  // Going through unsigned keeps the bit pattern: -1 is stored as four 0xFF bytes and converts
  // back to -1.
  auto bytes = ToBytes(static_cast<std::uint32_t>(value));
  Write(key, ValueType::Int, bytes.data(), bytes.size());
}

int EncryptedPrefs::GetInt(std::string_view key, int def) {
  auto plain = Read(key, ValueType::Int);
  auto bits = plain ? FromBytes(*plain) : std::nullopt;
  return bits ? static_cast<int>(*bits) : def;
}

void EncryptedPrefs::SetFloat(std::string_view key, float value) {
  // Stores the float's bits rather than its text, so the value needs no rounding or parsing on the
  // way back.
  auto bytes = ToBytes(std::bit_cast<std::uint32_t>(value));
  Write(key, ValueType::Float, bytes.data(), bytes.size());
}

float EncryptedPrefs::GetFloat(std::string_view key, float def) {
  auto plain = Read(key, ValueType::Float);
  auto bits = plain ? FromBytes(*plain) : std::nullopt;
  return bits ? std::bit_cast<float>(*bits) : def;
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
  Write(key, ValueType::String, reinterpret_cast<const unsigned char*>(value.data()), value.size());
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view def) {
  auto plain = Read(key, ValueType::String);
  if (!plain) return std::string(def);
  // A stored empty string comes back empty, not as the default, and zero bytes inside the text
  // survive.
  return std::string(plain->begin(), plain->end());
}

// Looks only at the stored name, so it needs no key.
bool EncryptedPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(EntryKey(key)); }
void EncryptedPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(EntryKey(key)); }
void EncryptedPrefs::Save() { PlayerPrefs::Save(); }

}  // namespace engine
