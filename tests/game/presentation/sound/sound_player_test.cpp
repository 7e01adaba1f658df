#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/shared_random.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_player.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "tests/game/presentation/sound/sound_fixture.h"

using namespace sound_test;
using K = IngameSoundKind;

namespace {

using SoundPlayerTest = SoundTest;

template <class T>
T* Make(const char* name = "player") {
  return engine::GameObject::Create(name)->AddComponent<T>();
}

// The players' root: a two-dimensional clip plays at once; a three-dimensional one waits for the
// listener to come within its distance, pauses while the listener is out of hearing and plays
// again once it is back; a stop ends it.
TEST_F(SoundPlayerTest, TheAudioPlayerPlaysAFarClipOnlyWhileTheListenerHearsIt) {
  auto* player = Make<BFAudioPlayer>("far");
  ASSERT_NE(player->Source(), nullptr) << "the player brings its own source";
  const std::shared_ptr<BFSoundData> row = BFSoundPlayer::Lookup(2818);
  ASSERT_NE(row, nullptr);
  player->PlayClip(row->SoundClip, false, 1.0f, true, 1, 1);
  EXPECT_FALSE(player->Source()->IsPlaying()) << "a disabled play plays nothing";
  player->PlayClip(row->SoundClip, true, 1.0f, true, 1, 1);
  EXPECT_TRUE(player->Source()->IsPlaying()) << "two-dimensional: at once";
  player->StopClip();
  EXPECT_FALSE(player->Source()->IsPlaying());

  engine::Transform* listener = m_Manager->ListenerTransform();
  ASSERT_NE(listener, nullptr);
  player->GetTransform()->SetPosition({100, 0, 0});
  player->m_MaxListenDistance = 50;
  player->PlayClip(row->SoundClip, true, 0.5f, false, 1, 50);
  Frames(3);
  EXPECT_FALSE(player->IsActive()) << "out of hearing the clip waits";
  EXPECT_FALSE(player->Source()->IsPlaying());
  listener->SetPosition({80, 0, 0});
  Frames(2);
  EXPECT_TRUE(player->IsActive());
  EXPECT_TRUE(player->Source()->IsPlaying());
  EXPECT_EQ(player->Source()->Volume(), 0.5f);
  listener->SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(player->Source()->IsPaused()) << "a listener that walked away pauses it";
  listener->SetPosition({90, 0, 0});
  Frames(2);
  EXPECT_TRUE(player->Source()->IsPlaying());
  player->StopClip();
  EXPECT_FALSE(player->IsActive());
  EXPECT_FALSE(player->Source()->IsPlaying());
}

TEST_F(SoundPlayerTest, OnePlayPerIdPerFrameAndAPoolThatGrows) {
  auto* pool = Make<BFSoundMultiEffectPlayer>();
  pool->Caching();
  EXPECT_EQ(pool->FreeCount(), 25u);
  auto play = [&](uint32_t id) {
    pool->SetSoundID(id);
    pool->Play();
  };
  play(2818);
  play(2818);  // dropped: the same id in the same frame
  play(3074);
  Frames(1);
  play(2818);
  EXPECT_EQ(Plays().size(), 3u);

  // More overlapping sounds than cached sources: a new source for each extra one.
  for (int i = 0; i < 28; ++i) play(i % 2 ? 2818 : 3074);
  EXPECT_GE(pool->SourceCount(), 29u);
  const size_t grown = pool->SourceCount();
  const size_t busy = pool->BusyCount();
  // Once quiet, at most one source a frame goes back.
  Frames(10);
  EXPECT_GE(pool->BusyCount(), busy - 10);
  Frames(40);
  EXPECT_EQ(pool->BusyCount(), 0u);
  EXPECT_EQ(pool->FreeCount(), grown);

  // Muted effects play at volume 0.
  m_Manager->SetUIMute(true);
  m_Null->ClearRecords();
  play(3330);
  Frames(1);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].volume, 0.0f);
}

