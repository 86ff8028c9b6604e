#pragma once

// Builds the application, runs the start-up and the window's event loop.
int runLiravo(int argc, char** argv);
