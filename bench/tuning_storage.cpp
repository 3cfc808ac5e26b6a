// The stored form of tuning records (Base64 of AES-256-CBC of gzip of JSON), written and read
// through the game's helpers beside the same library calls made directly on the same bytes, as a
// tuned caller makes them: zlib streams and cipher contexts set up once and reset per record.
// The helpers should stay within 1.3x of the direct calls ("vs_direct" of the whole sequence).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "backend/TuningData.h"
#include "backend/TuningDataStore.h"
#include "backend/Zipper.h"
#include "engine/core/Debug.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The settings' default key and vector, for the direct calls only.
constexpr std::array<std::uint8_t, 32> kKey = {0x7c, 0x1e, 0x5a, 0x09, 0x3f, 0xb2, 0xd4, 0x68, 0x0e, 0x6c, 0x3a,
                                               0x71, 0xb9, 0x5f, 0x2d, 0x08, 0xc4, 0xe7, 0xa1, 0x3b, 0x6f, 0x0d,
                                               0x59, 0xe2, 0x81, 0x7a, 0xc3, 0xf4, 0xb6, 0x0d, 0x9e, 0x25};
constexpr std::array<std::uint8_t, 16> kIv = {0xe8, 0x3a, 0x0f, 0x5c, 0x21, 0xb7, 0xd9, 0x46,
                                              0x7a, 0x2c, 0x5e, 0x0b, 0x13, 0xf8, 0xd6, 0xa4};

struct Corpus {
  std::vector<TuningData> records;
  std::vector<std::string> json;
  std::vector<std::string> stored;
  std::size_t jsonBytes = 0;
};

// A tuner's JSON much like the game's: numbers, colours, names, a nested plate.
std::string TunerJson(std::mt19937& random, std::size_t size) {
  std::string json = "{\"c\":\"rus2\",\"t\":\"A 042 BC 77\",\"values\":[";
  while (json.size() < size) {
    json += "{\"r\":" + std::to_string(random() % 1000 / 1000.0) + ",\"g\":" + std::to_string(random() % 256) +
            ",\"name\":\"part_" + std::to_string(random() % 40) + "\"},";
  }
  json.back() = ']';
  return json + "}";
}

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    engine::Debug::SilenceSink();
    Corpus c;
    std::mt19937 random(42);
    for (int i = 0; i < 300; ++i) {
      std::size_t total = 1024 + random() % (7 * 1024);  // 1 to 8 KB of JSON
      TuningData record;
      for (int tuner = 0; tuner < 9; ++tuner) {
        record.tuners.emplace_back("Tuner" + std::to_string(tuner), TunerJson(random, total / 9));
      }
      c.json.push_back(record.ToJson());
      c.jsonBytes += c.json.back().size();
      c.stored.push_back(*TuningDataStore::Write(record));
      c.records.push_back(std::move(record));
    }
    return c;
  }();
  return corpus;
}

// The direct calls' kept state: made once, reset for every record.
struct Direct {
  z_stream deflater{};
  z_stream inflater{};
  EVP_CIPHER_CTX* encrypt = EVP_CIPHER_CTX_new();
  EVP_CIPHER_CTX* decrypt = EVP_CIPHER_CTX_new();
  Direct() {
    deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    inflateInit2(&inflater, 15 + 16);
    EVP_CipherInit_ex(encrypt, EVP_aes_256_cbc(), nullptr, kKey.data(), nullptr, 1);
    EVP_CipherInit_ex(decrypt, EVP_aes_256_cbc(), nullptr, kKey.data(), nullptr, 0);
  }
  ~Direct() {
    deflateEnd(&deflater);
    inflateEnd(&inflater);
    EVP_CIPHER_CTX_free(encrypt);
    EVP_CIPHER_CTX_free(decrypt);
  }
};

Direct& Kept() {
  static Direct direct;
  return direct;
}

