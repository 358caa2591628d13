/*
 * Drives update checks through the editor's update menu and through opening the editor, and
 * compares what the header then shows and what the settings store. A test first routes checks to
 * one kind of server answer, then opens the editor, waits for the checker's outcome and ticks the
 * editor by hand so that it displays it. Some tests set the checker's result directly to hold a
 * state that a real check would pass through too quickly. The route must stay in place until a
 * running check has ended, which the fixture's destructor sees to.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/processor/update_test_support.h"
#include "tests/support/case_names.h"

namespace tidewinder
{
namespace
{

constexpr int outcomeTimeoutMs = 20000;

// The editor's side of the update check, against the local HTTPS server of the update checker's tests.
struct UpdateControls : testing::EditorTest
{
    // Runs once per suite, so the tests of one suite share a server, while the suites derived from
    // this fixture each start their own.
    static void SetUpTestSuite() { server = std::make_unique<UpdateTestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running at all.
        ASSERT_TRUE (server->isRunning()) << "the local update server did not start";
    }

    // Every check goes to the server's answer of this kind.
    void answerWith (const char* kind) { route = std::make_unique<ScopedLoopbackRoute> (server->portOf (kind), server->getAuthority()); }

    UpdateChecker::Result waitForTheCheck() { return waitForOutcome (processor.updateChecker, outcomeTimeoutMs); }

    void storeAutomaticCheck (bool enabled, double lastCheck)
    {
        auto settings = home.settings();
        settings.setValue ("autoUpdateCheck", enabled);
        settings.setValue ("lastUpdateCheck", lastCheck);
    }

    double lastCheck() { return home.settings().getDoubleValue ("lastUpdateCheck"); }

    // The integer division drops the milliseconds before the cast, so times are whole seconds and
    // can be compared with == even as doubles.
    static double now() { return (double) (juce::Time::currentTimeMillis() / 1000); }

    // This body runs before the members and the base class are destroyed: the check ends while its
    // route still stands, then the editor goes before the processor it shows.
    ~UpdateControls() override
    {
        waitForTheCheck(); // before the route goes
        editor.reset();
    }

    static inline std::unique_ptr<UpdateTestServer> server;
    std::unique_ptr<ScopedLoopbackRoute> route;
};

struct AnswerCase
{
    const char* description;
    const char* kind;
    const char* status;  // the status text once the check is over
    const char* button;  // the update button's text when it shows, else empty
};

struct UpdateAnswers : UpdateControls, ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P (UpdateAnswers, CheckNowShowsWhatTheServerSays)
{
    answerWith (GetParam().kind);
    open();
    auto in = inspect();

    // Item 1 is "Check now". The status text must change at once, without waiting for a tick.
    in.chooseFromUpdateMenu (1);
    EXPECT_EQ (in.statusLabel().getText(), "Checking...");
    // A check the user asked for is not silent, so it also reports "Up to date" and failures,
    // which an automatic one keeps to itself.
    EXPECT_FALSE (waitForTheCheck().silent);
    in.tickThrice();

    EXPECT_EQ (in.statusLabel().getText(), GetParam().status);
    EXPECT_TRUE (in.versionButton().isEnabled());
    const juce::String button (GetParam().button);
    EXPECT_EQ (in.updateButton().isVisible(), button.isNotEmpty());
    // While hidden, the button keeps its neutral text.
    EXPECT_EQ (in.updateButton().getButtonText(), button.isNotEmpty() ? button : "Check for Updates");
    if (button.isNotEmpty())
        EXPECT_EQ (in.updateButton().getTooltip(), "Open the Tidewinder page in your browser to download version 1.2.0.");
}

INSTANTIATE_TEST_SUITE_P (Server, UpdateAnswers,
                          ::testing::Values (AnswerCase { "newer", "manifest", "", "Get 1.2.0" },
                                             AnswerCase { "equal", "current", "Up to date", "" },
                                             AnswerCase { "failed", "missing", "Update check failed", "" }),
                          testing::CaseName {});

TEST_F (UpdateControls, WhileAChecksRunsTheVersionButtonWaits)
{
    answerWith ("manifest");
    open();
    auto in = inspect();
    // Setting the result by hand holds the checking state for as long as the test needs it; a real
    // check could end before the ticks.
    processor.updateChecker.setResult (UpdateChecker::checking, {}); // as a check in flight leaves it

    in.tickThrice();
    EXPECT_EQ (in.statusLabel().getText(), "Checking...");
    EXPECT_FALSE (in.versionButton().isEnabled());

    processor.updateChecker.setResult (UpdateChecker::upToDate, "1.0.0");
    in.tickThrice();
    EXPECT_TRUE (in.versionButton().isEnabled());
}

struct DayCase
{
    const char* description;
    // Subtracted from the present time to give the stored one, so a negative value puts the last
    // check in the future.
    double secondsSinceLastCheck;
    bool checks;
};

struct AutomaticCheck : UpdateControls, ::testing::WithParamInterface<DayCase>
{
};

// The second may turn between storing the time and opening the editor: such a try is repeated,
// from a checker without the result of any check that try started.
TEST_P (AutomaticCheck, RunsSilentlyWhenTheLastCheckIsADayOld)
{
    answerWith ("manifest");
    double stored = 0.0;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // The order matters: the editor goes first, then a check it started runs out, and only
        // then is the result cleared. Cleared earlier, it could be overwritten by that check's
        // late outcome.
        editor.reset();
        waitForTheCheck();
        processor.updateChecker.setResult (UpdateChecker::idle, {});
        const auto before = now();
        stored = before - GetParam().secondsSinceLastCheck;
        storeAutomaticCheck (true, stored);
        open();
        // The same second before and after opening means the editor saw exactly the intended age.
        // Otherwise 86399 seconds could have become 86400, and the check would rightly run.
        if (now() == before)
            break;
    }

    const auto result = waitForTheCheck();
    if (! GetParam().checks)
    {
        EXPECT_EQ (result.status, UpdateChecker::idle);
        // Exact equality holds because the stored time is in whole seconds and must not have been
        // written again.
        EXPECT_EQ (lastCheck(), stored);
        return;
    }

    EXPECT_EQ (result.status, UpdateChecker::updateAvailable);
    EXPECT_TRUE (result.silent);
    EXPECT_NEAR (lastCheck(), now(), 2.0); // the time of this check

    // A silent check speaks only of a newer version.
    auto in = inspect();
    in.tickThrice();
    EXPECT_EQ (in.statusLabel().getText(), "");
    EXPECT_TRUE (in.updateButton().isVisible());
    EXPECT_EQ (in.updateButton().getButtonText(), "Get 1.2.0");
}

// The limit is inclusive: at 86400 seconds, 24 x 60 x 60, the check runs, one second earlier it
// does not. A last check an hour in the future also counts as due, so a clock set back cannot hold
// off checks until it catches up.
INSTANTIATE_TEST_SUITE_P (Days, AutomaticCheck,
                          ::testing::Values (DayCase { "a_second_short_of_a_day", 86399.0, false },
                                             DayCase { "a_day", 86400.0, true },
                                             DayCase { "never_checked", 1.0e12, true },
                                             DayCase { "clock_gone_back", -3600.0, true }),
                          testing::CaseName {});

TEST_F (UpdateControls, WithAutomaticChecksOffOpeningChecksNothingAndWritesNothing)
{
    answerWith ("manifest");
    // A last check at 0 is long overdue, so only the switch keeps the check from running.
    storeAutomaticCheck (false, 0.0);
    open();

    EXPECT_EQ (waitForTheCheck().status, UpdateChecker::idle);
    EXPECT_EQ (lastCheck(), 0.0);
}

TEST_F (UpdateControls, SwitchingAutomaticChecksOnChecksAtOnceAndSwitchingThemOffDoesNot)
{
    answerWith ("current");
    open();
    auto in = inspect();

    in.chooseFromUpdateMenu (2);
    EXPECT_TRUE (home.settings().getBoolValue ("autoUpdateCheck"));
    EXPECT_EQ (in.statusLabel().getText(), "Checking...");
    EXPECT_EQ (waitForTheCheck().status, UpdateChecker::upToDate);

    // Clears the first check's outcome, so that a check started by switching off would show as a
    // status other than idle.
    processor.updateChecker.setResult (UpdateChecker::idle, {});
    in.chooseFromUpdateMenu (2);
    // The fallback of true would be returned if the key were missing, so this proves that false
    // was really stored.
    EXPECT_FALSE (home.settings().getBoolValue ("autoUpdateCheck", true));
    EXPECT_EQ (processor.updateChecker.getResult().status, UpdateChecker::idle);
}

TEST_F (UpdateControls, TheUpdateMenuOffersTheChecksAndTheZoomSteps)
{
    // On for the tick, and checked just now so that opening starts no check; this test sets up no
    // route.
    storeAutomaticCheck (true, now());
    auto& editor = open();

    const auto menu = inspect().updateMenu();
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        items.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " ticked" : "")
                   + (item.isSeparator ? "separator" : ""));
    }
    EXPECT_EQ (items, juce::StringArray ({ "1 Check now", "2 Check automatically (about once a day) ticked", "0 separator",
                                           "0 Zoom", "23040 70%", "23041 85%", "23042 100% ticked", "23043 125%",
                                           "23044 150%", "23045 200%" }));

    // The update menu takes the zoom ids as well as its own 1 and 2. Offset 1 is the 85% step,
    // 1000 x 0.85 = 850 wide.
    inspect().chooseFromUpdateMenu (velk_ui::ZoomSettings::firstMenuItemId + 1);
    EXPECT_EQ (editor.getWidth(), 850);
    EXPECT_DOUBLE_EQ (home.settings().getDoubleValue ("zoom"), 0.85);
}

} // namespace
} // namespace tidewinder
