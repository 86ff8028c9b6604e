#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct Context;

// What the start-up needs from whoever starts the program.
struct StartupOptions {
    QString characterName = QStringLiteral("Peedy");
    QString characterFile;  // the character's artwork and voices
    QString programFolder;  // default for the last folder; decides the test menu
    // Builds the main window (and sets the context's view) once the greeting is under
    // way, so that Papago is heard while the window is still being made. Empty when the
    // view is there already.
    std::function<void()> buildWindow = {};
};

// The development folder: a program run from below it shows the test menu.
// Ordinary installations never live there.
inline constexpr char16_t developmentFolder[] = u"/opt/liravo-dev/";

// Everything between the start of the program and the first command (the second
// instance test comes before, in the window's start). False when the character
// cannot be loaded or has no Italian engine: the message has been shown and the
// caller ends the program without entering the event loop.
bool Form_Load(Context& ctx, const StartupOptions& options);

// The text file named on the command line ("liravo FILE", as a file manager's "Open
// with" starts the program), as an absolute path; a file: URL names its local file.
// Empty when none is named. The arguments are the application's, Qt's own options
// already taken out; any other option is skipped, and everything after "--" is a file.
// Only the first file counts.
QString fileArgument(const QStringList& arguments);

// Opens the file named on the command line as the file chooser's answer would be
// opened; a file that cannot be read gives the same message, and the program goes on.
void openStartupFile(Context& ctx, const QString& path);