TEST_F(SoundPlayerTest, ChannelsDecideWhoPlays) {
  auto* effect = Make<BFSoundEffectPlayer>();
  effect->SetSoundID(IngameSoundTable::LobbyBGMId);  // a music row
  effect->Play();
  Frames(1);
  EXPECT_TRUE(Plays().empty());
  effect->SetSoundID(3842);
  effect->Play();
  Frames(1);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(effect->Source()->Priority(), 128);

  auto* music = Make<BFSoundBGMPlayer>();
  music->SetSoundID(3842);  // an effect row
  music->Play(true);
  EXPECT_EQ(m_Manager->CurrentTrack(), nullptr);
  music->SetSoundID(IngameSoundTable::LobbyBGMId);
  music->Play(true);
  EXPECT_TRUE(music->IsPlaying());

  auto* ui = Make<BFSoundUIPlayer>();
  ui->SetSoundID(BFUISoundIds::Button);
  ui->Play();
  ui->SetVolume(0.5f);
  Frames(1);
  ui->Play();
  Frames(1);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_NEAR(plays[3].volume, 0.5f, 1e-3);  // the row itself changed
  EXPECT_EQ(BFSoundPlayer::Lookup(BFUISoundIds::Button)->Volume, 0.5f);
  ui->SetSoundID(12345);  // unknown: nothing
  ui->Play();
  Frames(1);
  EXPECT_EQ(Plays().size(), 4u);
}

TEST_F(SoundPlayerTest, SpacingOfRepeatedSounds) {
  struct Case {
    const char* name;
    float gap;
    bool second;
  };
  // Stripe and Diagonal share one sound id, so one spacing.
  const Case cases[] = {{"0.05 s apart", 0.05f, false}, {"0.2 s apart", 0.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* system = Make<BFIngameSoundSystem>("stage");
    EXPECT_FALSE(system->PlaySound(K::Block_Stripe));  // nothing plays right after Initialize
    ASSERT_TRUE(system->Initialize());
    EXPECT_FALSE(system->PlaySound(K::Common_StageStart));
    EXPECT_FALSE(system->PlaySound(K::None));
    EXPECT_FALSE(system->PlaySound(K::MaxCount));
    clock().SetFrameDelta(0.2);
    Frames(1);
    EXPECT_TRUE(system->PlaySound(K::Block_Stripe));
    clock().SetFrameDelta(c.gap);
    Frames(1);
    EXPECT_EQ(system->PlaySound(K::Block_Diagonal), c.second);
    EXPECT_TRUE(system->PlaySound(K::Block_Destroy));  // another id keeps its own spacing
    system->Release();
    EXPECT_FALSE(system->PlaySound(K::Block_Destroy));
  }

  // A delayed sound plays after its frame time, whatever the spacing says.
  auto* system = Make<BFIngameSoundSystem>("stage");
  system->Initialize();
  m_Null->ClearRecords();
  clock().SetFrameDelta(0.1);
  system->PlaySoundId(3074, 0.5f);
  Frames(4);
  EXPECT_TRUE(Plays().empty());
  Frames(2);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(system->DelayedCount(), 0u);
}

TEST_F(SoundPlayerTest, MusicFollowsTheStageOrder) {
  BFBGMPlayerSet::ResetLastStageTrack();
  BFBGMPlayerSet::Create();
  engine::SharedRandom::InitState(7);
  auto id = [] { return BFBGMPlayerSet::Player()->SoundID(); };

  // Lobby: stopped music plays the bridge once, then the lobby loop again.
  BFBGMPlayerSet::Play(IngameSoundTable::LobbyBGMId);
  EXPECT_EQ(m_Manager->CurrentTrack()->ClipName, "Sound/Game/music_loop");
  m_Manager->StopBGM();
  BFBGMPlayerSet::ResumeIfStopped();
  EXPECT_EQ(id(), IngameSoundTable::BridgeBGMId);
  EXPECT_FALSE(m_Manager->CurrentTrack()->Source->Loop());
  m_Manager->StopBGM();
  BFBGMPlayerSet::ResumeIfStopped();
  EXPECT_EQ(id(), IngameSoundTable::LobbyBGMId);
  EXPECT_TRUE(m_Manager->CurrentTrack()->Source->Loop());

  // Stages: the first track of the process, then bridge and a new pick in turn.
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    const uint32_t before = BFBGMPlayerSet::LastStageTrack();
    BFBGMPlayerSet::PlayStageMusic();
    std::vector<uint32_t> order{id()};
    if (stage == 0) {
      EXPECT_EQ(id(), IngameSoundTable::FirstStageBGMId);
    } else {
      EXPECT_NE(id(), before);
    }
    for (int i = 0; i < 5; ++i) {
      m_Manager->StopBGM();  // the piece ended
      BFBGMPlayerSet::ContinueStageMusic();
      order.push_back(id());
    }
    for (size_t i = 0; i < order.size(); ++i) {
      if (i % 2 == 1) {
        EXPECT_EQ(order[i], IngameSoundTable::BridgeBGMId) << i;
      } else {
        EXPECT_NE(order[i], IngameSoundTable::BridgeBGMId) << i;
        if (i >= 2) {
          EXPECT_NE(order[i], order[i - 2]) << i;
        }
      }
    }
  }

  // Paused: no watcher restarts the music.
  m_Manager->StopBGM();
  const uint32_t held = id();
  BFAppEnvironment::IsPaused = true;
  BFBGMPlayerSet::ContinueStageMusic();
  BFBGMPlayerSet::ResumeIfStopped();
  EXPECT_EQ(id(), held);
  EXPECT_EQ(m_Manager->CurrentTrack(), nullptr);
  BFAppEnvironment::IsPaused = false;

  // A piece that really ends (a stage piece lasts 30 to 40 s) hands on without help.
  BFBGMPlayerSet::PlayStageMusic();
  const uint32_t first = id();
  clock().SetFrameDelta(1.0);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    BFBGMPlayerSet::ContinueStageMusic();
  }
  EXPECT_NE(id(), first);
  BFBGMPlayerSet::Release();
}

