#pragma once

#include <QString>
#include <functional>
#include <span>
#include <string_view>

struct Context;

// The conversion routines liravo-convert can run, each as a function of one line.
struct ConversionRoutine {
    std::string_view name;
    std::string_view help; // what it converts, for --help
    std::function<QString(Context&, const QString&)> run;
};

std::span<const ConversionRoutine> conversionRoutines();

// The routine of that name, or nullptr.
const ConversionRoutine* findConversionRoutine(std::string_view name);
