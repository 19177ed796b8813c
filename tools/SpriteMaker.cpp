// sprite_maker <folder>          writes the sample sprites as PNG files and
//                                 their nine-slice borders as SpriteBorders.json
// sprite_maker --check <folder>  exits 1 unless <folder> holds exactly them
//                                 (compared by their pixels, so a change of
//                                 the PNG encoder does not matter, and the
//                                 borders file by its text)
//
// The sample screens' sprites (content/resources/Sprites) are drawn here
// from simple shapes, so every pixel we ship is our own and can be made
// again: panels, buttons and bars (white, for tinting, with borders so they
// are drawn nine-sliced), a check box and its mark, a slider knob, the
// tokens' icons (named as their text symbols, so rich text shows them
// inline too), the ingredients, dishes, objects, chests and buttons the
// content names, the text glyphs (timer, alarm, beauty, seats) and the
// bubbles. Edges are smoothed by 4 x 4 samples per pixel. The output is
// deterministic.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 1 and colour is not premultiplied by alpha: Draw weights each colour by
// its alpha while blending and divides by the result's alpha afterwards. A premultiplied colour
// put in here would come out too dark at smoothed edges.
struct Rgba {
  float r, g, b, a;
};

// Coverage of a shape at a point (pixel units, y down) and its colour there.
using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

// Draw asks the shape 16 times per pixel but the paint only once, and only where at least one
// sample was covered. A paint must therefore give a usable colour at a pixel's centre even when
// the centre itself lies outside the shape.
struct Layer {
  Shape shape;
  Paint paint;
};

// The name serves three times: as the PNG's file name without extension, as the key in the borders
// file, and as what --check looks a file up by. It has to be unique, since two definitions with
// one name would write the same file and leave the folder one short of the expected count.
struct SpriteDef {
  std::string name;
  int width, height;
  std::vector<Layer> layers;    // drawn in order, source-over
  std::array<int, 4> border{};  // left, bottom, right, top, in pixels; none when all 0
};

using Layers = std::vector<Layer>;

// Ignores the position, so moving or scaling a layer with Placed leaves its colour as it was.
Paint Solid(Rgba c) {
  return [c](float, float) { return c; };
}

// The corners come from a distance test: the point is clamped into the rectangle shrunk by the
// radius and must lie within the radius of the clamped point. For RoundRect(0, 0, 32, 32, 8), the
// point (1, 1) clamps to (8, 8) and 49 + 49 = 98 exceeds 64, so it is outside; (1, 16) clamps to
// (8, 16) and 49 is inside.
Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1)
      return false;
    // std::clamp needs its lower bound not above its upper one, so the radius may be at most half
    // the shorter side. The phone's handset, 14 high with radius 7, sits exactly on that limit:
    // both bounds for y are 17.
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

// The operands are captured by value, as in the other combinators, so a combined shape owns its
// parts and may outlive the locals it was built from. Points exactly on the edge of b count as
// part of b and are cut away.
Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

// A thick segment from (ax, ay) to (bx, by).
Shape Stroke(float ax, float ay, float bx, float by, float halfWidth) {
  // Finds the point of the segment nearest to (x, y) and compares squared distances. Because t is
  // clamped to 0..1, the ends are round and reach halfWidth past the end points: with Stroke(32,
  // 12, 32, 52, 6), the point (32, 56) gives t = 1.1, clamped to 1, and lies 4 from the end, so it
  // is inside. The end points must differ, or the division is 0 / 0.
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
  };
}

// Joining parts in one shape is not the same as drawing them as two layers. Where two parts each
// cover half of a pixel, the union covers all 16 samples; two layers would blend to 0.5 + 0.5 *
// 0.5 = 0.75 alpha and leave a visible seam.
Shape Either(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

// rx and ry are half the width and half the height, and neither may be zero. Diamond(32, 32, 26,
// 30) spans x 6 to 58 and y 2 to 62.
Shape Diamond(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return std::fabs(x - cx) / rx + std::fabs(y - cy) / ry <= 1.0f; };
}

Shape Both(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && b(x, y); };
}

// Scales the point so that the ellipse becomes a unit circle, which is why both radii must be
// non-zero.
Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
}

// The inner and outer radii bound the band, so its thickness is their difference; a Stroke, by
// contrast, is given half its thickness.
Shape Ring(float cx, float cy, float inner, float outer) {
  return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

// Inside a closed polygon (even-odd).
Shape Polygon(std::vector<std::array<float, 2>> points) {
  // Counts the edges that a ray from the point to the right crosses; an odd count is inside. In
  // the triangle (4, 12), (17, 12), (10.5, 34), the point (10.5, 23) has edges at x 13.75 and 7.25
  // on its row; only the first is to its right, so one flip leaves it inside. The direction in
  // which the corners are listed does not matter.
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the outline without repeating
    // the first point. With no points the loop does not run and nothing is inside.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // The first test must stay first: it passes only when the edge's ends lie on different sides
      // of the row, so yj - yi cannot be zero in the division. Being strict on one side only, it
      // also counts a corner shared by two edges once when the outline passes through the row
      // there.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
        inside = !inside;
    }
    return inside;
  };
}

// A star of `points` tips around (cx, cy), the first tip straight up.
Shape Star(float cx, float cy, float outer, float inner, int points = 5) {
  std::vector<std::array<float, 2>> corners;
  for (int i = 0; i < points * 2; ++i) {
    // There are two corners per tip, so the step is pi / points, 36 degrees for five tips. Corner
    // 0 has sine 0 and cosine 1 and lands at (cx, cy - outer), straight up because y grows
    // downwards; even corners are tips and odd ones the notches between them.
    const float angle = static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
  }
  return Polygon(std::move(corners));
}

// Points left of, right of, above or below a line (y down: above is y < at).
Shape Above(float at) {
  return [=](float, float y) { return y < at; };
}
// Takes the line itself, which Above leaves out, so the two split the canvas at the same height
// with neither a gap nor an overlap.
Shape Below(float at) {
  return [=](float, float y) { return y >= at; };
}

// `layers` scaled by k about the origin, then moved by (dx, dy).
Layers Placed(const Layers& layers, float dx, float dy, float k) {
  // The shapes are functions, not point lists, so they are not moved themselves: each new function
  // maps the asked point back into the old coordinates, undoing the move first and then the scale.
  // k must not be zero. Stroke widths and corner radii scale along with everything else.
  Layers out;
  for (const Layer& l : layers)
    out.push_back({[shape = l.shape, dx, dy, k](float x, float y) {
                     return shape((x - dx) / k, (y - dy) / k);
                   },
                   [paint = l.paint, dx, dy, k](float x, float y) {
                     // The paint goes through the same mapping as the shape, so a paint that
                     // varied with position would stay fixed to its shape.
                     return paint((x - dx) / k, (y - dy) / k);
                   }});
  return out;
}

