// The faces, sizes and weights of the layout's fonts, and the colours of the colour codes.
#include "fonts.hpp"

#include <QStringList>

namespace quorvel::screen {
namespace {

// Liberation Sans has the metrics of Arial, so captions take the room they were laid out for.
const QStringList& arial_faces() {
  static const QStringList faces{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
  return faces;
}

// Arial Black is rarely installed; Roboto's black italic is the closest heavy slanted face.
const QStringList& arial_black_faces() {
  static const QStringList faces{QStringLiteral("Arial Black"), QStringLiteral("Roboto Black"),
                                 QStringLiteral("Roboto")};
  return faces;
}

QFont make_font(const QStringList& faces, int pixel_size, QFont::Weight weight, bool italic) {
  QFont font;
  font.setFamilies(faces);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_size);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

}  // namespace

QFont font_for(FontRole role) {
  switch (role) {
    case FontRole::cell: return make_font(arial_faces(), 13, QFont::Bold, false);      // 9.75 pt
    case FontRole::status: return make_font(arial_faces(), 16, QFont::Bold, false);    // 12 pt
    case FontRole::sign: return make_font(arial_faces(), 19, QFont::Bold, false);      // 14.25 pt
    case FontRole::attribution: return make_font(arial_black_faces(), 19, QFont::Black, true);
    case FontRole::title: return make_font(arial_black_faces(), 64, QFont::Black, true);  // 48 pt
    case FontRole::window_default: break;
  }
  // Small and regular: "DIRECTION FOR COUNTING" has to fit its 153 pixels.
  return make_font(arial_faces(), 11, QFont::Normal, false);
}

QColor resolve_colour(Colour colour, const QPalette& palette) {
  if (colour == kButtonFace) return palette.color(QPalette::Button);
  if (colour == kButtonText) return palette.color(QPalette::ButtonText);
  if (is_system_colour(colour)) return palette.color(QPalette::Window);  // no other system colour is used
  return {red_of(colour), green_of(colour), blue_of(colour)};
}

}  // namespace quorvel::screen
