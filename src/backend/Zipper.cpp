#include "backend/Zipper.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <unicode/utf8.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/CipherContext.h"
#include "engine/data/SecretSetting.h"

namespace {

constexpr std::size_t kChunk = 4096;
// 15 window bits plus 16: the gzip wrapper only, for both directions.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;

struct CipherState {
  bool loaded = false;
  std::optional<ZipperCipher> cipher;
};

CipherState& State() {
  static CipherState state;
  return state;
}

const bool registered = engine::OnReset([] { State() = CipherState{}; });

// Set once, at first use, from the settings.
const ZipperCipher* Cipher() {
  auto& state = State();
  if (!state.loaded) {
    state.cipher = ZipperCipher::FromSettings();
    state.loaded = true;
  }
  return state.cipher ? &*state.cipher : nullptr;
}

// The pending OpenSSL errors as one line, clearing the queue.
std::string OpenSslErrors(std::string_view what) {
  std::string text(what);
  while (unsigned long code = ERR_get_error()) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  return text;
}

// A cipher context per direction and thread, keyed once: each message only resets its vector,
// so the key schedule is not rebuilt for every record.
struct KeyedContext {
  engine::CipherContext context;
  std::array<std::uint8_t, 32> key{};
};

EVP_CIPHER_CTX* ContextFor(const ZipperCipher& cipher, bool encrypt) {
  thread_local KeyedContext kept[2];
  KeyedContext& slot = kept[encrypt ? 1 : 0];
  if (!slot.context || slot.key != cipher.key) {
    slot.context = engine::NewCipherContext();
    if (!slot.context) throw std::runtime_error(OpenSslErrors("Zipper: cannot make a cipher context"));
    if (EVP_CipherInit_ex(slot.context.get(), EVP_aes_256_cbc(), nullptr, cipher.key.data(), nullptr,
                          encrypt ? 1 : 0) != 1) {
      slot.context.reset();
      throw std::runtime_error(OpenSslErrors("Zipper: cannot set up the cipher"));
    }
    slot.key = cipher.key;
  }
  if (EVP_CipherInit_ex(slot.context.get(), nullptr, nullptr, nullptr, cipher.iv.data(), encrypt ? 1 : 0) != 1) {
    slot.context.reset();
    throw std::runtime_error(OpenSslErrors("Zipper: cannot set up the cipher"));
  }
  return slot.context.get();
}

// One pass of AES-256-CBC over the message; throws with OpenSSL's reasons on any failure.
Zipper::Bytes RunCipher(const ZipperCipher& cipher, std::span<const std::uint8_t> message, bool encrypt,
                        bool padding) {
  if (message.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 32)) {
    throw std::length_error("Zipper: message too long for the cipher");
  }
  EVP_CIPHER_CTX* context = ContextFor(cipher, encrypt);
  EVP_CIPHER_CTX_set_padding(context, padding ? 1 : 0);
  Zipper::Bytes out(message.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(context, out.data(), &written, message.data(), static_cast<int>(message.size())) != 1) {
    throw std::runtime_error(OpenSslErrors(encrypt ? "Zipper: enciphering failed" : "Zipper: deciphering failed"));
  }
  int last = 0;
  if (EVP_CipherFinal_ex(context, out.data() + written, &last) != 1) {
    const char* what = encrypt ? "Zipper: enciphering failed"
                       : message.size() % 16 != 0 ? "Zipper: deciphering failed, the input is not a whole number of blocks"
                       : padding ? "Zipper: deciphering failed, the padding is invalid"
                                 : "Zipper: deciphering failed";
    throw std::runtime_error(OpenSslErrors(what));
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return out;
}

// The zlib streams, one of each per thread, reset for every member instead of set up anew.
struct InflateStream {
  z_stream stream{};
  bool ready = false;
  InflateStream() { ready = inflateInit2(&stream, kGzipWindowBits) == Z_OK; }
  ~InflateStream() {
    if (ready) inflateEnd(&stream);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
};

struct DeflateStream {
  z_stream stream{};
  bool ready = false;
  DeflateStream() {
    ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemLevel,
                         Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~DeflateStream() {
    if (ready) deflateEnd(&stream);
  }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
};

z_stream* KeptInflater() {
  thread_local InflateStream kept;
  return kept.ready && inflateReset(&kept.stream) == Z_OK ? &kept.stream : nullptr;
}

z_stream* KeptDeflater() {
  thread_local DeflateStream kept;
  return kept.ready && deflateReset(&kept.stream) == Z_OK ? &kept.stream : nullptr;
}

// Whether the text is valid UTF-8; ASCII, nearly all of a record, is skipped eight bytes at a time.
bool IsValidUtf8(std::string_view text) {
  const auto* s = text.data();
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    if (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// The text with each invalid UTF-8 sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  const auto* s = text.data();
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(s + start, static_cast<std::size_t>(i - start));
    }
  }
  return out;
}

// Inflates the first gzip member of the bytes into a byte container; nothing for anything else.
template <class Container>
std::optional<Container> Inflate(std::span<const std::uint8_t> bytes, std::size_t limit) {
  if (bytes.empty()) return Container{};
  z_stream* inflater = KeptInflater();
  if (!inflater) return std::nullopt;
  z_stream& stream = *inflater;
  // The trailer's length field sizes the output in one go when the member ends the input; it is
  // only a hint (it may be trailing bytes, or a lie), so it is bounded by what deflate can reach.
  std::size_t hint = std::min(kChunk, limit);
  if (bytes.size() >= 18) {
    const std::uint8_t* tail = bytes.data() + bytes.size() - 4;
    std::size_t isize = tail[0] | (tail[1] << 8) | (tail[2] << 16) | (std::size_t(tail[3]) << 24);
    hint = std::max(hint, std::min({isize + 1, bytes.size() * 1032, limit}));
  }
  Container out;
  out.resize(hint);
  std::size_t produced = 0;
  std::size_t consumed = 0;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() >= limit) return std::nullopt;
      out.resize(std::min(limit, out.size() * 2));
    }
    std::size_t inChunk = std::min<std::size_t>(bytes.size() - consumed, std::numeric_limits<uInt>::max());
    std::size_t outChunk = std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
    stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
    stream.avail_in = static_cast<uInt>(inChunk);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    stream.avail_out = static_cast<uInt>(outChunk);
    int status = inflate(&stream, Z_NO_FLUSH);
    consumed += inChunk - stream.avail_in;
    produced += outChunk - stream.avail_out;
    if (status == Z_STREAM_END) break;  // Whatever follows the first member is ignored.
    // There is always output room here, so anything but progress is bad data or a member cut short.
    if (status != Z_OK) return std::nullopt;
  }
  out.resize(produced);
  return out;
}

}  // namespace

