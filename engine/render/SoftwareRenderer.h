#pragma once
// SoftwareRenderer: draws into an RGBA8 image in memory (Target(), top row
// first as PNG files are). Textures are sampled nearest, or bilinearly for a
// quad that asks (weights in 1/256, the texels' colours weighted by their
// alpha, so a transparent texel's colour never darkens an edge; four equal
// texels give that texel exactly, and a run of pixels over one texel is
// filled with it at once; when the texel rows a quad reads are alike, its
// colours are worked out once for all its rows, and a row between two texel
// rows of one colour each is one colour: a stretched panel's middle is
// blended a whole row at a time); blending is source-over in 8-bit
// integers, four pixels a step on SSE2 (eight on AVX2). A frame's size is set
// by BeginFrame; the image keeps its buffer between frames of one size, so steady frames allocate
// nothing. The frame's clear is done by the first drawing that needs it (when the world comes
// first, strip by strip just before the strip's blocks are drawn, in whole runs of rows).
//
// World triangles fill the pixels whose centres they cover (an edge shared
// by two triangles belongs to one of them: the top-left rule), each tested
// against a depth buffer (nearer or equal wins). The depth is interpolated
// linearly in screen space, exact for projected depth. They are queued and
// drawn together at the next quad or glyph or at EndFrame, strip by strip
// (32 rows), each run of a strip's blocks (128 columns) to draw at once
// with one depth buffer, so a triangle's rows are walked once a strip: the
// picture is the one drawing them one by one would give, and the image
// shows them only from then on. A row's span
// comes from each edge walked exactly in integers from the row before; an
// opaque span's depths are made four at a time where that gives the same
// floats as stepping them one by one (DepthSteps), else stepped one by one.
//
// When the world is the frame's first drawing, each block drawn from the
// clear colour is kept with the triangles it was drawn from (its pixels
// too, once the same triangles came twice in a row); a later frame of the
// same size and clear colour whose triangles for that block are the same,
// byte for byte, takes the kept pixels instead of drawing them again (the
// parts of a still picture that did not change), and copies nothing where
// the image still shows them (no quad or glyph drew there since). The
// pixels are the ones drawing would give: the same records on the same
// start. A block that still holds nothing but the clear colour (nothing drew
// on it since it was cleared, on a frame of the same size and clear colour)
// is not cleared again, whatever the frame draws first.
//
// With a fully transparent clear colour, BlankTiles() names the blocks of
// the image that nothing drew on this frame. A textured quad drawn with them
// (DrawQuad(quad, blank)) passes over their texels without reading them, so
// a mostly empty picture (a camera's window) costs what its drawn part
// costs, and the image's blocks under its blank tiles count as not drawn
// on; the pixels are the ones the plain DrawQuad gives. An untinted
// quad that reads its texture's columns one for one (a camera's picture
// shown 1:1) copies each row's opaque runs and passes over its transparent
// runs whole, sixteen texels a test; only the texels in between are
// blended, with the same bytes as the texel-by-texel loop.
//
// Every block of the image has a stamp, made anew (unique across renderers)
// whenever anything may write its pixels; BlankTilesOfTarget() gives them
// with the flags. A block that held nothing but the clear colour under one
// such quad at the end of a frame, and nothing else, is not cleared at the
// next frame's clear: its clear is owed. When the next drawing there is the
// same quad (every field bit for bit, on an image of the same size and clear
// colour) over tiles of the same stamps, the block already shows what it
// would draw and is passed over; any other drawing there pays the clear
// first, and so does the end of the frame (EndFrame, or a reader of the
// image) for a block still owed. A camera's picture that changed in a few
// tiles reaches the screen for the cost of those tiles.
#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/render/IRenderer.h"

namespace Engine {

class SoftwareRenderer final : public IRenderer {
 public:
  void BeginFrame(int width, int height, glm::vec4 clearColor) override;
  void DrawQuad(const Quad& quad) override;
  void DrawCoverage(const CoverageBitmap& bitmap,
                    int left,
                    int top,
                    glm::vec4 color,
                    const ClipRect& clip) override;
  void DrawWorldTriangle(const WorldTriangle& triangle) override;
  void EndFrame() override { Settle(); }
  // Every pixel in the frame's clear colour now, every block written
  // whatever it held (what was drawn so far is drawn first, then covered):
  // the frame's clear with nothing passed over, for a measure of what a
  // frame must cost at least.
  void ClearWholeImage();

  // The image with everything drawn so far.
  const Texture& Target() const {
    Settle();
    return target_;
  }
  // The blocks of Target() that hold nothing but fully transparent pixels:
  // tiles of tileWidth x tileHeight pixels in rows counted from the bottom
  // image row, `columns` to a row; flag 1 is blank. Empty (no flags) when
  // the clear colour is not fully transparent. Valid until the next drawing.
  // With them, each tile's stamp and the picture they describe.
  struct BlankTiles {
    int tileWidth = 0, tileHeight = 0, columns = 0;
    const std::vector<uint8_t>* flags = nullptr;
    const std::vector<uint64_t>* stamps = nullptr;
    const Texture* picture = nullptr;
  };
  BlankTiles BlankTilesOfTarget() const;
  // A quad whose texture is a picture with `blank` tiles (its renderer's
  // BlankTilesOfTarget()).
  void DrawQuad(const Quad& quad, const BlankTiles& blank);
  // The pixel at (x, y), y from the bottom (screen space).
  glm::u8vec4 PixelAt(int x, int y) const;

