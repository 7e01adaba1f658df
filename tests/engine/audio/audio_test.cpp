/*
 * Synthesises the shipped sounds, checks the recipe parser and note names, and then drives audio
 * sources, the listener and the music player through engine frames. The playback tests share one
 * folder of generated clips and mostly judge the result by what the null backend recorded, so they
 * need no sound device. Each frame moves the clock 0.1 s, and the expected times and frame counts
 * below follow from that step. The last test opens the SDL backend instead and puts the driver
 * setting back afterwards.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_synth.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;
using engine::testing::EngineTest;
using ::testing::HasSubstr;
using Kind = AudioRecord::Kind;

namespace {

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A parse failure is recorded as a test failure and an empty list is returned, so the caller
// carries on and must cope with having no recipes.
std::vector<SoundRecipe> ShippedRecipes() {
  std::string error;
  auto r = ParseSoundRecipes(ReadFile(std::filesystem::path(VELMIRA_TEST_CONTENT_DIR) / "audio/recipes.json"), &error);
  EXPECT_TRUE(r) << error;
  return r ? *r : std::vector<SoundRecipe>{};
}

// The shipped sounds, made once per test process (the music takes a few seconds) and removed
// when it ends.
const std::filesystem::path& ShippedSounds() {
  // Lives in a function-local static: the constructor runs on the first call, inside whichever
  // test asks first, and the destructor runs at process exit. The returned reference stays good
  // until then.
  struct Made {
    std::filesystem::path root;
    Made() {
      // mkdtemp writes the chosen name over the trailing X characters, so this must be a writable
      // array.
      char pattern[] = "/tmp/velmira-audio-XXXXXX";
      root = mkdtemp(pattern);
      std::string error;
      EXPECT_TRUE(WriteSounds(ShippedRecipes(), root, &error)) << error;
    }
    // The error_code overload reports a failed removal without throwing, which would end the
    // process if it happened in a destructor.
    ~Made() {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    }
  };
  static const Made made;
  return made.root;
}

// A fresh engine whose content root holds the shipped sounds, with sound on the null backend.
class AudioTest : public EngineTest {
 protected:
  // The 4 is the number of voices; the test with every voice busy fills exactly that many.
  AudioTest() {
    engine().GetResources().SetContentRoot(ShippedSounds());
    m_Null = AudioSystem::Open(AudioBackendKind::Null, 4).Null();
  }
  // Drops the engine while this class's own members still exist; left to the base class, it would
  // go only after them.
  ~AudioTest() override { m_Engine.reset(); }
  // Creates a new object on each call and leaves the source silent; the test sets it up further
  // and calls Play itself.
  AudioSource* Source(const char* clip, Vector3 at = {}) {
    auto* o = GameObject::Create("source");
    o->GetTransform()->SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    EXPECT_TRUE(s->SetClip(clip));
    return s;
  }
  // Returns a copy in recorded order. A list fetched earlier does not grow, so tests call this
  // again after more frames.
  std::vector<AudioRecord> Of(Kind kind) const {
    std::vector<AudioRecord> out;
    for (const auto& r : m_Null->Records())
      if (r.kind == kind) out.push_back(r);
    return out;
  }

  // Not owned here. It points into the system opened by the constructor, so a test that opens
  // another system must not read records through it.
  NullAudioBackend* m_Null = nullptr;
};

}  // namespace

TEST(SoundSynth, ShippedRecipesMakeDistinctPlayableSounds) {
  auto recipes = ShippedRecipes();
  ASSERT_GE(recipes.size(), 5u);
  std::vector<std::vector<float>> made;
  for (const auto& r : recipes) {
    SCOPED_TRACE(r.path);
    auto samples = Synthesize(r);
    ASSERT_FALSE(samples.empty());
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // Compared before this sound joins the list, so every pair of recipes is checked once and none
    // against itself.
    for (const auto& other : made) EXPECT_NE(other, samples);
    made.push_back(std::move(samples));
  }
  // A WAV of a known length reads back as that length.
  float length = 0;
  NullAudioBackend backend;
  // Half a second at 8000 Hz is 4000 samples, which the decoder must report as 0.5 s.
  SoundRecipe half{"x", 8000, 1.0f, 0.5f, {SynthVoice{}}};
  ASSERT_TRUE(backend.Decode(EncodeWav(Synthesize(half), 8000), length));
  EXPECT_NEAR(length, 0.5f, 1e-3);
  // Six bytes hold no complete WAV header, so decoding must return false.
  EXPECT_FALSE(backend.Decode({'R', 'I', 'F', 'F', 0, 0}, length));
}

TEST(SoundSynth, NotesAndBrokenRecipes) {
  // Equal temperament around A4: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.626, and Bb5
  // thirteen above, 440 * 2^(13/12) = 932.328.
  EXPECT_NEAR(*NoteFrequency("A4"), 440.0f, 1e-3);
  EXPECT_NEAR(*NoteFrequency("C4"), 261.626f, 1e-2);
  EXPECT_NEAR(*NoteFrequency("F#3"), 184.997f, 1e-2);
  EXPECT_NEAR(*NoteFrequency("Bb5"), 932.328f, 1e-2);
  // A note needs a capital letter from A to G, an optional accidental and a one-digit octave.
  for (const char* bad : {"", "H4", "A", "A10", "a4", "C#"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;

  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{}", "\"sounds\" array"},
      {R"({"sounds": [{"voices": [{}]}]})", "needs a \"path\""},
      {R"({"sounds": [{"path": "a"}]})", "non-empty \"voices\""},
      {R"({"sounds": [{"path": "a", "voices": [{"wave": "harp"}]}]})", "\"wave\""},
      {R"({"sounds": [{"path": "a", "voices": [{"note": "Q9"}]}]})", "note"},
      {R"({"sounds": [{"path": "a", "voices": [{"length": 500}]}]})", "\"length\""},
      {R"({"sounds": [{"path": "a", "voices": [{}]}, {"path": "a", "voices": [{}]}]})", "twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSoundRecipes(c.json, &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
  }
  std::string error;
  // A path that climbs out of the folder still parses; it is WriteSounds that refuses it.
  auto outside = ParseSoundRecipes(R"({"sounds": [{"path": "../x", "voices": [{}]}]})");
  ASSERT_TRUE(outside);
  ScopedLogCapture log;
  EXPECT_FALSE(WriteSounds(*outside, std::filesystem::temp_directory_path(), &error));
  EXPECT_THAT(error, HasSubstr("leaves"));
}

TEST_F(AudioTest, ASourcePlaysItsClipUntilItsEndOrUntilStopped) {
  auto* s = Source("Sound/Game/match");
  s->SetVolume(0.8f);
  engine().Tick();
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  auto plays = Of(Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Sound/Game/match");
  // Play came after a single frame, so the record is stamped 0.1 s.
  EXPECT_NEAR(plays[0].time, 0.1, 1e-9);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
  EXPECT_FALSE(plays[0].loop);
  engine().RunFrames(2);  // the clip lasts under 0.2 s
  EXPECT_FALSE(s->IsPlaying());

  s->SetLoop(true);
  s->Play();
  engine().RunFrames(10);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  // Only the explicit Stop is recorded; the first play, which ran to its end, left no Stop record.
  // Its time is 1 + 2 + 10 frames, or 1.3 s.
  EXPECT_EQ(Of(Kind::Stop).size(), 1u);
  EXPECT_NEAR(Of(Kind::Stop)[0].time, 1.3, 1e-9);
}

TEST_F(AudioTest, PauseHoldsTheClipAndMuteSilencesIt) {
  auto* s = Source("Sound/Game/clear");  // 0.74 s
  s->Play();
  engine().RunFrames(3);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  // One second of pause is longer than the whole clip, so the source can resume only if its
  // position was held.
  engine().RunFrames(10);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  engine().RunFrames(4);
  EXPECT_TRUE(s->IsPlaying());  // 0.7 s played
  // Three frames before the pause and five after make 0.8 s, past the clip's 0.74 s.
  engine().RunFrames(1);
  EXPECT_FALSE(s->IsPlaying());

  s->Play();
  s->SetMute(true);
  engine().Tick();
  // Asserted because back() on an empty vector is undefined.
  ASSERT_FALSE(Of(Kind::Volume).empty());
  EXPECT_FLOAT_EQ(Of(Kind::Volume).back().volume, 0.0f);
  s->SetMute(false);
  AudioSystem::Get()->SetMasterVolume(0.5f);
  engine().Tick();
  EXPECT_FLOAT_EQ(Of(Kind::Volume).back().volume, 0.5f);
  EXPECT_EQ(Of(Kind::Volume).size(), 2u);  // unchanged volumes are not sent again
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndStopWithIt) {
  auto* s = Source("Sound/Game/music_loop");
  s->SetVolume(0.6f);
  s->SetLoop(true);
  s->Play();
  auto button = AudioSystem::Get()->LoadClip("Sound/Game/button");
  s->PlayOneShot(button, 0.5f);
  auto plays = Of(Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "Sound/Game/button");
  EXPECT_NE(plays[1].voice, plays[0].voice);
  // The one-shot's scale multiplies the source's volume: 0.5 * 0.6 = 0.3.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.3f);
  s->PlayOneShot(AudioSystem::Get()->LoadClip("Sound/Game/special"));
  s->Stop();
  // No frame has passed, so the loop and both one-shots are still sounding and each gets its own
  // Stop.
  EXPECT_EQ(Of(Kind::Stop).size(), 3u);
}

TEST_F(AudioTest, ThreeDSourcesFadeWithDistanceAndTwoDOnesDoNot) {
  GameObject::Create("listener")->AddComponent<AudioListener>();
  struct Case {
    float distance;
    float volume;
  };
  // Full volume up to the near distance 2, then 2 / distance: 10 gives 0.2 and 20 gives 0.1. Past
  // the far distance 20 it stays at 0.1.
  const Case cases[] = {{1, 1.0f}, {2, 1.0f}, {10, 0.2f}, {20, 0.1f}, {50, 0.1f}};
  for (const Case& c : cases) {
    auto* s = Source("Sound/Game/button", {c.distance, 0, 0});
    s->SetDistances(2, 20);
    s->SetSpatialBlend(1);
    EXPECT_NEAR(s->EffectiveVolume(), c.volume, 1e-5) << c.distance;
    s->SetSpatialBlend(0);
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 1.0f);
    s->SetSpatialBlend(0.5f);
    // The blend mixes the flat and the faded volume: at distance 10, 0.5 + 0.5 * 0.2 = 0.6.
    EXPECT_NEAR(s->EffectiveVolume(), 0.5f + 0.5f * c.volume, 1e-5);
  }
}

TEST_F(AudioTest, WhenEveryVoiceIsBusyTheMoreImportantSourceTakesOne) {
  std::vector<AudioSource*> loops;
  for (int i = 0; i < 4; ++i) {
    auto* s = Source("Sound/Game/music_loop");
    s->SetLoop(true);
    // A lower number matters more, so the 200 makes the first loop the one to give way.
    s->SetPriority(i == 0 ? 200 : 128);
    s->Play();
    loops.push_back(s);
  }
  auto* minor = Source("Sound/Game/match");
  minor->SetPriority(250);
  minor->Play();
  // At 250 it ranks below all four loops, so it gets no voice and nothing is cut off for it.
  EXPECT_FALSE(minor->IsPlaying());
  auto* major = Source("Sound/Game/special");
  major->SetPriority(10);
  major->Play();
  EXPECT_TRUE(major->IsPlaying());
  EXPECT_FALSE(loops[0]->IsPlaying());  // the least important gave its voice up
  EXPECT_TRUE(loops[1]->IsPlaying());
}

TEST_F(AudioTest, MusicCrossFadesFromOnePieceToTheNext) {
  auto* music = GameObject::Create("BGMPlayer")->AddComponent<MusicPlayer>();
  ASSERT_TRUE(music->Play("Sound/Game/music_loop", 0.0f));
  engine().Tick();
  EXPECT_EQ(music->CurrentPath(), "Sound/Game/music_loop");
  int first = Of(Kind::Play)[0].voice;
  EXPECT_FLOAT_EQ(m_Null->VoiceVolume(first), 1.0f);

  ASSERT_TRUE(music->Play("Sound/Game/music_calm", 1.0f));
  int second = Of(Kind::Play)[1].voice;
  EXPECT_TRUE(Of(Kind::Play)[1].loop);
  engine().RunFrames(5);
  // Five frames are half of the one-second fade, and the fade is linear, so both pieces stand at
  // 0.5.
  EXPECT_NEAR(m_Null->VoiceVolume(first), 0.5f, 1e-4);
  EXPECT_NEAR(m_Null->VoiceVolume(second), 0.5f, 1e-4);
  engine().RunFrames(5);
  // The size is tested first so that the index is never read from an empty list.
  EXPECT_TRUE(Of(Kind::Stop).size() == 1u && Of(Kind::Stop)[0].voice == first);
  EXPECT_NEAR(m_Null->VoiceVolume(second), 1.0f, 1e-4);
  EXPECT_EQ(music->CurrentPath(), "Sound/Game/music_calm");

  // Asking again for what plays keeps it; time scale 0 does not hold a fade.
  music->Play("Sound/Game/music_calm", 1.0f);
  EXPECT_EQ(Of(Kind::Play).size(), 2u);
  music->SetMute(true);
  engine().Tick();
  EXPECT_FLOAT_EQ(m_Null->VoiceVolume(second), 0.0f);
  music->SetMute(false);
  Time::SetTimeScale(0);
  music->Stop(0.5f);
  // Six frames are 0.6 s of real time, enough for the 0.5 s fade even with game time standing
  // still.
  engine().RunFrames(6);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(Of(Kind::Stop).size(), 2u);
}

TEST_F(AudioTest, MissingClipsAreAnErrorOnceAndDisabledSourcesGoQuiet) {
  ScopedLogCapture log(LogLevel::Error);
  EXPECT_EQ(AudioSystem::Get()->LoadClip("Sound/none"), nullptr);
  EXPECT_EQ(AudioSystem::Get()->LoadClip("Sound/none"), nullptr);
  EXPECT_EQ(AudioSystem::Get()->LoadClip("../etc/passwd"), nullptr);
  // Two errors from three failed loads: the repeated path is reported once, the path outside the
  // content root once.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  // Backslashes count as slashes, and both spellings give the same clip object, not two equal
  // ones.
  EXPECT_EQ(AudioSystem::Get()->LoadClip("Sound\\Game\\match"), AudioSystem::Get()->LoadClip("Sound/Game/match"));

  auto* s = Source("Sound/Game/music_loop");
  s->SetLoop(true);
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Of(Kind::Stop).size(), 1u);
}

TEST_F(AudioTest, TheSdlBackendPlaysThroughTheMixerOrFallsBackWithOneWarning) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem& sdl = AudioSystem::Open(AudioBackendKind::Sdl, 8);
  EXPECT_STREQ(sdl.BackendName(), "sdl");  // SDL's dummy driver stands in for a device
  if (std::string(sdl.BackendName()) == "sdl") {
    auto clip = sdl.LoadClip("Sound/Game/clear");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.74f, 0.01f);
    auto* s = Source("Sound/Game/clear");
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // The source is destroyed while the system it played through is still open; Close follows.
    Object::DestroyImmediate(s->GetGameObject());
  }
  AudioSystem::Close();

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    ScopedLogCapture log(LogLevel::Warning);
    AudioSystem& fallback = AudioSystem::Open(AudioBackendKind::Sdl);
    // An unknown driver name makes SDL audio fail to open, and the null backend takes over, on
    // which sources still play.
    EXPECT_STREQ(fallback.BackendName(), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    auto* s = Source("Sound/Game/match");
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
  }
  // The environment belongs to the whole process, so a variable that was not set before is
  // removed, not left empty.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}
