#include "app/qt/LiravoApp.h"

#include <QApplication>

int runLiravo(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