// The layers of b end up over those of a. The first argument is taken by value so that a temporary
// or moved list can be extended without copying it.
Layers Join(Layers a, const Layers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Rgba Rgb(float r, float g, float b) {
  return {r, g, b, 1};
}

Layer Fill(Shape shape, Rgba colour) {
  return {std::move(shape), Solid(colour)};
}

// The icons, each on a 64 x 64 canvas (y down).
Layers Coin() {
  return {Fill(Circle(32, 32, 30), Rgb(0.80f, 0.55f, 0.10f)),
          Fill(Circle(32, 32, 24), Rgb(1.00f, 0.80f, 0.20f)),
          Fill(RoundRect(28, 18, 36, 46, 3), Rgb(0.85f, 0.60f, 0.12f))};
}

Layers Gem() {
  return {Fill(Diamond(32, 32, 26, 30), Rgb(0.10f, 0.55f, 0.60f)),
          Fill(Diamond(32, 28, 16, 20), Rgb(0.35f, 0.85f, 0.85f))};
}

// The rim colour also draws the three dashes of the tear line, so a ticket in another colour needs
// just these two arguments.
Layers Ticket(Rgba rim, Rgba face) {
  const Shape notches = Either(Circle(4, 32, 7), Circle(60, 32, 7));
  return {Fill(Minus(RoundRect(2, 14, 62, 50, 6), notches), rim),
          Fill(Minus(RoundRect(7, 19, 57, 45, 4), Circle(4, 32, 10)), face),
          Fill(Either(Either(RoundRect(40, 20, 43, 26, 1), RoundRect(40, 29, 43, 35, 1)),
                      RoundRect(40, 38, 43, 44, 1)),
               rim)};
}

Layers Tomato() {
  return {Fill(Circle(32, 37, 24), Rgb(0.85f, 0.15f, 0.10f)),
          Fill(Circle(23, 29, 6), Rgb(0.96f, 0.50f, 0.42f)),
          Fill(Star(32, 16, 13, 4), Rgb(0.20f, 0.55f, 0.15f))};
}

Layers Cheese() {
  // The holes are cut out of the front face only. No other layer lies behind them, so they are
  // transparent and show whatever the icon is drawn over.
  const Shape holes = Either(Either(Circle(20, 42, 4), Circle(38, 36, 5)), Circle(50, 45, 3));
  return {Fill(Polygon({{6, 34}, {58, 16}, {58, 24}, {6, 40}}), Rgb(0.90f, 0.62f, 0.10f)),
          Fill(Minus(Polygon({{6, 40}, {58, 24}, {58, 52}, {6, 52}}), holes),
               Rgb(1.00f, 0.82f, 0.25f))};
}

Layers Olive() {
  return {Fill(Ellipse(32, 34, 17, 23), Rgb(0.32f, 0.38f, 0.12f)),
          Fill(Ellipse(26, 26, 5, 7), Rgb(0.55f, 0.60f, 0.32f)),
          Fill(Circle(32, 13, 5), Rgb(0.80f, 0.20f, 0.15f))};
}

Layers Basil() {
  // The leaf is the overlap of two circles of radius 30.8 whose centres are 25.6 apart. It spans x
  // from 44.8 - 30.8 = 14 to 19.2 + 30.8 = 50, and its points are near y 4 and y 60, where the
  // circles meet.
  return {Fill(Both(Circle(19.2f, 32, 30.8f), Circle(44.8f, 32, 30.8f)), Rgb(0.22f, 0.62f, 0.18f)),
          Fill(Stroke(32, 10, 32, 56, 1.5f), Rgb(0.55f, 0.85f, 0.42f))};
}

Layers Oregano() {
  const Rgba leaf = Rgb(0.38f, 0.52f, 0.22f);
  // The stalk comes first in the list so that the leaves added by the loop cover it.
  Layers out{Fill(Stroke(32, 60, 32, 8, 2), Rgb(0.30f, 0.38f, 0.15f))};
  for (const auto& [x, y, r] : std::vector<std::array<float, 3>>{
           {23, 14, 7}, {41, 20, 7}, {23, 30, 8}, {41, 36, 8}, {24, 47, 7}, {40, 52, 6}})
    out.push_back(Fill(Circle(x, y, r), leaf));
  return out;
}

Layers Dough() {
  return {Fill(Ellipse(32, 38, 27, 19), Rgb(0.88f, 0.76f, 0.55f)),
          Fill(Ellipse(32, 35, 24, 15), Rgb(0.95f, 0.87f, 0.68f)),
          Fill(Ellipse(25, 31, 10, 5), Rgb(0.99f, 0.95f, 0.85f))};
}

// A crate with the ingredient standing in it.
Layers Box(const Layers& ingredient) {
  const Rgba wood = Rgb(0.62f, 0.40f, 0.20f), dark = Rgb(0.45f, 0.28f, 0.12f);
  // The ingredient has to come first, so that the crate's front hides its lower part. Scaled by
  // 0.62 and moved by (12, 2), the 64 pixel canvas takes x 12 to 51.7 and y 2 to 41.7, and the
  // crate covers it from y 30 down.
  return Join(Placed(ingredient, 12, 2, 0.62f),
              {Fill(RoundRect(4, 30, 60, 60, 4), dark), Fill(RoundRect(7, 33, 57, 43, 2), wood),
               Fill(RoundRect(7, 47, 57, 57, 2), wood)});
}

// A pizza: crust, sauce, cheese, then its toppings.
Layers Pizza(Layers toppings) {
  Layers base{Fill(Circle(32, 32, 30), Rgb(0.82f, 0.56f, 0.26f)),
              Fill(Circle(32, 32, 25), Rgb(0.86f, 0.22f, 0.12f))};
  const Rgba cheese = Rgb(0.99f, 0.93f, 0.72f);
  for (const auto& [x, y, r] : std::vector<std::array<float, 3>>{
           {24, 22, 7}, {41, 24, 6}, {33, 35, 8}, {21, 41, 6}, {43, 43, 7}})
    base.push_back(Fill(Circle(x, y, r), cheese));
  return Join(std::move(base), toppings);
}

Layers Dots(std::vector<std::array<float, 3>> dots, Rgba colour) {
  Layers out;
  for (const auto& [x, y, r] : dots)
    out.push_back(Fill(Circle(x, y, r), colour));
  return out;
}

// A speech bubble with a tail at its bottom left.
Layers Bubble(Rgba rim, Rgba face, Layers inside) {
  // The tail belongs to the rim's shape only, so it shows in the rim's colour. The face's radius
  // is 4 less than the rim's, which leaves an outline 4 pixels wide. What goes inside should be
  // centred on (34, 28), not on the canvas centre.
  return Join({Fill(Either(Circle(34, 28, 27), Polygon({{12, 38}, {28, 52}, {4, 62}})), rim),
               Fill(Circle(34, 28, 23), face)},
              inside);
}

Layers Check(Rgba colour, float width) {
  // Both strokes share the point (28, 43), and their round ends fill the outer side of the bend.
  return {Fill(Either(Stroke(18, 33, 28, 43, width), Stroke(28, 43, 46, 22, width)), colour)};
}

Layers QuestionMark(Rgba colour) {
  // The hook is a ring without its lower left quarter: the part that is both below y 21 and left
  // of x 32 is cut away. The two strokes then carry its right side down to the stem above the dot.
  return {Fill(Minus(Ring(32, 21, 7, 13), Both(Below(21), [](float x, float) { return x < 32; })),
               colour),
          Fill(Stroke(38, 30, 32, 37, 3), colour), Fill(Stroke(32, 37, 32, 42, 3), colour),
          Fill(Circle(32, 52, 4), colour)};
}

Layers Gear(Rgba colour) {
  Shape teeth = Circle(32, 32, 20);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    // Each tooth starts 18 from the centre, inside the disc of radius 20, so no gap can open
    // between them. It ends at 27 plus the half width 4.5, which is 31.5 and just stays within the
    // canvas's half width of 32.
    teeth = Either(teeth, Stroke(32 + 18 * std::cos(a), 32 + 18 * std::sin(a),
                                 32 + 27 * std::cos(a), 32 + 27 * std::sin(a), 4.5f));
  }
  return {Fill(Minus(teeth, Circle(32, 32, 8)), colour)};
}

