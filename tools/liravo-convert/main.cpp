// liravo-convert ROUTINE [--convMode N] [--languageSetting N] [--noNotationMarks 0|1]
//
// Runs one conversion routine on every line of standard input (UTF-8, taken as
// it stands but for its line end) and writes each result as a JSON string on a
// line of its own, for scripts and for comparing conversions with other tools.

#include "ClosedOutput.h"
#include "ConversionRoutines.h"
#include "ConvertOptions.h"
#include "JsonString.h"
#include "SilentCharacter.h"

#include "base/Context.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int badUsage = 2;
constexpr int outputFailed = 1;

void printText(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

int convertLines(const ConvertOptions& options)
{
    std::ios::sync_with_stdio(false);
    SilentCharacter character;
    Context ctx;
    ctx.character = &character;
    std::string line;
    errno = 0;
    while (std::cout && std::getline(std::cin, line)) {
        // A CR before the LF belongs to the line end of a Windows text file.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Every line is converted from the same state, so lines do not affect each other.
        ctx.state = options.state;
        const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        std::cout << jsonString(options.routine->run(ctx, text)) << '\n';
    }
    std::cout.flush();
    if (!std::cout) {
        const int why = errno;
        std::fprintf(stderr, "liravo-convert: cannot write to standard output%s%s\n", why ? ": " : "",
                     why ? std::strerror(why) : "");
        return outputFailed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    reportClosedOutput();
    QCoreApplication app(argc, argv);
    const ConvertOptions options = ConvertOptions::parse(QCoreApplication::arguments());
    switch (options.action) {
    case ConvertOptions::Action::help:
        printText(stdout, ConvertOptions::helpText());
        return 0;
    case ConvertOptions::Action::version:
        printText(stdout, QStringLiteral("liravo-convert %1\n%2\n").arg(QStringLiteral(LIRAVO_VERSION), QStringLiteral(LIRAVO_LICENCE)));
        return 0;
    case ConvertOptions::Action::badUsage:
        printText(stderr, QStringLiteral("liravo-convert: %1\n%2\n").arg(options.error, ConvertOptions::usageLine()));
        return badUsage;
    case ConvertOptions::Action::convert:
        break;
    }
    return convertLines(options);
}
