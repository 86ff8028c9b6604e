#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the runs as usual and keeps their figures by benchmark name, so that a
// benchmark can print ratios and goals at the end. The figures use CPU time, as
// items_per_second does, since the machine may be shared. A benchmark that sets the
// counter "chars" gets its cost per character.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> itemsPerSecond;
    std::map<std::string, double> bytesPerSecond;
    std::map<std::string, double> nsPerChar;

    // The figure of a benchmark, or 0 when it did not run.
    static double figure(const std::map<std::string, double>& figures, const std::string& name)
    {
        const auto it = figures.find(name);
        return it == figures.end() ? 0.0 : it->second;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = run.run_name.function_name;
            keep(run, "items_per_second", itemsPerSecond);
            keep(run, "bytes_per_second", bytesPerSecond);
            if (const auto chars = run.counters.find("chars"); chars != run.counters.end())
                nsPerChar[name] = run.cpu_accumulated_time * 1e9 / double(run.iterations) / chars->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static void keep(const Run& run, const char* counter, std::map<std::string, double>& figures)
    {
        if (const auto it = run.counters.find(counter); it != run.counters.end())
            figures[run.run_name.function_name] = it->second.value;
    }
};
