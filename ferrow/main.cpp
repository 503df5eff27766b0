#include "qt_project.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QT_Project window;
    window.show();
    return application.exec();
}
