/*
 * Measures how often random strokes win, level by level, and judges whether the levels get harder.
 * MeasureDifficulty spreads the rounds over processes as one flat index range, and each round
 * plays one level with a stroke that StrokeFor picks once the level is up. The encoded results
 * come back in index order, so the table is built by the same arithmetic that handed the rounds
 * out. The shares then feed the rank correlation and the search for levels that break the curve.
 */
#include "probe/Difficulty.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>

#include "probe/LevelRun.h"
#include "probe/RandomStroke.h"
#include "probe/RoundReport.h"

namespace inkguard {

namespace {

// Where a random stroke is aimed: the hero's feet and every hazard, read off the level on
// screen.
std::vector<glm::vec2> StrokeFor(std::uint64_t seed) {
    // The reports take no game argument and describe the level now running, so this has to be
    // called from within a round.
    const nlohmann::json hero = ProtagonistReport();
    // Used when there is no hero to report, so that a stroke can still be made.
    glm::vec2 feet{0.0f, -6.0f};
    if (hero.is_object()) {
        feet = {hero["position"][0].get<float>(), hero["position"][1].get<float>()};
    }
    std::vector<glm::vec2> hazards;
    for (const nlohmann::json& hazard : HazardsReport()) {
        hazards.push_back({hazard["position"][0].get<float>(), hazard["position"][1].get<float>()});
    }
    return MakeRandomStroke(feet, hazards, seed).points;
}

// Spearman's rank correlation of level number and share (ties share their mean rank).
double RankCorrelation(const std::vector<LevelDifficulty>& levels) {
    const std::size_t n = levels.size();
    // With fewer than three levels no trend is claimed, and 0 stands for that.
    if (n < 3) {
        return 0.0;
    }
    // `order` lists level indices by rising share; `shareRank` maps back from a level's index to
    // its rank.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return levels[a].Share() < levels[b].Share(); });
    std::vector<double> shareRank(n);
    // Each pass takes one group of equal shares, from i to j. For shares 0.2, 0.5, 0.5, 0.9 the
    // middle two hold places 1 and 2, counted from 0, and both get rank 1.5.
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && levels[order[j + 1]].Share() == levels[order[i]].Share()) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            shareRank[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2.0;
        }
        i = j + 1;
    }
    // Both rankings have this mean, as averaging ties leaves the sum of the ranks unchanged. A
    // level's own rank is its index, which relies on `levels` being in ascending order.
    const double mean = (static_cast<double>(n) - 1.0) / 2.0;
    double covariance = 0;
    double levelSpread = 0;
    double shareSpread = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = static_cast<double>(i) - mean;
        const double b = shareRank[i] - mean;
        covariance += a * b;
        levelSpread += a * a;
        shareSpread += b * b;
    }
    // When all shares are equal their spread is 0, and the division would be 0 by 0.
    return shareSpread > 0 ? covariance / std::sqrt(levelSpread * shareSpread) : 0.0;
}

void ShowProgress(std::ostream& progress, std::size_t done, std::size_t total) {
    constexpr int kWidth = 40;
    // 5 of 20 done fills 40 * 5 / 20 = 10 cells. The lower bound of 1 avoids a division by zero.
    const int filled = static_cast<int>(kWidth * done / std::max<std::size_t>(total, 1));
    // The carriage return redraws the bar over the last one; the caller ends the line when the
    // runs are over.
    progress << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << done << '/'
             << total << std::flush;
}

}  // namespace

std::vector<LevelDifficulty> MeasureDifficulty(const ProbeOptions& options, int strokesPerLevel,
                                               std::ostream& out, std::ostream* progress,
                                               unsigned jobs) {
    const std::vector<int> levels = ShippedLevels(options);
    // A negative count becomes 0. Then `total` is 0 too, and the divisions by `perLevel` below are
    // not reached.
    const auto perLevel = static_cast<std::size_t>(std::max(strokesPerLevel, 0));
    const std::size_t total = levels.size() * perLevel;
    const auto started = std::chrono::steady_clock::now();
    const auto lines = RunInProcesses(
        total, jobs,
        [&](std::size_t i) {
            const int level = levels[i / perLevel];
            // The seed depends on level and stroke number alone, not on which process plays the
            // round. Stroke 5 of level 3 gets 3000014.
            const std::uint64_t seed = static_cast<std::uint64_t>(level) * 1000003 + i % perLevel;
            return PlayEncoded(options, level, [seed](Probe&) {
                return std::optional<std::vector<glm::vec2>>(StrokeFor(seed));
            });
        },
        [&](std::size_t done) {
            if (progress) {
                ShowProgress(*progress, done, total);
            }
        });
    if (progress && total > 0) {
        *progress << '\n';
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    std::vector<LevelDifficulty> result;
    out << "level  wins     share\n";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        LevelDifficulty d;
        d.level = levels[l];
        for (std::size_t s = 0; s < perLevel; ++s) {
            const TimedOutcome run = DecodeRun(lines[l * perLevel + s]);
            // A round that did not finish, or whose line is missing, leaves the share's
            // denominator as well, so it does not count as a loss.
            d.played += run.outcome.played ? 1 : 0;
            d.wins += run.outcome.played && run.outcome.won ? 1 : 0;
        }
        char line[160];
        std::snprintf(
            line, sizeof line, "%5d  %3d/%-3d  %5.1f %%  %s\n", d.level, d.wins, d.played,
            100.0 * d.Share(),
            std::string(static_cast<std::size_t>(std::lround(d.Share() * 40)), '#').c_str());
        out << line;
        result.push_back(d);
    }
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "%zu levels x %d strokes in %.1f s; rank correlation of level and share %+.2f "
                  "(negative: later levels are harder)\n",
                  levels.size(), strokesPerLevel, wall.count(), RankCorrelation(result));
    out << summary;
    // A level much easier than the three before it breaks the curve.
    for (std::size_t l = 3; l < result.size(); ++l) {
        // The loop starts at the fourth level because three are needed before it. After shares of
        // 0.20, 0.25 and 0.15 the mean is 0.20, so 0.36 is reported and 0.34 is not.
        const double before =
            (result[l - 1].Share() + result[l - 2].Share() + result[l - 3].Share()) / 3.0;
        if (result[l].Share() > before + 0.15) {
            out << "level " << result[l].level << " is easier than the levels before it ("
                << std::lround(100 * result[l].Share()) << " % against "
                << std::lround(100 * before) << " %)\n";
        }
    }
    return result;
}

}  // namespace inkguard
