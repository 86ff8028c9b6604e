/*
 * Entry point of liravo-read: builds the Qt application and the three standard streams, then
 * returns ReadCommand's result for the arguments as the exit code.
 */
#include "ClosedOutput.h"
#include "ReadCommand.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    reportClosedOutput();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LIRAVO_VERSION));
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ReadCommand(in, out, err).run(app.arguments());
}
