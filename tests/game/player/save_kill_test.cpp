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

// A durable save takes a few milliseconds (two flushes to the disk), so the kills are spread over
// tens of milliseconds to land in every step of many saves.
// Each account of the loop is MakeAccount(gold): its gold names it, and its mail count (so the
// file size) changes with it.
// Tells the parent through `ready` when the loop starts, so the kills land inside it.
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
  }
}

TEST_F(SaveTest, KilledWhileSavingLeavesTheOldOrTheNewAccount) {
  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int32_t lastGold = 0;
  int progressed = 0;
  constexpr int kKills = 220;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

    BFLocalSaveManager store;
    store.LoadAccount();
    ASSERT_FALSE(store.IsHackingLocalData()) << "kill " << kill;
    ASSERT_TRUE(store.KeptAsidePath().empty()) << "kill " << kill;
    const int32_t gold = store.Account().UserData.Gold;
    ASSERT_GE(gold, lastGold) << "kill " << kill << " lost saved progress";
    if (gold > 0) {
      ASSERT_EQ(store.Account(), MakeAccount(gold)) << "kill " << kill;
    }
    progressed += gold > lastGold;
    lastGold = gold;
  }
  // Many kills land after a finished save: the loop has really been saving.
  EXPECT_GT(progressed, kKills / 10);
  RecordProperty("SavesSeenProgressing", progressed);
  EXPECT_TRUE(m_Events.empty());
}

}  // namespace