// Takes no input and builds the whole list anew on each call, so writing and checking work from
// equal definitions. After a change here the folder has to be written again for --check to pass.
// The order of the entries decides the order of the lines in the borders file, which is compared
// as text.
std::vector<SpriteDef> Sprites() {
  const Rgba white{1, 1, 1, 1};
  const Rgba shade{0.82f, 0.82f, 0.82f, 1};
  const Rgba ink = Rgb(0.20f, 0.22f, 0.28f);
  std::vector<SpriteDef> all;
  // Sets no border, so these sprites stay out of the borders file. It adds to the local list
  // through a reference and is of use only inside this function.
  const auto icon = [&all](const char* name, Layers layers) {
    all.push_back({name, 64, 64, std::move(layers)});
  };
  // The panels, buttons, bars and frames: tinted white, drawn sliced.
  all.push_back(
      {"ui_panel", 32, 32, {{RoundRect(0, 0, 32, 32, 8), Solid(white)}}, {10, 10, 10, 10}});
  // A button: white face over a grey lip along its bottom.
  all.push_back(
      {"ui_button",
       48,
       48,
       {{RoundRect(0, 0, 48, 48, 12), Solid(shade)}, {RoundRect(0, 0, 48, 44, 12), Solid(white)}},
       {14, 14, 14, 14}});
  // The border of a sliced sprite has to be wider than its corner curve, or the curve would reach
  // into the stretched part. Here 7 clears the radius 6 and leaves 16 - 7 - 7 = 2 pixels in the
  // middle to stretch.
  all.push_back({"ui_bar", 16, 16, {{RoundRect(0, 0, 16, 16, 6), Solid(white)}}, {7, 7, 7, 7}});
  // A frame 3 pixels wide with a transparent middle. It is inset by 1, so its corner curves end at
  // 1 + 6 = 7, still inside the border of 8.
  all.push_back({"ui_checkbox",
                 32,
                 32,
                 {{Minus(RoundRect(1, 1, 31, 31, 6), RoundRect(4, 4, 28, 28, 3)), Solid(white)}},
                 {8, 8, 8, 8}});
  all.push_back(
      {"ui_checkmark",
       32,
       32,
       {{Either(Stroke(7, 16, 13, 23, 2.5f), Stroke(13, 23, 25, 8, 2.5f)), Solid(white)}}});
  // The white disc sits 1 pixel higher than the grey one and is 2 smaller in radius, so the grey
  // rim is 1 pixel wide at the top and 3 at the bottom, like a shadow.
  all.push_back({"ui_knob",
                 32,
                 32,
                 {{Circle(16, 16, 15), Solid(shade)}, {Circle(16, 15, 13), Solid(white)}}});

  // The tokens, named as their text symbols.
  icon("gold", Coin());
  icon("gem", Gem());
  // The centre is at y 34 because a five-tipped star is not as tall below its centre as above: the
  // top tip reaches 34 - 31 = 3, while the lower tips reach 34 + 31 * cos 36 degrees, about 59.
  // That leaves similar margins at top and bottom.
  icon("xp", {Fill(Star(32, 34, 31, 14), Rgb(0.18f, 0.35f, 0.80f)),
              Fill(Star(32, 34, 22, 10), Rgb(0.45f, 0.70f, 1.00f))});
  const std::vector<std::array<float, 2>> bolt{{40, 2},  {12, 36}, {29, 36}, {22, 62},
                                               {52, 25}, {35, 25}, {46, 2}};
  // The same outline is drawn twice, the second time smaller. The move of 7 goes with the scale of
  // 0.78 to keep the copy centred: 7 + 0.78 * 32 = 31.96. Changing one of them means changing the
  // other.
  icon("energy", Join({Fill(Polygon(bolt), Rgb(0.90f, 0.50f, 0.05f))},
                      Placed({Fill(Polygon(bolt), Rgb(1.00f, 0.85f, 0.25f))}, 7.0f, 7.0f, 0.78f)));
  icon("ticket", Ticket(Rgb(0.75f, 0.20f, 0.50f), Rgb(0.98f, 0.55f, 0.78f)));
  icon("star", {Fill(Star(32, 34, 31, 13), Rgb(0.90f, 0.55f, 0.05f)),
                Fill(Star(32, 34, 22, 9), Rgb(1.00f, 0.85f, 0.30f))});
  icon("icon_ticket_blue", Ticket(Rgb(0.15f, 0.35f, 0.75f), Rgb(0.55f, 0.75f, 1.00f)));
  icon("icon_ticket_gold", Ticket(Rgb(0.80f, 0.55f, 0.10f), Rgb(1.00f, 0.86f, 0.40f)));

  // Ingredients and their crates.
  icon("icon_dough", Dough());
  icon("icon_tomato", Tomato());
  icon("icon_cheese", Cheese());
  icon("icon_olive", Olive());
  icon("icon_basil", Basil());
  icon("icon_oregano", Oregano());
  icon("icon_tomato_box", Box(Tomato()));
  icon("icon_cheese_box", Box(Cheese()));
  icon("icon_olive_box", Box(Olive()));

  // Dishes.
  const Rgba basil = Rgb(0.22f, 0.62f, 0.18f), herb = Rgb(0.30f, 0.45f, 0.15f);
  icon("icon_pizza_margherita", Pizza(Dots({{30, 22, 4}, {40, 36, 4}, {24, 40, 4}}, basil)));
  icon("icon_pizza_oregano", Pizza(Dots({{20, 28, 2},
                                         {28, 18, 2},
                                         {38, 20, 2},
                                         {46, 30, 2},
                                         {36, 30, 2},
                                         {26, 34, 2},
                                         {18, 38, 2},
                                         {30, 46, 2},
                                         {40, 42, 2},
                                         {46, 38, 2},
                                         {34, 52, 2}},
                                        herb)));
  Layers olives;
  // Rings instead of Dots, so that the pizza below shows through the hole in each olive slice.
  for (const auto& [x, y] :
       std::vector<std::array<float, 2>>{{22, 26}, {40, 20}, {34, 36}, {20, 42}, {44, 42}})
    olives.push_back(Fill(Ring(x, y, 2, 4.5f), Rgb(0.15f, 0.15f, 0.10f)));
  icon("icon_pizza_olive", Pizza(olives));
  icon(
      "icon_pizza_fest",
      Pizza(Join(Dots({{20, 28, 3}, {44, 24, 3}, {22, 44, 3}, {42, 46, 3}}, Rgb(0.2f, 0.5f, 0.95f)),
                 {Fill(Star(32, 33, 10, 4), Rgb(1.00f, 0.85f, 0.20f))})));
  icon("icon_garlic_bread",
       Join({Fill(RoundRect(4, 16, 60, 48, 12), Rgb(0.82f, 0.58f, 0.26f)),
             Fill(RoundRect(9, 21, 55, 43, 9), Rgb(0.97f, 0.86f, 0.58f))},
            Join(Dots({{20, 28, 2.5f}, {34, 34, 2.5f}, {46, 27, 2.5f}}, herb),
                 Dots({{26, 36, 3}, {42, 36, 3}, {32, 26, 3}}, Rgb(1, 1, 0.95f)))));

  // Furniture, appliances and the other objects.
  icon("icon_oven", {Fill(RoundRect(6, 8, 58, 60, 6), Rgb(0.55f, 0.56f, 0.62f)),
                     Fill(RoundRect(13, 24, 51, 52, 4), Rgb(0.20f, 0.14f, 0.14f)),
                     Fill(Polygon({{24, 50}, {32, 30}, {40, 50}}), Rgb(1.00f, 0.55f, 0.10f)),
                     Fill(Polygon({{28, 50}, {32, 39}, {36, 50}}), Rgb(1.00f, 0.85f, 0.30f)),
                     Fill(Either(Circle(16, 16, 3), Circle(26, 16, 3)), ink)});
  const Rgba table = Rgb(0.62f, 0.40f, 0.20f);
  icon("icon_table_two", {Fill(RoundRect(4, 20, 60, 29, 3), table),
                          Fill(Either(RoundRect(10, 28, 16, 58, 2), RoundRect(48, 28, 54, 58, 2)),
                               Rgb(0.48f, 0.30f, 0.14f))});
  // A counter with a high stool before it.
  icon("icon_bar_counter", {Fill(RoundRect(26, 10, 62, 58, 3), Rgb(0.45f, 0.28f, 0.15f)),
                            Fill(RoundRect(22, 6, 62, 14, 3), table),
                            Fill(RoundRect(4, 26, 22, 32, 3), Rgb(0.80f, 0.18f, 0.18f)),
                            Fill(Either(Stroke(8, 32, 6, 58, 2), Stroke(18, 32, 20, 58, 2)), ink)});
  // The stems are drawn first because their ends must be hidden: they start at y 36, inside the
  // vase whose rim is at 34, and end within the two blossoms.
  icon("icon_flower_vase",
       {Fill(Either(Stroke(32, 36, 22, 16, 1.5f), Stroke(32, 36, 42, 14, 1.5f)), basil),
        Fill(Circle(22, 14, 7), Rgb(0.90f, 0.25f, 0.35f)),
        Fill(Circle(42, 12, 7), Rgb(1.00f, 0.75f, 0.20f)),
        Fill(Polygon({{22, 34}, {42, 34}, {48, 60}, {16, 60}}), Rgb(0.25f, 0.45f, 0.78f))});
  icon("icon_fest_banner",
       {Fill(Stroke(2, 12, 62, 12, 1.5f), ink),
        Fill(Polygon({{4, 12}, {17, 12}, {10.5f, 34}}), Rgb(0.90f, 0.20f, 0.20f)),
        Fill(Polygon({{19, 12}, {32, 12}, {25.5f, 36}}), Rgb(1.00f, 0.80f, 0.15f)),
        Fill(Polygon({{34, 12}, {47, 12}, {40.5f, 34}}), Rgb(0.20f, 0.65f, 0.30f)),
        Fill(Polygon({{49, 12}, {62, 12}, {55.5f, 36}}), Rgb(0.20f, 0.45f, 0.90f))});
  {
    Shape mortar = Either(Either(Stroke(4, 20, 60, 20, 1), Stroke(4, 34, 60, 34, 1)),
                          Stroke(4, 48, 60, 48, 1));
    // Each entry is the x, top and bottom of an upright joint. Joints are 20 apart and shift by 10
    // from one row to the next, 24 and 44 against 14, 34 and 54, which gives the staggered brick
    // pattern.
    for (const auto& [x, y0, y1] : std::vector<std::array<float, 3>>{{24, 6, 20},
                                                                     {44, 6, 20},
                                                                     {14, 20, 34},
                                                                     {34, 20, 34},
                                                                     {54, 20, 34},
                                                                     {24, 34, 48},
                                                                     {44, 34, 48},
                                                                     {14, 48, 60},
                                                                     {34, 48, 60},
                                                                     {54, 48, 60}})
      mortar = Either(mortar, Stroke(x, y0, x, y1, 1));
    // The mortar is clipped to the wall's outline because the strokes' round ends stick out by
    // their half width: a line from x 4 to 60 would otherwise show from 3 to 61.
    icon("icon_wall_olive",
         {Fill(RoundRect(4, 4, 60, 60, 4), Rgb(0.56f, 0.62f, 0.30f)),
          Fill(Both(mortar, RoundRect(4, 4, 60, 60, 4)), Rgb(0.40f, 0.45f, 0.20f))});
  }
  icon("icon_floor_terracotta",
       {Fill(RoundRect(4, 4, 60, 60, 4), Rgb(0.70f, 0.36f, 0.22f)),
        Fill(Either(RoundRect(6, 6, 31, 31, 2), RoundRect(33, 33, 58, 58, 2)),
             Rgb(0.84f, 0.48f, 0.30f))});
  icon("icon_logic_comm_phone", {Fill(RoundRect(10, 30, 54, 58, 8), Rgb(0.80f, 0.18f, 0.18f)),
                                 Fill(RoundRect(6, 10, 58, 24, 7), Rgb(0.62f, 0.10f, 0.10f)),
                                 Fill(Stroke(32, 22, 32, 32, 4), Rgb(0.62f, 0.10f, 0.10f)),
                                 Fill(Ring(32, 44, 4, 9), Rgb(0.98f, 0.92f, 0.90f))});
  icon("icon_logic_comm_cash_register",
       {Fill(Polygon({{8, 30}, {56, 30}, {60, 58}, {4, 58}}), Rgb(0.45f, 0.50f, 0.62f)),
        Fill(RoundRect(14, 8, 50, 26, 3), ink),
        Fill(RoundRect(18, 13, 46, 20, 1), Rgb(0.35f, 0.90f, 0.45f)),
        Fill(Either(Either(RoundRect(14, 36, 22, 42, 1), RoundRect(28, 36, 36, 42, 1)),
                    Either(RoundRect(42, 36, 50, 42, 1), RoundRect(14, 46, 50, 52, 1))),
             Rgb(0.85f, 0.88f, 0.95f))});
  // A cork board on legs with three pinned order notes.
  icon("icon_logic_comm_missions_table",
       {Fill(Either(Stroke(16, 44, 12, 60, 2.5f), Stroke(48, 44, 52, 60, 2.5f)),
             Rgb(0.42f, 0.28f, 0.16f)),
        Fill(RoundRect(6, 6, 58, 46, 4), Rgb(0.55f, 0.38f, 0.22f)),
        Fill(RoundRect(10, 10, 54, 42, 2), Rgb(0.80f, 0.62f, 0.40f)),
        Fill(Either(Either(RoundRect(14, 14, 28, 28, 1), RoundRect(34, 14, 50, 26, 1)),
                    RoundRect(22, 30, 40, 40, 1)),
             Rgb(0.98f, 0.96f, 0.88f)),
        Fill(Either(Either(Circle(21, 16, 2), Circle(42, 16, 2)), Circle(31, 32, 2)),
             Rgb(0.80f, 0.18f, 0.18f))});
  icon("icon_logic_comm_spices", {Fill(RoundRect(16, 18, 48, 60, 7), Rgb(0.80f, 0.90f, 0.92f)),
                                  Fill(RoundRect(19, 32, 45, 57, 5), Rgb(0.45f, 0.55f, 0.20f)),
                                  Fill(RoundRect(13, 6, 51, 20, 3), Rgb(0.80f, 0.22f, 0.18f))});
  icon("icon_safe", {Fill(RoundRect(6, 6, 58, 58, 6), Rgb(0.30f, 0.32f, 0.36f)),
                     Fill(RoundRect(12, 12, 52, 52, 4), Rgb(0.50f, 0.53f, 0.58f)),
                     Fill(Ring(32, 32, 7, 12), Rgb(0.85f, 0.80f, 0.55f)),
                     Fill(Stroke(32, 32, 40, 24, 2.5f), Rgb(0.85f, 0.80f, 0.55f))});
  // The field runs from x 6 to 58, so a third of it is 17.3 and the coloured bands end at 6 + 17.3
  // = 23.3 and 58 - 17.3 = 40.7. The middle band is the grey layer below showing through.
  icon("icon_style_it",
       {Fill(RoundRect(4, 12, 60, 52, 6), shade),
        Fill(Both(RoundRect(6, 14, 58, 50, 5), [](float x, float) { return x < 23.3f; }),
             Rgb(0.00f, 0.57f, 0.27f)),
        Fill(Both(RoundRect(6, 14, 58, 50, 5), [](float x, float) { return x > 40.7f; }),
             Rgb(0.81f, 0.17f, 0.22f))});
  icon("icon_wooden_chest", {Fill(RoundRect(6, 26, 58, 58, 4), Rgb(0.55f, 0.34f, 0.16f)),
                             Fill(RoundRect(6, 8, 58, 28, 9), Rgb(0.70f, 0.46f, 0.22f)),
                             Fill(Either(Stroke(16, 9, 16, 57, 2.5f), Stroke(48, 9, 48, 57, 2.5f)),
                                  Rgb(0.90f, 0.70f, 0.20f)),
                             Fill(RoundRect(27, 21, 37, 35, 2), Rgb(1.00f, 0.82f, 0.25f))});
  // The shackle's left end stops at y 24 and meets nothing, since the body starts at x 24 and y
  // 28; that makes the lock look open. The short stroke carries the right end down to y 30, inside
  // the body.
  icon("icon_unlock", {Fill(Minus(Both(Ring(22, 22, 8, 14), Above(24)), Circle(22, 22, 8)),
                            Rgb(0.60f, 0.62f, 0.68f)),
                       Fill(Stroke(36, 22, 36, 30, 3), Rgb(0.60f, 0.62f, 0.68f)),
                       Fill(RoundRect(24, 28, 60, 58, 5), Rgb(0.95f, 0.72f, 0.18f)),
                       Fill(Either(Circle(42, 40, 4), Stroke(42, 40, 42, 50, 2)), ink)});
  const Rgba skin = Rgb(0.96f, 0.80f, 0.65f);
  // The shoulders are the top of a circle centred on the canvas's bottom edge, cut off at y 62 to
  // leave a margin of 2 pixels.
  icon("icon_visitor", {Fill(Both(Circle(32, 64, 26), Above(62)), Rgb(0.25f, 0.50f, 0.80f)),
                        Fill(Circle(32, 22, 13), skin)});
  // The face is smaller than the hair's disc and sits 3 lower, so the hair is 7 pixels thick at
  // the top and only 1 at the chin.
  icon("customer_portrait",
       {Fill(Circle(32, 32, 27), Rgb(0.45f, 0.28f, 0.15f)), Fill(Circle(32, 35, 23), skin),
        Fill(Either(Circle(24, 32, 3), Circle(40, 32, 3)), ink),
        Fill(Both(Ring(32, 38, 9, 12), Below(42)), Rgb(0.75f, 0.30f, 0.30f))});
  icon("_icon_quest_small",
       {Fill(Circle(32, 32, 28), Rgb(1.00f, 0.78f, 0.15f)),
        Fill(Either(Stroke(32, 14, 32, 38, 4), Circle(32, 48, 4.5f)), Rgb(0.45f, 0.25f, 0.05f))});
  icon("icon_objects",
       {Fill(Polygon({{18, 8}, {46, 8}, {54, 32}, {10, 32}}), Rgb(0.95f, 0.60f, 0.20f)),
        Fill(Stroke(32, 32, 32, 54, 2.5f), ink), Fill(RoundRect(18, 52, 46, 59, 3), ink)});
  icon("icon_cook",
       {Fill(Either(Either(Circle(19, 25, 13), Circle(32, 18, 15)), Circle(45, 25, 13)), shade),
        Fill(Either(Either(Circle(19, 25, 11), Circle(32, 18, 13)), Circle(45, 25, 11)), white),
        Fill(RoundRect(17, 30, 47, 52, 3), shade), Fill(RoundRect(19, 30, 45, 50, 2), white)});
  icon("icon_ingredients",
       Join(Join(Placed(Tomato(), 4, 6, 0.45f), Placed(Cheese(), 30, 4, 0.45f)),
            {Fill(Both(Circle(32, 30, 28), Below(30)), Rgb(0.70f, 0.50f, 0.30f)),
             Fill(Both(Circle(32, 30, 24), Below(34)), Rgb(0.82f, 0.64f, 0.42f))}));
  icon("icon_order",
       {Fill(RoundRect(12, 6, 54, 60, 4), shade), Fill(RoundRect(10, 4, 52, 58, 4), white),
        Fill(Either(Either(Stroke(18, 20, 44, 20, 1.5f), Stroke(18, 30, 44, 30, 1.5f)),
                    Stroke(18, 40, 36, 40, 1.5f)),
             Rgb(0.55f, 0.58f, 0.65f))});
  // The outline passes through (32, 32) twice, once on each side, so the two halves of the glass
  // meet in a single point and both count as inside.
  icon("icon_wait", {Fill(Polygon({{18, 12}, {46, 12}, {32, 32}, {46, 52}, {18, 52}, {32, 32}}),
                          Rgb(0.80f, 0.90f, 0.98f)),
                     Fill(Polygon({{24, 20}, {40, 20}, {32, 30}}), Rgb(0.95f, 0.75f, 0.30f)),
                     Fill(Polygon({{32, 38}, {43, 50}, {21, 50}}), Rgb(0.95f, 0.75f, 0.30f)),
                     Fill(Either(RoundRect(14, 6, 50, 12, 2), RoundRect(14, 52, 50, 58, 2)),
                          Rgb(0.55f, 0.36f, 0.18f))});
  icon("question_mark", QuestionMark(white));
  icon("question", Join({Fill(Circle(32, 32, 30), Rgb(0.25f, 0.50f, 0.85f))}, QuestionMark(white)));
  icon("ready", Join({Fill(Circle(32, 32, 28), Rgb(0.25f, 0.70f, 0.30f))}, Check(white, 4.5f)));
  const Rgba bubbleRim = Rgb(0.55f, 0.60f, 0.70f);
  icon("interaction_order",
       Bubble(bubbleRim, white, Dots({{22, 28, 4}, {34, 28, 4}, {46, 28, 4}}, ink)));
  // The mark is drawn around the canvas centre, so it is shrunk and moved to fit the bubble's
  // face: its middle x 32 becomes 6 + 0.9 * 32 = 34.8 and its middle y 32.5 becomes -5 + 0.9 *
  // 32.5 = 24.25.
  icon("interaction_order_done", Bubble(Rgb(0.20f, 0.55f, 0.25f), Rgb(0.35f, 0.75f, 0.40f),
                                        Placed(Check(white, 4.5f), 6, -5, 0.9f)));
  icon("interaction_wait",
       Bubble(bubbleRim, white,
              {Fill(Ring(34, 28, 13, 16), ink),
               Fill(Either(Stroke(34, 28, 34, 19, 2), Stroke(34, 28, 41, 31, 2)), ink)}));
  icon("interaction_special_order", Bubble(Rgb(0.85f, 0.60f, 0.15f), Rgb(1.00f, 0.93f, 0.65f),
                                           {Fill(Star(34, 29, 15, 6), Rgb(0.95f, 0.55f, 0.10f))}));

  // The buttons' pictures: white, so a button's style tints them.
  icon("btn_plus", {Fill(Either(Stroke(32, 12, 32, 52, 6), Stroke(12, 32, 52, 32, 6)), white)});
  icon("btn_settings", Gear(white));
  // With a single colour, details can only show as transparent places. The door is therefore cut
  // out with Minus, and the roof ends at y 22 while the wall starts at 26, which leaves a clear
  // line between them.
  icon("btn_shop",
       {Fill(Polygon({{6, 22}, {14, 8}, {50, 8}, {58, 22}}), white),
        Fill(Minus(RoundRect(10, 26, 54, 58, 3), RoundRect(26, 38, 38, 58, 1)), white)});
  icon("btn_bank", {Fill(Polygon({{4, 22}, {32, 6}, {60, 22}}), white),
                    Fill(Either(Either(RoundRect(10, 26, 18, 50, 1), RoundRect(28, 26, 36, 50, 1)),
                                RoundRect(46, 26, 54, 50, 1)),
                         white),
                    Fill(RoundRect(4, 52, 60, 59, 2), white)});
  // Cutting a ring rather than a disc leaves a solid lens of radius 9 inside a clear band 4 pixels
  // wide.
  icon("btn_camera", {Fill(Minus(Either(RoundRect(6, 18, 58, 54, 7), RoundRect(20, 11, 38, 22, 3)),
                                 Ring(32, 36, 9, 13)),
                           white)});
  icon("btn_navigation", {Fill(Ring(32, 32, 24, 29), white), Fill(Diamond(32, 32, 8, 20), white)});
  // The navigation button's two faces: the missions phone, and the way back to the cafe.
  icon("btn_phone", {Fill(Minus(RoundRect(20, 4, 44, 60, 6), RoundRect(24, 11, 40, 47, 1)), white),
                     Fill(Circle(32, 53, 3), white)});
  // The handle is a layer of its own, so the hole of its ring does not cut into the cup where the
  // two overlap; a Minus affects only the shape it builds.
  icon("btn_cafe", {Fill(RoundRect(10, 24, 44, 52, 8), white), Fill(Ring(46, 36, 5, 10), white),
                    Fill(RoundRect(4, 54, 52, 59, 2), white),
                    Fill(Either(Stroke(20, 8, 20, 18, 2), Stroke(32, 8, 32, 18, 2)), white)});
  icon("btn_cancel", {Fill(Either(Stroke(16, 16, 48, 48, 5), Stroke(48, 16, 16, 48, 5)), white)});
  icon("btn_remove",
       {Fill(Either(RoundRect(10, 12, 54, 18, 2), RoundRect(26, 6, 38, 14, 2)), white),
        Fill(Minus(Polygon({{14, 22}, {50, 22}, {46, 58}, {18, 58}}),
                   Either(RoundRect(25, 28, 28, 52, 1), RoundRect(36, 28, 39, 52, 1))),
             white)});
  // The upper right quarter of the ring is removed. Its open end at x 32 spans y 12 to 19, and the
  // arrowhead's base on the same line, from y 4 to 24, covers it.
  icon("btn_rotate",
       {Fill(Minus(Ring(32, 34, 15, 22), Both(Above(34), [](float x, float) { return x > 32; })),
             white),
        Fill(Polygon({{32, 4}, {46, 14}, {32, 24}}), white)});
  icon("btn_menu", {Fill(Either(Either(Stroke(12, 18, 52, 18, 4), Stroke(12, 32, 52, 32, 4)),
                                Stroke(12, 46, 52, 46, 4)),
                         white)});

  // The timer glyph of countdown texts ("wait_time"): a clock face's ring
  // with two hands, white so that the text's colour tints it.
  all.push_back(
      {"wait_time",
       64,
       64,
       {{Minus(Circle(32, 32, 29), Circle(32, 32, 22)), Solid(white)},
        {Either(Stroke(32, 32, 32, 16, 3.0f), Stroke(32, 32, 43, 38, 3.0f)), Solid(white)}}});
  // The alarm glyph ("alarm_time"): the timer's clock with two bells on
  // top and two feet, white for tinting too.
  all.push_back(
      {"alarm_time",
       64,
       64,
       {{Either(Circle(14, 13, 9), Circle(50, 13, 9)), Solid(white)},
        {Either(Stroke(22, 52, 15, 60, 3.0f), Stroke(42, 52, 49, 60, 3.0f)), Solid(white)},
        {Minus(Circle(32, 35, 25), Circle(32, 35, 19)), Solid(white)},
        {Either(Stroke(32, 35, 32, 22, 3.0f), Stroke(32, 35, 41, 41, 3.0f)), Solid(white)}}});
  // The beauty glyph ("beauty"): a pink heart with a lighter inner heart.
  // Two lobes over the lower half of a diamond as wide as both.
  const auto heart = [](float cx, float cy, float r) {
    // The lobes touch at cx and together span 4 * r, which is the diamond's full width. For
    // heart(32, 22, 13) they cover x 6 to 58 and the tip is at 22 + 2.4 * 13 = 53.2. The test on y
    // keeps the diamond's upper half out, which would otherwise rise above the lobes as a spike.
    const Shape point = Diamond(cx, cy, 2.0f * r, 2.4f * r);
    return Either(Either(Circle(cx - r, cy, r), Circle(cx + r, cy, r)),
                  [=](float x, float y) { return y >= cy && point(x, y); });
  };
  all.push_back({"beauty",
                 64,
                 64,
                 {{heart(32, 22, 13), Solid({0.80f, 0.22f, 0.42f, 1})},
                  {heart(32, 23, 9), Solid({0.98f, 0.50f, 0.66f, 1})}}});
  // The seats glyph ("seat_places"): a wooden chair seen from the side.
  const Rgba wood{0.62f, 0.40f, 0.20f, 1};
  all.push_back({"seat_places",
                 64,
                 64,
                 {{RoundRect(14, 6, 22, 58, 3), Solid(wood)},
                  {RoundRect(14, 32, 50, 40, 3), Solid({0.75f, 0.52f, 0.28f, 1})},
                  {RoundRect(42, 36, 50, 58, 3), Solid(wood)}}});
  // The conversation bubbles by mood: a round face with a tail at its
  // bottom left, over a darker rim.
  const auto bubble = [&all](const char* name, Rgba rim, Rgba face) {
    // The tail starts inside the disc, so the two join without a gap. It ends at (12, 90) with a
    // half width of 6 and so just touches the bottom edge of the 96 pixel canvas; a thicker or
    // longer tail would be cut off.
    const Shape body = Either(Circle(48, 44, 40), Stroke(22, 70, 12, 90, 6));
    all.push_back({name, 96, 96, {{body, Solid(rim)}, {Circle(48, 44, 35), Solid(face)}}});
  };
  bubble("bubble_neutral", {0.55f, 0.60f, 0.70f, 1}, {0.93f, 0.95f, 1.00f, 1});
  bubble("bubble_happy", {0.85f, 0.60f, 0.15f, 1}, {1.00f, 0.93f, 0.65f, 1});
  bubble("bubble_angry", {0.70f, 0.20f, 0.20f, 1}, {1.00f, 0.75f, 0.72f, 1});
  return all;
}

