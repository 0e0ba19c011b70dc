// The entry of the tests that run the window on fonts of their own choosing: a fontconfig file in
// a folder of the test's own, reading only the folders QUORVEL_TEST_FONT_FOLDERS names (separated
// by ':'), with the system's usual rules for which face stands in for which.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The system's rules come first, so that their font folders can be dropped; the user's own
// fontconfig folder is the test's empty one, so nothing of the user's adds a face either.
QByteArray fontconfig_for(const QStringList& folders, const QString& cache) {
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
      "  <reset-dirs/>\n";
  for (const QString& folder : folders) text += "  <dir>" + folder.toUtf8() + "</dir>\n";
  text += "  <cachedir>" + cache.toUtf8() + "</cachedir>\n</fontconfig>\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList folders = qEnvironmentVariable("QUORVEL_TEST_FONT_FOLDERS").split(u':', Qt::SkipEmptyParts);
  QTemporaryDir own;
  if (folders.isEmpty() || !own.isValid()) {
    std::fprintf(stderr, "font tests: QUORVEL_TEST_FONT_FOLDERS names no folder, or no temporary folder\n");
    return 2;
  }
  QFile config(own.filePath(QStringLiteral("fonts.conf")));
  if (!config.open(QIODevice::WriteOnly) || config.write(fontconfig_for(folders, own.filePath("cache"))) < 0) return 2;
  config.close();
  // Fontconfig reads these once, when Qt first asks it for a font.
  qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", own.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
