// The history on a real PostgreSQL server that the tests start themselves (initdb into a
// temporary folder as an unprivileged user, a Unix socket in that folder, no TCP port; stopped
// when the tests end): the same figures as SQLite, a history copied both ways, the roles the
// server enforces, one survey stored once by concurrent adds, and connection strings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "history/history_json.h"
#include "history/history_open.h"
#include "history/inspection_history.h"
#include "history/postgres_connection.h"
#include "history/sql_storage.h"
#include "tests/history/history_fixtures.h"
#include "tests/history/postgres_test_server.h"
#include "tests/support/temp_folder.h"

namespace korvel::history {
namespace {

namespace fs = std::filesystem;

class PostgresHistory : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = new test::PostgresTestServer;
        started_ = server_->installed() && server_->start();
        folder_ = server_->folder();
        programs_ = server_->programs();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static bool run(const std::string& command) { return server_->run(command); }

    void SetUp() override {
        if (!server_->installed()) {
            GTEST_SKIP() << "the PostgreSQL server programs (Debian's postgresql package) are "
                            "not installed";
        }
        ASSERT_TRUE(started_) << "the test server did not start; see its log in " << folder_;
        database_ = "t" + std::to_string(++databases_);
        ASSERT_TRUE(run(programs_ + "/createdb -h " + folder_ + " -U korvel_owner " + database_));
        sqlite_ = test::uniqueTempFolder("korvel-postgres-sqlite");
    }
    void TearDown() override { fs::remove_all(sqlite_); }

    std::string server(const std::string& user = "korvel_owner") const {
        return "host=" + folder_ + " dbname=" + database_ + " user=" + user;
    }
    static InspectionHistory open(const std::string& where) {
        auto storage = openHistoryStorage(where);
        EXPECT_TRUE(storage) << storage.error.detail;
        return InspectionHistory(std::move(*storage));
    }
    // Two assets of hand-made surveys, an exclusion and its undo, in an SQLite history.
    std::string handHistory() const {
        const std::string path = (sqlite_ / "h.sqlite").string();
        auto history = open(path);
        EXPECT_TRUE(history.setAsset({"T'1", 0.2, "IN", InspectionCode::Api570, 2}));
        AssetChange titled{"V 2", 5.0, "MM", InspectionCode::Api510, {}, 6.5, {}};
        titled.title[TitleField::Client] = "Ölwerk Süd";
        titled.title[TitleField::Comments] = "north shell, it's \"wet\"";
        EXPECT_TRUE(history.setAsset(titled));
        const char* dates[] = {"01/01/2020 12:00 PM", "01/01/2024 12:00 PM", "01/01/2028 12:00 PM"};
        const char* values[] = {"0.300", "0.290", "0.270"};
        for (int i = 0; i < 3; ++i) {
            const std::string name = "S" + std::to_string(i) + ".CSV";
            const auto added = history.addSurvey(
                "T'1", name,
                test::handSurvey(name, dates[i], {{"0001", values[i]}, {"0002", "--.---"}}));
            EXPECT_TRUE(added);
            EXPECT_TRUE(history.addSurvey(
                "V 2", "M" + name,
                test::handSurvey("M" + name, dates[i], {{"A1", values[i]}, {"A2", "6.35", "MM"}})));
            if (i == 1) {
                EXPECT_TRUE(history.exclude("T'1", added->id, "0001", "probe lifted"));
            }
        }
        EXPECT_FALSE(history.include("V 2", 4, "A1", "nothing to take back"));
        return path;
    }
    static std::string figures(InspectionHistory& history, const std::string& asset) {
        const auto result = history.figures(asset);
        EXPECT_TRUE(result);
        return result ? figuresJson(*result) : std::string();
    }

