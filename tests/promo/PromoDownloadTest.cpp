// The promotion manager's download pass against a real local server, through the real game
// headless: what is on disk afterwards, for every way a download can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/platform/Http.h"
#include "framework/promo/PromoFiles.h"
#include "framework/promo/TamselPromoManager.h"
#include "probe/PromoReport.h"
#include "support/GameProbe.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using Tamsel::TamselPromoManager;
using testing_support::ScriptedAnswer;

// The two bodies differ in letter and length, so a file saved under the wrong name or cut short is
// noticed.
const std::string kVideoBytes(70'000, 'v');
const std::string kImageBytes(9'000, 'i');

ScriptedAnswer Reply(int status, std::string body) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// Builds the name a downloaded file should have: the hash of the address's last part without its
// extension, in decimal, then the extension to store it with.
std::string Named(const std::string& stem, const std::string& extension) {
    return std::to_string(Tamsel::PromoNameHash(stem)) + "." + extension;
}

// Starts the game on a local network with a server that has both files ready. A test replaces
// answers or adds files, hands over a record, runs the pass to its end and compares the data
// folder with before_.
class PromoDownloadTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        inkguard::ProbeOptions options;
        options.device.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        Start(options);
        // Taken after the start, so files the game itself creates there do not count as new.
        before_ = Listing();
        // Shortens the wait after an error, so tests with failing downloads end soon.
        manager().ErrorWaitTime = 0.05f;
        // The HTTP settings are shared by the whole process. They are kept here because some tests
        // tighten the time limits, and TearDown puts them back.
        saved_ = engine::Http::settings();
        server_.Answer("/v/clip.mp4", Reply(200, kVideoBytes));
        server_.Answer("/i/still.png", Reply(200, kImageBytes));
    }
    void TearDown() override {
        engine::Http::settings() = saved_;
        // The handler is static and would outlive this test's objects, so it is cleared for the
        // next test.
        TamselPromoManager::EventOnDataDownloaded = nullptr;
    }

    static TamselPromoManager& manager() { return TamselPromoManager::instance(); }
    std::string Record(const std::string& video = "/v/clip.mp4",
                       const std::string& image = "/i/still.png") const {
        return nlohmann::json{{"videoUrl", server_.Address(video)},
                              {"imageUrl", server_.Address(image)},
                              {"promoUrl", "https://example.invalid/app"},
                              {"width", "64"},
                              {"height", "48"}}
            .dump();
    }
    // Ticks, giving transfers time between ticks, until the pass has ended (bounded).
    void FinishPass(int most = 6000) {
        // Bounded, so a pass that hangs fails the test instead of blocking the run.
        for (int i = 0; i < most && manager().IsDownloading(); ++i) {
            probe().Tick();
            engine::Http::WaitForActivity(std::chrono::milliseconds(2));
        }
        // A fatal check in a helper leaves only the helper; the calling test goes on to its own
        // checks.
        ASSERT_FALSE(manager().IsDownloading());
    }
    // Every name in the data folder but the services' own files.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        // Looks at the top level only and lists folders as well as files. What lies inside a
        // folder has to be checked separately.
        for (const auto& entry : fs::directory_iterator(data_.path())) {
            if (!IsServiceFile(entry.path().filename().string())) {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
    // Shows additions only. Tests that expect deletions compare Listing() with a full set of names
    // instead.
    std::set<std::string> NewNames() const {
        std::set<std::string> added;
        for (const std::string& name : Listing()) {
            if (!before_.count(name)) {
                added.insert(name);
            }
        }
        return added;
    }
    // Gives an empty string if the file cannot be opened, so a comparison with expected bytes
    // fails without a check of its own.
    std::string Read(const std::string& name) const {
        std::ifstream in(data_.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    testing_support::LocalServer server_;
    std::set<std::string> before_;
    engine::HttpSettings saved_;
};

const std::string kVideo = Named("clip", "mp4");
// The image is stored with the extension api, although its address ends in png.
const std::string kImage = Named("still", "api");

TEST_F(PromoDownloadTest, ACompletePassKeepsBothFilesUnderTheirHashNamesAndIsReady) {
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    EXPECT_EQ(NewNames(), (std::set<std::string>{kVideo, kImage}));
    EXPECT_EQ(Read(kVideo), kVideoBytes);
    EXPECT_EQ(Read(kImage), kImageBytes);
    EXPECT_TRUE(manager().IsDataReady());
    EXPECT_EQ(manager().StateName(), "ready");
    // Compared as paths rather than strings, so a different way of writing the separators does not
    // matter.
    EXPECT_EQ(fs::path(manager().Data->VideoFileDownloaded), data_.path() / kVideo);
    EXPECT_EQ(fs::path(manager().Data->ImageFileDownloaded), data_.path() / kImage);
    const nlohmann::json report = inkguard::PromoReport();
    EXPECT_EQ(report["state"], "ready");
    EXPECT_EQ(report["files"].size(), 2u);
}

struct Failing {
    std::string name;
    ScriptedAnswer answer;
};

void PrintTo(const Failing& failing, std::ostream* os) {
    *os << failing.name;
}

// Joins the fixture and the parameter, so each failing answer runs against a freshly started game.
class PromoFailedDownloadTest : public PromoDownloadTest,
                                public ::testing::WithParamInterface<Failing> {};

TEST_P(PromoFailedDownloadTest, LeavesNeitherAFinalNorATemporaryFileAndNamesNoVideo) {
    // These limits must be in place before the record is handed over, and they keep the stalled
    // case short.
    engine::Http::settings().lowSpeedTime = std::chrono::seconds(1);
    engine::Http::settings().totalTimeLimit = std::chrono::milliseconds(2000);
    server_.Answer("/v/clip.mp4", GetParam().answer);
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    // The image is still fetched and kept after the video fails, so one bad file does not end the
    // pass, yet the data does not count as ready. A leftover temporary file would appear here as
    // an extra name.
    EXPECT_EQ(NewNames(), std::set<std::string>{kImage});
    EXPECT_EQ(manager().Data->VideoFileDownloaded, "");
    EXPECT_FALSE(manager().IsDataReady());
    EXPECT_EQ(manager().StateName(), "incomplete");
    EXPECT_FALSE(Events("warning").empty());
}

ScriptedAnswer Truncated() {
    ScriptedAnswer answer = Reply(200, kVideoBytes.substr(0, 1000));
    // Announces 70000 bytes while the body holds 1000, so the transfer ends early despite its
    // status of 200.
    answer.announcedBytes = kVideoBytes.size();
    return answer;
}

ScriptedAnswer Stalled() {
    ScriptedAnswer answer = Reply(200, kVideoBytes);
    answer.pieceBytes = 100;
    // Each pause of 5 seconds is longer than the 2 seconds the test allows for the whole transfer.
    answer.pause = std::chrono::milliseconds(5000);
    return answer;
}

INSTANTIATE_TEST_SUITE_P(Answers, PromoFailedDownloadTest,
                         ::testing::Values(Failing{"NotFound", Reply(404, "<html>404</html>")},
                                           Failing{"ServerError", Reply(500, "oops")},
                                           Failing{"Truncated", Truncated()},
                                           Failing{"StalledPastTheLimit", Stalled()}),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(PromoDownloadTest, ARedirectedVideoIsKeptUnderTheNameOfTheRecordsAddress) {
    ScriptedAnswer moved;
    moved.status = 302;
    moved.redirectTo = server_.Address("/cdn/other-name.mp4");
    server_.Answer("/v/clip.mp4", moved);
    server_.Answer("/cdn/other-name.mp4", Reply(200, kVideoBytes));
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    // The name comes from the address in the record. Taken from the redirect's target, it would be
    // the hash of other-name, and the file would not be found under the record's name the next
    // time.
    EXPECT_EQ(NewNames(), (std::set<std::string>{kVideo, kImage}));
    EXPECT_EQ(Read(kVideo), kVideoBytes);
}

TEST_F(PromoDownloadTest, TheSameRecordTwiceIsNotDownloadedAgain) {
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();
    nlohmann::json resized = nlohmann::json::parse(Record());
    // Size does not count when records are compared, so this is still the same promotion and the
    // call returns false.
    resized["width"] = "640";
    EXPECT_FALSE(manager().OnReceivePromoData(resized.dump()));
    EXPECT_FALSE(manager().IsDownloading());
    // Gives a wrongly started second pass time to reach the server before the hits are counted.
    probe().Tick(30);

    EXPECT_EQ(server_.Hits("/v/clip.mp4"), 1);
    EXPECT_EQ(server_.Hits("/i/still.png"), 1);
    EXPECT_EQ(NewNames(), (std::set<std::string>{kVideo, kImage}));
}

TEST_F(PromoDownloadTest, AFileAlreadyThereUnderItsNameIsNotDownloaded) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // pass looks for it.
    std::ofstream(data_.path() / kVideo) << "kept";
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    EXPECT_EQ(server_.Hits("/v/clip.mp4"), 0);
    // The name alone decides: four bytes that are no video are kept, and the server is not asked.
    EXPECT_EQ(Read(kVideo), "kept");
    EXPECT_TRUE(manager().IsDataReady());
}

TEST_F(PromoDownloadTest, ANewRecordDuringADownloadAbortsItAndLeavesOnlyTheNewFiles) {
    ScriptedAnswer slow = Reply(200, kVideoBytes);
    slow.pieceBytes = 1000;
    // 70 pieces with 200 ms between them take about 14 seconds, long enough for the second record
    // to arrive in the middle.
    slow.pause = std::chrono::milliseconds(200);
    server_.Answer("/v/slow.mp4", slow);
    server_.Answer("/v/next.mp4", Reply(200, "next video"));
    ASSERT_TRUE(manager().OnReceivePromoData(Record("/v/slow.mp4")));
    // Waits until the server has seen the request, so that the new record interrupts a real
    // transfer and not one that is about to start.
    for (int i = 0; i < 3000 && server_.Hits("/v/slow.mp4") == 0; ++i) {
        probe().Tick();
        engine::Http::WaitForActivity(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server_.Hits("/v/slow.mp4"), 1);
    probe().Tick(5);
    ASSERT_TRUE(manager().mWebRequest.running());

    ASSERT_TRUE(manager().OnReceivePromoData(Record("/v/next.mp4")));
    // Checked before the next tick: handing over the new record must itself stop the old request.
    EXPECT_FALSE(manager().mWebRequest.running());
    FinishPass();

    EXPECT_EQ(NewNames(), (std::set<std::string>{Named("next", "mp4"), kImage}));
    EXPECT_EQ(Read(Named("next", "mp4")), "next video");
}

TEST_F(PromoDownloadTest, CleaningDeletesOtherPromotionFilesOfTheFolderOnly) {
    // None of these belongs to the new record, and all three must go. The name foreign.mp4 shows
    // that the extension decides, not whether the name looks like a hash.
    for (const char* name : {"123.mp4", "999.api", "foreign.mp4"}) {
        std::ofstream(data_.path() / name) << "old";
    }
    // A folder whose name ends like a video must stay, and so must a video one level down.
    fs::create_directory(data_.path() / "album.mp4");
    fs::create_directory(data_.path() / "sub");
    std::ofstream(data_.path() / "sub" / "7.mp4") << "below";
    std::ofstream(data_.path() / "notes.txt") << "mine";
    // Taken again so that it includes the files just made. The expected result is this set without
    // the three old files and with the two new ones.
    before_ = Listing();
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    std::set<std::string> expected = before_;
    for (const char* gone : {"123.mp4", "999.api", "foreign.mp4"}) {
        expected.erase(gone);
    }
    expected.insert({kVideo, kImage});
    EXPECT_EQ(Listing(), expected);
    EXPECT_TRUE(fs::exists(data_.path() / "sub" / "7.mp4"));
}

TEST_F(PromoDownloadTest, AFolderWithTheTemporaryFilesNameIsLeftAndNothingIsKept) {
    fs::create_directory(data_.path() / TamselPromoManager::PromoTempFile);
    // The file inside keeps the folder from being empty, so a plain remove cannot delete it, and
    // the check below can see that its contents were left alone.
    std::ofstream(data_.path() / TamselPromoManager::PromoTempFile / "inside") << "x";
    before_ = Listing();
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    // The image is not kept either, since both downloads go through the one temporary name.
    EXPECT_EQ(NewNames(), std::set<std::string>{});
    EXPECT_TRUE(fs::exists(data_.path() / TamselPromoManager::PromoTempFile / "inside"));
    EXPECT_FALSE(manager().IsDataReady());
}

// A half-written file from an interrupted run must neither stay behind nor end up in the new
// video.
TEST_F(PromoDownloadTest, ALeftoverTemporaryFileIsDeletedFirst) {
    std::ofstream(data_.path() / TamselPromoManager::PromoTempFile) << "half";
    before_ = Listing();
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    FinishPass();

    std::set<std::string> expected = before_;
    expected.erase(std::string(TamselPromoManager::PromoTempFile));
    expected.insert({kVideo, kImage});
    EXPECT_EQ(Listing(), expected);
}

TEST_F(PromoDownloadTest, OnMobileDataOnlyNothingIsDownloaded) {
    // Set after SetUp has started the game on a local network, and before the record arrives.
    engine::Device::OverrideReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(manager().OnReceivePromoData(Record()));
    for (int i = 0; i < 300; ++i) {
        probe().Tick();
    }
    // The pass waits for a better network and does not give up, so FinishPass() cannot be used
    // here: it would run to its bound and fail.
    EXPECT_TRUE(manager().IsDownloading());
    EXPECT_EQ(server_.Hits("/v/clip.mp4"), 0);
    EXPECT_EQ(NewNames(), std::set<std::string>{});
}

TEST_F(PromoDownloadTest, LocalPathsInTheRecordAreIgnoredAndTheLocalFilePlays) {
    nlohmann::json record = nlohmann::json::parse(Record());
    record["VideoFileDownloaded"] = "/elsewhere/evil.mp4";
    ASSERT_TRUE(manager().OnReceivePromoData(record.dump()));
    FinishPass();
    ASSERT_TRUE(manager().IsDataReady());
    bool called = false;
    // The callback writes to a local variable by reference, so it has to run within this test; the
    // ticks that follow give it time.
    manager().PlayVideoFullscreen([&] { called = true; }, 0);
    probe().Tick(10);

    const auto videos = Events("video");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(fs::path(videos[0]["file"].get<std::string>()), data_.path() / kVideo);
    EXPECT_TRUE(called);
    const auto popups = Events("loading-popup");
    // The popup must be shown once and then hidden, in that order.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["show"], true);
    EXPECT_EQ(popups[1]["show"], false);
}

TEST_F(PromoDownloadTest, FullscreenWithoutDataOrVideoWarnsAndDoesNotCallBack) {
    bool called = false;
    // No record has arrived yet, which is a different warning from the second call, where there is
    // a record but its video could not be fetched.
    manager().PlayVideoFullscreen([&] { called = true; }, 0);
    // The server has been given no answer for this address, so the video fails while the image
    // still arrives.
    ASSERT_TRUE(manager().OnReceivePromoData(Record("/v/missing.mp4")));
    FinishPass();
    manager().PlayVideoFullscreen([&] { called = true; }, 0);
    probe().Tick(5);

    EXPECT_FALSE(called);
    const auto warnings = Events("warning");
    // Searches all warnings, because the failed download adds its own to the two expected ones.
    const auto said = [&](const std::string& text) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const auto& w) { return w["value"] == text; });
    };
    EXPECT_TRUE(said("No crosspromo data"));
    EXPECT_TRUE(said("CrossPromoVideo is not downloaded"));
    EXPECT_TRUE(Events("video").empty());
}

}  // namespace

namespace {

// Built on GameTest directly, as the record has to be among the options before the start, and the
// other fixture has already started the game by the time a test body runs.
class PromoOptionTest : public testing_support::GameTest {};

TEST_F(PromoOptionTest, ARunGivenARecordDownloadsItReportsItAndPlaysTheLocalVideoOnce) {
    testing_support::LocalServer server;
    server.Answer("/v/clip.mp4", Reply(200, kVideoBytes));
    server.Answer("/i/still.png", Reply(200, kImageBytes));
    // The record lies outside the data folder, so it cannot appear among the promotion's files.
    testing_support::TempFolder records;
    const auto record = records.path() / "promo.json";
    std::ofstream(record) << nlohmann::json{{"videoUrl", server.Address("/v/clip.mp4")},
                                            {"imageUrl", server.Address("/i/still.png")},
                                            {"promoUrl", "https://example.invalid/app"}}
                                 .dump();
    inkguard::ProbeOptions options;
    options.device.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    options.promo = record;
    Start(options);
    // Stops at the first video event, which needs the whole pass to be over; the bound keeps a
    // failed download from hanging the run.
    for (int i = 0; i < 6000 && Events("video").empty(); ++i) {
        probe().Tick();
        engine::Http::WaitForActivity(std::chrono::milliseconds(2));
    }
    // Gives a second, unwanted playback the chance to appear before the events are counted.
    probe().Tick(10);

    const nlohmann::json report = probe().Report()["promo"];
    EXPECT_EQ(report["state"], "ready");
    EXPECT_EQ(report["data"]["VideoFileDownloaded"], (data_.path() / kVideo).string());
    // The order is part of the check, video first and then image, and the sizes must be those of
    // the full bodies.
    EXPECT_EQ(report["files"], (nlohmann::json{{{"name", kVideo}, {"bytes", kVideoBytes.size()}},
                                               {{"name", kImage}, {"bytes", kImageBytes.size()}}}))
        << report.dump();
    const auto videos = Events("video");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["file"], (data_.path() / kVideo).string());
    EXPECT_EQ(videos[0]["decoded"], false);
    // Clears the static handler by hand, since this fixture has no TearDown of its own to do it.
    TamselPromoManager::EventOnDataDownloaded = nullptr;
}

TEST_F(PromoOptionTest, ARecordThatCannotBeReadStopsTheRunWithAReason) {
    testing_support::TempFolder records;
    const auto record = records.path() / "promo.json";
    std::ofstream(record) << "[not a record";
    inkguard::ProbeOptions options;
    options.promo = record;
    // The bad record is refused during the start with the probe's own error type, so no run begins
    // without the promotion that was asked for.
    EXPECT_THROW(Start(options), inkguard::ProbeError);
}

}  // namespace
