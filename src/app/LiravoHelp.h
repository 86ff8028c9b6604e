#pragma once

#include <QString>
#include <optional>

// The command line of the liravo program. The program takes its settings from the
// settings file only; --help and --version are answered on standard output before
// anything else happens, so they need no display and ignore a running copy.
// Every other argument is left to Qt (-platform, -display...).

// The exit code when the command line asked for help or the version (printed
// already), or nothing when the program should start.
std::optional<int> answerHelpRequest(int argc, const char* const* argv);

// What liravo --help prints.
QString liravoHelpText();
