#pragma once
// The game tuning asset's fields in declaration order: X(type, name, default) per field.
// Everything that walks the asset (declaration, copy, overrides, counts) expands this list,
// so a field is added, renamed or retyped here and nowhere else. Type names resolve inside
// BFGamePropertyData (ColorList and the other list aliases are declared there).
// clang-format off
#define BF_GAME_PROPERTY_FIELDS(X)                                                                                                  \
    /* Debug: any two neighbouring cells can be swapped; the swap checks are skipped */                                             \
    X(bool, m_DebugSwapMode, false)                                                                                                 \
    X(bool, m_DebugUnbeatableMode, false) /* unused by the game */                                                                  \
    X(bool, m_DebugInfiniteSkillMode, false) /* unused by the game */                                                               \
    /* Debug: the finish-time sequence adds no grade points for the special blocks it makes from the remaining */                   \
    /* moves */                                                                                                                     \
    X(bool, m_DebugInfiniteFinishTimeDirect, false)                                                                                 \
    /* Debug: the in-game sound player plays nothing */                                                                             \
    X(bool, m_DebugDisableSound, false)                                                                                             \
    /* Debug: the in-game effect manager plays no effect */                                                                         \
    X(bool, m_DebugDisableEffect, false)                                                                                            \
    /* Debug: the block-destroyed effect is not shown */                                                                            \
    X(bool, m_DebugDisableDestroyEffect, false)                                                                                     \
    X(bool, m_DebugRaidAndPvpAITestMode, false) /* unused by the game */                                                            \
    X(bool, m_DebugShowFulldownNumber, false) /* unused by the game */                                                              \
    /* Debug: the finish-time effect is not played */                                                                               \
    X(bool, m_DebugDisableFinishTimeDirect, false)                                                                                  \
    /* Debug: the common 2D effects are not played */                                                                               \
    X(bool, m_DebugDisableCommon2DEffect, false)                                                                                    \
    X(bool, m_DebugProfilerMode, false) /* unused by the game */                                                                    \
    /* Debug: detailed UI logging (read through GetDebugUIDeepLogMode) */                                                           \
    X(bool, m_DebugUIDeepLogMode, false)                                                                                            \
    X(bool, m_RenderBlockFullStepDownDebugMode, false) /* unused by the game */                                                     \
    /* Debug fall view: steps are matched by the unadjusted fall turn instead of the adjusted one */                                \
    X(bool, m_RenderBlockFullStepDownDebugModeUseOriginalTurn, false)                                                               \
    /* Debug: the one-more chance (new blocks placed so that a special block can be made, at the stage's rate) */                   \
    /* is never taken */                                                                                                            \
    X(bool, m_DebugDisableOneMoreMode, false)                                                                                       \
    X(std::int32_t, m_DebugRaidMonsterDamagePerBlock, 1) /* unused by the game */                                                   \
    /* Debug: one-shot flag of the debug tools; the in-game phase clears it when it next tests the one-more */                      \
    /* chance */                                                                                                                    \
    X(bool, m_DebugUseCheatKeyDestroyBlock, false)                                                                                  \
    X(bool, m_DebugNotUseAIDelayTimeMode, false) /* unused by the game */                                                           \
    X(bool, m_DebugShowSoundLog, false) /* unused by the game */                                                                    \
    X(std::int32_t, m_LevelTestPlayerAIRandomSeed, 0) /* unused by the game */                                                      \
    X(LevelTestStageMapSelectType, m_LevelTestStageMapSelectType, LevelTestStageMapSelectType::A) /* unused by the game */          \
    X(std::int32_t, m_LevelTestCount, 500) /* unused by the game */                                                                 \
    X(std::int32_t, m_LevelTestAllFieldStartFieldLevel, 1) /* unused by the game */                                                 \
    X(std::int32_t, m_LevelTestAllFieldLastFieldLevel, 300) /* unused by the game */                                                \
    X(LevelTestMapType, m_LevelTestMapType, LevelTestMapType::All) /* unused by the game */                                         \
    X(BoolList, m_WeaponUseForLevelTestAllWeapon, BoolList(6, true)) /* unused by the game */                                       \
    X(float, m_StageToolWinRateCheckTestRate, 0.01f) /* unused by the game */                                                       \
    X(std::int32_t, m_StageToolZeroWinRateCheckTestCount, 50) /* unused by the game */                                              \
    X(TestCommandProcessorType, m_TestExecuteCommandProcessorType, TestCommandProcessorType::None) /* unused by the game */         \
    X(std::string, m_TestAccountID, {}) /* unused by the game */                                                                    \
    X(std::string, m_TestPlatformID, {}) /* unused by the game */                                                                   \
    X(bool, m_TestPlatformLogined, false) /* unused by the game */                                                                  \
    X(bool, m_ShowLevelTestLog, false) /* unused by the game */                                                                     \
    X(bool, m_ShowDebugBlockLog, false) /* unused by the game */                                                                    \
    X(bool, m_ShowFulldownLog, false) /* unused by the game */                                                                      \
    /* Chance, 0 to 1, that an automatic move uses a randomly chosen available item; 0 turns it off */                              \
    X(float, m_UseConsumeItemRate, 0.0f)                                                                                            \
    X(bool, m_DebugForceTurnDirect, false) /* unused by the game */                                                                 \
    X(bool, m_DebugUseExistCheckDropRate, false) /* unused by the game */                                                           \
    X(std::uint32_t, m_FindRandomSeedMaxFieldLevel, 60u) /* unused by the game */                                                   \
    X(bool, m_DebugSimulatorUseSubRandomSeed, false) /* unused by the game */                                                       \
    X(bool, m_DebugSimulatorUseInfiniteMoveTurn, false) /* unused by the game */                                                    \
    X(bool, m_DebugUseZoveSkillForTool, true) /* unused by the game */                                                              \
    /* Last diagnostic text that the board logic writes when a stage runs into an inconsistency (stage, turn */                     \
    /* and seeds); for the stage tools */                                                                                           \
    X(std::string, m_StageEditorErrorString, {})                                                                                    \
    /* Swaps and the possible-move scan may reach cells outside the rows of the active swap area */                                 \
    X(bool, m_UseExtendSwap, false)                                                                                                 \
    /* Block views play their animations (read by the fall presentation) */                                                         \
    X(bool, m_UseBlockAnimation, true)                                                                                              \
    /* Blocks bounce when they land; off means no bounce */                                                                         \
    X(bool, m_BlockBounceAnim, true)                                                                                                \
    X(bool, m_UseNomatchBarDirect, false) /* unused by the game */                                                                  \
    X(float, m_NomatchBarDirectDuration, 0.9f) /* unused by the game */                                                             \
    X(float, m_NomatchBarDirectDurationOther, 0.9f) /* unused by the game */                                                        \
    X(float, m_BossNextPhaseDelayTime, 1.0f) /* unused by the game */                                                               \
    /* Chance, 0 to 1, that the optional rainbow-candy placement step runs while a board is set up */                               \
    X(float, m_CheckCandyrainbowPlacementRate, 0.5f)                                                                                \
    /* Most reshuffle passes while looking for an arrangement of the board that has a possible move */                              \
    X(std::int32_t, m_MaxShuffleLoopCount, 200)                                                                                     \
    /* The same limit when the board is first set up for a stage */                                                                 \
    X(std::int32_t, m_MaxShuffleLoopCountForSettingBoard, 500)                                                                      \
    X(std::int32_t, m_MaxCreateBlockLoopCount, 10) /* unused by the game */                                                         \
    /* Number of random pair exchanges that shuffle the list of pending refill entries (0: no shuffle) */                           \
    X(std::int32_t, m_MaxRefulldownCheckCount, 50)                                                                                  \
    X(std::int32_t, m_MaxNextDungeonRetTryCount, 50) /* unused by the game */                                                       \
    X(std::int32_t, m_MaxCurrDungeonRetTryCount, 50) /* unused by the game */                                                       \
    X(float, m_RandomBlockGenTypeDecRate, 0.9f) /* unused by the game */                                                            \
    X(float, m_ActorStatDirectInterval, 0.18f) /* unused by the game */                                                             \
    X(float, m_ActorStatDirectStartDelay, 0.2f) /* unused by the game */                                                            \
    /* Number of blocks that a skill effect of type BlockChangeRandomSpecialBlock (BFSkillEffectType 1006) */                       \
    /* turns into random special blocks */                                                                                          \
    X(std::int32_t, m_BlockChangeRandomSpecialBlockCount, 2)                                                                        \
    X(std::int32_t, m_BlockChangeRandomSpecialBlockExcludeCandyRainbowCount, 2) /* unused by the game */                            \
    /* Skill panel effect: opacity over the charge (normalised charge) */                                                           \
    X(engine::AnimationCurve, m_SkillEffectAlphaAnimationCurve, {})                                                                 \
    /* Skill panel effect: blend from the slowest to the fastest animation speed over the charge */                                 \
    X(engine::AnimationCurve, m_SkillEffectSpeedAnimationCurve, {})                                                                 \
    /* Skill panel effect: slowest animation speed */                                                                               \
    X(float, m_SkillEffectAnimSpeedMin, 0.05f)                                                                                      \
    /* Skill panel effect: fastest animation speed */                                                                               \
    X(float, m_SkillEffectAnimSpeedMax, 1.0f)                                                                                       \
    /* Delay of the block emotion played at the end of a turn (s) */                                                                \
    X(float, m_BlockTurnEndEmotionRenderDelayTime, 0.1f)                                                                            \
    /* Pause before a settled board starts falling (s); skipped in the finish-time sequence */                                      \
    X(float, m_BlockFulldownstepFreezeTime, 0.2f)                                                                                   \
    /* Fall through a pipe: part of a step (0 to 1) at which the scale change at the source end of the pipe */                      \
    /* starts */                                                                                                                    \
    X(float, m_FullstepdownPipeSrcStartTurnInterval, 0.5f)                                                                          \
    /* Fall through a pipe: part of a step (0 to 1) at which the scale change at the destination end starts */                      \
    X(float, m_FullstepdownPipeDestStartTurnInterval, 0.35f)                                                                        \
    /* Scale of a block inside a pipe */                                                                                            \
    X(float, m_FullstepdownPipeScale, 0.6f)                                                                                         \
    /* Fall through a pipe: time of each scale change (s) */                                                                        \
    X(float, m_FullstepdownPipeScaleDuration, 0.16f)                                                                                \
    /* The same for a block with a big picture */                                                                                   \
    X(float, m_FullstepdownPipeScaleForBigSprite, 0.5f)                                                                             \
    /* Fall-direction arrows are shown again at most this often (s) */                                                              \
    X(float, m_FullstepdownArrowShowIntervalTimeSec, 30.0f)                                                                         \
    /* Idle time at the input phase before the fall-direction arrows are shown (s) */                                               \
    X(float, m_FullstepdownArrowShowIntervalTimeInInputIdleSec, 5.0f)                                                               \
    /* Frame rate of the fall-direction arrow animation (frames per second) */                                                      \
    X(std::int32_t, m_FullstepdownArrowFps, 30)                                                                                     \
    /* Delay between successive arrows of one path (s per arrow) */                                                                 \
    X(float, m_FullstepdownArrowAlphaInterval, 0.1f)                                                                                \
    /* Length of one arrow fade (s) */                                                                                              \
    X(float, m_FullstepdownArrowAlphaDuration, 2.0f)                                                                                \
    /* Arrow opacity over its fade (normalised time) */                                                                             \
    X(engine::AnimationCurve, m_FullstepdownArrowAlphaAnim, engine::AnimationCurve::Linear())                                       \
    /* Length of the landing bounce (s) */                                                                                          \
    X(float, m_BlockFulldownstepBounceTotalTime, 1.0f)                                                                              \
    /* Bounce of a landing block: height = curve(steps fallen / this) × this (view units) */                                        \
    X(float, m_BlockFulldownstepBounceTotalHeight, 10.0f)                                                                           \
    /* Bounce height factor against steps fallen / m_BlockFulldownstepBounceTotalHeight */                                          \
    X(engine::AnimationCurve, m_BlockFulldownstepBounceHeightAnim, engine::AnimationCurve::Linear())                                \
    /* Fade-in of a block that enters the board from above (s) */                                                                   \
    X(float, m_BlockFulldownAlphaDuration, 0.2f)                                                                                    \
    /* Opacity of an entering block over its fade-in */                                                                             \
    X(engine::AnimationCurve, m_BlockFulldownAlphaCurve, engine::AnimationCurve::Linear())                                          \
    /* Speed-up of the fall per cascade of the turn; see GetBlockFulldownstepAddTimeScalePerFulldown */                             \
    X(float, m_BlockFulldownstepAddTimeScalePerFulldown, 0.01f)                                                                     \
    /* Cap of that speed-up */                                                                                                      \
    X(float, m_BlockFulldownstepMaxAddTimeScalePerFulldown, 0.3f)                                                                   \
    /* Gravity g of the straight fall (see GetStraightFallTime) */                                                                  \
    X(float, m_BlockFulldownstepGravity, 1.0f)                                                                                      \
    /* Time of one fall step of the presentation (s) */                                                                             \
    X(float, m_BlockFulldownstepMoveSecondPerTurn, 0.16f)                                                                           \
    /* Exponent of the sideways progress of a diagonal slide */                                                                     \
    X(float, m_BlockFulldownstepDiagonalPow, 1.6f)                                                                                  \
    /* Exponent p of the straight fall (see GetStraightFallTime) */                                                                 \
    X(float, m_BlockFulldownStraightPowFactor, 1.9f)                                                                                \
    /* Wait before the shuffle presentation starts (s) */                                                                           \
    X(float, m_BlockShuffleDirectDelayTime, 1.0f)                                                                                   \
    /* Duration of a successful swap (s) */                                                                                         \
    X(float, m_BlockSwapMoveTime, 0.2f)                                                                                             \
    /* Duration of a failed swap, there and back (s) */                                                                             \
    X(float, m_BlockSwapFailedMoveTime, 0.3f)                                                                                       \
    /* Duration of the nudge of a swap made while the board is busy (s) */                                                          \
    X(float, m_BlockSwapReserveMoveTime, 0.1f)                                                                                      \
    /* Offset of that nudge per cell of the swap direction (view units) */                                                          \
    X(float, m_BlockSwapReserveMoveFactor, 10.0f)                                                                                   \
    /* Offset of the failed-swap move per cell of the swap direction (view units) */                                                \
    X(float, m_BlockSwapFailedMoveFactor, 78.0f)                                                                                    \
    /* Delay of the extended bomb blast (s) */                                                                                      \
    X(float, m_BlockBombExtDelayTime, 0.2f)                                                                                         \
    /* Shuffle: time for blocks to gather at the centre (s) */                                                                      \
    X(float, m_BlockShuffleMoveToCenterTime, 0.33f)                                                                                 \
    /* Shuffle: time for blocks to fly to their new cells (s) */                                                                    \
    X(float, m_BlockShuffleMoveToDestTime, 1.33f)                                                                                   \
    /* Shuffle: pause at the centre before the blocks fly out (s) */                                                                \
    X(float, m_BlockShuffleMoveToDestDelayTime, 0.1f)                                                                               \
    /* Shuffle: base stagger between blocks (s) */                                                                                  \
    X(float, m_BlockShuffleMoveInterval, 0.1f)                                                                                      \
    /* Shuffle: reduction of the stagger per block already sent (s) */                                                              \
    X(float, m_BlockShuffleMoveIntervalWeight, 0.02f)                                                                               \
    /* Shuffle: cap of that reduction (s) */                                                                                        \
    X(float, m_BlockShuffleMoveIntervalMaxWeight, 0.02f)                                                                            \
    /* Peak scale of a block during a successful swap */                                                                            \
    X(float, m_BlockSwapMoveMaxScale, 1.3f)                                                                                         \
    X(float, m_DelayGimmickProcessEndTime, 0.2f) /* unused by the game */                                                           \
    X(float, m_DelayStartGimmickProcessDelayTime, 0.2f) /* unused by the game */                                                    \
    X(float, m_DelaySkillProcessEndTime, 0.2f) /* unused by the game */                                                             \
    /* Shuffle: progress of a block over its flight */                                                                              \
    X(engine::AnimationCurve, m_BlockShuffleMoveAnim, engine::AnimationCurve::Linear())                                             \
    X(engine::AnimationCurve, m_BlockMovingWalkScaleAnimCurveInside, engine::AnimationCurve::Linear()) /* unused by the game */     \
    /* Scale of a block as it leaves or enters the board on a moving walkway */                                                     \
    X(engine::AnimationCurve, m_BlockMovingWalkScaleAnimCurveOutside, engine::AnimationCurve::Linear())                             \
    X(engine::AnimationCurve, m_BlockMovingWalkAlphaAnimCurve, engine::AnimationCurve::Linear()) /* unused by the game */           \
    /* Moving walkway: wait before the blocks move (s) */                                                                           \
    X(float, m_BlockMovingwalkWaitTime, 0.2f)                                                                                       \
    /* Moving walkway: time per cell of movement (s) */                                                                             \
    X(float, m_BlockMovingwalkMoveSecondPerTurn, 0.2f)                                                                              \
    /* Moving walkway: wait after the move (s) */                                                                                   \
    X(float, m_BlockMovingwalkEndDelayTime, 0.1f)                                                                                   \
    /* Moving walkway: length of the pipe squash (s) */                                                                             \
    X(float, m_BlockMovingwalkPipeScaleDuration, 0.04f)                                                                             \
    /* Balloon: wait before it moves (s) */                                                                                         \
    X(float, m_BlockBalloonMoveWaitTime, 0.2f)                                                                                      \
    /* Balloon: time per cell of movement (s) */                                                                                    \
    X(float, m_BlockBalloonMoveSecondPerTurn, 0.2f)                                                                                 \
    /* Balloon: time per cell of movement when it moves out hidden (s) */                                                           \
    X(float, m_BlockBalloonMoveHideSecondPerTurn, 0.2f)                                                                             \
    /* Balloon: wait after the move (s) */                                                                                          \
    X(float, m_BlockBalloonMoveEndDelayTime, 0.2f)                                                                                  \
    /* Balloon: fade-in time when it is shown (s) */                                                                                \
    X(float, m_BlockBalloonShowAlphaDuration, 0.2f)                                                                                 \
    /* Balloon: opacity over the fade-in */                                                                                         \
    X(engine::AnimationCurve, m_BlockBalloonShowAlphaCurve, engine::AnimationCurve::Linear())                                       \
    /* Balloon: opacity when it moves out hidden */                                                                                 \
    X(engine::AnimationCurve, m_BlockBalloonHideAlphaCurve, engine::AnimationCurve::Linear())                                       \
    /* Idle time before the possible-swap hint is shown (s) */                                                                      \
    X(float, m_FindPossibleSwapBlockCheckTime, 2.0f)                                                                                \
    /* The same on stage levels 1 to 5 outside the daily stage (s) */                                                               \
    X(float, m_FindPossibleSwapBlockCheckTimeEx, 0.2f)                                                                              \
    /* Interval of the possible-swap check during the input phase (s) */                                                            \
    X(float, m_FindPossibleSwapBlockCheckTimeInterval, 0.2f)                                                                        \
    X(float, m_DelayAIProcessMinTime, 1.0f) /* unused by the game */                                                                \
    X(float, m_DelayAIProcessMaxTime, 3.0f) /* unused by the game */                                                                \
    X(float, m_DelayNoMatchAIProcessMinTime, 0.2f) /* unused by the game */                                                         \
    X(float, m_DelayNoMatchAIProcessMaxTime, 0.3f) /* unused by the game */                                                         \
    X(float, m_DelayPvpBotAIProcessMinTime, 1.0f) /* unused by the game */                                                          \
    X(float, m_DelayPvpBotAIProcessMaxTime, 5.0f) /* unused by the game */                                                          \
    X(float, m_DelayPvpBotLeaveMinTime, 1.0f) /* unused by the game */                                                              \
    X(float, m_DelayPvpBotLeaveMaxTime, 3.0f) /* unused by the game */                                                              \
    /* Wait before the finish-time sequence starts (s) */                                                                           \
    X(float, m_DelayFinishTimeDirectTime, 1.2f)                                                                                     \
    X(float, m_DelayFinishTimeFailedDirect, 1.0f) /* unused by the game */                                                          \
    /* The skip button of the finish-time sequence is shown after this time (s) */                                                  \
    X(float, m_DelayFinishTimeShowSkipTime, 3.0f)                                                                                   \
    /* Length of the win animation step of the presentation (s) */                                                                  \
    X(float, m_DelayGameWinTime, 0.4f)                                                                                              \
    X(float, m_DelayPvpGameWinTime, 2.0f) /* unused by the game */                                                                  \
    /* Length of the lose animation step of the presentation (s) */                                                                 \
    X(float, m_DelayGameLoseTime, 2.0f)                                                                                             \
    X(float, m_DelayPvpGameLoseTime, 2.0f) /* unused by the game */                                                                 \
    X(float, m_DelayGameResultTimeInFinishTime, 1.2f) /* unused by the game */                                                      \
    X(float, m_DestroyBlockIntervalTime, 0.045f) /* unused by the game */                                                           \
    /* The move counter warns when fewer moves than this remain */                                                                  \
    X(std::int32_t, m_MoveTurnClockWarningAlarmCount, 5)                                                                            \
    /* Fish flight: base time (s) */                                                                                                \
    X(float, m_FishDirectionMinTime, 0.0f)                                                                                          \
    /* Fish flight: time per m_DestroyBlockMoveStandardDistance of distance (s) */                                                  \
    X(float, m_FishDirectionTime, 1.0f)                                                                                             \
    /* Delay between a rainbow-candy hit and the destruction of the hit block (s) */                                                \
    X(float, m_CandyBlockDestroyDelayTime, 0.5f)                                                                                    \
    /* Rainbow candy: first interval between successive hits (s) */                                                                 \
    X(float, m_CandyBlockDirectionPerTime, 0.12f)                                                                                   \
    /* Rainbow candy: reduction of that interval after each hit, not below 0 (s) */                                                 \
    X(float, m_CandyBlockDirectionPerTimeAcceleration, 0.01f)                                                                       \
    /* Rainbow-candy lightning effect: time it stays after the last hit (s) */                                                      \
    X(float, m_CandyDirectEndDelayTimeForEffect, 0.7f)                                                                              \
    X(float, m_CandyLineRenderMoveTime, 0.4f) /* unused by the game */                                                              \
    /* Swap part of a special-block combination (s) */                                                                              \
    X(float, m_SpecialBlockMergeSwapTime, 0.2f)                                                                                     \
    /* Merge part of a special-block combination (s); see GetTotalMergeDirectTime */                                                \
    X(float, m_SpecialBlockMergeDirectionTime, 0.3f)                                                                                \
    X(float, m_CandyCandyDirectionTime, 0.5f) /* unused by the game */                                                              \
    /* Big 2x2 candy blast: delay per cell of distance from its centre (s) */                                                       \
    X(float, m_BigCandy2x2DirectIntervalByDistance, 0.2f)                                                                           \
    X(float, m_PreStartTurnDelayTime, 1.2f) /* unused by the game */                                                                \
    /* Idle time before a block starts its idle animation (s) */                                                                    \
    X(float, m_BlockIdleAnimationStartTime, 2.0f)                                                                                   \
    /* Lower bound of the random wait before a block plays an emotion (s) */                                                        \
    X(float, m_BlockEmotionAnimationStartTimeMin, 2.0f)                                                                             \
    /* Upper bound of that wait (s) */                                                                                              \
    X(float, m_BlockEmotionAnimationStartTimeMax, 6.0f)                                                                             \
    /* Finish time: first interval between blocks turned into special blocks (s) */                                                 \
    X(float, m_FinishDirectChangeRandomSpecialBlock, 0.2f)                                                                          \
    X(float, m_FinishDirectSPGradePointTime, 0.2f) /* unused by the game */                                                         \
    /* Finish time: reduction of that interval after each block, not below 0 (s) */                                                 \
    X(float, m_FinishDirectChangeRandomSpecialBlockAcceleration, 0.2f)                                                              \
    /* Finish time: flight of the marker to a block that becomes special (s) */                                                     \
    X(float, m_FinishDirectChangeRandomSpecialBlockMoveTime, 0.4f)                                                                  \
    /* Arc of a flight to a mission counter: height added per m_DestroyBlockMoveMaxGravityStandardDistance of */                    \
    /* distance */                                                                                                                  \
    X(float, m_DestroyBlockMoveMaxGravityHeight, 0.7f)                                                                              \
    /* Arc: base height */                                                                                                          \
    X(float, m_DestroyBlockMoveMinGravityHeight, 0.5f)                                                                              \
    /* Arc: distance unit of the added height */                                                                                    \
    X(float, m_DestroyBlockMoveMaxGravityStandardDistance, 1.5f)                                                                    \
    /* Arc: smallest height factor, reached at m_DestroyBlockMoveMaxGravityHeightMaxDistanceX of sideways */                        \
    /* distance */                                                                                                                  \
    X(float, m_DestroyBlockMoveMaxGravityHeightMinFactor, 0.35f)                                                                    \
    /* Arc: sideways distance up to which the full height applies */                                                                \
    X(float, m_DestroyBlockMoveMaxGravityHeightMinDistanceX, 0.58f)                                                                 \
    /* Arc: sideways distance at which the smallest factor applies */                                                               \
    X(float, m_DestroyBlockMoveMaxGravityHeightMaxDistanceX, 1.0f)                                                                  \
    /* Distance unit of the fish flight time */                                                                                     \
    X(float, m_DestroyBlockMoveStandardDistance, 1.5f)                                                                              \
    X(float, m_DestroyBlockMoveDirectionTime, 0.4f) /* unused by the game */                                                        \
    X(float, m_DestroyBlockMoveDirectionTimeForRaidMonster, 0.2f) /* unused by the game */                                          \
    X(float, m_DesroytBlockMoveMinSec, 0.5f) /* unused by the game */                                                               \
    X(float, m_ActorRandomTargetRangeLocalRadius, 78.0f) /* unused by the game */                                                   \
    X(float, m_MoveToPicherTime, 0.2f) /* unused by the game */                                                                     \
    X(engine::AnimationCurve, m_PitcherBlockMoveTargetScaleAnim, engine::AnimationCurve::Linear()) /* unused by the game */         \
    X(engine::AnimationCurve, m_PitcherBlockMoveTargetMoveAnim, engine::AnimationCurve::Linear()) /* unused by the game */          \
    X(float, m_PitcherBlockMoveTargetDestroyEffectRate, 0.4f) /* unused by the game */                                              \
    X(float, m_PitcherBlockMoveTargetScaleMin, 0.4f) /* unused by the game */                                                       \
    X(float, m_PitcherBlockMoveTargetScaleMax, 1.0f) /* unused by the game */                                                       \
    X(float, m_PitcherBlockMoveTargetTimeMin, 0.4f) /* unused by the game */                                                        \
    X(float, m_PitcherBlockMoveTargetTimeMax, 0.6f) /* unused by the game */                                                        \
    X(float, m_PitcherBlockMoveTargetCurveFactorMin, 0.4f) /* unused by the game */                                                 \
    X(float, m_PitcherBlockMoveTargetCurveFactorMax, 0.6f) /* unused by the game */                                                 \
    X(float, m_PitcherBlockMoveTargetBezierFactor1Min, 0.1f) /* unused by the game */                                               \
    X(float, m_PitcherBlockMoveTargetBezierFactor1Max, 0.3f) /* unused by the game */                                               \
    X(float, m_PitcherBlockMoveTargetBezierFactor2Min, 0.6f) /* unused by the game */                                               \
    X(float, m_PitcherBlockMoveTargetBezierFactor2Max, 0.8f) /* unused by the game */                                               \
    /* Gold coin flight: scale over the flight */                                                                                   \
    X(engine::AnimationCurve, m_GoldIncDirectScaleAnim, engine::AnimationCurve::Linear())                                           \
    /* Gold coin flight: progress along the path */                                                                                 \
    X(engine::AnimationCurve, m_GoldIncDirectMoveAnim, engine::AnimationCurve::Linear())                                            \
    /* Gold coin flight: opacity */                                                                                                 \
    X(engine::AnimationCurve, m_GoldIncDirectAlphaAnim, engine::AnimationCurve::Linear())                                           \
    /* A gold gain is split into at most this many coins */                                                                         \
    X(std::int32_t, m_GoldDivideCount, 10)                                                                                          \
    /* Width of the area round the source in which coins start */                                                                   \
    X(float, m_GoldIncStartLocalBoundWidth, 0.4f)                                                                                   \
    /* Height of that area */                                                                                                       \
    X(float, m_GoldIncStartLocalBoundHeight, 0.4f)                                                                                  \
    /* Vertical offset of that area */                                                                                              \
    X(float, m_GoldIncStartLocalBoundOffsetHeight, 0.4f)                                                                            \
    /* Delay between successive coins (s) */                                                                                        \
    X(float, m_GoldIncDirectInterval, 0.05f)                                                                                        \
    /* Gold coin flight: first leg, from the start to the middle point (s) */                                                       \
    X(float, m_GoldIncDirectDuration, 0.4f)                                                                                         \
    /* Gold coin flight: second leg, from the middle point to the counter, over which the path, scale and */                        \
    /* opacity curves run (s) */                                                                                                    \
    X(float, m_GoldIncDirectMiddleDuration, 0.4f)                                                                                   \
    /* Gold coin flight: wait at the middle point (s) */                                                                            \
    X(float, m_GoldIncDirectMoveToEndWaitDelay, 0.2f)                                                                               \
    /* Bend of the coin path */                                                                                                     \
    X(float, m_GoldIncDirectCurveFactor, 0.4f)                                                                                      \
    X(float, m_GoldIncDirectBezierFactor1, 0.1f) /* unused by the game */                                                           \
    X(float, m_GoldIncDirectBezierFactor2, 0.6f) /* unused by the game */                                                           \
    /* Star flight: scale */                                                                                                        \
    X(engine::AnimationCurve, m_StarIncDirectScaleAnim, engine::AnimationCurve::Linear())                                           \
    /* Star flight: progress along the path */                                                                                      \
    X(engine::AnimationCurve, m_StarIncDirectMoveAnim, engine::AnimationCurve::Linear())                                            \
    /* Star flight: opacity (also used by the stage-start mission flight) */                                                        \
    X(engine::AnimationCurve, m_StarIncDirectAlphaAnim, engine::AnimationCurve::Linear())                                           \
    /* Height of the area in which stars start */                                                                                   \
    X(float, m_StarIncStartLocalBoundHeight, 0.4f)                                                                                  \
    X(float, m_StarIncDirectStartScale, 1.5f) /* unused by the game */                                                              \
    /* Star flight: first leg, from the start to the middle point (s) */                                                            \
    X(float, m_StarIncDirectDuration, 0.4f)                                                                                         \
    /* Delay between successive stars (s) */                                                                                        \
    X(float, m_StarIncDirectInterval, 0.1f)                                                                                         \
    /* Star flight: second leg, from the middle point to the counter, over which the path, scale and opacity */                     \
    /* curves run (s) */                                                                                                            \
    X(float, m_StarIncDirectMiddleDuration, 0.4f)                                                                                   \
    /* Star flight: wait at the middle point (s) */                                                                                 \
    X(float, m_StarIncDirectMoveToEndWaitDelay, 0.2f)                                                                               \
    /* Bend of the star path */                                                                                                     \
    X(float, m_StarIncDirectCurveFactor, 0.4f)                                                                                      \
    X(float, m_StarIncDirectBezierFactor1, 0.1f) /* unused by the game */                                                           \
    X(float, m_StarIncDirectBezierFactor2, 0.6f) /* unused by the game */                                                           \
    /* Heart flight: scale */                                                                                                       \
    X(engine::AnimationCurve, m_HeartIncDirectScaleAnim, engine::AnimationCurve::Linear())                                          \
    /* Heart flight: progress along the path */                                                                                     \
    X(engine::AnimationCurve, m_HeartIncDirectMoveAnim, engine::AnimationCurve::Linear())                                           \
    /* Heart flight: opacity */                                                                                                     \
    X(engine::AnimationCurve, m_HeartIncDirectAlphaAnim, engine::AnimationCurve::Linear())                                          \
    /* Flight time of a heart (s) */                                                                                                \
    X(float, m_HeartIncDirectDuration, 0.4f)                                                                                        \
    /* Bend of the heart path */                                                                                                    \
    X(float, m_HeartIncDirectCurveFactor, 0.4f)                                                                                     \
    /* Star spent on a kitchen decoration: scale */                                                                                 \
    X(engine::AnimationCurve, m_KitchenStarUseDirectScaleAnim, engine::AnimationCurve::Linear())                                    \
    /* Star spent on a kitchen decoration: progress along the path */                                                               \
    X(engine::AnimationCurve, m_KitchenStarUseDirectMoveAnim, engine::AnimationCurve::Linear())                                     \
    /* Star spent on a kitchen decoration: opacity */                                                                               \
    X(engine::AnimationCurve, m_KitchenStarUseDirectAlphaAnim, engine::AnimationCurve::Linear())                                    \
    /* Flight time of that star (s) */                                                                                              \
    X(float, m_KitchenStarUseDirectDuration, 0.4f)                                                                                  \
    /* Bend of its path */                                                                                                          \
    X(float, m_KitchenStarUseDirectCurveFactor, 0.4f)                                                                               \
    /* Fish flight: arc height over the flight */                                                                                   \
    X(engine::AnimationCurve, m_DesroytBlockMoveGravityAnim, engine::AnimationCurve::Linear())                                      \
    /* Fish flight: progress along the path */                                                                                      \
    X(engine::AnimationCurve, m_DesroytBlockMoveTimeAnim, engine::AnimationCurve::Linear())                                         \
    X(engine::AnimationCurve, m_DesroytBlockScaleAnim, engine::AnimationCurve::Linear()) /* unused by the game */                   \
    X(engine::AnimationCurve, m_DesroytBlockScaleAnimY, engine::AnimationCurve::Linear()) /* unused by the game */                  \
    /* Fish flight: opacity */                                                                                                      \
    X(engine::AnimationCurve, m_DesroytBlockAlphaAnim, engine::AnimationCurve::Linear())                                            \
    /* Fish flight: horizontal scale */                                                                                             \
    X(engine::AnimationCurve, m_FishMoveTargetBlockScaleAnim, engine::AnimationCurve::Linear())                                     \
    /* Fish flight: vertical scale */                                                                                               \
    X(engine::AnimationCurve, m_FishMoveTargetBlockScaleAnimY, engine::AnimationCurve::Linear())                                    \
    /* Scale of the flying bee, ladybug and firefly */                                                                              \
    X(float, m_GimmickBeeScale, 0.95f)                                                                                              \
    /* Bee flight: distance unit of the flight time */                                                                              \
    X(float, m_GimmickBeeMoveStandardDistance, 1.5f)                                                                                \
    /* Bee flight: base time (s) */                                                                                                 \
    X(float, m_GimmickBeeMoveMinSec, 0.75f)                                                                                         \
    /* Bee flight: time per distance unit (s) */                                                                                    \
    X(float, m_GimmickBeeMoveDirectionTime, 0.6f)                                                                                   \
    /* Board director's timing of a bee hit: base flight time (s) */                                                                \
    X(float, m_GimmickBeeExMoveMinSec, 0.0f)                                                                                        \
    /* Board director's timing of a bee hit: time per m_GimmickBeeMoveStandardDistance of distance (s) */                           \
    X(float, m_GimmickBeeExMoveDirectionTime, 0.0f)                                                                                 \
    X(float, m_GimmickBeeHitEffectScaleFactor, 1.3f) /* unused by the game */                                                       \
    X(float, m_GimmickBeeHitValueScaleFactor, 1.3f) /* unused by the game */                                                        \
    /* Bee flight: arc height */                                                                                                    \
    X(engine::AnimationCurve, m_GimmickBeeMoveGravityAnim, engine::AnimationCurve::Linear())                                        \
    /* Bee flight: progress along the path */                                                                                       \
    X(engine::AnimationCurve, m_GimmickBeeMoveTimeAnim, engine::AnimationCurve::Linear())                                           \
    /* Bee flight: scale */                                                                                                         \
    X(engine::AnimationCurve, m_GimmickBeeScaleAnim, engine::AnimationCurve::Linear())                                              \
    X(engine::AnimationCurve, m_GimmickBeeAlphaAnim, engine::AnimationCurve::Linear()) /* unused by the game */                     \
    /* Delay before a bee, ladybug or firefly flight is shown (s) */                                                                \
    X(float, m_GimmickBeeDelayShowTime, 0.0f)                                                                                       \
    /* Firecracker flight: base time (s) */                                                                                         \
    X(float, m_GimmickFirecrackerMoveMinSec, 0.0f)                                                                                  \
    /* Firecracker flight: distance unit of the flight time */                                                                      \
    X(float, m_GimmickFirecrackerMoveStandardDistance, 0.0f)                                                                        \
    /* Firecracker flight: time per distance unit (s) */                                                                            \
    X(float, m_GimmickFirecrackerMoveDirectionTime, 0.0f)                                                                           \
    /* Firecracker flight: sideways offset of the picture from its flight line, on the chosen side (view units) */                  \
    X(float, m_GimmickFirecrackerHeight, 150.0f)                                                                                    \
    /* Firecracker flight: rotation of the picture at a rotation-curve value of 1 (degrees; the sign follows */                     \
    /* the side) */                                                                                                                 \
    X(float, m_GimmickFirecrackerAngle, 900.0f)                                                                                     \
    /* Firecracker flight: a start left of this x takes its side from the flight direction */                                       \
    X(float, m_GimmickFirecrackerRandomMinX, -0.2f)                                                                                 \
    /* Firecracker flight: a start right of this x takes its side from the flight direction */                                      \
    X(float, m_GimmickFirecrackerRandomMaxX, 0.2f)                                                                                  \
    /* Firecracker flight from such a start: when its angle to the inward horizontal exceeds this (degrees) the */                  \
    /* side is up (down when it flies down); otherwise, and for starts between the two bounds, the side is */                       \
    /* random */                                                                                                                    \
    X(float, m_GimmickFirecrackerRandomUnuseAngle, 45.0f)                                                                           \
    /* Firecracker flight: arc height */                                                                                            \
    X(engine::AnimationCurve, m_GimmickFirecrackerMoveGravityAnim, engine::AnimationCurve::Linear())                                \
    /* Firecracker flight: progress along the path */                                                                               \
    X(engine::AnimationCurve, m_GimmickFirecrackerMoveTimeAnim, engine::AnimationCurve::Linear())                                   \
    /* Firecracker flight: scale */                                                                                                 \
    X(engine::AnimationCurve, m_GimmickFirecrackerScaleAnim, engine::AnimationCurve::Linear())                                      \
    X(engine::AnimationCurve, m_GimmickFirecrackerAlphaAnim, engine::AnimationCurve::Linear()) /* unused by the game */             \
    /* Firecracker flight: scale of its picture */                                                                                  \
    X(engine::AnimationCurve, m_GimmickFirecrackerSpriteScaleAnim, engine::AnimationCurve::Linear())                                \
    /* Firecracker flight: rotation progress (times m_GimmickFirecrackerAngle) */                                                   \
    X(engine::AnimationCurve, m_GimmickFirecrackerRotateAnim, engine::AnimationCurve::Linear())                                     \
    /* Delay before the harp mission flight is shown (s) */                                                                         \
    X(float, m_HarpShowDelayTime, 0.0f)                                                                                             \
    /* Colour per block colour (see GetBlockTypeColor) */                                                                           \
    X(ColorList, m_BlockTypeColorList, ColorList(9, engine::Color::White()))                                                        \
    X(ColorList, m_BlockTypeBubblePrimaryColorList, ColorList(9, engine::Color::White())) /* unused by the game */                  \
    X(ColorList, m_BlockTypeBubbleSecondColorList, ColorList(9, engine::Color::White())) /* unused by the game */                   \
    /* Tint of the striped-blast effect per block colour (GetStripeEffectBlockTypeColor) */                                         \
    X(ColorList, m_StripeEffectBlockTypeColorList, ColorList(9, engine::Color::White()))                                            \
    /* Tint of the bomb effect per block colour (GetBombEffectBlockTypeColor) */                                                    \
    X(ColorList, m_BombEffectBlockTypeColorList, ColorList(9, engine::Color::White()))                                              \
    /* Tint of the bomb effect for a blast whose colour lies outside HpHeart to Joker (a blast without a block */                   \
    /* colour) */                                                                                                                   \
    X(engine::Color, m_BombEffectGimmickColor, engine::Color::White())                                                              \
    X(ColorList, m_SkillCollecttBlockTypeColorList, ColorList(9, engine::Color::White())) /* unused by the game */                  \
    X(float, m_BlockBubbleAlpha, 1.0f) /* unused by the game */                                                                     \
    X(engine::Color, m_BlockNoneTypeBubblePrimaryColor, engine::Color::White()) /* unused by the game */                            \
    X(engine::Color, m_BlockNoneTypeBubbleSecondColor, engine::Color::White()) /* unused by the game */                             \
    /* Primary tint of the light-plate destruction effect by index (GetLightPlateDestroyPrimaryColor) */                            \
    X(ColorList, m_LightPlateDestroyPrimaryColorList, ColorList(4, engine::Color::White()))                                         \
    /* Secondary tint of that effect by index (GetLightPlateDestroySecondColor) */                                                  \
    X(ColorList, m_LightPlateDestroySecondColorList, ColorList(4, engine::Color::White()))                                          \
    /* Delay before the blocks of a match gather into the new special block (s) */                                                  \
    X(float, m_MakeSpecialBlockStartDelayTime, 0.2f)                                                                                \
    /* Time of that gathering move (s) */                                                                                           \
    X(float, m_MakeSpecialBlockMoveTime, 0.2f)                                                                                      \
    /* Opacity of the gathering blocks */                                                                                           \
    X(float, m_MakeSpecialBlockMoveSpriteBlockAlpha, 0.3f)                                                                          \
    X(float, m_MakeSpecialBlockMoveSpriteDestroyAlpha, 0.7f) /* unused by the game */                                               \
    /* Opacity of the effect that follows a gathering block */                                                                      \
    X(engine::AnimationCurve, m_MakeSpecialBlockEffectAlphaCurve, engine::AnimationCurve::Linear())                                 \
    X(float, m_BlockFishScale, 0.9f) /* unused by the game */                                                                       \
    /* Finish time: special blocks set off together before the interval applies */                                                  \
    X(std::int32_t, m_FinishTimeDirectPerSpecialBlockCount, 3)                                                                      \
    /* Finish time: interval between those groups (s) */                                                                            \
    X(float, m_FinishTimeDirectTimeIntervalPerBlock, 0.2f)                                                                          \
    X(float, m_BlockFulldownstepFinishTimeSpeedFactor, 3.0f) /* unused by the game */                                               \
    /* Finish time: wait after the last block turned special before they are set off (s) */                                         \
    X(float, m_FinishTimeChangeSpecialBlockProcessDelayTime, 1.0f)                                                                  \
    /* Striped-block blast: delay per cell along the line (s) */                                                                    \
    X(float, m_StripeDestroyIntervalPerBlock, 0.05f)                                                                                \
    X(float, m_MissileDestroyIntervalPerBlock, 0.1f) /* unused by the game */                                                       \
    /* Offset of a pushed block over the push (normalised time) */                                                                  \
    X(engine::AnimationCurve, m_BlockVirtualEffectAnimation, engine::AnimationCurve::Linear())                                      \
    /* Area pushes: a neighbour at a distance of exactly one cell counts as 1 + this value away */                                  \
    X(float, m_BlockVirtualUnbeatableGimmickAdjustFactor, 0.414f)                                                                   \
    /* Length of one push (s) */                                                                                                    \
    X(float, m_BlockVirtualEffectDuration, 1.0f)                                                                                    \
    /* Stripe pushes: delay per cell along the stripe (s) */                                                                        \
    X(float, m_BlockVirtualEffectDistanceInterval, 0.035f)                                                                          \
    /* Delay of a push per cell of distance from the blast (s) */                                                                   \
    X(float, m_BlockVirtualEffectShockWaveInterval, 0.02f)                                                                          \
    /* Half-width in cells of the square pushed around a circle blast */                                                            \
    X(std::int32_t, m_BlockVirtualEffectCircleDistance, 3)                                                                          \
    /* Strength of that push */                                                                                                     \
    X(float, m_BlockCircleVirtualEffectFactor, 0.23f)                                                                               \
    /* Exponent of the fall-off of the push strength with distance (strength = factor / distance^this) */                           \
    X(float, m_BlockVirtualEffectDistanceFactor, 0.03f)                                                                             \
    /* Stripe pushes: exponent of the fall-off along the stripe */                                                                  \
    X(float, m_BlockVirtualEffectStripeDistanceFactor, 0.5f)                                                                        \
    /* Half-width in cells of the square pushed around a rainbow-candy hit */                                                       \
    X(std::int32_t, m_BlockVirtualEffectCandyRainbowHitDistance, 3)                                                                 \
    /* Strength of that push */                                                                                                     \
    X(float, m_BlockCandyRainbowHitVirtualEffectFactor, 0.23f)                                                                      \
    X(std::int32_t, m_BlockVirtualEffectRaidSpwanDistance, 10) /* unused by the game */                                             \
    X(float, m_BlockRaidSpwanVirtualEffectFactor, 1.0f) /* unused by the game */                                                    \
    /* Half-width in cells of the square pushed around an area blast */                                                             \
    X(std::int32_t, m_BlockVirtualEffectAroundDistance, 3)                                                                          \
    /* Strength of that push */                                                                                                     \
    X(float, m_BlockAroundVirtualEffectFactor, 0.23f)                                                                               \
    /* Half-width in cells of the square pushed around the extended form of an area blast */                                        \
    X(std::int32_t, m_BlockVirtualEffectAroundExDistance, 3)                                                                        \
    /* Strength of that push */                                                                                                     \
    X(float, m_BlockAroundExVirtualEffectFactor, 0.23f)                                                                             \
    /* Rows on each side of a horizontal-stripe blast that are pushed */                                                            \
    X(std::int32_t, m_BlockVirtualEffectStripeXDistance, 2)                                                                         \
    /* Strength of the push beside a horizontal stripe */                                                                           \
    X(float, m_BlockStripeXVirtualEffectFactor, 0.23f)                                                                              \
    /* Columns on each side of a vertical-stripe blast that are pushed */                                                           \
    X(std::int32_t, m_BlockVirtualEffectStripeYDistance, 2)                                                                         \
    /* Strength of the push beside a vertical stripe */                                                                             \
    X(float, m_BlockStripeYVirtualEffectFactor, 0.23f)                                                                              \
    /* Multiplier of the stripe push in the extended form of the blast */                                                           \
    X(float, m_BlockVirtualEffectStripeExFactor, 1.5f)                                                                              \
    /* Scale of a pushed block over the push (normalised time) */                                                                   \
    X(engine::AnimationCurve, m_BlockVirtualScaleEffectAnimation, engine::AnimationCurve::Linear())                                 \
    X(float, m_BlockVirtualScaleEffectDuration, 1.0f) /* unused by the game */                                                      \
    X(float, m_BlockVirtualScaleEffectDistanceInterval, 0.035f) /* unused by the game */                                            \
    X(float, m_BlockVirtualScaleEffectShockWaveInterval, 0.02f) /* unused by the game */                                            \
    /* Scale strength of the ring push */                                                                                           \
    X(float, m_BlockCircleVirtualScaleEffectFactor, 0.23f)                                                                          \
    X(float, m_BlockRaidSpwanVirtualScaleEffectFactor, 1.0f) /* unused by the game */                                               \
    /* Scale strength of the area-blast push */                                                                                     \
    X(float, m_BlockAroundVirtualScaleEffectFactor, 0.23f)                                                                          \
    /* Scale strength of the extended area-blast push */                                                                            \
    X(float, m_BlockAroundExVirtualScaleEffectFactor, 0.23f)                                                                        \
    /* Scale strength beside a horizontal stripe */                                                                                 \
    X(float, m_BlockStripeXVirtualScaleEffectFactor, 0.23f)                                                                         \
    /* Scale strength beside a vertical stripe */                                                                                   \
    X(float, m_BlockStripeYVirtualScaleEffectFactor, 0.23f)                                                                         \
    /* Scale strength around a rainbow-candy hit */                                                                                 \
    X(float, m_BlockCandyRainbowHitScaleEffectFactor, 0.23f)                                                                        \
    X(float, m_SpecialBlockEffectCellColorInterval, 0.02f) /* unused by the game */                                                 \
    X(float, m_SpecialBlockEffectCellColorDuration, 0.5f) /* unused by the game */                                                  \
    X(engine::AnimationCurve, m_SpecialBlockEffectCellColorAnim, engine::AnimationCurve::Linear()) /* unused by the game */         \
    X(float, m_CellMoveToPitcherStartAnimTime, 0.867f) /* unused by the game */                                                     \
    X(float, m_GimmickCannonOffsetPosLength, 80.0f) /* unused by the game */                                                        \
    X(float, m_GimmickCannonMoveStandardDistance, 1.5f) /* unused by the game */                                                    \
    X(float, m_GimmickCannonMoveMinSec, 0.5f) /* unused by the game */                                                              \
    X(float, m_GimmickCannonMoveDirectionTime, 0.7f) /* unused by the game */                                                       \
    X(float, m_GimmickMissileDestroyPerBlockInterval, 0.15f) /* unused by the game */                                               \
    /* Jumping gimmick (cannon): progress along the path */                                                                         \
    X(engine::AnimationCurve, m_GimmickCannonMoveTimeAnim, engine::AnimationCurve::Linear())                                        \
    /* Jumping gimmick (cannon): scale */                                                                                           \
    X(engine::AnimationCurve, m_GimmickCannonScaleAnim, engine::AnimationCurve::Linear())                                           \
    /* Jumping gimmick (cannon): opacity */                                                                                         \
    X(engine::AnimationCurve, m_GimmickCannonAlphaAnim, engine::AnimationCurve::Linear())                                           \
    /* Frog boards: rows kept between the top of the visible area and the frog when the board scrolls on to */                      \
    /* follow it */                                                                                                                 \
    X(std::int32_t, m_FrogNextRoundCheckStartGap, 3)                                                                                \
    X(float, m_GimmickTrainMoveTargetMoveStandardDistance, 1.5f) /* unused by the game */                                           \
    X(float, m_GimmickTrainMoveTargetMoveMinSec, 0.5f) /* unused by the game */                                                     \
    X(float, m_GimmickTrainMoveTargetMoveDirectionTime, 0.7f) /* unused by the game */                                              \
    X(engine::AnimationCurve, m_GimmickTrainMoveTargetMoveTimeAnim, engine::AnimationCurve::Linear()) /* unused by the game */      \
    X(engine::AnimationCurve, m_GimmickTrainMoveTargetScaleAnim, engine::AnimationCurve::Linear()) /* unused by the game */         \
    X(engine::AnimationCurve, m_GimmickTrainMoveTargetAlphaAnim, engine::AnimationCurve::Linear()) /* unused by the game */         \
    /* Line decreaser, removal of lines: wait of the removal step (s) */                                                            \
    X(float, m_GimmickLineDecreaserDelayTime, 0.5f)                                                                                 \
    /* Line decreaser, adding lines at the start of a turn: delay before the swap-area bar rises (s) */                             \
    X(float, m_GimmickLineDecreaserDelayTimeStartTurn, 1.1f)                                                                        \
    /* Line decreaser: drop time of the swap-area bar per removed line (s) */                                                       \
    X(float, m_GimmickLineDecreaserDelDuration, 0.8f)                                                                               \
    /* Line decreaser: length of the removal effects (s) */                                                                         \
    X(float, m_GimmickLineDecreaserDelEffectDuration, 0.8f)                                                                         \
    /* Line decreaser: cap of that drop time (s) */                                                                                 \
    X(float, m_GimmickLineDecreaserDelDurationMax, 2.0f)                                                                            \
    /* Line decreaser: rise time of the swap-area bar per added line (s) */                                                         \
    X(float, m_GimmickLineDecreaserAddDuration, 0.6f)                                                                               \
    /* Line decreaser: length of the adding effects (s) */                                                                          \
    X(float, m_GimmickLineDecreaserAddEffectDuration, 0.6f)                                                                         \
    /* Line decreaser: interval between the steps of adding lines (s) */                                                            \
    X(float, m_GimmickLineDecreaserAddIntervalTime, 0.2f)                                                                           \
    /* Colour of the decline line on a line-decreaser match block per block colour */                                               \
    /* (GetLineDecreaserMatchDeclineBlockTypeColor) */                                                                              \
    X(ColorList, m_LineDecreaserMatchDecLineBlockTypeColorList, ColorList(9, engine::Color::White()))                               \
    /* Swap-area line bar: progress curve when the area grows */                                                                    \
    X(engine::AnimationCurve, m_AreaLineAnimCurveNormal, engine::AnimationCurve::Linear())                                          \
    /* Swap-area line bar: progress curve when the area shrinks */                                                                  \
    X(engine::AnimationCurve, m_AreaLineAnimCurveDecLine, engine::AnimationCurve::Linear())                                         \
    /* Gimmicks that change a block (oil cell, red brick): length of the change (s) */                                              \
    X(float, m_GimmickBlockChangeAnimationTime, 0.65f)                                                                              \
    /* Flower jump: progress along the path */                                                                                      \
    X(engine::AnimationCurve, m_GimmickFlowerMoveTimeAnim, engine::AnimationCurve::Linear())                                        \
    /* Flower jump: scale */                                                                                                        \
    X(engine::AnimationCurve, m_GimmickFlowerScaleAnim, engine::AnimationCurve::Linear())                                           \
    X(float, m_BlockSilenceDecTurnCountAnimationTime, 0.42f) /* unused by the game */                                               \
    /* Heart-ring box: delay before the colour change starts (s) */                                                                 \
    X(float, m_GimmickChangeBlockTypeChangeStartDelay, 0.2f)                                                                        \
    /* Heart-ring box: length of the change (s) */                                                                                  \
    X(float, m_GimmickChangeBlockTypeDuration, 1.0f)                                                                                \
    /* Heart-ring box: wait after the change (s) */                                                                                 \
    X(float, m_GimmickChangeBlockTypeDurationDelay, 0.3f)                                                                           \
    /* Ice-brick box: delay before the change starts (s) */                                                                         \
    X(float, m_GimmickChangeIceBrickStartDelay, 0.1f)                                                                               \
    /* Ice-brick box: length of the change (s) */                                                                                   \
    X(float, m_GimmickChangeIceBrickDuration, 1.0f)                                                                                 \
    /* Ice-brick box: wait after the change (s) */                                                                                  \
    X(float, m_GimmickChangeIceBrickEndDelay, 0.3f)                                                                                 \
    X(engine::AnimationCurve, m_GimmickChangeIceBrickMoveGravityAnim, engine::AnimationCurve::Linear()) /* unused by the game */    \
    X(engine::AnimationCurve, m_GimmickChangeIceBrickMoveTimeAnim, engine::AnimationCurve::Linear()) /* unused by the game */       \
    X(engine::AnimationCurve, m_GimmickChangeIceBrickScaleAnim, engine::AnimationCurve::Linear()) /* unused by the game */          \
    /* Rabbit candy flight: arc height added per distance unit */                                                                   \
    X(float, m_GimmickChangeRabbitCandyMoveMaxGravityHeight, 0.7f)                                                                  \
    /* Rabbit candy flight: base arc height */                                                                                      \
    X(float, m_GimmickChangeRabbitCandyMoveMinGravityHeight, 0.5f)                                                                  \
    /* Rabbit candy flight: distance unit of the added height */                                                                    \
    X(float, m_GimmickChangeRabbitCandyMoveMaxGravityStandardDistance, 1.5f)                                                        \
    /* Rabbit candy flight: smallest height factor */                                                                               \
    X(float, m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinFactor, 0.35f)                                                        \
    /* Rabbit candy flight: sideways distance up to which the full height applies */                                                \
    X(float, m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinDistanceX, 0.58f)                                                     \
    /* Rabbit candy flight: sideways distance at which the smallest factor applies */                                               \
    X(float, m_GimmickChangeRabbitCandyMoveMaxGravityHeightMaxDistanceX, 1.0f)                                                      \
    /* Rabbit candy: delay before the change starts (s) */                                                                          \
    X(float, m_GimmickChangeRabbitCandyStartDelay, 0.1f)                                                                            \
    /* Rabbit candy: length of the change (s) */                                                                                    \
    X(float, m_GimmickChangeRabbitCandyDuration, 1.0f)                                                                              \
    /* Rabbit candy: wait after the change (s) */                                                                                   \
    X(float, m_GimmickChangeRabbitCandyEndDelay, 0.3f)                                                                              \
    /* Rabbit candy: delay between successive mission flights (s) */                                                                \
    X(float, m_GimmickChangeRabbitCandyMissionInterval, 0.1f)                                                                       \
    /* Rabbit candy flight: arc height */                                                                                           \
    X(engine::AnimationCurve, m_GimmickChangeRabbitCandyMoveGravityAnim, engine::AnimationCurve::Linear())                          \
    /* Rabbit candy flight: progress along the path */                                                                              \
    X(engine::AnimationCurve, m_GimmickChangeRabbitCandyMoveTimeAnim, engine::AnimationCurve::Linear())                             \
    /* Rabbit candy flight: scale */                                                                                                \
    X(engine::AnimationCurve, m_GimmickChangeRabbitCandyScaleAnim, engine::AnimationCurve::Linear())                                \
    /* Carpet mission flight: time (s) */                                                                                           \
    X(float, m_CarpetMissionMoveDuration, 1.0f)                                                                                     \
    /* Carpet mission flight: arc height */                                                                                         \
    X(engine::AnimationCurve, m_CarpetMissionMoveMoveGravityAnim, engine::AnimationCurve::Linear())                                 \
    /* Carpet mission flight: progress along the path */                                                                            \
    X(engine::AnimationCurve, m_CarpetMissionMoveMoveTimeAnim, engine::AnimationCurve::Linear())                                    \
    /* Carpet mission flight: scale (both axes) */                                                                                  \
    X(engine::AnimationCurve, m_CarpetMissionMoveScaleAnim, engine::AnimationCurve::Linear())                                       \
    /* Railroad: delay before it moves (s) */                                                                                       \
    X(float, m_GimmickRailroadMoveStartDelay, 0.1f)                                                                                 \
    /* Railroad: time of the move (s) */                                                                                            \
    X(float, m_GimmickRailroadMoveDuration, 0.1f)                                                                                   \
    X(float, m_GimmickRailroadMoveEndDelay, 0.1f) /* unused by the game */                                                          \
    /* Train: delay before it moves (s) */                                                                                          \
    X(float, m_GimmickTrainMoveStartDelay, 0.1f)                                                                                    \
    X(float, m_GimmickTrainMoveDuration, 0.1f) /* unused by the game */                                                             \
    /* Train: length of the arrival at the goal (s) */                                                                              \
    X(float, m_GimmickTrainMoveGoalDirectDuration, 0.5f)                                                                            \
    /* Train: wait after the move (s) */                                                                                            \
    X(float, m_GimmickTrainMoveEndDelay, 0.1f)                                                                                      \
    /* Linked bricks: delay between successive bricks of a chain (s) */                                                             \
    X(float, m_GimmickLinkBrickDestroyIntervalTime, 0.05f)                                                                          \
    /* Mushroom: delay of its destruction after the hit (s) */                                                                      \
    X(float, m_GimmickMushroomDestroyDelayTime, 0.5f)                                                                               \
    /* Rainbow-candy combination: how many of the special blocks it created are set off per pass */                                 \
    X(std::int32_t, m_WillExecuteSpecialForCandyMergeBlockCount, 3)                                                                 \
    /* Rainbow-candy combination: delay per block already set off in that pass (s) */                                               \
    X(float, m_WillExecuteSpecialForCandyMergeIntervalPerBlock, 0.1f)                                                               \
    /* The same delay when the block set off is a fish (s) */                                                                       \
    X(float, m_WillExecuteSpecialForCandyMergeIntervalPerBlockForFish, 0.02f)                                                       \
    X(float, m_OverlapExecuteSpecialBlockDestroyInterval, 0.2f) /* unused by the game */                                            \
    X(float, m_FinishTimeDirectEnemyBalloonTimeMin, 0.5f) /* unused by the game */                                                  \
    X(float, m_FinishTimeDirectEnemyBalloonTimeMax, 1.5f) /* unused by the game */                                                  \
    X(float, m_FinishTimeDirectEnemyBalloonTimeDecFactor, 0.9f) /* unused by the game */                                            \
    X(float, m_FinishTimeDirectEnemyBalloonTimeMinDecFactor, 0.5f) /* unused by the game */                                         \
    X(float, m_FinishTimeDirectEnemyBalloonDistanceMin, 0.1f) /* unused by the game */                                              \
    X(float, m_FinishTimeDirectEnemyBalloonDistanceMax, 0.3f) /* unused by the game */                                              \
    X(float, m_PvpEmotionLockTime, 0.2f) /* unused by the game */                                                                   \
    X(float, m_MyPvpConnectingCheckTime, 3.0f) /* unused by the game */                                                             \
    X(float, m_OtherPvpConnectingCheckTime, 7.0f) /* unused by the game */                                                          \
    /* The in-game sound player drops a repeat of the same sound within this time of its last play (s) */                           \
    X(float, m_SoundNextPlayDelayTime, 0.12f)                                                                                       \
    X(float, m_BossNextPhaseDirectDelayTime, 1.0f) /* unused by the game */                                                         \
    X(engine::Color, m_SpecialBlockEffectCellColor, engine::Color::White()) /* unused by the game */                                \
    X(engine::Color, m_MakeSpecialBlockCellColor, engine::Color::White()) /* unused by the game */                                  \
    X(float, m_MakeSpecialBlockCellColorDuration, 0.5f) /* unused by the game */                                                    \
    X(engine::AnimationCurve, m_MakeSpecialBlockColorAnim, engine::AnimationCurve::Linear()) /* unused by the game */               \
    /* Board cell colours; only the first entry is used (GetBoardCellColorInfo) */                                                  \
    X(std::vector<BoardCellColorInfo>, m_BoardCellColorInfoList, {})                                                                \
    /* Cell decoration tweens by hit-point rate (GetDecoTweenDataByHpRate) */                                                       \
    X(std::vector<CellDecoTweenData>, m_CellDecoTweenDataList, {})                                                                  \
    /* Cell tweens by hit-point rate (GetCellTweenDataByHpRate) */                                                                  \
    X(std::vector<CellDecoTweenData>, m_CellTweenDataList, {})                                                                      \
    /* Colour at the top of the vertical gradient over the board cells */                                                           \
    X(engine::Color, m_CellGradientColorTop, engine::Color::Red())                                                                  \
    /* Colour at the bottom of that gradient */                                                                                     \
    X(engine::Color, m_CellGradientColorBottom, engine::Color::Black())                                                             \
    /* Materials of the block-destroyed effect: entry colour − 4 for the colours HpHeart to Joker; other */                         \
    /* colours take the last entry */                                                                                               \
    X(MaterialList, m_BlockTypeDestroyColorMaterialContainer, {})                                                                   \
    /* Materials of the bomb effect: entry colour − 4 for the colours HpHeart to Joker; other colours take the */                   \
    /* last entry */                                                                                                                \
    X(MaterialList, m_BlockTypeBombColorMaterialContainer, {})                                                                      \
    /* Material of the big 2x2 candy piece destruction effect */                                                                    \
    X(engine::MaterialHandle, m_BigCandyPieceDestroyMaterial, {})                                                                   \
    X(float, m_DelayRaidMonsterMoveStartTime, 1.0f) /* unused by the game */                                                        \
    X(float, m_DelayRaidMonsterMoveStartAdjustTime, 0.2f) /* unused by the game */                                                  \
    X(float, m_RaidMonsterMoveTimePerMove, 0.5f) /* unused by the game */                                                           \
    X(float, m_RaidMonsterGimmickCollisionStopTime, 0.5f) /* unused by the game */                                                  \
    X(float, m_DelayRaidMonsterFinishDirectTime, 0.2f) /* unused by the game */                                                     \
    X(float, m_TutorialIndicatorEndWaitDelayTime, 3.0f) /* unused by the game */                                                    \
    X(float, m_TutorialIndicatorOnlyExplainEndWaitDelayTime, 1.0f) /* unused by the game */                                         \
    X(float, m_TutorialIndicatorTimeScale, 0.8f) /* unused by the game */                                                           \
    /* Multi-round board: base time of the scroll to the first round (s) */                                                         \
    X(float, m_NextRoundMoveToStartDurationMinTime, 1.0f)                                                                           \
    /* Multi-round board: added time per row of that scroll (s) */                                                                  \
    X(float, m_NextRoundMoveToStartDurationPerMoveY, 0.08f)                                                                         \
    /* Multi-round board: base time of the scroll to the next round (s) */                                                          \
    X(float, m_NextRoundMoveDurationMinTime, 1.0f)                                                                                  \
    /* Multi-round board: added time per row of that scroll (s) */                                                                  \
    X(float, m_NextRoundMoveDurationPerMoveY, 0.3f)                                                                                 \
    /* Multi-round board: fade of the supply pictures when a round changes (s) */                                                   \
    X(float, m_NextRoundHideSupplyImageDuration, 0.2f)                                                                              \
    /* Scrolls of at least this many rows use m_NextRoundCurve02 instead of m_NextRoundCurve01 */                                   \
    X(std::int32_t, m_NextRoundStartRoundCurve02MoveY, 4)                                                                           \
    /* Progress of a short round scroll (and of the scroll to the first round) */                                                   \
    X(engine::AnimationCurve, m_NextRoundCurve01, engine::AnimationCurve::Linear())                                                 \
    /* Progress of a long round scroll */                                                                                           \
    X(engine::AnimationCurve, m_NextRoundCurve02, engine::AnimationCurve::Linear())                                                 \
    X(float, m_SpIncParticleDurationMin, 0.2f) /* unused by the game */                                                             \
    X(float, m_SpIncParticleDurationMax, 1.0f) /* unused by the game */                                                             \
    X(float, m_AddGradePerSPParticleDurationMin, 0.1f) /* unused by the game */                                                     \
    X(float, m_AddGradePerSPParticleDurationMax, 0.2f) /* unused by the game */                                                     \
    /* Shortest flight of a skill-charge particle to the character panel (s) */                                                     \
    X(float, m_SkillCollectParticleDurationMin, 0.2f)                                                                               \
    X(float, m_DelayStoryTellingStartTime, 0.4f) /* unused by the game */                                                           \
    X(float, m_DelayStoryTellingEndTime, 0.4f) /* unused by the game */                                                             \
    X(float, m_DelayStoryTellingEndStartTime, 0.45f) /* unused by the game */                                                       \
    X(float, m_StoryTellingBlockPanelDurationFactor, 0.2f) /* unused by the game */                                                 \
    X(float, m_StoryTellingBlockPanelDelayShowFactor, 0.5f) /* unused by the game */                                                \
    X(FontList, m_FontCacheContainer, {}) /* unused by the game */                                                                  \
    /* Ascending grade-point thresholds; the grade of a value is the last index whose threshold is not above it */                  \
    /* (none below the first), and the grade-point presentation starts only from the first threshold */                             \
    X(Int32List, m_GradePointDirectValueList, {})                                                                                   \
    X(std::vector<IngameActorIconState>, m_IngameActorIconStateList, {}) /* unused by the game */                                   \
    X(std::vector<IngameActorIconState>, m_IngameNomatchActorIconStateList, {}) /* unused by the game */                            \
    X(std::vector<IngameActorIconState>, m_IngameBossActorIconStateList, {}) /* unused by the game */                               \
    X(std::int32_t, m_HPWarningDivideFrameCount, 60) /* unused by the game */                                                       \
    X(float, m_BossDirectBoardOutTime, 0.5f) /* unused by the game */                                                               \
    X(engine::AnimationCurve, m_BossDirectBoardOutAnimCurve, engine::AnimationCurve::Linear()) /* unused by the game */             \
    X(engine::AnimationCurve, m_BossDirectAlphaOutAnimCurve, engine::AnimationCurve::Linear()) /* unused by the game */             \
    X(float, m_BossDirectBoardInTime, 0.5f) /* unused by the game */                                                                \
    X(engine::AnimationCurve, m_BossDirectBoardInAnimCurve, engine::AnimationCurve::Linear()) /* unused by the game */              \
    X(engine::AnimationCurve, m_BossDirectAlphaInAnimCurve, engine::AnimationCurve::Linear()) /* unused by the game */              \
    /* Multi-round board: delay of the record that removes the gimmicks of the finished round (s) */                                \
    X(float, m_DestroyPrevRoundGimmickDelayTime, 1.0f)                                                                              \
    /* Gold made on the board: bend of its path to the counter */                                                                   \
    X(float, m_IngameMakeGoldRewardCurveFactor, 1.0f)                                                                               \
    /* Gold made on the board: distance unit of its flight time */                                                                  \
    X(float, m_IngameMakeGoldRewardMoveStandardDistance, 1.5f)                                                                      \
    /* Gold made on the board: flight time per distance unit (s) */                                                                 \
    X(float, m_IngameMakeGoldRewardMoveDirectionTime, 0.4f)                                                                         \
    /* Gold made on the board: base flight time (s) */                                                                              \
    X(float, m_IngameMakeGoldRewardMoveMinSec, 0.5f)                                                                                \
    /* Gold made on the board: progress along the path */                                                                           \
    X(engine::AnimationCurve, m_IngameMakeGoldRewardMoveTimeAnim, engine::AnimationCurve::Linear())                                 \
    /* Gold made on the board: scale */                                                                                             \
    X(engine::AnimationCurve, m_IngameMakeGoldRewardMoveScaleTimeAnim, engine::AnimationCurve::Linear())                            \
    /* Gold made on the board: opacity */                                                                                           \
    X(engine::AnimationCurve, m_IngameMakeGoldRewardMoveAlphaTimeAnim, engine::AnimationCurve::Linear())                            \
    X(engine::AnimationCurve, m_FieldPlayerStageMoveDirectAddScaleCurve, engine::AnimationCurve::Linear()) /* unused by the game */ \
    X(float, m_FieldPlayerStageMoveDirectAddScaleFactor, 0.3f) /* unused by the game */                                             \
    /* Glow opacity of the weapon pictures on the in-game character panels */                                                       \
    X(float, m_CharacterGlowAlpha_Ingame, 0.3f)                                                                                     \
    /* Kitchen screen: zoom step of the pinch zoom; the debug menu can change it at run time */                                     \
    X(float, m_FieldKitchenZoomInOutFactor, 0.03f)                                                                                  \
    X(float, m_ActiveMinAlpha, 0.0f) /* unused by the game */                                                                       \
    X(float, m_ActiveMaxAlpha, 0.0f) /* unused by the game */                                                                       \
    X(float, m_ActiveMinGlowAlpha, 0.5f) /* unused by the game */                                                                   \
    X(float, m_ActiveMaxGlowAlpha, 1.0f) /* unused by the game */                                                                   \
    X(float, m_DeactiveMinGlowAlpha, 0.5f) /* unused by the game */                                                                 \
    X(float, m_DeactiveMaxGlowAlpha, 1.0f) /* unused by the game */                                                                 \
    X(float, m_DeactiveMinAlpha, 0.0f) /* unused by the game */                                                                     \
    X(float, m_DeactiveMaxAlpha, 0.0f) /* unused by the game */                                                                     \
    X(engine::Color, m_ActiveWeaponGlowColor, engine::Color::White()) /* unused by the game */                                      \
    X(engine::Color, m_DeactiveWeaponGlowColor, engine::Color::White()) /* unused by the game */                                    \
    X(engine::Color, m_ActiveMinColor, engine::Color::White()) /* unused by the game */                                             \
    X(engine::Color, m_ActiveMaxColor, engine::Color::White()) /* unused by the game */                                             \
    X(engine::Color, m_DeactiveMinColor, engine::Color::White()) /* unused by the game */                                           \
    X(engine::Color, m_DeactiveMaxColor, engine::Color::White()) /* unused by the game */                                           \
    X(float, m_FieldChMinScale, 1.0f) /* unused by the game */                                                                      \
    X(float, m_FieldChMaxScale, 1.0f) /* unused by the game */                                                                      \
    X(float, m_HighDepthOffset, 0.1f) /* unused by the game */                                                                      \
    X(float, m_StandardWorldOffset, 0.45f) /* unused by the game */                                                                 \
    X(float, m_StandardWorldOffsetForGlowAlpha, 0.45f) /* unused by the game */                                                     \
    X(float, m_MaxOffsetLocalPosY, 200.0f) /* unused by the game */                                                                 \
    X(engine::AnimationCurve, m_PosYAnimationCurve, engine::AnimationCurve::Linear()) /* unused by the game */
// clang-format on