TEST_F(SoundPlayerTest, UISoundOncePerFrame) {
  auto* object = engine::GameObject::Create("button");
  object->SetActive(false);
  auto* click = object->AddComponent<BFUISound>();
  click->SaveSoundID = std::to_string(BFUISoundIds::Button);
  auto* shown = object->AddComponent<BFUISound>();
  shown->SaveSoundID = std::to_string(BFUISoundIds::PopupOpen);
  shown->trigger = BFUISoundTrigger::OnEnable;
  auto* hidden = object->AddComponent<BFUISound>();
  hidden->SaveSoundID = std::to_string(BFUISoundIds::PopupOpen);
  hidden->trigger = BFUISoundTrigger::OnDisable;
  EXPECT_EQ(click->SoundID(), 0u);

  object->SetActive(true);  // the OnEnable sound
  Frames(1);
  EXPECT_EQ(click->SoundID(), BFUISoundIds::Button);
  click->Play();  // the click trigger and the template's binding in one frame
  click->Play();
  Frames(1);
  click->Play();
  Frames(1);
  object->SetActive(false);  // the OnDisable sound
  Frames(1);
  object->SetActive(true);
  Frames(1);
  std::vector<std::string> clips;
  for (const auto& p : Plays()) clips.push_back(p.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"Sound/Game/popup", "Sound/Game/button", "Sound/Game/button",
                                             "Sound/Game/popup", "Sound/Game/popup"}));

  object->SetActive(false);
  auto* hover = object->AddComponent<BFUISound>();
  hover->SaveSoundID = std::to_string(BFUISoundIds::Button);
  hover->trigger = BFUISoundTrigger::OnMouseOver;
  object->SetActive(true);
  Frames(1);
  m_Null->ClearRecords();
  hover->OnHover(true);
  Frames(1);
  hover->OnHover(true);  // repeats the state
  Frames(1);
  hover->OnHover(false);
  Frames(1);
  EXPECT_EQ(Plays().size(), 1u);
}

}  // namespace