    static inline test::PostgresTestServer* server_ = nullptr;
    static inline std::string programs_, folder_;
    static inline bool started_ = false;
    static inline int databases_ = 0;
    std::string database_;
    fs::path sqlite_;
};

TEST_F(PostgresHistory, GivesTheSameFiguresAsSqliteAndCopiesBothWays) {
    auto local = open(handHistory());
    auto onServer = open(server());
    ASSERT_TRUE(onServer.initialise());
    const auto copied = local.copyTo(onServer.storage());
    ASSERT_TRUE(copied) << copied.error.detail;
    EXPECT_EQ(*copied, 2u);
    auto back = open((sqlite_ / "back.sqlite").string());
    ASSERT_TRUE(onServer.copyTo(back.storage()));
    for (const char* asset : {"T'1", "V 2"}) {
        const std::string expected = figures(local, asset);
        EXPECT_EQ(figures(onServer, asset), expected) << asset;
        EXPECT_EQ(figures(back, asset), expected) << asset;
        EXPECT_EQ(assetJson(*onServer.asset(asset)), assetJson(*local.asset(asset))) << asset;
        // The audit entries come along, naming the surveys by the server's own ids.
        const auto before = local.audit(asset);
        const auto after = onServer.audit(asset);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(after->size(), before->size());
        for (std::size_t i = 0; i < after->size(); ++i) {
            EXPECT_EQ(
                (*after)[i].action + (*after)[i].note + (*after)[i].time + (*after)[i].user,
                (*before)[i].action + (*before)[i].note + (*before)[i].time + (*before)[i].user);
        }
    }
    EXPECT_NE(figures(onServer, "T'1").find("\"values\":2,"), std::string::npos);
    EXPECT_EQ(onServer.asset("V 2")->title[TitleField::Client], "Ölwerk Süd");
    EXPECT_EQ(onServer.asset("V 2")->nominal, 6.5);
    // The file comes back byte for byte.
    EXPECT_EQ(onServer.storage().assetRecord("T'1")->surveys.at(2).survey.bytes,
              local.storage().assetRecord("T'1")->surveys.at(2).survey.bytes);
    // A history that holds one of the assets takes none.
    const auto again = local.copyTo(onServer.storage());
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error.failure, HistoryFailure::AssetExists);
    EXPECT_EQ(onServer.surveys("V 2")->size(), 3u);
}

TEST_F(PostgresHistory, TheServerRefusesAViewersChangesAndLogsTheInspectorsRole) {
    ASSERT_TRUE(open(server()).initialise());
    ASSERT_TRUE(run(programs_ + "/psql -h " + folder_ + " -U korvel_owner -d " + database_ +
                    " -c \"CREATE ROLE viewer_" + database_ +
                    " LOGIN IN ROLE korvel_viewer; CREATE ROLE inspector_" + database_ +
                    " LOGIN IN ROLE korvel_inspector\""));
    auto inspector = open(server("inspector_" + database_));
    ASSERT_TRUE(inspector.setAsset({"T", 0.2, "IN", InspectionCode::Api653, {}}));
    const auto added = inspector.addSurvey(
        "T", "A.CSV", test::handSurvey("A.CSV", "01/01/2020 12:00 PM", {{"0001", "0.3"}}));
    ASSERT_TRUE(added);
    ASSERT_TRUE(inspector.exclude("T", added->id, "0001", "checked"));
    ASSERT_TRUE(inspector.include("T", added->id, "0001", "checked again"));
    const auto entries = inspector.audit("T");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 4u);
    for (const auto& entry : *entries) {
        EXPECT_EQ(entry.user, "inspector_" + database_);
    }
    auto viewer = open(server("viewer_" + database_));
    EXPECT_TRUE(viewer.figures("T"));
    const HistoryError refusals[] = {
        viewer.setAsset({"T", 0.1, {}, {}, {}}).error,
        viewer
            .addSurvey("T", "B.CSV",
                       test::handSurvey("B.CSV", "01/01/2022 12:00 PM", {{"0001", "0.2"}}))
            .error,
        viewer.exclude("T", added->id, "0001", "no").error,
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(refusal.failure, HistoryFailure::PermissionDenied) << refusal.detail;
    }
    EXPECT_EQ(inspector.surveys("T")->size(), 1u);
    EXPECT_EQ(inspector.asset("T")->required, 0.2);
}

