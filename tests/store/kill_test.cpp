// A process killed in the middle of a bulk phase leaves the database file with none of
// that phase's rows and intact otherwise.
#include "platform/paths.h"
#include "store_fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace storetest;

using Abbruch = StoreTest;

TEST_F(Abbruch, KillDuringABulkPhaseLeavesNoneOfItsRows) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        for (int i = 1; i <= 10; ++i) ASSERT_TRUE(t.add("ALT", i, 'A'));
    }
    SQLiteDriverListe().SchliesseConnections(false);

    const pid_t kind = fork();
    ASSERT_NE(kind, -1);
    if (kind == 0) {
        TestTabelle t;
        if (t.open(datei()) != 0) _exit(2);
        // A small cache makes the phase write its pages into the file before the end.
        t.drv()->FDConnection->exec("PRAGMA cache_size=5");
        (void)t.local->trStartCache(true);
        for (int i = 1; i <= 3000; ++i)
            if (!t.add("NEU", i, 'B')) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "userdaten.db-journal")); // the phase had reached the file

    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    EXPECT_EQ(t.local->trUsedRecs(), 10);
    EXPECT_EQ(t.local->trZaehle(1, SQLZusatz::Vergleich("Call", "=", "NEU"), "*"), 0);
    auto st = t.drv()->FDConnection->prepared("PRAGMA integrity_check");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnText(0), "ok");
    st->reset();
    ASSERT_TRUE(t.add("DANACH", 11, 'A'));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 11);
}
