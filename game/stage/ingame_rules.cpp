/*
 * Connects the rule objects of one stage to the stage builder's board, play state, scanner and
 * random source, and takes them apart again. Wire hands the parts pointers to each other and to
 * the builder's objects, so those objects have to stay in place until Release. Wire starts with a
 * Release of its own, so the rules can be wired again for the next stage without a separate call.
 * The two small adapters answer the questions of the resolver and the skills, with a neutral
 * answer while their pointer is null.
 */
#include "game/stage/ingame_rules.h"

#include "game/pipeline/board_director.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_board_builder.h"

// Processor is declared before EndTurn in the class, so it is already constructed when EndTurn
// receives it; member order matters here, not the order of this list.
BFIngameRules::BFIngameRules(BFStageBoardBuilder& stage, BFBoardDirector& director)
    : EndTurn(Processor, stage.Board, stage.PlayState, director, stage.Random), m_Stage(stage), m_Director(director) {}

bool BFIngameRules::Players::CurrentPlayerCollectsBlock(const BFBoardBlock& block) const {
  IngamePlayer* local = List != nullptr ? List->GetLocal() : nullptr;
  return local != nullptr && local->Items.ChargeWeaponSkills(&block);
}

int32_t BFIngameRules::MissionView::FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                                     BlockPropExtKind propExt, CellLayerKind layer,
                                                     bool special) const {
  return State != nullptr ? State->FindMissionIndex(BFMissionQuery{colour, kind, prop, propExt, layer, special}) : -1;
}

bool BFIngameRules::MissionView::IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                                   BlockPropExtKind propExt, CellLayerKind layer, bool special) const {
  return State != nullptr && State->IsMissionComplete(BFMissionQuery{colour, kind, prop, propExt, layer, special});
}

int32_t BFIngameRules::MissionView::MovesLeft() const { return State != nullptr ? State->MovesLeft : 0; }

void BFIngameRules::Wire(IngamePlayerList* players, IngameInputState* input) {
  Release();
  BFBoardModel& board = m_Stage.Board;
  BFStagePlayState& play = m_Stage.PlayState;
  m_Players.List = players;
  Score.Initialize(&play, m_Common);
  Missions.Setup(&play, &board, &m_Stage.Random);
  Missions.SetCommonTable(m_Common);
  Processor.Init(&board, &play, &m_Stage.System, &m_Director, &Score, &m_Stage.Scanner, &Missions, &m_Stage.Random,
                 &m_Players, input);
  Processor.SetGameProperties(&m_Stage.Properties());
  Processor.SetCommonTable(m_Common);
  Processor.SetContentsTable(m_Contents);
  Processor.ResetForTurn();
  // The callback captures this object, while the builder that keeps it is owned elsewhere. Release
  // has to clear it, or the builder could call into rules that are gone.
  m_Stage.ReportRefillMatches = [this] { Processor.ReportRefillMatches(); };
  EndTurn.SetStepDown(&m_Stage.System);
  m_SpreadFactory.Init(&board, &m_Players, &Processor, &m_Stage.Random, &m_Director, &play, &Score);
  Spread.Init(&board, &Processor, &m_Players, &m_SpreadFactory);
  m_SpreadFactory.Release();
  m_Stage.Shuffle.Init(&board, &m_Stage.Scanner, &m_Director, nullptr, &m_Stage.Random, &m_Stage.Properties());
  Hint.Init(&board, &m_Stage.Scanner, &m_Director, input, &m_Stage.Services);
  Finish.Init(&Processor, &board, &play, &m_Director, &Score, &m_Stage.Random, &m_Stage.Properties(), m_Contents);
  m_MissionView.State = &play;
  SkillEffects.Setup(&board, players, &Processor, &m_Stage.System, &m_Director, nullptr, nullptr, &m_MissionView,
                     &m_Stage.Random, &m_Stage.Scanner);
  Skills.Setup(&SkillEffects);
  Skills.TargetsMarked = &m_Stage.SkillTargetsMarked;
  m_Wired = true;
}

// Takes the parts down in the reverse order of Wire, so a part goes before those it was wired
// onto. The tables from SetTables are kept for the next Wire.
void BFIngameRules::Release() {
  if (!m_Wired) return;
  Skills.Release();
  Skills.TargetsMarked = nullptr;
  SkillEffects.Release();
  Finish.Release();
  Hint.Release();
  Spread.Release();
  Processor.Release();
  Missions.Release();
  Score.Release();
  m_Stage.ReportRefillMatches = nullptr;
  m_Players.List = nullptr;
  m_Wired = false;
}