std::optional<ZipperCipher> ZipperCipher::FromSettings() {
  constexpr std::string_view kConsequence = "tuning records cannot be enciphered or read";
  auto key = engine::ReadHexSecret<32>("Zipper", kKeySetting, kConsequence);
  auto iv = engine::ReadHexSecret<16>("Zipper", kIvSetting, kConsequence);
  if (!key || !iv) return std::nullopt;
  return ZipperCipher{*key, *iv};
}

Zipper::Bytes Zipper::Zip(std::span<const std::uint8_t> bytes) {
  // An empty input writes nothing, not even a header.
  if (bytes.empty()) return {};
  z_stream* deflater = KeptDeflater();
  if (!deflater) throw std::runtime_error("Zipper: cannot start the compressor");
  z_stream& stream = *deflater;
  Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // Feed the input in 4096-byte chunks, as a stream copy would, so a huge buffer never
  // overflows zlib's 32-bit counters.
  int status = Z_OK;
  for (std::size_t offset = 0; status != Z_STREAM_END;) {
    std::size_t chunk = std::min(kChunk, bytes.size() - offset);
    stream.next_in = const_cast<Bytef*>(bytes.data() + offset);
    stream.avail_in = static_cast<uInt>(chunk);
    offset += chunk;
    int flush = offset == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      if (stream.avail_out == 0) {
        std::size_t used = out.size();
        out.resize(used * 2);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(out.size() - used);
      }
      status = deflate(&stream, flush);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("Zipper: compression failed");
    } while (stream.avail_in != 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }
  out.resize(out.size() - stream.avail_out);
  return out;
}

Zipper::Bytes Zipper::Zip(std::string_view text) {
  return Zip(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Zipper::Bytes> Zipper::Unzip(std::span<const std::uint8_t> bytes) {
  return Inflate<Bytes>(bytes, kMaxUnzippedSize);
}

std::optional<std::string> Zipper::UnzipToString(std::span<const std::uint8_t> bytes) {
  return UnzipToString(bytes, kMaxUnzippedSize);
}

std::optional<std::string> Zipper::UnzipToString(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
  auto text = Inflate<std::string>(bytes, std::min(maxSize, kMaxUnzippedSize));
  if (text && !IsValidUtf8(*text)) return ReplaceInvalidUtf8(*text);
  return text;
}

bool Zipper::HasCipher() { return Cipher() != nullptr; }

Zipper::Bytes Zipper::EncryptBytes(std::span<const std::uint8_t> message) {
  if (message.empty()) return {};
  const ZipperCipher* cipher = Cipher();
  if (!cipher) return {};
  try {
    return RunCipher(*cipher, message, /*encrypt=*/true, /*padding=*/true);
  } catch (const std::exception& error) {
    engine::Debug::LogError(error.what());
    return {};
  }
}

Zipper::Bytes Zipper::DecryptBytes(std::span<const std::uint8_t> message) {
  if (message.empty()) return {};
  const ZipperCipher* cipher = Cipher();
  if (!cipher) return {};
  std::exception_ptr first;
  try {
    return RunCipher(*cipher, message, /*encrypt=*/false, /*padding=*/true);
  } catch (...) {
    first = std::current_exception();
  }
  engine::Debug::LogWarning("This file has Padding set to 'None'. Why?");
  try {
    return RunCipher(*cipher, message, /*encrypt=*/false, /*padding=*/false);
  } catch (...) {
    engine::Debug::LogException(first);
    engine::Debug::LogException(std::current_exception());
    return {};
  }
}

void Zipper::CopyTo(std::istream& source, std::ostream& destination) {
  char buffer[kChunk];
  for (;;) {
    source.read(buffer, sizeof buffer);
    std::streamsize count = source.gcount();
    if (count <= 0) break;
    destination.write(buffer, count);
  }
}