// Works out each pixel on its own, going through the layers from the bottom up. It depends on
// nothing but the definition, which is what lets --check draw a sprite again and compare it.
Engine::Texture Draw(const SpriteDef& def) {
  Engine::Texture image(def.width, def.height);
  constexpr int cSamples = 4;
  for (int y = 0; y < def.height; ++y) {
    for (int x = 0; x < def.width; ++x) {
      Rgba out{0, 0, 0, 0};
      for (const Layer& layer : def.layers) {
        // Counts how many of the pixel's 16 samples lie inside the shape; this count is what
        // smooths the edges.
        int covered = 0;
        for (int sy = 0; sy < cSamples; ++sy) {
          for (int sx = 0; sx < cSamples; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel, so they are spread evenly around its middle and favour no side.
            const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / cSamples;
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / cSamples;
            covered += layer.shape(px, py) ? 1 : 0;
          }
        }
        if (covered == 0)
          continue;
        const Rgba c = layer.paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Partial coverage is treated as transparency: an opaque layer that covers 8 of 16 samples
        // is blended with alpha 0.5.
        const float a = c.a * static_cast<float>(covered) / (cSamples * cSamples);
        // Source-over for colours that are not premultiplied. With a = 0.5 over an existing alpha
        // of 0.5, outA is 0.5 + 0.5 * 0.5 = 0.75, and mix weights the new colour with 0.5 / 0.75 =
        // 2/3 and the old one with 1/3.
        const float outA = a + out.a * (1.0f - a);
        const auto mix = [&](float src, float dst) {
          // When both the layer and the pixel so far are fully transparent, outA is 0 and the
          // division would give a NaN, so black is used instead.
          return outA > 0.0f ? (src * a + dst * out.a * (1.0f - a)) / outA : 0.0f;
        };
        // mix reads out.a through a reference, so the new value has to be complete before out is
        // assigned. Setting the alpha first and the colours after it would blend with the wrong
        // weight.
        out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), outA};
      }
      // Pixels are stored row by row from the top, four bytes each. In a sprite 64 wide, pixel (3,
      // 2) starts at (2 * 64 + 3) * 4 = 524.
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(def.width) +
                                static_cast<size_t>(x)) *
                               4u];
      const float channels[4] = {out.r, out.g, out.b, out.a};
      // Rounds to the nearest byte instead of cutting off, so 0.5 becomes 127.5 and then 128. The
      // clamp keeps a small floating point excess over 1 from wrapping round in the conversion to
      // a byte.
      for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
    }
  }
  return image;
}

