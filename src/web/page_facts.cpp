// Prints what the page knows of the board before its module has loaded, as JSON for the site's
// assembly to write into the page and its style: the board's size, the page's lines around it,
// its fonts, its buttons with their access letters, the parts a screen reader reads and how a
// repaint's drawing is laid out, all from the tables the module itself is built from.
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "accessible_text.hpp"
#include "board_cursor.hpp"
#include "element_table.hpp"
#include "page_drawing.hpp"
#include "page_style.hpp"

namespace {

using nlohmann::ordered_json;
namespace screen = quorvel::screen;

ordered_json rect_of(screen::Rect twips) {
  const screen::PixelRect r = screen::to_pixels(twips);
  return {r.x, r.y, r.width, r.height};
}

std::string css_colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

ordered_json fonts() {
  ordered_json list = ordered_json::array();
  for (int role = 0; role < screen::kFontRoleCount; ++role) {
    const screen::FontSpec& spec = screen::font_spec(static_cast<screen::FontRole>(role));
    list.push_back({{"family", quorvel::web::font_family(spec.face)},
                    {"weight", spec.weight},
                    {"style", spec.italic ? "italic" : "normal"},
                    {"size", spec.pixel_size}});
  }
  return list;
}

// A button's caption as the page shows it: "&Start" is the label Start with its access letter S
// at 0 underlined, pressed by Alt+S (aria-keyshortcuts), whose key is KeyS (KeyboardEvent.code).
// A caption with no access letter has none of the three.
ordered_json caption_facts(std::string_view caption) {
  const std::size_t amp = caption.find('&');
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) {
    return {{"label", caption}, {"letterAt", -1}, {"keys", ""}, {"code", ""}};
  }
  std::string label(caption.substr(0, amp));
  label += caption.substr(amp + 1);
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
  return {{"label", label},
          {"letterAt", amp},
          {"keys", std::string("Alt+") + letter},
          {"code", std::string("Key") + letter}};
}

ordered_json buttons() {
  ordered_json list = ordered_json::array();
  for (const quorvel::Button which : quorvel::kAllButtons) {
    const quorvel::ElementId id = quorvel::button_element(which);
    const screen::ElementLook look = screen::element_look(id);
    ordered_json entry{{"id", quorvel::family_name(id.family)}};
    entry.update(caption_facts(look.caption));
    entry["rect"] = rect_of(look.rect);
    entry["face"] = css_colour(quorvel::web::page_colour(look.back));
    list.push_back(std::move(entry));
  }
  return list;
}

// Each record of a repaint's drawing (page_drawing.hpp): its code and how many numbers it takes;
// and the codes of a caption's alignment.
ordered_json drawing() {
  using quorvel::web::DrawingCode;
  const auto record = [](DrawingCode code, std::size_t stride) {
    return ordered_json{{"code", static_cast<int>(code)}, {"stride", stride}};
  };
  return {{"fillRect", record(DrawingCode::fill_rect, quorvel::web::kFillRectRecord)},
          {"drawText", record(DrawingCode::draw_text, quorvel::web::kDrawTextRecord)},
          {"drawLine", record(DrawingCode::draw_line, quorvel::web::kDrawLineRecord)},
          {"align",
           {{"left", static_cast<int>(screen::Align::left)},
            {"right", static_cast<int>(screen::Align::right)},
            {"centre", static_cast<int>(screen::Align::centre)}}}};
}

std::string part_id(int part) {
  switch (screen::part_kind(part)) {
    case screen::PartKind::playable_cell:
    case screen::PartKind::overlay_cell: {
      const screen::CellRef cell = screen::cell_of_part(part);
      const char* prefix = screen::part_kind(part) == screen::PartKind::playable_cell ? "cell" : "solution";
      return std::string(prefix) + "-" + quorvel::lane_letter(cell.lane) + "-" + std::to_string(cell.column);
    }
    case screen::PartKind::sign: break;
    case screen::PartKind::status: return "status-" + std::to_string(part - screen::kFirstStatusPart);
  }
  return "sign-" + std::to_string(part - screen::kFirstSignPart);
}

// The part of the sign a route takes from a column toward column 0: the outer sign of the gap
// below it. Both signs of a gap show the same operator, so the page reads the outer one only.
int sign_part_toward_column_0(int column) { return *screen::part_of(quorvel::outer_sign(column - 1)); }

// The parts the page gives a screen reader: the playable cells, the board's keyboard items, each
// described by the sign toward column 0; and as text, read in order, the solution's digits, the
// signs and the status labels.
ordered_json parts() {
  ordered_json list = ordered_json::array();
  for (int part = 0; part < screen::kPartCount; ++part) {
    const screen::PartKind kind = screen::part_kind(part);
    if (kind == screen::PartKind::sign && screen::element_of_part(part).family == quorvel::Family::Lblmerkkib) continue;
    ordered_json entry{{"part", part}, {"id", part_id(part)}, {"rect", rect_of(screen::part_rect(part))}};
    entry["cell"] = kind == screen::PartKind::playable_cell;
    if (kind == screen::PartKind::playable_cell && screen::cell_of_part(part).column > 0) {
      entry["sign"] = part_id(sign_part_toward_column_0(screen::cell_of_part(part).column));
    }
    list.push_back(std::move(entry));
  }
  return list;
}
}  // namespace

int main() {
  const ordered_json facts{{"width", screen::kWindowWidth},
                           {"height", screen::kWindowHeight},
                           {"lines",
                            {{"howto", quorvel::web::kHowtoLineHeight},
                             {"turn", quorvel::web::kTurnLineHeight},
                             {"margin", quorvel::web::kFitMargin}}},
                           {"lanes", quorvel::kLanes},
                           {"buttonFace", css_colour(quorvel::web::page_colour(quorvel::kButtonFace))},
                           {"buttonText", css_colour(quorvel::web::page_colour(quorvel::kButtonText))},
                           {"fonts", fonts()},
                           {"buttons", buttons()},
                           {"parts", parts()},
                           {"boardKeys", screen::kBoardKeysSentence},
                           {"drawing", drawing()}};
  std::printf("%s\n", facts.dump().c_str());
  return 0;
}
