/*
 * Write turns a record into JSON, gzip, cipher bytes and Base64 in that order; Read undoes the
 * steps in reverse and stops at the first that fails, with an error text of its own. A read result
 * starts as NoRecord, so a plain return of it means the car has no record.
 */
#include "backend/TuningDataStore.h"

#include "engine/data/JsonUtility.h"
#include "engine/text/Base64.h"

std::optional<std::string> TuningDataStore::Write(const TuningData& record) {
  Zipper::Bytes zipped = Zipper::Zip(record.ToJson());
  Zipper::Bytes enciphered = Zipper::EncryptBytes(zipped);
  // The record's JSON is never empty, so an empty result is a cipher failure, already logged.
  if (enciphered.empty()) return std::nullopt;
  return ToBase64(enciphered);
}

TuningDataRead TuningDataStore::Read(std::string_view stored) {
  TuningDataRead result;
  if (stored.empty()) return result;
  // Checked before the cipher settings, so a damaged text is reported as such even when those are
  // missing.
  auto bytes = FromBase64(stored);
  if (!bytes) {
    result.status = TuningDataRead::Status::Error;
    result.error = "the stored tuning text is not Base64";
    return result;
  }
  // Without the cipher every text would decipher to nothing and read as "no record".
  if (!Zipper::HasCipher()) {
    result.status = TuningDataRead::Status::Error;
    result.error = "the tuning cipher settings are missing or malformed";
    return result;
  }
  auto json = Zipper::UnzipToString(Zipper::DecryptBytes(*bytes));
  if (!json) {
    result.status = TuningDataRead::Status::Error;
    result.error = "the stored tuning record is not a gzip member";
    return result;
  }
  // Unzipping to an empty text means no record, unlike the missing result above, which means the
  // bytes were not gzip.
  if (json->empty()) return result;
  try {
    auto record = engine::JsonUtility::FromJson<TuningData>(*json);
    if (!record) return result;
    // Set only after parsing succeeded; when parsing throws, `data` stays empty.
    result.status = TuningDataRead::Status::Record;
    result.data = std::move(*record);
  } catch (const engine::JsonError& error) {
    result.status = TuningDataRead::Status::Error;
    result.error = std::string("the stored tuning record is not a JSON object: ") + error.what();
  }
  return result;
}

std::string TuningDataStore::ToBase64(std::span<const std::uint8_t> bytes) { return engine::text::ToBase64(bytes); }

std::optional<Zipper::Bytes> TuningDataStore::FromBase64(std::string_view text) { return engine::text::FromBase64(text); }