TEST_F(PostgresHistory, ConcurrentAddsOfOneSurveyStoreItOnce) {
    ASSERT_TRUE(open(server()).initialise());
    ASSERT_TRUE(open(server()).setAsset({"T", {}, {}, {}, {}}));
    std::vector<std::thread> writers;
    std::vector<HistoryFailure> outcomes(6, HistoryFailure::WriteFailed);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        writers.emplace_back([&, i] {
            auto history = open(server());
            // Even writers add one survey; odd ones a survey each.
            const std::string date =
                i % 2 ? "01/0" + std::to_string(i) + "/2021 12:00 PM" : "01/01/2020 12:00 PM";
            const auto added =
                history.addSurvey("T", "S.CSV", test::handSurvey("S.CSV", date, {{"0001", "0.3"}}));
            outcomes[i] = added ? HistoryFailure::None : added.error.failure;
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), HistoryFailure::None), 4);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), HistoryFailure::Duplicate), 2);
    EXPECT_EQ(open(server()).surveys("T")->size(), 4u);
}

TEST_F(PostgresHistory, AServerStoppedDuringAnAddStoresNothingAndTheNextCommandReconnects) {
    ASSERT_TRUE(open(server()).initialise());
    auto connection = PostgresConnection::open(server());
    ASSERT_TRUE(connection) << connection.error.detail;
    // The server stops after the first batch of the readings has gone, the rest still to come;
    // and, once started again, before the add of the next survey begins.
    std::vector<std::size_t> batches;
    static_cast<PostgresConnection&>(**connection).onCopyBatchSent([&](std::size_t rows) {
        batches.push_back(rows);
        if (batches.size() == 1) {
            EXPECT_TRUE(server_->stopNow());
        }
    });
    auto storage = std::make_unique<SqlStorage>(std::move(*connection));
    ASSERT_TRUE(storage->checkSchema(false));
    InspectionHistory history(std::move(storage));
    ASSERT_TRUE(history.setAsset({"T", {}, {}, {}, {}}));
    std::vector<test::HandReading> readings;
    for (int i = 1; i <= 5000; ++i) {
        readings.push_back({std::to_string(i), "0.300"});
    }
    const std::string big = test::handSurvey("BIG.CSV", "01/01/2020 12:00 PM", readings);
    const struct {
        const char* when;
        bool stopBefore;
    } cases[] = {{"in the middle of the rows", false}, {"before the add", true}};
    for (const auto& c : cases) {
        batches.clear();
        if (c.stopBefore) {
            ASSERT_TRUE(server_->stopNow());
            batches.push_back(0);  // no stop from the rows
        }
        const auto added = history.addSurvey("T", "BIG.CSV", big);
        ASSERT_TRUE(server_->startAgain());
        ASSERT_FALSE(added) << c.when;
        EXPECT_EQ(added.error.failure, HistoryFailure::ServerUnreachable) << added.error.detail;
        EXPECT_EQ(added.error.subjects.at(0), history.storage().where());
        EXPECT_NE(history.storage().where().find("dbname=" + database_), std::string::npos);
        EXPECT_EQ(batches.at(0), c.stopBefore ? 0u : PostgresConnection::kCopyBatchRows) << c.when;
        // The next command reconnects and finds nothing of the survey.
        const auto surveys = history.surveys("T");
        ASSERT_TRUE(surveys) << surveys.error.detail;
        EXPECT_TRUE(surveys->empty()) << c.when;
        long long rows = -1;
        ASSERT_TRUE(static_cast<SqlStorage&>(history.storage())
                        .connection()
                        .query("SELECT count(*) FROM readings", {},
                               [&](const SqlRow& row) { rows = row.integer(0); }));
        EXPECT_EQ(rows, 0) << c.when;
    }
    batches.push_back(0);
    const auto added = history.addSurvey("T", "BIG.CSV", big);
    ASSERT_TRUE(added) << added.error.detail;
    EXPECT_EQ(added->readings, 5000);
}

