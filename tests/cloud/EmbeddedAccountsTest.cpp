/*
 * Drives the embedded store through account, session and file handling, mostly in memory and on
 * real files where reopening or damage matters. Calls return tasks, and the tests look at their
 * state at once, except for large bodies, which finish later and are polled for. Faults are
 * compared by their innermost message against the CloudAccountRules constants. The file tests open
 * and close a store in nested scopes, so each new store can know only what the previous one left
 * on disk. TempDir must outlive the stores that use its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudTree.h"
#include "engine/cloud/EmbeddedCloud.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A task's error text can wrap its real cause in outer messages. The innermost one is what equals
// a CloudAccountRules constant.
std::string Cause(const std::string& taskError) { return CloudError::InnermostMessage(taskError); }

// A fresh data folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // Two random draws go into the name, so test processes running side by side are very
        // unlikely to share a folder.
        std::random_device rd;
        path = fs::temp_directory_path() / ("tolvaro-cloud-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    // Runs after the stores are closed as long as the TempDir is declared before them. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File() const { return EmbeddedCloud::DefaultFile(path.string()); }
    fs::path path;
};

// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EmbeddedAccounts, CreateSignInAndTheFaultsTheLoginScreenShows) {
    EmbeddedCloud cloud(":memory:");
    ASSERT_TRUE(cloud.IsOpen());
    EXPECT_EQ(cloud.CheckDependencies().Result(), DependencyStatus::Available);

    // The address is given with spaces and capitals, and is stored trimmed and in lower case. That
    // is why the sign-in further down finds the account under yet another spelling.
    auto created = cloud.CreateUserWithEmailAndPassword("  Rhea.Vantor@Example.COM ", "hunter22");
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << created.Error();
    const CloudUser user = created.Result();
    EXPECT_FALSE(user.IsAnonymous);
    EXPECT_EQ(user.Email, "rhea.vantor@example.com");
    // The id becomes a segment of "Users/<id>/...", so it must not hold characters that a path
    // refuses.
    EXPECT_TRUE(CloudPath::IsSafeId(user.UserId)) << user.UserId;
    EXPECT_EQ(cloud.CurrentUser(), user) << "creating an account signs it in";

    ASSERT_TRUE(cloud.SignOut().IsCompletedSuccessfully());
    EXPECT_FALSE(cloud.CurrentUser());

    auto signedIn = cloud.SignInWithEmailAndPassword("RHEA.VANTOR@example.com", "hunter22");
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Error();
    EXPECT_EQ(signedIn.Result(), user);

    struct Case {
        // Kept as a callable, so each attempt is made in the loop and not while the table is
        // built.
        std::function<Task<CloudUser>()> call;
        const char* cause;
    };
    // Each row breaks one rule and meets the others, so the cause is unambiguous: "12345" is one
    // character short, while "123456" is long enough and leaves the address to blame. The
    // EmailInUse row uses another spelling of the existing address to show that it is normalised
    // before the lookup.
    const Case cases[] = {
        {[&] { return cloud.SignInWithEmailAndPassword("rhea.vantor@example.com", "hunter23"); }, CloudAccountRules::WrongPassword},
        {[&] { return cloud.SignInWithEmailAndPassword("nobody@example.com", "hunter22"); }, CloudAccountRules::UnknownUser},
        {[&] { return cloud.SignInWithEmailAndPassword("no-at-sign", "hunter22"); }, CloudAccountRules::BadEmail},
        {[&] { return cloud.CreateUserWithEmailAndPassword("Rhea.Vantor@example.com", "another1"); }, CloudAccountRules::EmailInUse},
        {[&] { return cloud.CreateUserWithEmailAndPassword("new@example.com", "12345"); }, CloudAccountRules::WeakPassword},
        {[&] { return cloud.CreateUserWithEmailAndPassword("a@b", "123456"); }, CloudAccountRules::BadEmail},
        {[&] { return cloud.CreateUserWithEmailAndPassword("a b@example.com", "123456"); }, CloudAccountRules::BadEmail},
        {[&] { return cloud.SignInWithCredential(CloudCredential()); }, CloudAccountRules::BadCredential},
        {[&] { return cloud.SignInWithCredential(CloudCredential::FromEmail("rhea.vantor@example.com", "x")); },
         CloudAccountRules::WrongPassword},
    };
    for (const auto& c : cases) {
        auto t = c.call();
        ASSERT_TRUE(t.IsFaulted()) << c.cause;
        EXPECT_EQ(Cause(t.Error()), c.cause) << t.Error();
        // "hunter" is common to the right password and the wrong one used above, so one search
        // covers both.
        EXPECT_EQ(t.Error().find("hunter"), std::string::npos) << "no password in a message";
    }
    EXPECT_EQ(cloud.CurrentUser(), user) << "failed attempts leave the session alone";

    auto byCredential = cloud.SignInWithCredential(CloudCredential::FromEmail("rhea.vantor@example.com", "hunter22"));
    ASSERT_TRUE(byCredential.IsCompletedSuccessfully()) << byCredential.Error();
    EXPECT_EQ(byCredential.Result(), user);
}

TEST(EmbeddedAccounts, AnonymousUsersLinkingAndTheUserChangedEvent) {
    EmbeddedCloud cloud(":memory:");
    // One entry per event: the new user, or nullopt after a sign-out. The sizes checked below
    // therefore count events, including ones that should not have come.
    std::vector<std::optional<CloudUser>> seen;
    cloud.UserChanged().AddListener([&](std::optional<CloudUser> u) { seen.push_back(u); });

    auto guest = cloud.SignInAnonymously();
    ASSERT_TRUE(guest.IsCompletedSuccessfully());
    EXPECT_TRUE(guest.Result().IsAnonymous);
    EXPECT_TRUE(guest.Result().Email.empty());
    // The second call returns the current guest and raises no event, so seen still has one entry.
    EXPECT_EQ(cloud.SignInAnonymously().Result(), guest.Result()) << "a signed-in guest stays the same guest";
    ASSERT_EQ(seen.size(), 1u);

    // Linking turns the guest into an e-mail account under the same id, so data below "Users/<id>"
    // stays reachable. Listeners are still told, because the user's other fields changed.
    auto linked = cloud.LinkWithCredential(CloudCredential::FromEmail("Guest@Example.com", "secret99"));
    ASSERT_TRUE(linked.IsCompletedSuccessfully()) << linked.Error();
    EXPECT_EQ(linked.Result().UserId, guest.Result().UserId) << "linking keeps the account and its data";
    EXPECT_FALSE(linked.Result().IsAnonymous);
    EXPECT_EQ(cloud.CurrentUser()->Email, "guest@example.com");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], linked.Result());
    EXPECT_EQ(Cause(cloud.LinkWithCredential(CloudCredential::FromEmail("x@example.com", "secret99")).Error()),
              CloudAccountRules::AlreadyLinked);

    // Leaving an e-mail account for a guest one makes a new guest.
    auto next = cloud.SignInAnonymously();
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_NE(next.Result().UserId, guest.Result().UserId);
    EXPECT_TRUE(next.Result().IsAnonymous);

    // The current user is now the second guest. The address belongs to the first account since it
    // was linked, so it cannot be taken again.
    EXPECT_EQ(Cause(cloud.LinkWithCredential(CloudCredential::FromEmail("guest@example.com", "secret99")).Error()),
              CloudAccountRules::EmailInUse);
    cloud.SignOut();
    EXPECT_EQ(Cause(cloud.LinkWithCredential(CloudCredential::FromEmail("z@example.com", "secret99")).Error()),
              CloudAccountRules::NoUser);
    // Four events: guest, link, second guest, sign-out. The refused links added none.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen.back());
    cloud.SignOut();
    EXPECT_EQ(seen.size(), 4u) << "signing out twice changes nothing";
}

TEST(EmbeddedAccounts, AccountIdsStayOutOfPrintedLogLines) {
    EmbeddedCloud cloud(":memory:");
    LogCapture log;
    auto created = cloud.CreateUserWithEmailAndPassword("keeper@example.com", "Pa55word!");
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << created.Error();
    ASSERT_TRUE(cloud.SendPasswordResetEmail("keeper@example.com").IsCompletedSuccessfully());
    const std::string uid = created.Result().UserId;
    // Lines below Info are left out of the check, so an id may appear there; from Info upwards it
    // must not.
    for (const auto& line : log.Lines())
        if (line.level >= LogLevel::Info) EXPECT_EQ(line.text.find(uid), std::string::npos) << line.text;
}

TEST(EmbeddedAccounts, PasswordResetIsRecordedAndLoggedWithoutSecrets) {
    EmbeddedCloud cloud(":memory:");
    ASSERT_TRUE(cloud.CreateUserWithEmailAndPassword("coach@example.com", "Pa55word!").IsCompletedSuccessfully());
    // Capture starts after the account exists, so the checks below concern only what the reset
    // request logs.
    LogCapture log;
    auto t = cloud.SendPasswordResetEmail(" Coach@Example.com");
    ASSERT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
    // The request is recorded under the normalised address. The unknown address below faults and
    // leaves this list as it is.
    EXPECT_EQ(cloud.PasswordResetRequests(), std::vector<std::string>{"coach@example.com"});
    EXPECT_TRUE(log.Contains("Password reset requested"));
    EXPECT_FALSE(log.Contains("Pa55word!"));
    EXPECT_FALSE(log.Contains("coach@example.com")) << "the log names the account by id only";

    auto unknown = cloud.SendPasswordResetEmail("ghost@example.com");
    ASSERT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(Cause(unknown.Error()), CloudAccountRules::UnknownUser);
    EXPECT_EQ(cloud.PasswordResetRequests().size(), 1u);
}

TEST(EmbeddedAccounts, SessionAndDataPersistAcrossReopeningTheFile) {
    TempDir dir;
    // Declared outside the scopes, because the id from the first store is compared with what the
    // second one reads from the file.
    std::string uid;
    {
        EmbeddedCloud cloud(dir.File());
        ASSERT_TRUE(cloud.IsOpen());
        auto u = cloud.CreateUserWithEmailAndPassword("keeper@example.com", "S3cret-Phrase");
        ASSERT_TRUE(u.IsCompletedSuccessfully()) << u.Error();
        uid = u.Result().UserId;
        ASSERT_TRUE(cloud.WriteJson("Users/" + uid + "/PlayerData", R"({"money":12})").IsCompletedSuccessfully());
    }
    EXPECT_TRUE(fs::exists(dir.path / "cloud.db"));
    {
        EmbeddedCloud cloud(dir.File());
        // No sign-in call was made on this store: the session itself came from the file.
        ASSERT_TRUE(cloud.CurrentUser());
        EXPECT_EQ(cloud.CurrentUser()->UserId, uid);
        EXPECT_EQ(cloud.CurrentUser()->Email, "keeper@example.com");
        auto r = cloud.Read("Users/" + uid + "/PlayerData/money");
        ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.Error();
        EXPECT_EQ(r.Result().AsInt(), 12);
        // The last act before this store closes, so the next one has to find the sign-out on disk.
        cloud.SignOut();
    }
    {
        EmbeddedCloud cloud(dir.File());
        EXPECT_FALSE(cloud.CurrentUser()) << "a sign-out persists too";
        EXPECT_TRUE(cloud.SignInWithEmailAndPassword("keeper@example.com", "S3cret-Phrase").IsCompletedSuccessfully());
    }
    // The password is nowhere in the files in the clear; the hash is Argon2id.
    std::string bytes;
    // Reads each file in the folder and not just cloud.db, so text left in a side file would be
    // found too. All stores are closed by now. The last check below keeps the two searches from
    // passing on empty input.
    for (const auto& entry : fs::directory_iterator(dir.path)) bytes += ReadBytes(entry.path());
    EXPECT_EQ(bytes.find("S3cret-Phrase"), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
    EXPECT_NE(bytes.find("keeper@example.com"), std::string::npos) << "the file was read at all";
}

TEST(EmbeddedAccounts, OfflineFaultsAtOnceAndLocalCallsStillWork) {
    EmbeddedCloud cloud(":memory:");
    // The guest has to sign in while the store is still online; the paths below need the id.
    auto guest = cloud.SignInAnonymously().Result();
    cloud.SetOnline(false);
    auto offline = [](const std::string& error) { return error.find("offline") != std::string::npos; };
    EXPECT_TRUE(offline(cloud.SignInAnonymously().Error()));
    // This call would succeed online, and the sign-in and reset below would fault for an unknown
    // address. All must answer "offline" instead, so the connection is checked before the
    // accounts.
    EXPECT_TRUE(offline(cloud.CreateUserWithEmailAndPassword("a@example.com", "123456").Error()));
    EXPECT_TRUE(offline(cloud.SignInWithEmailAndPassword("a@example.com", "123456").Error()));
    EXPECT_TRUE(offline(cloud.SendPasswordResetEmail("a@example.com").Error()));
    EXPECT_TRUE(offline(cloud.Read("Users/" + guest.UserId).Error()));
    EXPECT_TRUE(offline(cloud.WriteJson("Users/" + guest.UserId + "/X", "1").Error()));
    EXPECT_TRUE(offline(cloud.WriteString("Users/" + guest.UserId + "/X", "s").Error()));
    EXPECT_TRUE(offline(cloud.Remove("Users/" + guest.UserId).Error()));
    // These two answer from local state, so being offline does not change them.
    EXPECT_EQ(cloud.CheckDependencies().Result(), DependencyStatus::Available);
    EXPECT_EQ(cloud.CurrentUser(), guest);

    cloud.SetOnline(true);
    auto r = cloud.Read("Users/" + guest.UserId + "/X");
    ASSERT_TRUE(r.IsCompletedSuccessfully());
    EXPECT_FALSE(r.Result().Exists()) << "nothing was written while offline";
}

TEST(EmbeddedAccounts, MakesItsFolderSetsADamagedFileAsideAndReportsAnUnusablePlace) {
    TempDir dir;
    {
        // Two levels of folders are missing here, and opening the store has to create both.
        EmbeddedCloud made((dir.path / "new" / "data" / "cloud.db").string());
        EXPECT_TRUE(made.IsOpen());
    }
    EXPECT_TRUE(fs::exists(dir.path / "new" / "data" / "cloud.db"));

    // Not a database, or a cut one: never written into, kept aside as it was, and a fresh
    // store takes its place.
    const auto junk = dir.path / "junk.db";
    // The stream on the next line is a temporary, closed at the end of its statement, so the text
    // is on disk before the store opens the file.
    const std::string text = "this is not a database file, just some text that is long enough......";
    { std::ofstream(junk) << text; }
    {
        LogCapture log;
        // Opening a damaged file is expected to log, so printing is off just for that. The switch
        // is static and is put back at once, since a failing ASSERT below would leave the test
        // early.
        Log::SetPrinting(false);
        EmbeddedCloud notDb(junk.string());
        Log::SetPrinting(true);
        EXPECT_TRUE(notDb.IsOpen());
        ASSERT_FALSE(notDb.setAside().empty());
        // The file set aside holds exactly the old bytes, so nothing was written into it first.
        EXPECT_EQ(ReadBytes(notDb.setAside()), text);
        EXPECT_TRUE(log.Contains(notDb.setAside()));
        EXPECT_TRUE(notDb.SignInAnonymously().IsCompletedSuccessfully());
    }
    const auto cut = dir.path / "cut.db";
    {
        EmbeddedCloud full(cut.string());
        ASSERT_TRUE(full.SignInAnonymously().IsCompletedSuccessfully());
        // 200000 characters make the file large enough that cutting it loses real content. The
        // path lies outside the guest's own node, hence the Admin call.
        ASSERT_TRUE(full.AdminWriteJson("Developer/Big", "{\"rows\":\"" + std::string(200000, 'r') + "\"}").IsCompletedSuccessfully());
    }
    // The first third stays intact, so the start of the file still looks right and the damage has
    // to be found beyond it.
    fs::resize_file(cut, fs::file_size(cut) / 3);
    {
        Log::SetPrinting(false);
        EmbeddedCloud damaged(cut.string());
        Log::SetPrinting(true);
        EXPECT_TRUE(damaged.IsOpen());
        EXPECT_FALSE(damaged.setAside().empty()) << "a cut file is found out at open";
    }

    // A plain string obeys the size limit of a JSON body.
    {
        EmbeddedCloud sized((dir.path / "sized.db").string());
        ASSERT_TRUE(sized.SignInAnonymously().IsCompletedSuccessfully());
        const std::string uid = sized.CurrentUser()->UserId;
        // The text alone fills the limit, and the two quotes it needs as JSON take it to
        // MaxBodyBytes + 2.
        auto tooLarge = sized.WriteString("Users/" + uid + "/Name", std::string(CloudTree::MaxBodyBytes, 'x'));
        EXPECT_TRUE(tooLarge.IsFaulted());
        EXPECT_NE(tooLarge.Error().find("too large"), std::string::npos);
        // The refusal concerned that one call only; the same path accepts a shorter text.
        EXPECT_TRUE(sized.WriteString("Users/" + uid + "/Name", "Dax Harrow").IsCompletedSuccessfully());
    }

    // A folder that cannot exist, below a plain file.
    EmbeddedCloud cloud((junk / "sub" / "cloud.db").string());
    EXPECT_FALSE(cloud.IsOpen());
    EXPECT_EQ(cloud.CheckDependencies().Result(), DependencyStatus::UnavailableOther);
    // A store that could not open does not throw. It reports the state through CheckDependencies
    // and faults the calls made on it.
    EXPECT_TRUE(cloud.SignInAnonymously().IsFaulted());
    EXPECT_TRUE(cloud.Read("Developer/Minigames").IsFaulted());
    EXPECT_FALSE(cloud.CurrentUser());
}

}  // namespace

namespace {
// A large tree goes to the file off the frame; a write made after it lands after it.
TEST(EmbeddedAccounts, ALargeTreeIsStoredOffTheFrameAndLaterWritesKeepTheirOrder) {
    TempDir dir;
    EmbeddedCloud cloud(dir.File());
    ASSERT_TRUE(cloud.SignInAnonymously().IsCompletedSuccessfully());
    const std::string path = "Users/" + cloud.CurrentUser()->UserId + "/PlayerData";
    // The long string alone has LargeBodyBytes characters, so the whole body is above that size.
    const std::string big = R"({"playerName":"Long Career","feuds":")" + std::string(EmbeddedCloud::LargeBodyBytes, 'f') + R"("})";
    // The three writes are issued without waiting in between, and the second lies below the node
    // of the first. Were it to land first, the whole-node write would bring "Long Career" back.
    auto large = cloud.WriteJson(path, big);
    auto small = cloud.WriteJson(path + "/playerName", R"("Renamed")");
    // As long as a large body but not JSON. The parse error has to arrive through the task, since
    // the caller has long moved on.
    auto bad = cloud.WriteJson(path + "/x", std::string(EmbeddedCloud::LargeBodyBytes, '{'));
    // Polls up to 5000 times with 1 ms sleeps, so a write that never finishes fails the ASSERTs
    // below instead of hanging the run.
    for (int i = 0; i < 5000 && !(large.IsDone() && small.IsDone() && bad.IsDone()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(large.IsCompletedSuccessfully()) << large.Error();
    ASSERT_TRUE(small.IsCompletedSuccessfully()) << small.Error();
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_NE(bad.Error().find("could not be parsed"), std::string::npos);
    auto read = cloud.Read(path);
    ASSERT_TRUE(read.IsCompletedSuccessfully());
    auto doc = nlohmann::json::parse(read.Result().GetRawJsonValue());
    EXPECT_EQ(doc["playerName"], "Renamed") << "the later write lands last";
    // The long field is still complete, so the small write changed its own field only.
    EXPECT_EQ(doc["feuds"].get<std::string>().size(), EmbeddedCloud::LargeBodyBytes);
}
}  // namespace
