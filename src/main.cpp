/*
 * Program entry: the arguments go to runLiravo, and its result is the exit code.
 */
#include "app/qt/LiravoApp.h"

int main(int argc, char** argv)
{
    return runLiravo(argc, argv);
}
