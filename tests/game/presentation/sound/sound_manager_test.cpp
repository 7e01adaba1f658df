#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/core/prefs.h"
#include "game/player/option_store.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_boot.h"
#include "game/presentation/sound/sound_options.h"
#include "tests/game/presentation/sound/sound_fixture.h"

using namespace sound_test;

namespace {

const std::string kLoop = "Sound/Game/music_loop";
const std::string kCalm = "Sound/Game/music_calm";
const std::string kBridge = "Sound/Game/music_bridge";

using SoundManagerTest = SoundTest;

TEST_F(SoundManagerTest, CrossFadeVolumesAtSetTimes) {
  m_Manager->PlayBGM(kLoop, 0.8f, true);  // frames are 0.1 s
  engine::AudioSource* first = m_Manager->CurrentTrack()->Source;
  Frames(10);
  EXPECT_NEAR(first->Volume(), 0.4f, 1e-3);  // half way at 1 s
  Frames(5);
  EXPECT_NEAR(first->Volume(), 0.6f, 1e-3);

  m_Manager->PlayBGM(kCalm, 0.6f, true);  // fades out from its target, 0.8
  engine::AudioSource* second = m_Manager->CurrentTrack()->Source;
  ASSERT_NE(first, second);
  Frames(10);
  EXPECT_NEAR(first->Volume(), 0.4f, 1e-3);
  EXPECT_NEAR(second->Volume(), 0.3f, 1e-3);
  Frames(11);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(m_Manager->FadingTrack(), nullptr);
  EXPECT_NEAR(second->Volume(), 0.6f, 1e-3);
  EXPECT_TRUE(m_Manager->CurrentTrack()->FadeInDone);

  // The music already current is left alone, its fade and loop too.
  const BGMTrack* track = m_Manager->CurrentTrack();
  m_Manager->PlayBGM(kCalm, 0.1f, false);
  EXPECT_EQ(m_Manager->CurrentTrack(), track);
  EXPECT_TRUE(second->Loop());
  // Once faded in, the volume is the caller's.
  m_Manager->BGMVolume(kCalm, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(m_Manager->GetBGMVolume(kCalm), 0.25f);
  EXPECT_EQ(m_Manager->GetBGMVolume(kLoop), 0.0f);

  // What reached the mixer: both pieces played, the first stopped once faded out.
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, kLoop);
  EXPECT_EQ(plays[1].clip, kCalm);
  EXPECT_NEAR(m_Null->VoiceVolume(plays[1].voice), 0.25f, 1e-3);
}

TEST_F(SoundManagerTest, ThirdTrackCutsTheOldestAndStopTwiceStops) {
  m_Manager->PlayBGM(kLoop, 0.8f, true);
  engine::AudioSource* a = m_Manager->CurrentTrack()->Source;
  Frames(5);
  m_Manager->PlayBGM(kCalm, 0.8f, true);
  Frames(5);
  const float bAt = m_Manager->CurrentTrack()->Source->Volume();  // 0.2 after 0.5 s
  EXPECT_NEAR(bAt, 0.2f, 1e-3);
  m_Null->ClearRecords();
  m_Manager->PlayBGM(kBridge, 0.8f, true);
  // The first piece is cut at once, and its source takes the new one.
  ASSERT_GE(m_Null->Records().size(), 2u);
  EXPECT_EQ(m_Null->Records().front().kind, engine::AudioRecord::Kind::Stop);
  EXPECT_EQ(m_Manager->CurrentTrack()->Source, a);
  EXPECT_EQ(a->Clip()->Path(), kBridge);
  EXPECT_EQ(m_Manager->FadingTrack()->ClipName, kCalm);
  EXPECT_NEAR(m_Manager->FadingTrack()->TargetVolume, bAt, 1e-6);  // from its actual volume

  Frames(25);
  EXPECT_EQ(m_Manager->FadingTrack(), nullptr);
  m_Manager->StopBGM(kBridge);
  EXPECT_EQ(m_Manager->CurrentTrack(), nullptr);
  Frames(10);
  EXPECT_NEAR(m_Manager->FadingTrack()->Source->Volume(), 0.4f, 1e-3);
  EXPECT_TRUE(a->IsPlaying());
  m_Manager->StopBGM(kBridge);
  EXPECT_EQ(m_Manager->FadingTrack(), nullptr);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(SoundManagerTest, MutesAndMissingClips) {
  m_Manager->SetBGMMute(true);
  m_Manager->PlayBGM(kLoop, 0.8f, true);
  Frames(30);
  EXPECT_TRUE(m_Manager->IsPlayingBgm());  // playing, silently
  EXPECT_EQ(m_Manager->CurrentTrack()->Source->EffectiveVolume(), 0.0f);
  EXPECT_NEAR(m_Manager->CurrentTrack()->Source->Volume(), 0.8f, 1e-3);
  m_Manager->SetBGMMute(false);
  Frames(1);
  EXPECT_GT(m_Manager->CurrentTrack()->Source->EffectiveVolume(), 0.0f);

  m_Manager->SetUIMute(true);
  EXPECT_EQ(m_Manager->MasterUIVolume(), 0.0f);
  m_Manager->PlayUIOneShot("Sound/Game/button", 0.9f);
  m_Manager->SetUIMute(false);
  m_Manager->PlayUIOneShot("Sound/Game/button", 0.9f);
  m_Manager->PlayUIOneShot("Sound/Game/nothing_here", 0.9f);
  Frames(1);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1].volume, 0.0f);
  EXPECT_NEAR(plays[2].volume, 0.9f, 1e-3);
  EXPECT_EQ(m_Manager->OneShotSource()->Priority(), BFSoundManager::UIPriority);

