// A build tool: writes PNG images as C++ arrays of 0xAARRGGBB pixels, so that the window sets its
// icon without decoding an image at every start. Usage: icon_pixels OUTPUT NAME=IMAGE...
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>

namespace {

bool write_array(std::FILE* out, const std::string& name, const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  std::fprintf(out, "constexpr int %s_size = %d;\nconstexpr std::uint32_t %s[] = {", name.c_str(), pixels.width(),
               name.c_str());
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) std::fprintf(out, "%s0x%08xu,", x % 8 == 0 ? "\n    " : " ", row[x]);
  }
  std::fprintf(out, "\n};\n");
  return pixels.width() == pixels.height();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_pixels OUTPUT NAME=IMAGE...\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written by icon_pixels from the window icon's PNG images.\n");
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto equals = argument.find('=');
    const QImage image(QString::fromStdString(argument.substr(equals + 1)));
    if (equals == std::string::npos || image.isNull() || !write_array(out, argument.substr(0, equals), image)) {
      std::fprintf(stderr, "icon_pixels: cannot use %s (NAME=IMAGE, a square image)\n", argv[i]);
      std::fclose(out);
      return 1;
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