Bytes RawGzip(std::string_view text) {
  z_stream& stream = Kept().deflater;
  deflateReset(&stream);
  Bytes out(deflateBound(&stream, static_cast<uLong>(text.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  return out;
}

std::string RawGunzip(const Bytes& bytes) {
  z_stream& stream = Kept().inflater;
  inflateReset(&stream);
  std::string out(bytes.size() * 8, '\0');
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  return out;
}

Bytes RawCipher(const Bytes& in, bool encrypt) {
  EVP_CIPHER_CTX* context = encrypt ? Kept().encrypt : Kept().decrypt;
  EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, kIv.data(), encrypt ? 1 : 0);
  Bytes out(in.size() + 16);
  int written = 0;
  int last = 0;
  EVP_CipherUpdate(context, out.data(), &written, in.data(), static_cast<int>(in.size()));
  EVP_CipherFinal_ex(context, out.data() + written, &last);
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

std::string RawBase64(const Bytes& bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

Bytes RawUnbase64(const std::string& text) {
  Bytes bytes(text.size() / 4 * 3 + 1);
  int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  std::size_t padding = text.size() >= 2 ? (text[text.size() - 1] == '=') + (text[text.size() - 2] == '=') : 0;
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

void Report(benchmark::State& state, std::size_t bytesPerIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
}

// The write sequence from the record's JSON text: the part that the direct calls replace.
void BM_Write_Zipper(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const std::string& json : c.json) {
      benchmark::DoNotOptimize(TuningDataStore::ToBase64(Zipper::EncryptBytes(Zipper::Zip(json))));
    }
  }
  Report(state, c.jsonBytes);
}

void BM_Write_Direct(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const std::string& json : c.json) benchmark::DoNotOptimize(RawBase64(RawCipher(RawGzip(json), true)));
  }
  Report(state, c.jsonBytes);
}

// The whole write sequence, JSON text included.
void BM_Write_Record(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const TuningData& record : c.records) benchmark::DoNotOptimize(TuningDataStore::Write(record));
  }
  Report(state, c.jsonBytes);
}

// The read sequence up to the JSON text.
void BM_Read_Zipper(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const std::string& stored : c.stored) {
      benchmark::DoNotOptimize(Zipper::UnzipToString(Zipper::DecryptBytes(*TuningDataStore::FromBase64(stored))));
    }
  }
  Report(state, c.jsonBytes);
}

void BM_Read_Direct(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const std::string& stored : c.stored) benchmark::DoNotOptimize(RawGunzip(RawCipher(RawUnbase64(stored), false)));
  }
  Report(state, c.jsonBytes);
}

// The whole read sequence, JSON parsing included.
void BM_Read_Record(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    for (const std::string& stored : c.stored) benchmark::DoNotOptimize(TuningDataStore::Read(stored));
  }
  Report(state, c.jsonBytes);
}

// The whole write and read of every record, JSON included, timed beside the same sequence made
// of direct calls in the same run (as often before the loop as after it, so a passing load weighs
// on both alike). "vs_direct" is our time over theirs.
void BM_WriteRead_Record(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  double directSeconds = 0;
  int directPasses = 0;
  const auto direct = [&] {
    for (int round = 0; round < 3; ++round) {
      const auto start = std::chrono::steady_clock::now();
      for (const TuningData& record : c.records) {
        std::string stored = RawBase64(RawCipher(RawGzip(record.ToJson()), true));
        benchmark::DoNotOptimize(TuningData(RawGunzip(RawCipher(RawUnbase64(stored), false))));
      }
      directSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++directPasses;
    }
  };
  direct();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const TuningData& record : c.records) benchmark::DoNotOptimize(TuningDataStore::Read(*TuningDataStore::Write(record)));
  }
  const double ourSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  direct();
  Report(state, 2 * c.jsonBytes);
  state.counters["vs_direct"] =
      (ourSeconds / static_cast<double>(state.iterations())) / (directSeconds / directPasses);
}

BENCHMARK(BM_Write_Zipper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Zipper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRead_Record)->Unit(benchmark::kMillisecond);

}  // namespace
