// The shipped sound table: every stage sound kind, the music and the UI sounds have a row on
// the right channel whose generated clip loads, and the sounds a player must tell apart are
// made differently.
#include <algorithm>
#include <set>

#include "engine/audio/sound_synth.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_player.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "tests/game/presentation/sound/sound_fixture.h"

using namespace sound_test;
using K = IngameSoundKind;

namespace {

using SoundTableTest = SoundTest;

TEST_F(SoundTableTest, EveryKindMusicAndUISoundHasARowWithAClip) {
  std::set<uint32_t> ids;
  for (int32_t k = 1; k < static_cast<int32_t>(K::MaxCount); ++k) {
    SCOPED_TRACE(IngameSoundTable::Name(static_cast<K>(k)));
    const uint32_t id = IngameSoundTable::GetSoundId(static_cast<K>(k));
    auto row = BFSoundPlayer::Lookup(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SoundType, SoundChannel::Effect);
    EXPECT_FALSE(row->IsLoop);
    EXPECT_GT(row->Volume, 0.0f);
    EXPECT_TRUE(BFSoundManager::GetClip(row->SoundClip)) << row->SoundClip;
    ids.insert(id);
  }
  // Stripe and Diagonal, Destroy and FishTargetMoveEnd, and four more pairs share a sound.
  EXPECT_EQ(ids.size(), 84u);

  struct Music {
    uint32_t id;
    bool loop;
  };
  for (const Music m : {Music{IngameSoundTable::LobbyBGMId, true}, Music{IngameSoundTable::BridgeBGMId, false},
                        Music{1538, false}, Music{768771, false}, Music{769027, false}, Music{769283, false}}) {
    SCOPED_TRACE(m.id);
    auto row = BFSoundPlayer::Lookup(m.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SoundType, SoundChannel::BGM);
    EXPECT_EQ(row->IsLoop, m.loop);
    EXPECT_TRUE(BFSoundManager::GetClip(row->SoundClip));
  }
  for (uint32_t id : {BFUISoundIds::Button, BFUISoundIds::PopupOpen, BFUISoundIds::RouletteTick,
                      BFUISoundIds::RouletteResult, BFUISoundIds::GoldInc, BFUISoundIds::StarInc}) {
    SCOPED_TRACE(id);
    auto row = BFSoundPlayer::Lookup(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SoundType, SoundChannel::UI);
    EXPECT_TRUE(BFSoundManager::GetClip(row->SoundClip));
  }
  EXPECT_FALSE(BFSoundPlayer::Lookup(0));
}

// A match and a special, a clear and a fail, a good and a wrong swap each have their own clip,
// and a clear climbs where a fail falls.
TEST_F(SoundTableTest, SoundsAPlayerMustTellApartAreMadeDifferently) {
  auto clip = [](K k) { return BFSoundPlayer::Lookup(IngameSoundTable::GetSoundId(k))->SoundClip; };
  const std::set<std::string> apart = {clip(K::Block_Destroy),       clip(K::Block_MakeSpecialBlock),
                                       clip(K::Common_WinMessage),   clip(K::Common_LoseMessage),
                                       clip(K::Common_SwapSuccess),  clip(K::Common_WrongSwap),
                                       clip(K::Block_BombExplosion), clip(K::Block_Stripe)};
  EXPECT_EQ(apart.size(), 8u);

  std::ifstream in(std::filesystem::path(VELMIRA_TEST_CONTENT_DIR) / "audio/recipes.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto recipes = engine::ParseSoundRecipes(text.str());
  ASSERT_TRUE(recipes);
  auto recipe = [&](const std::string& path) -> const engine::SoundRecipe& {
    auto it = std::find_if(recipes->begin(), recipes->end(), [&](const auto& r) { return r.path == path; });
    EXPECT_NE(it, recipes->end()) << path;
    return *it;
  };
  // The pitch of the voice that starts last against the one that starts first.
  auto climb = [](const engine::SoundRecipe& r) {
    auto [first, last] = std::minmax_element(r.voices.begin(), r.voices.end(),
                                             [](const auto& a, const auto& b) { return a.start < b.start; });
    return last->frequency - first->frequency;
  };
  EXPECT_GT(climb(recipe(clip(K::Common_WinMessage))), 0.0f);
  EXPECT_LT(climb(recipe(clip(K::Common_LoseMessage))), 0.0f);
  // A special lasts well beyond a plain match.
  const auto length = [](const engine::SoundRecipe& r) { return engine::Synthesize(r).size() / float(r.sampleRate); };
  EXPECT_GT(length(recipe(clip(K::Block_MakeSpecialBlock))), 2.0f * length(recipe(clip(K::Block_Destroy))));
}

}  // namespace
