// The accessibility tests' entry: a QApplication on the offscreen platform with accessibility
// switched on, as a screen reader's arrival switches it on; no bridge listens, the tests record
// the events themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (accessibility == nullptr) return 1;
  accessibility->setActive(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
