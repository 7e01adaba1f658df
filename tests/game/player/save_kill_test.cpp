// A process saving in a loop is killed at random moments; every time, the file it leaves loads
// as one of the accounts it was writing, never a torn one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "save_fixture.h"

using namespace player_test;

namespace {

// A durable save takes milliseconds (two flushes to the disk); each kill comes after none or one
// finished save and a random moment more, so kills land in every step of a save.
// Each account of the loop is MakeAccount(gold): its gold names it, and its mail count (so the
// file size) changes with it.
// Tells the parent through `ready` when the loop starts and after every finished save.
[[noreturn]] void SaveForever(int ready) {
  BFLocalSaveManager store;
  store.Init();
  store.LoadAccount();
  int32_t gold = store.Account().UserData.Gold;
  if (::write(ready, "r", 1) != 1) _exit(4);
  for (;;) {
    store.Account() = MakeAccount(++gold);
    store.MarkDirty();
    if (!store.Flush()) _exit(3);
    if (::write(ready, "s", 1) != 1) _exit(4);
  }
}

TEST_F(SaveTest, KilledWhileSavingLeavesTheOldOrTheNewAccount) {
  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> delayUs(0, 8000);
  std::uniform_int_distribution<int> savesBefore(0, 1);
  int32_t lastGold = 0;
  int progressed = 0;
  constexpr int kKills = 220;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(ready[1]);
    // A finished save first, or none, then a random moment: in a save or between two.
    const int waitSaves = savesBefore(random);
    char byte = 0;
    for (int i = 0; i <= waitSaves; ++i) ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

    BFLocalSaveManager store;
    store.LoadAccount();
    ASSERT_FALSE(store.IsHackingLocalData()) << "kill " << kill;
    ASSERT_TRUE(store.KeptAsidePath().empty()) << "kill " << kill;
    const int32_t gold = store.Account().UserData.Gold;
    ASSERT_GE(gold, lastGold) << "kill " << kill << " lost saved progress";
    // A save reported finished is on the disk.
    if (waitSaves > 0) {
      ASSERT_GT(gold, lastGold) << "kill " << kill << " lost a finished save";
    }
    if (gold > 0) {
      ASSERT_EQ(store.Account(), MakeAccount(gold)) << "kill " << kill;
    }
    progressed += gold > lastGold;
    lastGold = gold;
  }
  RecordProperty("SavesSeenProgressing", progressed);
  EXPECT_TRUE(m_Events.empty());
}

}  // namespace
