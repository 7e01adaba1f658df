#pragma once
// The block tuning asset's serialised fields in declaration order: X(type, name, default).
// The view-object cache flag comes first in the asset but is run-time state, not part of
// this list. Type names resolve inside BFBlockPropertyData.
// clang-format off
#define BF_BLOCK_PROPERTY_FIELDS(X)                                                                             \
    /* Frog: lower bound of the random wait before it plays an emotion (s) */                                   \
    X(float, m_FrogEmotionAnimationStartTimeMin, 1.0f)                                                          \
    /* Frog: upper bound of that wait (s) */                                                                    \
    X(float, m_FrogEmotionAnimationStartTimeMax, 4.0f)                                                          \
    /* Progress of a frog jump (and of the mouse's move) over its normalised time */                            \
    X(engine::AnimationCurve, m_FrogMoveAnimCurve, engine::AnimationCurve::Linear())                            \
    /* Frog move: the time of a jump is divided by this factor once for every jump still to come in the same */ \
    /* move */                                                                                                  \
    X(float, m_FrogSpeedFactorPerJump, 1.1f)                                                                    \
    /* Frog move: upper bound of the time of one jump (s) */                                                    \
    X(float, m_FrogMaxJumpSpeed, 2.0f)                                                                          \
    /* Frog move: a block that the frog displaces starts to move after the jump time × this */                  \
    X(float, m_FrogSwapDelayFactor, 0.2f)                                                                       \
    /* Frog move: that block moves for the jump time × this */                                                  \
    X(float, m_FrogSwapMoveFactor, 0.6f)                                                                        \
    X(float, m_OvenEmotionAnimationStartTimeMin, 1.0f) /* unused by the game */                                 \
    X(float, m_OvenEmotionAnimationStartTimeMax, 4.0f) /* unused by the game */                                 \
    /* Bend of the path of an animal flying to its mission counter (also of the stage-start mission flight) */  \
    X(float, m_AnimalCurveFactor, 1.0f)                                                                         \
    /* Animal flight: distance unit of the flight time */                                                       \
    X(float, m_AnimalMoveStandardDistance, 1.5f)                                                                \
    /* Animal flight: time per distance unit (s) */                                                             \
    X(float, m_AnimalMoveDirectionTime, 0.4f)                                                                   \
    /* Animal flight: base time (s) */                                                                          \
    X(float, m_AnimalMoveMinSec, 0.5f)                                                                          \
    /* Delay before an animal's mission flight is shown (s) */                                                  \
    X(float, m_AnimalShowDelayTime, 0.0f)                                                                       \
    /* Animal flight (and stage-start mission flight): progress along the path */                               \
    X(engine::AnimationCurve, m_AnimalMoveToMissionMoveTimeAnim, engine::AnimationCurve::Linear())              \
    /* Animal flight (and stage-start mission flight): scale */                                                 \
    X(engine::AnimationCurve, m_AnimalMoveToMissionScaleTimeAnim, engine::AnimationCurve::Linear())             \
    /* Flight of a skill-charge particle to the character panel: progress along the path */                     \
    X(engine::AnimationCurve, m_SkillCollectMoveTimeAnim, engine::AnimationCurve::Linear())                     \
    /* That flight: scale */                                                                                    \
    X(engine::AnimationCurve, m_SkillCollectScaleTimeAnim, engine::AnimationCurve::Linear())                    \
    /* Flight of the ready-for-skill effect (s) */                                                              \
    X(float, m_ReadyForActiveSKillDuration, 0.2f)                                                               \
    /* That flight: progress along the path */                                                                  \
    X(engine::AnimationCurve, m_ReadyForActiveSkillMoveTimeAnim, engine::AnimationCurve::Linear())              \
    /* That flight: scale */                                                                                    \
    X(engine::AnimationCurve, m_ReadyForActiveSkillScaleTimeAnim, engine::AnimationCurve::Linear())             \
    /* Combination of a striped block with a bomb: start of its three horizontal stripe blasts after the */     \
    /* combination starts (s) */                                                                                \
    X(float, m_StripeBombHStartTime, 1.2f)                                                                      \
    /* The same for its three vertical stripe blasts (s) */                                                     \
    X(float, m_StripeBombVStartTime, 1.2f)                                                                      \
    /* A colour tween component referenced by the asset; frog-road cells copy its current colour onto their */  \
    /* switched-off rail picture */                                                                             \
    X(TweenVirtualColorRef, m_FrogRoadColorTween, nullptr)
// clang-format on