  // A missing piece still counts as current; a second missing one is the same music.
  m_Manager->StopBGM();
  m_Manager->PlayBGM("Sound/Game/none_a", 0.5f, true);
  const BGMTrack* missing = m_Manager->CurrentTrack();
  m_Manager->PlayBGM("Sound/Game/none_b", 0.5f, true);
  EXPECT_EQ(m_Manager->CurrentTrack(), missing);
  EXPECT_FALSE(m_Manager->IsPlayingBgm());
  EXPECT_NE(m_Manager->ListenerTransform(), nullptr);
}

TEST_F(SoundManagerTest, MuteOptionsSurviveARestart) {
  {
    BFOptionManager options;
    BFSoundOptions::LoadAndApply(options);
    EXPECT_FALSE(m_Manager->BGMMute());
    BFSoundOptions::SetMusicMuted(options, true);
    EXPECT_TRUE(m_Manager->BGMMute());
    EXPECT_EQ(BFPrefs::GetString(BFOptionStore::Key<BFSoundOptionData>()),
              R"({"MasterBGMMute":true,"SFXMute":false,"MasterBGMVolume":1.0,"SFXVolume":1.0})");
  }
  // A restart: fresh preferences and a fresh manager.
  engine::Prefs::ResetCurrent();
  m_Manager->SetBGMMute(false);
  {
    BFOptionManager options;
    BFSoundOptions::LoadAndApply(options);
    EXPECT_TRUE(m_Manager->BGMMute());
    EXPECT_FALSE(m_Manager->UIMute());
    m_Manager->PlayBGM(kLoop, 0.8f, true);
    EXPECT_TRUE(m_Manager->CurrentTrack()->Source->Mute());
    BFSoundOptions::SetEffectsMuted(options, true);
  }
  engine::Prefs::ResetCurrent();
  BFOptionManager options;
  options.LoadOptions();
  EXPECT_EQ(options.GetSoundOption(), (BFSoundOptionData{true, true}));  // the music flag kept
}

