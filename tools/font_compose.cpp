/*
 * Fills the upper part of a glyph table by reusing shapes already in it. A table of letter and
 * accent pairs drives the accented letters: the base letter loses its dot, is lowered if it is
 * tall, and gets accent strokes placed from its measured bounds. The remaining signs are either
 * letters that are scaled, moved, turned or joined, or polylines written out by hand. Helpers read
 * source letters by character and return new shapes by value, so the entries for codes 32 to 126
 * must be filled before composing starts. Rows grow downwards, so a smaller y is higher.
 */
#include "tools/font_compose.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/text/cp437.h"

namespace fonts {
namespace {

enum class Accent { acute, grave, circumflex, diaeresis, ring, tilde, cedilla };

struct AccentedLetter {
  char32_t character;
  char letter;
  Accent accent;
};

constexpr AccentedLetter accented_letters[] = {
    {U'Ç', 'C', Accent::cedilla},    {U'ü', 'u', Accent::diaeresis},
    {U'é', 'e', Accent::acute},      {U'â', 'a', Accent::circumflex},
    {U'ä', 'a', Accent::diaeresis},  {U'à', 'a', Accent::grave},
    {U'å', 'a', Accent::ring},       {U'ç', 'c', Accent::cedilla},
    {U'ê', 'e', Accent::circumflex}, {U'ë', 'e', Accent::diaeresis},
    {U'è', 'e', Accent::grave},      {U'ï', 'i', Accent::diaeresis},
    {U'î', 'i', Accent::circumflex}, {U'ì', 'i', Accent::grave},
    {U'Ä', 'A', Accent::diaeresis},  {U'Å', 'A', Accent::ring},
    {U'É', 'E', Accent::acute},      {U'ô', 'o', Accent::circumflex},
    {U'ö', 'o', Accent::diaeresis},  {U'ò', 'o', Accent::grave},
    {U'û', 'u', Accent::circumflex}, {U'ù', 'u', Accent::grave},
    {U'ÿ', 'y', Accent::diaeresis},  {U'Ö', 'O', Accent::diaeresis},
    {U'Ü', 'U', Accent::diaeresis},  {U'á', 'a', Accent::acute},
    {U'í', 'i', Accent::acute},      {U'ó', 'o', Accent::acute},
    {U'ú', 'u', Accent::acute},      {U'ñ', 'n', Accent::tilde},
    {U'Ñ', 'N', Accent::tilde},
};

// Accented capitals are lowered to this top to leave room for the accent.
constexpr double accented_capital_top = 10.5;
// Rows between the top of the letter and the bottom of the accent. For a lowered capital the
// accent starts at 10.5 - 2.5 = 8, and with a height of 4 it ends at row 4, which is cap_top_y.
constexpr double accent_gap = 2.5;
constexpr double accent_height = 4;

// Throws when the character has no code, so a mistyped table entry stops the run instead of
// filling a wrong glyph.
int code_of(char32_t character) {
  const std::optional<uint8_t> code = msgshow::cp437_from_unicode(character);
  if (!code) throw std::runtime_error("character without a code page 437 code");
  return *code;
}

// Grows the table just far enough for the code: 128 needs index 96, so 97 entries. Growing can
// move the shapes and invalidate references from letter_of. The assignments below stay valid
// because the right side of an assignment is evaluated first and yields a shape of its own. The
// code must be at least 32.
Shape& glyph_of(std::vector<Shape>& glyphs, int code) {
  if (static_cast<int>(glyphs.size()) <= code - 32) glyphs.resize(code - 32 + 1);
  return glyphs[code - 32];
}

// A letter beyond the end of the table throws std::out_of_range, but an entry that is present and
// empty is returned as it is. The reference holds only until glyph_of grows the table.
const Shape& letter_of(const std::vector<Shape>& glyphs, char letter) {
  return glyphs.at(static_cast<unsigned char>(letter) - 32);
}

// The letter without the parts that lie wholly above the lower-case letters
// (the dot of the i), so an accent can take their place.
Shape without_dot(const Shape& letter, const FaceMetrics& metrics) {
  Shape kept;
  for (const Polyline& line : letter) {
    // Each polyline is judged by its lowest point: with x_top at 14, one that ends above row 13 is
    // dropped and one that reaches row 13 or lower is kept whole.
    if (bounds_of({line}).bottom >= metrics.x_top - 1) kept.push_back(line);
  }
  return kept;
}

Polyline circle(double cx, double cy, double radius, int points) {
  Polyline line;
  // Runs to `points` inclusive, so the last point falls back on the first and closes the ring: 10
  // points give 11 vertices, 36 degrees apart.
  for (int i = 0; i <= points; ++i) {
    const double a = 2 * std::numbers::pi * i / points;
    line.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return line;
}

// An accent centred on cx with its lowest point at row `bottom` (the cedilla
// hangs from the baseline instead).
Shape accent_shape(Accent accent, double cx, double bottom) {
  const double b = bottom, h = accent_height;
  switch (accent) {
    case Accent::acute:
      return {{{cx - 1.5, b}, {cx + 2, b - h}}};
    case Accent::grave:
      return {{{cx + 1.5, b}, {cx - 2, b - h}}};
    case Accent::circumflex:
      return {{{cx - 3.5, b}, {cx, b - h}, {cx + 3.5, b}}};
    case Accent::diaeresis:
      // Two polylines of a single point each, which strokes_of later turns into dots of 2 by 2
      // pixels.
      return {{{cx - 3, b - 1.5}}, {{cx + 3, b - 1.5}}};
    case Accent::ring:
      return {circle(cx, b - 2.2, 2.2, 10)};
    case Accent::tilde:
      return {{{cx - 4, b - 1},
               {cx - 2.8, b - 3.2},
               {cx - 1.5, b - 3.5},
               {cx + 1.5, b - 1},
               {cx + 2.8, b - 0.8},
               {cx + 4, b - 3}}};
    case Accent::cedilla:
      // Ignores `bottom`. The hook reaches 7.5 rows under the baseline, to row 42.5, still above
      // glyph_bottom at 46.
      return {{{cx, baseline_y},
               {cx, baseline_y + 3},
               {cx + 2, baseline_y + 4},
               {cx + 2.5, baseline_y + 6},
               {cx + 1, baseline_y + 7.5},
               {cx - 2, baseline_y + 7.5}}};
  }
  return {};
}

Shape accented(const Shape& letter, Accent accent, const FaceMetrics& metrics) {
  // The dot has to go before measuring: otherwise the top of an i would be its dot, and the letter
  // could pass for a capital below.
  Shape base = without_dot(letter, metrics);
  Bounds b = bounds_of(base);
  if (accent != Accent::cedilla && b.top < metrics.x_top - 3) {
    // A capital: lowered about the baseline so the accent fits above it.
    const double factor = (baseline_y - accented_capital_top) / (baseline_y - b.top);
    // Only the height changes. A capital with its top at row 4 gets the factor 24.5 / 31, about
    // 0.79, which puts its top at 10.5 while its foot stays on row 35.
    base = scaled(base, 1, factor, 0, baseline_y);
    // Measured again because the accent is placed from the new top.
    b = bounds_of(base);
  }
  append(base, accent_shape(accent, b.centre_x(), b.top - accent_gap));
  return base;
}

// A letter made smaller about its baseline point and moved.
Shape small(const Shape& letter, double factor, double dx, double dy) {
  // Scaling about the baseline keeps the foot of the letter on it, so dx and dy are plain offsets
  // from the normal position.
  return moved(scaled(letter, factor, factor, 0, baseline_y), dx, dy);
}

Shape raised_to(const Shape& shape, double top) {
  return moved(shape, 0, top - bounds_of(shape).top);
}

Shape fraction(const std::vector<Shape>& glyphs, char numerator, char denominator) {
  constexpr double digit_scale = 0.45;
  // The numerator hangs from the capitals' top and the denominator stands on the baseline. A digit
  // 31 rows high shrinks to about 14, so the two fill roughly rows 4 to 18 and 21 to 35, with the
  // slash between them.
  Shape shape = raised_to(small(letter_of(glyphs, numerator), digit_scale, -4.5, 0), cap_top_y);
  append(shape, small(letter_of(glyphs, denominator), digit_scale, 4.5, 0));
  shape.push_back({{-6, baseline_y - 1}, {6, cap_top_y + 1}});
  return shape;
}

Shape ordinal(const std::vector<Shape>& glyphs, char letter) {
  constexpr double ordinal_scale = 0.55;
  Shape shape = small(letter_of(glyphs, letter), ordinal_scale, 0, 0);
  // Placed by its lowest point, so the letter ends at row 19 whatever its height, four rows above
  // the bar at 23.
  shape = moved(shape, 0, 19 - bounds_of(shape).bottom);
  shape.push_back({{-4, 23}, {4, 23}});
  return shape;
}

Shape guillemets(double middle, bool pointing_left) {
  // The sign mirrors each chevron about its own centre. Pointing left, the first has its tip at -6
  // and its open ends at -1; pointing right, these swap.
  const double s = pointing_left ? 1 : -1;
  Shape shape;
  for (double dx : {-3.5, 3.5}) {
    shape.push_back(
        {{dx + 2.5 * s, middle - 5}, {dx - 2.5 * s, middle}, {dx + 2.5 * s, middle + 5}});
  }
  return shape;
}

// Turned half a circle and hung lower, as the Spanish opening marks are.
Shape inverted_mark(const std::vector<Shape>& glyphs, char mark) {
  constexpr double drop = 7;
  // The half turn about row 19.5 swaps rows 4 and 35, so the mark keeps its place before the drop;
  // afterwards it spans rows 11 to 42.
  return moved(turned(letter_of(glyphs, mark), 0, (cap_top_y + baseline_y) / 2), 0, drop);
}

// Each half is narrowed about x = 0 before it is shifted, so `offset` is in final pixels and is
// not squeezed. Heights stay as they are.
Shape side_by_side(const Shape& left, const Shape& right, double squeeze, double offset) {
  Shape shape = moved(scaled(left, squeeze, 1, 0, 0), -offset, 0);
  append(shape, moved(scaled(right, squeeze, 1, 0, 0), offset, 0));
  return shape;
}

}  // namespace

// Together the accent table and the signs below cover all codes from 128 to 175. Code 127 is not
// composed: if the table ended at 126, growing it leaves that entry empty.
void compose_extra_glyphs(std::vector<Shape>& glyphs, const FaceMetrics& metrics) {
  for (const AccentedLetter& a : accented_letters) {
    glyph_of(glyphs, code_of(a.character)) =
        accented(letter_of(glyphs, a.letter), a.accent, metrics);
  }
  const double top = cap_top_y, base = baseline_y;

  // A copy, so the added bar does not alter the letter c itself.
  Shape cent = letter_of(glyphs, 'c');
  const Bounds c = bounds_of(cent);
  cent.push_back({{c.centre_x(), c.top - 3}, {c.centre_x(), base + 3}});
  glyph_of(glyphs, code_of(U'¢')) = cent;

  glyph_of(glyphs, code_of(U'£')) = {{{5, top + 4},
                                      {4, top + 1.5},
                                      {1.5, top},
                                      {-1, top + 0.5},
                                      {-2.5, top + 3},
                                      {-3, top + 7},
                                      {-3, base - 8},
                                      {-4, base - 3},
                                      {-6, base},
                                      {6, base}},
                                     {{-6, 20}, {2, 20}}};

  Shape yen = letter_of(glyphs, 'Y');
  // The bars are centred on the measured Y, not on x = 0, so they fit a letter that sits off
  // centre.
  const double yen_x = bounds_of(yen).centre_x();
  yen.push_back({{yen_x - 5.5, 24}, {yen_x + 5.5, 24}});
  yen.push_back({{yen_x - 5.5, 28}, {yen_x + 5.5, 28}});
  glyph_of(glyphs, code_of(U'¥')) = yen;

  glyph_of(glyphs, code_of(U'₧')) =
      side_by_side(letter_of(glyphs, 'P'), letter_of(glyphs, 't'), 0.6, 4.5);

  // The tail goes down to base + 9.5, row 44.5, and so stays above glyph_bottom. The crossbar
  // follows the face's x_top, while the curve is fixed.
  glyph_of(glyphs, code_of(U'ƒ')) = {{{6, top + 3},
                                      {5, top + 1},
                                      {3, top},
                                      {1.5, top + 1},
                                      {1, top + 3},
                                      {-1, base + 5},
                                      {-1.5, base + 8},
                                      {-3.5, base + 9.5},
                                      {-5.5, base + 8.5}},
                                     {{-4, metrics.x_top + 1}, {4, metrics.x_top + 1}}};

  glyph_of(glyphs, code_of(U'ª')) = ordinal(glyphs, 'a');
  glyph_of(glyphs, code_of(U'º')) = ordinal(glyphs, 'o');
  glyph_of(glyphs, code_of(U'¿')) = inverted_mark(glyphs, '?');
  glyph_of(glyphs, code_of(U'¡')) = inverted_mark(glyphs, '!');

  // Both signs take the hyphen's row and mirror each other, with a leg of six rows hanging from
  // the left or the right end.
  const double bar = metrics.bar_y;
  glyph_of(glyphs, code_of(U'⌐')) = {{{-6, bar + 6}, {-6, bar}, {6, bar}}};
  glyph_of(glyphs, code_of(U'¬')) = {{{-6, bar}, {6, bar}, {6, bar + 6}}};
  glyph_of(glyphs, code_of(U'½')) = fraction(glyphs, '1', '2');
  glyph_of(glyphs, code_of(U'¼')) = fraction(glyphs, '1', '4');

  // Centres the marks on the lower-case letters: with x_top at 14 this is row 24.5, and the
  // chevrons span 19.5 to 29.5.
  const double middle = (metrics.x_top + base) / 2;
  glyph_of(glyphs, code_of(U'«')) = guillemets(middle, true);
  glyph_of(glyphs, code_of(U'»')) = guillemets(middle, false);

  glyph_of(glyphs, code_of(U'æ')) =
      side_by_side(letter_of(glyphs, 'a'), letter_of(glyphs, 'e'), 0.62, 3.6);
  // The left end of the short bar lies close to the slanted side, which passes row 24 at about x =
  // -5.3.
  glyph_of(glyphs, code_of(U'Æ')) = {{{-8, base}, {-0.5, top}, {8, top}},
                                     {{-0.5, top}, {-0.5, base}, {8, base}},
                                     {{-0.5, (top + base) / 2}, {6, (top + base) / 2}},
                                     {{-5.5, 24}, {-0.5, 24}}};
}

}  // namespace fonts
