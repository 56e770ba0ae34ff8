/*
 * Carries out one run without a window and turns its outcome into an exit status. The ads script
 * is settled first, then one mode is chosen: a level check, stock strokes, a difficulty
 * measurement, the sheets, or else a single probe run by script or tick count. Only that last mode
 * uses the script, screenshot and report options. The helpers signal a refusal by throwing
 * ProbeError, which RunHeadless catches at the outside.
 */
#include "launcher/HeadlessRun.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>

#include <unistd.h>

#include <iostream>

#include "probe/AdsScript.h"
#include "probe/Difficulty.h"
#include "probe/LevelCheck.h"
#include "probe/Scenario.h"
#include "probe/StockStrokes.h"

namespace inkguard {

namespace {

// Reads through istream::read, which turns a failing read (a folder, an I/O error) into the
// bad bit instead of the exception the stream buffer throws.
std::string ReadAll(std::istream& in, const std::string& name) {
    std::string text;
    std::array<char, 1 << 16> buffer;
    // A last short read sets the fail bit yet still delivers bytes, hence the gcount test. For
    // 70000 bytes the reads give 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits too, so only the bad bit tells an error from a
    // normal end.
    if (in.bad()) {
        throw ProbeError("cannot read the script " + name);
    }
    return text;
}

Scenario ReadScript(const std::string& source, std::istream& console) {
    if (source == "-") {
        return ParseScenario(ReadAll(console, "from standard input"));
    }
    const std::string name = Excerpt(source);
    std::error_code error;
    // The overload with an error code keeps a failed lookup from throwing: a missing path counts
    // as no folder, and the open below then reports the reason.
    if (std::filesystem::is_directory(source, error)) {
        throw ProbeError("the script " + name + " is a folder, not a file");
    }
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        throw ProbeError("cannot open the script " + name + ": " + std::strerror(errno));
    }
    return ParseScenario(ReadAll(file, name));
}

void WriteReport(const std::string& target, const nlohmann::json& report, std::ostream& console) {
    // Invalid UTF-8 in a string would make dump throw a type_error, which RunHeadless does not
    // catch; the replace handler writes U+FFFD instead.
    const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (target == "-") {
        console << text << '\n' << std::flush;
        if (!console) {
            throw ProbeError("cannot write the report to standard output");
        }
        return;
    }
    std::ofstream out(target);
    if (!out) {
        throw ProbeError("cannot write the report " + Excerpt(target) + ": " +
                         std::strerror(errno));
    }
    // Flushed before the check, since a full disk may show only when the buffered text is written
    // out.
    out << text << '\n' << std::flush;
    if (!out) {
        throw ProbeError("cannot write all of the report " + Excerpt(target));
    }
}

// The modes are tried in this order and each returns, so with both --check-levels and
// --stock-strokes only the level check runs.
int Run(const HeadlessOptions& options, Console console) {
    ProbeOptions probeOptions = options.probe;
    probeOptions.adsScript =
        options.adsScript.empty() ? HeadlessAdsScript() : ReadAdsScriptFile(options.adsScript);
    if (options.checkLevels) {
        return CheckLevels(probeOptions, console.out) ? kExitDone : kExitFailed;
    }
    if (options.stockStrokes) {
        SurveyStockStrokes(probeOptions, console.out);
        return kExitDone;
    }
    if (options.measureDifficulty > 0) {
        // The bar only where a person watches: the process's own terminal.
        std::ostream* progress =
            &console.err == &std::cerr && ::isatty(STDERR_FILENO) ? &console.err : nullptr;
        const auto levels =
            MeasureDifficulty(probeOptions, options.measureDifficulty, console.out, progress);
        if (!options.difficultyPlot.empty()) {
            const std::string error =
                DrawDifficultyPlot(levels, options.measureDifficulty, options.probe.assetsRoot,
                                   options.difficultyPlot);
            if (!error.empty()) {
                throw ProbeError("cannot write the plot " + Excerpt(options.difficultyPlot) + ": " +
                                 error);
            }
        }
        return kExitDone;
    }
    if (!options.contactSheet.empty() || !options.levelSheet.empty()) {
        // Both paths first, so a bad second one costs no first sheet.
        if (!options.contactSheet.empty()) {
            CheckWritable(options.contactSheet, "contact sheet");
        }
        if (!options.levelSheet.empty()) {
            CheckWritable(options.levelSheet, "level sheet");
        }
        if (!options.contactSheet.empty()) {
            DrawContactSheet(probeOptions, GameScreens(), SheetFormats(options.notchedInsets),
                             options.contactSheet);
        }
        if (!options.levelSheet.empty()) {
            DrawLevelSheet(probeOptions, options.levelSheet);
        }
        return kExitDone;
    }
    std::optional<Scenario> scenario;
    if (!options.script.empty()) {
        scenario = ReadScript(options.script, console.in);
    }
    Probe probe(probeOptions);
    bool ok = true;
    if (scenario) {
        ok = probe.Run(*scenario);
    } else {
        probe.Tick(options.ticks);
    }
    // Written even when the scenario came back false, so a failed run still leaves its picture and
    // report.
    if (!options.screenshot.empty()) {
        probe.Screenshot(options.screenshot);
    }
    if (!options.report.empty()) {
        WriteReport(options.report, probe.Report(), console.out);
    }
    return ok ? kExitDone : kExitFailed;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, Console console) {
    try {
        return Run(options, console);
    } catch (const ProbeError& e) {
        console.err << "inkguard: " << e.what() << '\n';
        return kExitRefused;
    }
}

}  // namespace inkguard
