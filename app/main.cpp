#include <QApplication>
#include <QMainWindow>

#include "platform/ui/common_look.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    kestrune::InstallCommonLook();
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