// The volumes live in the same record: each setter keeps the other options, values are held
// within [0, 1], and a record stored before the volumes existed plays at full volume.
TEST_F(SoundManagerTest, VolumeOptionsSurviveARestart) {
  BFPrefs::SetString(BFOptionStore::Key<BFSoundOptionData>(), R"({"MasterBGMMute":false,"SFXMute":true})");
  {
    BFOptionManager options;
    BFSoundOptions::LoadAndApply(options);
    EXPECT_EQ(BFSoundOptions::MusicVolume(options.GetSoundOption()), 1.0f);
    EXPECT_EQ(BFSoundOptions::EffectsVolume(options.GetSoundOption()), 0.0f);  // muted
    BFSoundOptions::SetMusicVolume(options, 0.4f);
    BFSoundOptions::SetEffectsVolume(options, 7.0f);
    BFSoundOptions::SetMusicVolume(options, std::nanf(""));
  }
  engine::Prefs::ResetCurrent();
  BFOptionManager options;
  options.LoadOptions();
  const BFSoundOptionData record = options.GetSoundOption();
  EXPECT_TRUE(record.SFXMute);
  EXPECT_FLOAT_EQ(record.MasterBGMVolume, 0.4f);
  EXPECT_FLOAT_EQ(record.SFXVolume, 1.0f);
  EXPECT_FLOAT_EQ(BFSoundOptions::MusicVolume(record), 0.4f);
  BFSoundOptions::SetMusicMuted(options, true);
  EXPECT_EQ(BFSoundOptions::MusicVolume(options.GetSoundOption()), 0.0f);
  EXPECT_FLOAT_EQ(options.GetSoundOption().MasterBGMVolume, 0.4f);
}

// The volumes scale what the sources get, the fade's own levels unchanged; the boot set-up of
// the next start reads them back from the same data folder.
TEST_F(SoundManagerTest, BootAppliesTheStoredVolumesAfterARestart) {
  BFSingleton<BFOptionManager>::SetInstance(nullptr);
  ASSERT_EQ(BFSetUpSound(), m_Manager);
  ASSERT_NE(BFBGMPlayerSet::Player(), nullptr);
  BFOptionManager& options = *BFSingleton<BFOptionManager>::Instance();
  m_Manager->PlayBGM(kLoop, 0.8f, true);
  Frames(10);
  BFSoundOptions::SetMusicVolume(options, 0.5f);  // during the fade: at once
  EXPECT_NEAR(m_Manager->CurrentTrack()->Source->Volume(), 0.2f, 1e-3);
  Frames(5);
  EXPECT_NEAR(m_Manager->CurrentTrack()->Source->Volume(), 0.3f, 1e-3);
  EXPECT_NEAR(m_Manager->GetBGMVolume(kLoop), 0.6f, 1e-3);
  BFSoundOptions::SetEffectsVolume(options, 0.25f);
  BFShutDownSound();
  EXPECT_EQ(BFBGMPlayerSet::Player(), nullptr);

  // A restart: fresh preferences, option manager and sound manager over the same data folder.
  engine::Prefs::ResetCurrent();
  BFSingleton<BFOptionManager>::SetInstance(nullptr);
  BFSingleton<BFSoundManager>::SetInstance(nullptr);
  BFSoundManager* fresh = BFSetUpSound();
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, m_Manager);
  EXPECT_FLOAT_EQ(fresh->MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(fresh->EffectsVolume(), 0.25f);
  m_Null->ClearRecords();
  fresh->PlayBGM(kCalm, 0.8f, true);
  fresh->PlayUIOneShot("Sound/Game/button", 0.8f);
  Frames(25);
  EXPECT_NEAR(fresh->CurrentTrack()->Source->Volume(), 0.4f, 1e-3);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NEAR(plays[1].volume, 0.2f, 1e-3);
  // Muted effects play at 0 whatever the volume.
  BFSoundOptions::SetEffectsMuted(*BFSingleton<BFOptionManager>::Instance(), true);
  EXPECT_EQ(fresh->MasterUIVolume(), 0.0f);
  BFShutDownSound();
}

}  // namespace
