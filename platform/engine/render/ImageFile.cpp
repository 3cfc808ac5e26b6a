/*
 * Encodes RGBA8 pixels to PNG or JPEG in memory and writes the bytes out through a temporary file.
 * The Encode methods check the input and then call a compress function built around setjmp,
 * because both libraries report fatal errors through a callback that must not return. Failures
 * travel back as text, with an empty string meaning success, and the Save methods chain both
 * steps.
 */
#include "engine/render/ImageFile.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace engine::render {
namespace {

std::string CheckInput(std::span<const uint8_t> rgba, int width, int height) {
  if (width <= 0 || height <= 0) return "The image has no pixels.";
  // Rows are addressed with int strides by both libraries.
  if (static_cast<long long>(width) * 4 > std::numeric_limits<int>::max() / 2) return "The image is too wide.";
  // Widened to size_t first: 40000 x 40000 x 4 is 6.4 billion bytes, too many for an int.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return "The pixel data does not match the image size.";
  return {};
}

struct JpegError {
  // Must stay the first member: JpegFail receives a pointer to it and casts that back to
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  // The text is copied before the jump, because the landing code destroys the compressor.
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// Kept free of objects with destructors: the library's errors jump out of it.
bool CompressJpeg(const uint8_t* rgba, int width, int height, int quality, unsigned char** out, unsigned long* size,
                  JpegError* error) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&error->manager);
  error->manager.error_exit = JpegFail;
  error->message[0] = 0;
  // Set before jpeg_create_compress, as that call can already report an error.
  if (setjmp(error->jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // Given a null buffer and size 0, libjpeg allocates the output itself with malloc, so it is
  // released with free and not delete.
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  // The fourth byte of each pixel is skipped. This has to precede jpeg_set_defaults, which chooses
  // the file's colour space from it.
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 4;
  while (info.next_scanline < info.image_height) {
    // The file's first line is the image's top row, our last.
    const size_t row = static_cast<size_t>(height) - 1 - info.next_scanline;
    JSAMPROW line = const_cast<JSAMPROW>(rgba + row * stride);
    // Advances next_scanline, which ends the loop. With height 4 the rows go out as 3, 2, 1, 0.
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

struct PngError {
  char message[200];
};

void PngFail(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  // Longer messages are cut to 199 characters.
  std::snprintf(error->message, sizeof error->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, size_t size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // A C++ exception must not pass through libpng's C frames, and a longjmp must not leave a catch
  // block. The handler therefore only sets this flag, and png_error is called after it.
  bool full = false;
  try {
    bytes->insert(bytes->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

// Kept free of objects with destructors: the library's errors jump out of it.
bool CompressPng(const uint8_t* const* rows, int width, int height, std::vector<uint8_t>* out, PngError* error) {
  error->message[0] = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, PngFail, PngWarn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Later libpng errors land here. Neither `png` nor `info` changes after setjmp, so both still
  // hold defined values for the cleanup, which also accepts a null `info`.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

EncodedImage ImageFile::EncodeToPNG(std::span<const uint8_t> rgba, int width, int height) {
  EncodedImage result;
  result.error = CheckInput(rgba, width, height);
  if (!result.ok()) return result;
  // libpng wants row pointers; the file's first row is our last.
  std::vector<const uint8_t*> rows(static_cast<size_t>(height));
  const size_t stride = static_cast<size_t>(width) * 4;
  // The row table lives in this function, not in CompressPng, so a jump skips no destructor. With
  // 3 rows, rows[0] points at input row 2.
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = rgba.data() + (rows.size() - 1 - y) * stride;
  // Only a first guess at the compressed size; PngWrite lets the vector grow past it.
  result.bytes.reserve(rgba.size() / 4);
  PngError error;
  if (!CompressPng(rows.data(), width, height, &result.bytes, &error)) {
    result.error = std::string("PNG encoding failed: ") + (error.message[0] ? error.message : "no data");
    // Drops whatever was written before the error, so a failed result carries no partial file.
    result.bytes.clear();
  }
  return result;
}

EncodedImage ImageFile::EncodeToJPG(std::span<const uint8_t> rgba, int width, int height, int quality) {
  EncodedImage result;
  result.error = CheckInput(rgba, width, height);
  if (!result.ok()) return result;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  JpegError error;
  const bool done = CompressJpeg(rgba.data(), width, height, std::clamp(quality, 1, 100), &out, &size, &error);
  if (done && out && size > 0) result.bytes.assign(out, out + size);
  else result.error = std::string("JPEG encoding failed: ") + (error.message[0] ? error.message : "no data");
  std::free(out);
  return result;
}

std::string ImageFile::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return "Nothing to write to " + path.string() + ".";
  std::filesystem::path temporary = path;
  // Appended to the whole name, so "a.png" becomes "a.png.part" in the same directory and the
  // rename stays within one file system.
  temporary += ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return "Could not write " + path.string() + ": " + std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved now because fclose may overwrite errno.
  const int writeErrno = errno;
  // fclose flushes buffered bytes, so a full disk may show up only here; its result counts as part
  // of the write.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temporary, ec);
    return "Could not write " + path.string() + ": " + std::strerror(written ? errno : writeErrno);
  }
  // Runs only after a complete write and close; until then a file already at `path` keeps its old
  // content.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // Taken before the cleanup, since remove reuses `ec`.
    const std::string reason = ec.message();
    std::filesystem::remove(temporary, ec);
    return "Could not write " + path.string() + ": " + reason;
  }
  return {};
}

std::string ImageFile::SavePNG(const std::filesystem::path& path, const PixelBuffer& image) {
  EncodedImage png = EncodeToPNG(image.rgba(), image.width(), image.height());
  // An encoding error returns before any file is touched.
  return png.ok() ? WriteAllBytes(path, png.bytes) : png.error;
}

std::string ImageFile::SaveJPG(const std::filesystem::path& path, const PixelBuffer& image, int quality) {
  EncodedImage jpg = EncodeToJPG(image.rgba(), image.width(), image.height(), quality);
  return jpg.ok() ? WriteAllBytes(path, jpg.bytes) : jpg.error;
}

}  // namespace engine::render