// Reads in binary mode so that no line ending is translated on the way. A file that can't be
// opened gives an empty string and no error; for the borders file that never equals the expected
// text, so the check still fails.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kBordersFile = "SpriteBorders.json";

// The borders of the sprites that have them: {"name": [left, bottom, right, top], ...}.
std::string BordersText(const std::vector<SpriteDef>& defs) {
  // The text is laid out by hand, and --check compares it character for character, so a change of
  // spacing or order here makes an already written file count as different.
  std::string text = "{";
  bool first = true;
  for (const SpriteDef& def : defs) {
    if (def.border == std::array<int, 4>{})
      continue;
    // The separator goes before each entry but the first, so no comma follows the last one, which
    // JSON does not allow.
    text += first ? "\n" : ",\n";
    first = false;
    // Names are copied in without escaping, so a sprite's name must not contain a quote or a
    // backslash. A line comes out as "ui_bar": [7, 7, 7, 7].
    text += " \"" + def.name + "\": [" + std::to_string(def.border[0]) + ", " +
            std::to_string(def.border[1]) + ", " + std::to_string(def.border[2]) + ", " +
            std::to_string(def.border[3]) + "]";
  }
  return text + "\n}\n";
}

// Stops at the first file that can't be written and leaves the ones before it in place. It deletes
// nothing: after a sprite is renamed or dropped, its old PNG stays in the folder and --check
// reports it until it is removed by hand.
bool WriteAll(const fs::path& folder) {
  // An existing folder is fine here; if the folder can't be created, this throws.
  fs::create_directories(folder);
  {
    std::ofstream out(folder / kBordersFile, std::ios::binary);
    out << BordersText(Sprites());
    if (!out) {
      std::cerr << "sprite_maker: " << kBordersFile << ": not written\n";
      return false;
    }
  }
  for (const SpriteDef& def : Sprites()) {
    std::string error;
    if (!Engine::PngCodec::WritePng(Draw(def), folder / (def.name + ".png"), error)) {
      std::cerr << "sprite_maker: " << def.name << ": " << error << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

// Exit codes: 0 when the files were written or all match, 1 when writing failed or something
// differs, 2 for a wrong command line.
int main(int argc, char** argv) {
  if (argc == 2)
    return WriteAll(argv[1]) ? 0 : 1;
  // The count is tested first, so argv[1] is read only when it is there.
  if (argc != 3 || std::string(argv[1]) != "--check") {
    std::cerr << "usage: sprite_maker <folder> | sprite_maker --check <folder>\n";
    return 2;
  }
  const fs::path shipped = argv[2];
  const std::vector<SpriteDef> defs = Sprites();
  // Differences are collected rather than ending the loop, so one run names every file that does
  // not match.
  bool same = true;
  size_t count = 0;
  // Looks at the folder's direct entries only, in no particular order, and nothing below depends
  // on the order. A folder that does not exist makes the iterator throw.
  for (const auto& item : fs::directory_iterator(shipped)) {
    ++count;
    if (item.path().filename() == kBordersFile) {
      if (ReadFile(item.path()) != BordersText(defs)) {
        std::cerr << "sprite_maker: " << item.path().string() << " is not what the tool makes\n";
        same = false;
      }
      // The borders file is not a sprite; without this it would go on to the PNG test and be
      // reported as a mismatch.
      continue;
    }
    const std::string stem = item.path().stem().string();
    const auto def =
        std::find_if(defs.begin(), defs.end(), [&](const SpriteDef& d) { return d.name == stem; });
    const std::string bytes = ReadFile(item.path());
    std::string error;
    // The span only points into bytes, which therefore has to stay alive and unchanged until the
    // call returns.
    const auto read = Engine::PngCodec::ReadPng(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        error);
    // The definition is tested here because *def below may be used only when one was found. The
    // extension must be exactly ".png", so a file "gold.txt" does not pass merely because its stem
    // is a known name.
    bool matches = def != defs.end() && item.path().extension() == ".png" && read;
    if (matches) {
      const Engine::Texture made = Draw(*def);
      // The sizes are compared as well as the bytes, since images of 32 x 64 and 64 x 32 pixels
      // both hold 8192 bytes and could be equal byte for byte.
      matches = read->width == made.width && read->height == made.height && read->rgba == made.rgba;
    }
    if (!matches) {
      std::cerr << "sprite_maker: " << item.path().string() << " is not what the tool makes\n";
      same = false;
    }
  }
  // The sprites and their borders file.
  if (count != defs.size() + 1) {
    std::cerr << "sprite_maker: " << shipped.string() << " holds " << count
              << " files, the tool makes " << defs.size() + 1 << "\n";
    same = false;
  }
  if (same)
    std::cout << "sprite_maker: the " << defs.size()
              << " sprites and their borders are the tool's\n";
  return same ? 0 : 1;
}
