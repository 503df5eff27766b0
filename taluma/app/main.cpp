#include "vuzaduvizari_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CVuzaduVizaRIApp program;
    return program.InitInstance();
}
