// The faces, sizes and weights of the layout's fonts, and the colours of the colour codes.
#include "fonts.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace quorvel::qt {

using screen::FontRole;
namespace {

// The faces of a list that are installed, in the list's order; the first alone when none is.
// Asking Qt for a face that is missing makes it ask fontconfig for stand-ins, a search through
// every installed font that would cost each start a few milliseconds for each face asked for.
QStringList installed(const QStringList& faces) {
  QStringList families;
  // A family whose files name different foundries is listed once for each, as "Nimbus Sans [URW ]".
  for (const QString& family : QFontDatabase::families()) families.append(family.section(QStringLiteral(" ["), 0, 0));
  QStringList found;
  for (const QString& face : faces) {
    if (families.contains(face, Qt::CaseInsensitive)) found.append(face);
  }
  return found.isEmpty() ? QStringList{faces.front()} : found;
}

// Faces with the advance widths of Arial, so captions take the room they were laid out for:
// Liberation Sans and Arimo are drawn to its metrics, and Arial itself to those of Helvetica,
// which URW's Nimbus Sans and TeX Gyre Heros follow. A system without Liberation often has Nimbus
// Sans (Ghostscript's fonts); asked for missing faces alone, Qt would draw its default sans serif
// instead, which is wider.
const QStringList& arial_faces() {
  static const QStringList faces =
      installed({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                 QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Sans L"), QStringLiteral("TeX Gyre Heros")});
  return faces;
}

// Arial Black is rarely installed; Roboto's black italic is the closest heavy slanted face.
const QStringList& arial_black_faces() {
  static const QStringList faces =
      installed({QStringLiteral("Arial Black"), QStringLiteral("Roboto Black"), QStringLiteral("Roboto")});
  return faces;
}

QFont make_font(const QStringList& faces, int pixel_size, QFont::Weight weight, bool italic) {
  QFont font;
  font.setFamilies(faces);
  // Every caption is plain ASCII, which these faces cover. Without merging, Qt does not ask
  // fontconfig for a list of fallback faces per font, which costs the start-up milliseconds.
  font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
  font.setPixelSize(pixel_size);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

// Arial's ascent in ems (1854 of its 2048 units): the layout hangs each caption's baseline that
// far below its label's top.
constexpr qreal kArialAscent = 1854.0 / 2048;

}  // namespace

qreal baseline_lift(FontRole role, const QFont& font) {
  const screen::FontSpec& spec = screen::font_spec(role);
  if (spec.face != screen::FontFace::sans) return 0;
  return std::round(QFontMetricsF(font).ascent() - kArialAscent * spec.pixel_size);
}

std::jthread find_faces_ahead() {
  return std::jthread([] {
    arial_faces();
    arial_black_faces();
  });
}

QFont font_for(FontRole role) {
  const screen::FontSpec& spec = screen::font_spec(role);
  const QStringList& faces = spec.face == screen::FontFace::black ? arial_black_faces() : arial_faces();
  return make_font(faces, spec.pixel_size, static_cast<QFont::Weight>(spec.weight), spec.italic);
}

QColor resolve_colour(Colour colour, const QPalette& palette) {
  if (colour == kButtonFace) return palette.color(QPalette::Button);
  if (colour == kButtonText) return palette.color(QPalette::ButtonText);
  if (is_system_colour(colour)) return palette.color(QPalette::Window);  // no other system colour is used
  return {red_of(colour), green_of(colour), blue_of(colour)};
}

screen::SystemColours system_colours(const QPalette& palette) {
  const auto explicit_colour = [&](QPalette::ColorRole role) {
    const QColor colour = palette.color(role);
    return rgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
  };
  return {explicit_colour(QPalette::Button), explicit_colour(QPalette::ButtonText), std::nullopt};
}

}  // namespace quorvel::qt
