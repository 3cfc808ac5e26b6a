// The processor rasterizer on the first race scene as the program runs it (200 traffic cars, ten
// seconds into the run), at 1080p and at four times that, on one worker and on eight: milliseconds
// per frame, and on eight workers the speed-up over one and whether the pixels were the same.
// Then a photo of the 4x frame encoded through our PNG and JPEG wrappers, each beside the same
// encoder driven directly on the same pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/jobs/JobsUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/Rasterizer.h"
#include "support/RunningRace.h"

namespace {

using engine::render::PixelBuffer;

// The race, started once for every benchmark of this program.
bench::RunningRace& Race() {
  static bench::RunningRace race("render-bench");
  return race;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

uint64_t Hash(const PixelBuffer& image) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : image.rgba()) h = (h ^ b) * 1099511628211ull;
  return h;
}

// One-worker milliseconds per frame and pixels by image size, for the eight-worker runs that follow.
std::map<std::pair<int, int>, std::pair<double, uint64_t>>& OneWorker() {
  static std::map<std::pair<int, int>, std::pair<double, uint64_t>> figures;
  return figures;
}

void BM_RasterizeRace(benchmark::State& state) {
  if (!Race().ready()) {
    state.SkipWithError("the race did not start");
    return;
  }
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int workers = static_cast<int>(state.range(2));
  engine::jobs::JobsUtility::SetJobWorkerCount(workers);
  const engine::render::RasterScene scene = engine::render::PixelRenderer::CollectScene(*engine::render::Camera::main());
  PixelBuffer image(width, height);
  double total = 0;
  const double cpuBegin = ProcessSeconds();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine::render::Rasterizer::Draw(scene, image);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double ms = total * 1e3 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  // Processor time of every thread: what a frame costs whatever the neighbours on a shared machine do.
  state.counters["cpu_ms_per_frame"] = (ProcessSeconds() - cpuBegin) * 1e3 / static_cast<double>(state.iterations());
  state.counters["meshes"] = static_cast<double>(scene.meshes.size());
  const uint64_t hash = Hash(image);
  auto& one = OneWorker();
  if (workers == 1) {
    one[{width, height}] = {ms, hash};
  } else if (auto it = one.find({width, height}); it != one.end()) {
    state.counters["speedup_vs_1_worker"] = it->second.first / ms;
    state.counters["same_pixels_as_1_worker"] = it->second.second == hash ? 1 : 0;
  }
}

BENCHMARK(BM_RasterizeRace)
    ->ArgNames({"width", "height", "workers"})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 8})
    ->Args({7680, 4320, 1})
    ->Args({7680, 4320, 8})
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// The 4x frame of the race, drawn once: the photo the encoders compress.
const PixelBuffer& Photo() {
  static const PixelBuffer photo = [] {
    PixelBuffer image(7680, 4320);
    if (Race().ready())
      engine::render::Rasterizer::Draw(engine::render::PixelRenderer::CollectScene(*engine::render::Camera::main()), image);
    return image;
  }();
  return photo;
}

struct PngSink {
  std::vector<uint8_t> bytes;
  static void Write(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + size);
  }
  static void Flush(png_structp) {}
};

// libpng's own write calls, rows handed over top first; false when libpng gave up.
bool DirectPng(const PixelBuffer& image, PngSink* sink, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, PngSink::Write, PngSink::Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libjpeg-turbo's calls, straight from the RGBA rows.
size_t DirectJpeg(const PixelBuffer& image, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(image.width()) * 4;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.rgba().data() + (image.height() - 1 - info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::free(out);
  return size;
}

enum Encoder { kOurPng, kDirectPng, kOurJpeg, kDirectJpeg };

void BM_EncodePhoto(benchmark::State& state, Encoder encoder) {
  const PixelBuffer& photo = Photo();
  std::vector<png_bytep> rows(static_cast<size_t>(photo.height()));
  for (int y = 0; y < photo.height(); ++y)
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(photo.rgba().data() + static_cast<size_t>(photo.height() - 1 - y) * photo.width() * 4);
  size_t bytes = 0;
  for (auto _ : state) {
    switch (encoder) {
      case kOurPng:
        bytes = engine::render::ImageFile::EncodeToPNG(photo.rgba(), photo.width(), photo.height()).bytes.size();
        break;
      case kDirectPng: {
        PngSink sink;
        if (!DirectPng(photo, &sink, rows.data())) state.SkipWithError("libpng failed");
        bytes = sink.bytes.size();
        break;
      }
      case kOurJpeg:
        bytes = engine::render::ImageFile::EncodeToJPG(photo.rgba(), photo.width(), photo.height(), 90).bytes.size();
        break;
      case kDirectJpeg:
        bytes = DirectJpeg(photo, 90);
        break;
    }
  }
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}

// Each wrapper right beside the library it wraps.
BENCHMARK_CAPTURE(BM_EncodePhoto, our_png, kOurPng)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePhoto, libpng_direct, kDirectPng)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePhoto, our_jpeg, kOurJpeg)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePhoto, libjpeg_direct, kDirectJpeg)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
