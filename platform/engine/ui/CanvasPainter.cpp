/*
 * Walks the object tree of each eligible canvas and blends its graphics straight into the image's
 * bytes. A graphic's world corners are projected to an upright pixel rectangle, then a shared fill
 * loop visits the pixels inside it and asks a shading callback for the colour at each relative
 * position. Images answer with a tinted texel, texts with a tinted or transparent glyph cell. No
 * depth is tested, so whatever is painted later covers what came before.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Rows top first, the left column in the highest of five bits.
using Glyph = std::array<uint8_t, kGlyphHeight>;

// Lower case shares the shapes of the capitals, and a character outside the tables gets a hollow
// box. Text is read byte by byte, so a two-byte UTF-8 character shows as two boxes.
const Glyph& GlyphOf(char c) {
  static const Glyph letters[26] = {
      {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // A
      {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110},
      {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110},
      {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110},
      {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111},  // E
      {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000},
      {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111},
      {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},
      {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},  // I
      {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100},
      {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001},
      {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111},
      {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001},  // M
      {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001},
      {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},
      {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000},
      {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101},  // Q
      {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001},
      {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110},
      {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100},
      {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // U
      {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100},
      {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010},
      {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001},
      {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100},  // Y
      {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111},
  };
  static const Glyph digits[10] = {
      {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110},
      {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},
      {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111},
      {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110},
      {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010},
      {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110},
      {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110},
      {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000},
      {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110},
      {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100},
  };
  static const Glyph space{}, dash{0, 0, 0, 0b11111, 0, 0, 0}, dot{0, 0, 0, 0, 0, 0b01100, 0b01100};
  static const Glyph unknown{0b11111, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11111};
  if (c >= 'a' && c <= 'z') return letters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c >= '0' && c <= '9') return digits[c - '0'];
  if (c == ' ') return space;
  if (c == '-') return dash;
  if (c == '.') return dot;
  return unknown;
}

struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

// Where a world point lands in the camera's image, in pixels from the bottom left.
Vector2 ToPixels(const render::Camera& camera, const Vector3& world) {
  const Vector3 local = camera.transform()->InverseTransformPoint(world);
  const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
  const float aspect = w / std::max(h, 1.0f);
  float nx = 0, ny = 0;
  if (camera.orthographic) {
    // A size of zero is replaced by a tiny one to keep the divisions below finite.
    const float size = camera.orthographicSize == 0 ? 1e-6f : camera.orthographicSize;
    nx = local.x / (size * aspect);
    // The size is half the visible height: with size 5 and a 200 pixel high image, a local y of
    // 2.5 gives ny 0.5 and lands at pixel 150.
    ny = local.y / size;
  } else {
    // A point at or behind the camera has no projection, so it is sent far off the image. A
    // rectangle wholly behind the camera collapses there and paints nothing.
    if (local.z <= 1e-6f) return {-1e9f, -1e9f};
    const float half = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    nx = local.x / (local.z * half * aspect);
    ny = local.y / (local.z * half);
  }
  // Maps -1..1 to the image, so 0 lands in the middle.
  return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h};
}

// Takes the bounds of the four projected corners, so a rectangle turned against the camera is
// painted as its upright bounding box.
PixelRect OnImage(const render::Camera& camera, const RectTransform& rect) {
  std::array<Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  // Inverted extremes let the first corner set all four sides.
  PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vector3& corner : corners) {
    const Vector2 p = ToPixels(camera, corner);
    r.x0 = std::min(r.x0, p.x), r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x), r.y1 = std::max(r.y1, p.y);
  }
  return r;
}

// Mixes a colour over one pixel by its alpha and leaves the pixel's own alpha byte as it was.
// Points outside the image are dropped here, before the byte offset is formed.
void Blend(render::PixelBuffer& image, int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || c.a <= 0) return;
  uint8_t* p = &image.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(image.width()) + x) * 4];
  const float a = std::min(c.a, 1.0f);
  const float channels[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // A channel of 1 at alpha 0.6 over a stored 100 gives 153 + 40 = 193.
    const float v = std::clamp(channels[i], 0.0f, 1.0f) * 255 * a + p[i] * (1 - a);
    p[i] = static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f));
  }
}

// Pixels whose centre lies inside the rectangle, clipped to the image.
template <class Shade>
void Fill(render::PixelBuffer& image, const PixelRect& r, Shade shade) {
  // Pixel x has its centre at x + 0.5. For a rectangle from 2.3 to 5.5 the bounds are ceil(1.8) =
  // 2 and ceil(5.0) = 5, so pixels 2, 3 and 4 are painted. The far edge is exclusive, which keeps
  // two adjoining rectangles from blending the same pixel twice.
  const int x0 = std::max(0, static_cast<int>(std::ceil(r.x0 - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(r.y0 - 0.5f)));
  const int x1 = std::min(image.width(), static_cast<int>(std::ceil(r.x1 - 0.5f)));
  const int y1 = std::min(image.height(), static_cast<int>(std::ceil(r.y1 - 0.5f)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Where the pixel's centre lies in the rectangle, 0..1 from the bottom left.
      const float u = (x + 0.5f - r.x0) / std::max(r.width(), 1e-6f);
      const float v = (y + 0.5f - r.y0) / std::max(r.height(), 1e-6f);
      Blend(image, x, y, shade(u, v));
    }
}

// The graphic's own colour and its renderer colour multiply, so either one can fade it out through
// alpha.
Color Tint(const Graphic& g) {
  const Color a = g.color(), b = g.canvasRendererColor();
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void PaintImage(render::PixelBuffer& image, const render::Camera& camera, const Image& graphic) {
  PixelRect r = OnImage(camera, *graphic.rectTransform());
  const Color tint = Tint(graphic);
  const Sprite* sprite = graphic.sprite().get();
  const render::Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
  if (sprite && graphic.preserveAspect() && sprite->rect.height > 0 && r.height() > 0) {
    // Fitted inside the rectangle, centred.
    const float want = sprite->rect.width / sprite->rect.height;
    // A square sprite in a 200 x 100 rectangle has 2 > 1, so the width shrinks to 100 around the
    // centre; in a taller rectangle the height shrinks instead.
    if (r.width() / r.height() > want) {
      const float w = r.height() * want, cx = (r.x0 + r.x1) / 2;
      r.x0 = cx - w / 2, r.x1 = cx + w / 2;
    } else {
      const float h = r.width() / want, cy = (r.y0 + r.y1) / 2;
      r.y0 = cy - h / 2, r.y1 = cy + h / 2;
    }
  }
  Fill(image, r, [&](float u, float v) {
    if (!texture) return tint;
    // The sprite's rect picks its part of the texture: with x 32, width 16 and u 0.5 the texel
    // column is 40.
    const int tx = static_cast<int>(sprite->rect.x + std::floor(u * sprite->rect.width));
    const int ty = static_cast<int>(sprite->rect.y + std::floor(v * sprite->rect.height));
    const Color s = texture->GetPixel32(tx, ty).ToColor();
    return Color{s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
  });
}

void PaintText(render::PixelBuffer& image, const render::Camera& camera, const Text& graphic) {
  const std::string& text = graphic.text();
  if (text.empty()) return;
  const PixelRect r = OnImage(camera, *graphic.rectTransform());
  // Each letter takes six columns including its gap, and the last gap is dropped, so two letters
  // span 11 columns.
  const int count = static_cast<int>(text.size());
  // One column between letters; as large as fits, and no taller than the font size.
  const float columns = static_cast<float>(count * (kGlyphWidth + 1) - 1);
  // The scale is pixels per glyph cell. Two letters in 110 x 35 pixels allow 10 across but 5 down,
  // so 5 is used.
  float scale = std::min(r.width() / columns, r.height() / kGlyphHeight);
  // The font size is in canvas units, which need not be pixels.
  const float units = graphic.rectTransform()->rect().height;
  // Pixels per canvas unit come from comparing the projected height with the local one. Font size
  // 14 in a rectangle 50 units high and 100 pixels high gives 14 * 2 / 7 = 4 pixels per cell.
  if (graphic.fontSize() > 0 && units > 0)
    scale = std::min(scale, static_cast<float>(graphic.fontSize()) * (r.height() / units) / kGlyphHeight);
  if (scale <= 0) return;
  const float width = columns * scale, height = kGlyphHeight * scale;
  // Left alignment is the one case handled apart; other alignments are centred, and the text is
  // centred vertically either way.
  const float left = graphic.alignment == Text::Alignment::Left ? r.x0 : (r.x0 + r.x1 - width) / 2;
  const PixelRect box{left, (r.y0 + r.y1 - height) / 2, left + width, (r.y0 + r.y1 + height) / 2};
  const bool bold = (graphic.fontStyle & Text::Bold) != 0;
  const Color tint = Tint(graphic);
  Fill(image, box, [&](float u, float v) {
    const int column = static_cast<int>(std::floor(u * columns));
    // Here v grows upward while glyph rows are stored top first, so the row is flipped: v 0.95
    // falls in cell 6 from the bottom, which is row 0.
    const int row = kGlyphHeight - 1 - static_cast<int>(std::floor(v * kGlyphHeight));
    // Column 8 belongs to letter 1 at its inner column 2.
    const int letter = column / (kGlyphWidth + 1), inside = column % (kGlyphWidth + 1);
    // An inner column of 5 is the gap between letters. The other tests keep rounding at the box
    // edge from indexing outside the text or the glyph.
    if (letter >= count || inside >= kGlyphWidth || row < 0 || row >= kGlyphHeight) return Color{0, 0, 0, 0};
    const uint8_t bits = GlyphOf(text[static_cast<size_t>(letter)])[static_cast<size_t>(row)];
    // Inner column 0 reads bit 4, the leftmost. The range check lets the bold test below ask for
    // column -1 and get false.
    const auto lit = [&](int at) { return at >= 0 && at < kGlyphWidth && ((bits >> (kGlyphWidth - 1 - at)) & 1); };
    // Bold strokes run on half a glyph pixel to the right, so the letters' holes stay open.
    const float across = u * columns - std::floor(u * columns);
    const bool on = lit(inside) || (bold && across < 0.5f && lit(inside - 1));
    return on ? tint : Color{0, 0, 0, 0};
  });
}

// Parents are painted before their children and earlier siblings before later ones. An inactive
// object hides its whole subtree, while a disabled graphic hides only itself.
void PaintTree(render::PixelBuffer& image, const render::Camera& camera, GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (const auto* g = go->GetComponent<Image>(); g && g->enabled()) PaintImage(image, camera, *g);
  // Text comes after the image so that it shows on top when one object has both.
  if (const auto* t = go->GetComponent<Text>(); t && t->enabled()) PaintText(image, camera, *t);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) PaintTree(image, camera, t->GetChild(i)->gameObject());
}

}  // namespace

void CanvasPainter::Draw(const render::Camera& camera, render::PixelBuffer& image) {
  if (image.empty()) return;
  for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
    // Nested canvases are skipped here because PaintTree reaches them from their root; painting
    // them again would blend them twice.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas() || canvas->renderMode() != RenderMode::WorldSpace)
      continue;
    const int layer = canvas->gameObject()->layer();
    // The range check keeps the shift within the mask's 32 bits. The layer of the canvas object
    // decides for the whole tree.
    if (layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) == 0) continue;
    PaintTree(image, camera, canvas->gameObject());
  }
}

}  // namespace engine