TEST(PostgresTestServer, IsStoppedWhenTheTestsProcessIsKilled) {
    test::PostgresTestServer probe;
    if (!probe.installed()) {
        GTEST_SKIP() << "the PostgreSQL server programs are not installed";
    }
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::PostgresTestServer server;
        const std::string folder = (server.start() ? server.folder() : "") + "\n";
        (void)!write(pipe[1], folder.data(), folder.size());
        close(pipe[1]);
        pause();  // killed here
        _exit(0);
    }
    close(pipe[1]);
    // Read to the line's end: the child's watchdog holds the pipe too.
    std::string folder;
    for (char c; read(pipe[0], &c, 1) == 1 && c != '\n';) {
        folder += c;
    }
    close(pipe[0]);
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(fs::exists(folder + "/data/postmaster.pid"));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The watchdog stops the server and removes its folder; no protocol waits here, only
    // another process's work, so the wait is for it to finish, up to a minute.
    for (int i = 0; i < 600 && fs::exists(folder); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(PostgresHistory, TextsInASingleByteCodePageAreStoredAsUtf8AsOnSqlite) {
    auto history = open(server());
    ASSERT_TRUE(history.initialise());
    test::checkSingleByteTexts(history);
}

TEST_F(PostgresHistory, ConnectionStringsAreCheckedAndFailuresNameTheServer) {
    const struct {
        std::string where;
        HistoryFailure failure;
    } cases[] = {
        {server() + " password=secret", HistoryFailure::PasswordGiven},
        {"postgresql://korvel_owner:secret@localhost/x", HistoryFailure::PasswordGiven},
        {"host=" + folder_ + "/nowhere dbname=x", HistoryFailure::ServerUnreachable},
        {"host=" + folder_ + " dbname=no_such_database user=korvel_owner",
         HistoryFailure::ServerUnreachable},
    };
    for (const auto& c : cases) {
        const auto opened = openHistoryStorage(c.where);
        ASSERT_FALSE(opened) << c.where;
        EXPECT_EQ(opened.error.failure, c.failure) << c.where;
        ASSERT_FALSE(opened.error.subjects.empty());
        EXPECT_EQ(opened.error.subjects[0].find("secret"), std::string::npos);
    }
    // A login whose password the server asks for: a wrong one, from PGPASSWORD as libpq takes
    // it, is one error naming the server.
    ASSERT_TRUE(run(programs_ + "/psql -h " + folder_ + " -U korvel_owner -d " + database_ +
                    " -c \"CREATE ROLE pw_" + database_ + " LOGIN PASSWORD 'right'\""));
    const std::string hba = folder_ + "/data/pg_hba.conf";
    std::stringstream rules;
    rules << std::ifstream(hba).rdbuf();
    std::ofstream(hba) << "local all pw_" + database_ + " scram-sha-256\n" << rules.str();
    ASSERT_TRUE(run(programs_ + "/pg_ctl -D " + folder_ + "/data -w reload"));
    setenv("PGPASSWORD", "wrong", 1);
    const auto refused = openHistoryStorage(server("pw_" + database_));
    setenv("PGPASSWORD", "right", 1);
    const auto admitted = openHistoryStorage(server("pw_" + database_));
    unsetenv("PGPASSWORD");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error.failure, HistoryFailure::ServerUnreachable);
    EXPECT_NE(refused.error.detail.find("password authentication failed"), std::string::npos)
        << refused.error.detail;
    EXPECT_TRUE(admitted) << admitted.error.detail;
    // Not made yet: every command but init says so.
    auto history = open(server());
    EXPECT_EQ(history.assets().error.failure, HistoryFailure::NotInitialised);
}

}  // namespace
}  // namespace korvel::history
