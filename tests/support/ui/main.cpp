#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/common_look.h"
#include "tests/support/temp_folder.h"

int main(int argc, char** argv) {
    // A screen, clipboard, focus and settings of its own let every test run beside any other.
    const kestrune::test::TempFolder home;
    qputenv("XDG_CONFIG_HOME", home.Root().c_str());
    qputenv("XDG_RUNTIME_DIR", home.Root().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");

    testing::InitGoogleTest(&argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QApplication application(argc, argv);
    kestrune::InstallCommonLook();
    return RUN_ALL_TESTS();
}
