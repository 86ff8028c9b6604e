#pragma once

// Ctrl+C, a terminal that closes and the window's Cancel (a SIGTERM) interrupt a
// save: the run notices at its next look, stops its workers and removes what it has
// written, so that no half-written file is left behind.

// Catches SIGINT, SIGTERM and SIGHUP from now on.
void watchInterruptions();

// True once one of them has come.
bool interrupted();
