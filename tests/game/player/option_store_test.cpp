/*
 * Checks how option records go from memory to prefs and back. Records are loaded or changed
 * through an option manager, the prefs object is dropped, and the stored JSON or a second manager
 * then shows what was really kept. The save fixture gives each test its own data folder, so the
 * first load finds no records. Listeners hear of a load and of real changes.
 */
#include <any>

#include "engine/core/prefs.h"
#include "game/core/prefs.h"
#include "game/player/option_store.h"
#include "save_fixture.h"

using namespace player_test;

namespace {

using OptionStoreTest = SaveTest;

engine::Prefs& Reload() {
  engine::Prefs::ResetCurrent();
  return engine::Prefs::Current();
}

// LoadOptions itself must write the missing records: nothing is set here, yet all three keys hold
// text after the reload.
TEST_F(OptionStoreTest, FirstStartWritesTheDefaults) {
  BFOptionManager options;
  options.LoadOptions();
  Reload();
  EXPECT_EQ(BFPrefs::GetString(BFOptionStore::Key<BFSoundOptionData>()),
            R"({"MasterBGMMute":false,"SFXMute":false,"MasterBGMVolume":1.0,"SFXVolume":1.0})");
  EXPECT_EQ(BFPrefs::GetString(BFOptionStore::Key<BFPushOptionData>()), R"({"UsePush":true,"UseGlobalPush":true})");
  EXPECT_EQ(BFPrefs::GetString(BFOptionStore::Key<BFAppEvaluateOptionData>()),
            R"({"AppEvaluateShowType":0,"AfterShowCheckStartUtcTicks":"0"})");
  // The key is a fixed prefix, the record's type name and a format number, so changing any of them
  // leaves the stored entry unread.
  EXPECT_EQ(BFOptionStore::Key<BFSoundOptionData>(), "C4289AC9-D2AD-4C31-A11C-6DB7155412F3BFSoundOptionData0.0.0.2");
}

TEST_F(OptionStoreTest, StoredRecordsAreReadAndDamagedOnesFallBack) {
  const std::string sound = BFOptionStore::Key<BFSoundOptionData>();
  const std::string push = BFOptionStore::Key<BFPushOptionData>();
  const std::string rating = BFOptionStore::Key<BFAppEvaluateOptionData>();
  BFPrefs::SetString(sound, R"({"MasterBGMMute":true,"SFXMute":false})");
  BFPrefs::SetString(push, R"({"UsePush":fals)");  // cut off
  BFPrefs::SetString(rating, "");
  // An older version's entry is never read and stays.
  BFPrefs::SetString("C4289AC9-D2AD-4C31-A11C-6DB7155412F3BFSoundOptionData0.0.0.1", R"({"SFXMute":true})");

  BFOptionManager options;
  options.LoadOptions();
  EXPECT_TRUE(options.GetSoundOption().MasterBGMMute);
  EXPECT_FALSE(options.GetSoundOption().SFXMute);
  // One unreadable value costs the whole push record, which returns to its defaults.
  EXPECT_EQ(options.GetPushOption(), BFPushOptionData::Defaults());
  EXPECT_EQ(options.GetAppEvaluateOption().AfterShowCheckStartUtcTicks, "");  // empty text: all zero
  Reload();
  EXPECT_EQ(BFPrefs::GetString(push), R"({"UsePush":true,"UseGlobalPush":true})");  // rewritten
  EXPECT_TRUE(BFPrefs::HasKey("C4289AC9-D2AD-4C31-A11C-6DB7155412F3BFSoundOptionData0.0.0.1"));
}

TEST_F(OptionStoreTest, ChangesAreSavedAtOnceAndOnlyWhenDifferent) {
  BFOptionManager options;
  int soundCalls = 0;
  // Registered before LoadOptions, so the load counts as the first call.
  options.AddListener(BFOptionType::Sound, [&](const std::any& record) {
    ++soundCalls;
    EXPECT_NE(std::any_cast<BFSoundOptionData>(&record), nullptr);
  });
  options.LoadOptions();
  EXPECT_EQ(soundCalls, 1);

  options.SetSoundOption(options.GetSoundOption());
  EXPECT_EQ(soundCalls, 1);
  options.SetSoundOption({true, true});
  EXPECT_EQ(soundCalls, 2);
  options.SetPushOption({false, true});
  BFAppEvaluateOptionData rating{AppEvaluateShowType::AfterShow, "638000000000000000"};
  options.SetAppEvaluateOption(rating);

  // No save call comes before this reload, so the setters must have stored the values themselves.
  Reload();
  BFOptionManager next;
  next.LoadOptions();
  EXPECT_EQ(next.GetSoundOption(), (BFSoundOptionData{true, true}));
  EXPECT_EQ(next.GetPushOption(), (BFPushOptionData{false, true}));
  EXPECT_EQ(next.GetAppEvaluateOption(), rating);
  EXPECT_FALSE((BFAppEvaluateOptionData{} == BFAppEvaluateOptionData{}));  // no ticks: never equal
}

}  // namespace
