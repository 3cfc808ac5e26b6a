/*
 * Decodes PNG and JPEG bytes held in memory into tightly packed 8-bit pixels, four bytes a pixel
 * for PNG and three for JPEG. Width and height are written only once the size is known from the
 * data.
 */
#include "ImageDecode.h"

#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace test {

std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng converts grey,
  // palette or opaque images to RGBA.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

std::vector<uint8_t> DecodeJpeg(const std::vector<uint8_t>& bytes, int& width, int& height) {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Must follow jpeg_read_header, which fills in default settings, and precede
  // jpeg_start_decompress, which fixes the output size.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // libjpeg advances output_scanline itself, so each pass points at the next free row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

}  // namespace test