 private:
  // The image is drawn in blocks of kStripRows rows by kBlockCols columns.
  static constexpr int kStripRows = 32;
  static constexpr int kBlockCols = 128;
  // A world triangle set up in fixed point (1/16 pixel), its pixel box clipped to the image.
  // No padding (the last four bytes are zero), so records compare byte for byte.
  struct QueuedTriangle {
    int64_t ax, ay, bx, by, cx, cy;
    int64_t bias[3], step[3];
    double inv;
    float z[3];
    float dzdx;
    int x0, x1, y0, y1;
    uint8_t color[4];
    uint8_t unused[4];
  };
  static_assert(sizeof(QueuedTriangle) == 144);
  // A block drawn from the clear colour, kept for the next frame: the
  // triangles it was drawn from, and whether its pixels are in keptPixels_.
  struct KeptBlock {
    std::vector<uint32_t> triangles;  // in keptPending_
    bool valid = false;
    bool inTarget = false;  // the image holds the kept pixels there (nothing drew over them)
    // The image holds nothing but the clear colour there: cleared with no
    // triangle in it, and nothing drew over it since.
    bool clearInTarget = false;
    // The image holds the clear colour under pictures_[picture] of frame
    // pictureFrame and nothing else there, drawn from tiles whose stamps
    // were at most pictureStamp.
    bool pictureShown = false;
    // The frame's clear was not done here: the image still holds the last
    // frame's picture.
    bool clearOwed = false;
    uint32_t picture = 0;
    uint64_t pictureFrame = 0;
    uint64_t pictureStamp = 0;
  };
  // A quad with stamped tiles, every field that decides its pixels bit for
  // bit (the image's size and clear colour are kept_'s).
  struct PictureQuad {
    const Texture* texture = nullptr;
    int32_t textureWidth = 0, textureHeight = 0;
    uint32_t fields[16] = {};  // x0, y0, x1, y1, colour, uv, clip
    bool operator==(const PictureQuad& o) const;
  };
  // What a textured quad's tables are made from.
  struct TableKey {
    PictureQuad quad;
    int32_t px0 = 0, px1 = 0, py0 = 0, py1 = 0;
    int32_t tileWidth = 0, tileHeight = 0;  // 0: no tiles
    uint8_t stamped = 0;
    uint8_t unused[7] = {};
    bool operator==(const TableKey& o) const;
  };
  // A textured quad without a shape over pixels px0..px1-1, py0..py1-1, and its tint in bytes.
  struct QuadRows {
    const Quad& q;
    const Texture& t;
    int px0, px1, py0, py1;
    uint32_t cr, cg, cb, ca;
  };
  // A run of a textured quad's columns in one tile of its texture (and, for
  // a stamped picture, one block of the image).
  struct ColumnRun {
    uint32_t begin = 0, end = 0;
    int32_t tile = 0, block = 0;
  };

  void Blend(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) const;
  // Queued work reaches the image: the world's triangles, then a clear not yet done.
  void Finish() const;
  // Finish, and the clears still owed: the image as the frame drew it.
  void Settle() const;
  // Block b is about to be written: its owed clear first; a new stamp, no picture.
  void Writing(size_t b) const;
  void PayClear(size_t b) const;
  // Block b holds last frame's picture under the clear colour, and nothing else.
  bool PictureFromLastFrame(size_t b) const;
  static uint64_t NextStamp();
  void FlushWorld() const;
  void ClearRows(int y0, int y1) const;
  void ClearBlock(int y0, int y1, int x0, int x1) const;
  // Pixels x0..x1, y0..y1 are drawn on: the kept blocks there no longer show in the image.
  void Touch(int x0, int y0, int x1, int y1) const;
  void CopyBlock(std::vector<uint8_t>& to,
                 const std::vector<uint8_t>& from,
                 int y0,
                 int y1,
                 int x0,
                 int x1) const;
  void ResetDepth() const;  // the run's depths infinitely far
  // kept_ describes this image (its size and clear colour, `blocks` blocks).
  bool KeptFitsTarget(size_t blocks) const;
  // kept_ made for this image, nothing kept and nothing known of its pixels.
  void ResetKept(size_t blocks) const;
  // Draws the strip's run of blocks from block b (the first of it to draw)
  // up to the last one before a block with no triangles or taking its kept
  // pixels: one depth buffer for the run, each triangle's rows walked once.
  // Gives the run's last column of blocks.
  int DrawRun(size_t b, size_t columns, size_t strip, int s0, int s1) const;
  void BinByStrip() const;  // the queued triangles by strip, in order
  template <class BinsOf>
  void Bin(size_t count,
           std::vector<size_t>& start,
           std::vector<uint32_t>& out,
           BinsOf binsOf) const;
  // Marks the blocks under pixels x0..x1, y0..y1 as drawn on this frame.
  void MarkDrawn(int x0, int y0, int x1, int y1) const;
  // The column table both textured fills read: column(i, u) for each
  // column i of the quad with its texture coordinate u, and row(j, v) for
  // each row, the sums a pixel at a time would make.
  template <class Column, class Row>
  static void QuadCoordinates(const QuadRows& r, Column column, Row row);
  // The nearest texels' tables of a textured quad (columnTexel_ to stripTiles_).
  void MakeTables(const QuadRows& r, const TableKey& key) const;
  void DrawTexturedRows(const QuadRows& r, const BlankTiles& blank) const;
  // A filtered quad's column: its two texels (byte offsets in a texture
  // row, clamped to the texture) and the second one's weight in 1/256.
  struct FilterTap {
    int32_t first = 0, second = 0;
    uint32_t weight = 0;
  };
  // A textured quad without a shape, sampled bilinearly.
  void DrawFilteredRows(const QuadRows& r) const;
  // Rows yFrom..yTo of the triangle, within columns xFrom..xTo of the block at row blockY.
  void RasterRows(const QueuedTriangle& q, int yFrom, int yTo, int blockY, int xFrom, int xTo)
      const;

  // Mutable: readers of the image (Target, PixelAt) finish the queued work first.
  mutable Texture target_;
  mutable std::vector<QueuedTriangle> pending_;
  mutable std::vector<size_t> binStart_, binFill_;  // per block: its triangles in bins_
  mutable std::vector<uint32_t> bins_;
  mutable std::vector<size_t> stripStart_;  // per strip: its triangles in stripBins_
  mutable std::vector<uint32_t> stripBins_;
  mutable bool stripBinned_ = false;  // stripStart_ and stripBins_ hold this flush's
  mutable std::vector<float> depth_;  // one run of blocks, bottom row first
  mutable size_t depthCols_ = 0;      // the run's columns: a depth row's length
  uint8_t clearColor_[4] = {0, 0, 0, 0};
  mutable std::vector<uint8_t> clearRow_;                  // one row in the clear colour
  mutable std::vector<uint8_t> drawnBlocks_;               // per block: drawn on this frame
  mutable std::vector<uint8_t> blankBlocks_;               // the last BlankTilesOfTarget()
  mutable std::vector<int32_t> columnTexel_, columnTile_;  // a textured quad's columns
  mutable std::vector<int32_t> rowTexel_, rowTile_;        // and its rows
  // Per block column under it its first and last tile column, per strip its first and last tile
  // row.
  mutable std::vector<int32_t> blockTiles_, stripTiles_;
  mutable bool consecutive_ = false;  // its columns read consecutive texels
  mutable TableKey tables_;           // the quad the tables are of
  mutable std::vector<ColumnRun> columnRuns_;
  mutable std::vector<uint8_t>
      pictureBlocks_;  // a textured quad's blocks: 0 untouched, 1 drawn, 2 shown
  mutable std::vector<uint8_t> pictureStrips_;    // its strips: any block drawn
  mutable std::vector<FilterTap> filterColumns_;  // a filtered quad's columns
  mutable std::vector<FilterTap> filterRows_;     // and its rows (texel rows, not offsets)
  // A filtered quad's runs of columns with the same two texels, [begin, end).
  struct FilterRun {
    size_t begin = 0, end = 0;
  };
  mutable std::vector<FilterRun> filterRuns_;
  // A filtered quad's row as runs of one colour (tinted), [begin, end).
  struct ColourRun {
    size_t begin = 0, end = 0;
    uint32_t s[4] = {};
  };
  mutable std::vector<ColourRun> colourRuns_;
  mutable std::vector<uint8_t> flatRows_;  // per texel row it reads: one colour there
  // A filtered quad's row of colours as each pixel's blend sums (OverColumns).
  mutable std::vector<uint16_t> columnSums_, columnInverses_;
  mutable bool clearPending_ = false;
  // Blocks kept from earlier frames of this size and clear colour.
  mutable std::vector<KeptBlock> kept_;
  mutable std::vector<QueuedTriangle> keptPending_;  // the last flush from the clear colour
  mutable std::vector<uint8_t> keptPixels_;
  // Per block of the strip being drawn: its triangles are the kept ones.
  mutable std::vector<uint8_t> sameAsKept_;
  mutable int keptWidth_ = 0, keptHeight_ = 0;
  mutable uint8_t keptClear_[4] = {0, 0, 0, 0};
  // Per block of the image, its stamp.
  mutable std::vector<uint64_t> stamps_;
  int stampsWidth_ = 0, stampsHeight_ = 0;
  // The pictures drawn this frame and the frame before, and their frames' numbers.
  mutable std::vector<PictureQuad> pictures_, lastPictures_;
  uint64_t frame_ = 1;
  mutable bool owed_ = false;  // some block's clear is owed
};

}  // namespace Engine
