/*
 * Holds the data of a tutorial as records with default values, the enumerations they use, and the
 * name lists that let tables spell those enumerations as words. A new step already has one
 * operator record and one mask record, while its lists of extra objects and focused cells start
 * empty. Each record derives from BFTagRecord and has its stored members declared in
 * DeclareTagMembers, so a new member needs a line there as well as a field here before a table can
 * carry it. Dialog text is kept as a number, and the string beside it is derived from that number.
 */
#pragma once
// The records of a tutorial row: its start condition and rewards, and its steps with the
// operator, the focus mask, the extra objects and the focused board cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "game/data/character_state_type.h"

#include "game/data/record_reflection.h"

// The numbers are written out, so putting a new enumerator in the middle cannot shift the stored
// values of the others. When the text converter meets a word that is neither a listed name nor a
// number it gives 0, which here means OnlyExplain.
enum class TutorialStartConditionType : int32_t {
  OnlyExplain = 0,
  IngameStageStart = 1,
  IngameStageStartForFreeWeapon = 2,
  IngameStageClear = 3,
  EnterField = 4,
  EnterIngameUIForWeapon = 5,
  EnterIngameUIForFreeBoost = 6,
  // The single l at the end belongs to the stored word: the name list below turns this identifier
  // itself into text, so respelling it would change what tables must contain.
  EnterIngameUIForFreeBoostNoSkil = 7,
  EnterIngameUIForFreeWeapon = 8,
  IngameUseSkill = 9,
  KitchenTutorial = 10,
  KitchenExitTutorial = 11,
  KitchenExitButtonTutorial = 12,
};
enum class TutorialCompleteType : int32_t {
  ClickOperator = 0,
  ClickButton = 1,
  SwapBlock = 2,
  SelectActiveBlock = 3,
  UseItem = 4,
  SelectSkill = 5,
  UseSkill = 6,
  SelectItem = 7,
  ShowBlockInfo = 8,
  EndTurn = 9,
  OnemoreTime = 10,
  StartOtherTurn = 11,
  SelectSkillShow = 12,
  SelectSkillComplete = 13,
};
enum class TutorialCompleteSendType : int32_t { NotSend = 0, Immediate = 1, Complete = 2 };
enum class TutorialStartRewardType : int32_t { Reward = 0, ConsumeItem = 1, Skill = 2 };
enum class TutorialIndicatorShape : int32_t { Round = 0, Rectangle = 1, Target = 2 };
// The order is not top to bottom: Middle is 3, after Bottom at 2, so the numbers cannot be
// compared to find which anchor is higher.
enum class TutorialTextboxAnchorType : int32_t { None = 0, Top = 1, Bottom = 2, Middle = 3 };
// For the operator, appearing and focusing share one enumeration. Talkers split them:
// TutorialTalkerAppearType stops at Appear, and TutorialTalkerFocusType carries the focus.
enum class TutorialOperatorAppearType : int32_t { None = 0, Appear = 1, Focus = 2 };
enum class TutorialOperatorDisappearType : int32_t { None = 0, Disappear = 1, UnFocus = 2 };
enum class TutorialTalkerAppearType : int32_t { None = 0, Appear = 1 };
enum class TutorialTalkerDisappearType : int32_t { None = 0, Disappear = 1 };
enum class TutorialTalkerFocusType : int32_t { None = 0, Focus = 1, UnFocus = 2 };
// MaxCount counts the real places, 0 to 2, and is not one itself. It is in the name list too, so
// the word MaxCount in a table converts to 3, and code that indexes by place has to keep 3 out. A
// new place goes before it and raises it.
enum class TutorialTalkerLocationType : int32_t { Left = 0, Right = 1, Center = 2, MaxCount = 3 };
enum class TutorialEmoticonType : int32_t {
  None = 0,
  Happy = 1,
  Heart = 2,
  Exclamation = 3,
  Question = 4,
  Angry = 5,
  Sweat = 6,
  MentalBreak = 7,
};
enum class TutorialTalkerAnimationType : int32_t { None = 0, NormalUpDown = 1, FastLeftRight = 2 };

// Makes one value and name pair, so the word cannot drift from the identifier:
// BF_N_(TutorialStartRewardType, Skill) becomes { TutorialStartRewardType::Skill, "Skill" }. It is
// undefined after the lists so that it does not leak into files that include this header.
#define BF_N_(E, V) \
  { E::V, #V }
// A list has to name every enumerator of its type. If KitchenTutorial were left out, that word in
// a text table would count as unknown and read as 0, that is OnlyExplain, without an error.
BF_TAG_ENUM(TutorialStartConditionType, BF_N_(TutorialStartConditionType, OnlyExplain),
            BF_N_(TutorialStartConditionType, IngameStageStart),
            BF_N_(TutorialStartConditionType, IngameStageStartForFreeWeapon),
            BF_N_(TutorialStartConditionType, IngameStageClear), BF_N_(TutorialStartConditionType, EnterField),
            BF_N_(TutorialStartConditionType, EnterIngameUIForWeapon),
            BF_N_(TutorialStartConditionType, EnterIngameUIForFreeBoost),
            BF_N_(TutorialStartConditionType, EnterIngameUIForFreeBoostNoSkil),
            BF_N_(TutorialStartConditionType, EnterIngameUIForFreeWeapon),
            BF_N_(TutorialStartConditionType, IngameUseSkill), BF_N_(TutorialStartConditionType, KitchenTutorial),
            BF_N_(TutorialStartConditionType, KitchenExitTutorial),
            BF_N_(TutorialStartConditionType, KitchenExitButtonTutorial))
BF_TAG_ENUM(TutorialCompleteType, BF_N_(TutorialCompleteType, ClickOperator), BF_N_(TutorialCompleteType, ClickButton),
            BF_N_(TutorialCompleteType, SwapBlock), BF_N_(TutorialCompleteType, SelectActiveBlock),
            BF_N_(TutorialCompleteType, UseItem), BF_N_(TutorialCompleteType, SelectSkill),
            BF_N_(TutorialCompleteType, UseSkill), BF_N_(TutorialCompleteType, SelectItem),
            BF_N_(TutorialCompleteType, ShowBlockInfo), BF_N_(TutorialCompleteType, EndTurn),
            BF_N_(TutorialCompleteType, OnemoreTime), BF_N_(TutorialCompleteType, StartOtherTurn),
            BF_N_(TutorialCompleteType, SelectSkillShow), BF_N_(TutorialCompleteType, SelectSkillComplete))
BF_TAG_ENUM(TutorialCompleteSendType, BF_N_(TutorialCompleteSendType, NotSend),
            BF_N_(TutorialCompleteSendType, Immediate), BF_N_(TutorialCompleteSendType, Complete))
BF_TAG_ENUM(TutorialStartRewardType, BF_N_(TutorialStartRewardType, Reward),
            BF_N_(TutorialStartRewardType, ConsumeItem), BF_N_(TutorialStartRewardType, Skill))
BF_TAG_ENUM(TutorialIndicatorShape, BF_N_(TutorialIndicatorShape, Round), BF_N_(TutorialIndicatorShape, Rectangle),
            BF_N_(TutorialIndicatorShape, Target))
BF_TAG_ENUM(TutorialTextboxAnchorType, BF_N_(TutorialTextboxAnchorType, None), BF_N_(TutorialTextboxAnchorType, Top),
            BF_N_(TutorialTextboxAnchorType, Bottom), BF_N_(TutorialTextboxAnchorType, Middle))
BF_TAG_ENUM(TutorialOperatorAppearType, BF_N_(TutorialOperatorAppearType, None),
            BF_N_(TutorialOperatorAppearType, Appear), BF_N_(TutorialOperatorAppearType, Focus))
BF_TAG_ENUM(TutorialOperatorDisappearType, BF_N_(TutorialOperatorDisappearType, None),
            BF_N_(TutorialOperatorDisappearType, Disappear), BF_N_(TutorialOperatorDisappearType, UnFocus))
BF_TAG_ENUM(TutorialTalkerAppearType, BF_N_(TutorialTalkerAppearType, None), BF_N_(TutorialTalkerAppearType, Appear))
BF_TAG_ENUM(TutorialTalkerDisappearType, BF_N_(TutorialTalkerDisappearType, None),
            BF_N_(TutorialTalkerDisappearType, Disappear))
BF_TAG_ENUM(TutorialTalkerFocusType, BF_N_(TutorialTalkerFocusType, None), BF_N_(TutorialTalkerFocusType, Focus),
            BF_N_(TutorialTalkerFocusType, UnFocus))
BF_TAG_ENUM(TutorialTalkerLocationType, BF_N_(TutorialTalkerLocationType, Left),
            BF_N_(TutorialTalkerLocationType, Right), BF_N_(TutorialTalkerLocationType, Center),
            BF_N_(TutorialTalkerLocationType, MaxCount))
BF_TAG_ENUM(TutorialEmoticonType, BF_N_(TutorialEmoticonType, None), BF_N_(TutorialEmoticonType, Happy),
            BF_N_(TutorialEmoticonType, Heart), BF_N_(TutorialEmoticonType, Exclamation),
            BF_N_(TutorialEmoticonType, Question), BF_N_(TutorialEmoticonType, Angry),
            BF_N_(TutorialEmoticonType, Sweat), BF_N_(TutorialEmoticonType, MentalBreak))
BF_TAG_ENUM(TutorialTalkerAnimationType, BF_N_(TutorialTalkerAnimationType, None),
            BF_N_(TutorialTalkerAnimationType, NormalUpDown), BF_N_(TutorialTalkerAnimationType, FastLeftRight))
BF_TAG_ENUM(CharacterStateType, BF_N_(CharacterStateType, Idle), BF_N_(CharacterStateType, Happy),
            BF_N_(CharacterStateType, Angry), BF_N_(CharacterStateType, Sad), BF_N_(CharacterStateType, Panic))
#undef BF_N_

// A board cell the step focuses.
class BFTutorialFocusBlockData : public BFTagRecord {
 public:
  int32_t CoordX = 0;
  int32_t CoordY = 0;

  BF_TAG_CLASS(BFTutorialFocusBlockData, BFTagRecord, "TutorialFocusBlockData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialFocusBlockData>& m);
};

// The focus mask of a step.
class BFTutorialSequenceIndicatorData : public BFTagRecord {
 public:
  bool IsShow = false;
  bool IsHideTexture = false;
  TutorialIndicatorShape ShapeType = TutorialIndicatorShape::Round;
  // The text writer keeps seven significant digits of a float, so 123.456789 comes back as
  // 123.4568 after being saved as text.
  float CenterPositionX = 0.0f;
  float CenterPositionY = 0.0f;
  float TargetOffsetPositionX = 0.0f;
  float TargetOffsetPositionY = 0.0f;
  // The visible size and the collider size are separate members that only share the default of 300
  // by 300; changing one leaves the other as it was.
  float SizeX = 300.0f;
  float SizeY = 300.0f;
  float ColliderSizeX = 300.0f;
  float ColliderSizeY = 300.0f;
  std::string TargetName;

  BF_TAG_CLASS(BFTutorialSequenceIndicatorData, BFTagRecord, "TutorialSequenceIndicatorData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialSequenceIndicatorData>& m);
};

// The operator character (or the plain text box) of a step.
class BFTutorialSequenceOperatorData : public BFTagRecord {
 public:
  bool IsShow = false;
  // A fresh operator has IsShow off but IsTextBox and both collider flags on, so code that builds
  // a step by hand and turns on IsShow alone gets those three as well.
  bool IsTextBox = true;
  TutorialTextboxAnchorType TextboxAnchorType = TutorialTextboxAnchorType::None;
  bool IsActiveCollider = true;
  bool IsActiveColliderBG = true;
  // Filled from DialogUID in the current language.
  std::string Dialog;
  // This number is what counts; a text put into Dialog by hand is replaced the next time the texts
  // are filled.
  uint32_t DialogUID = 0;
  int32_t BGTopSpace = 0;
  float LocalPositionX = 0.0f;
  float LocalPositionY = 0.0f;
  TutorialOperatorAppearType AppearType = TutorialOperatorAppearType::None;
  TutorialOperatorDisappearType DisappearType = TutorialOperatorDisappearType::None;
  int32_t BalloonEmptyHeight = 0;

  BF_TAG_CLASS(BFTutorialSequenceOperatorData, BFTagRecord, "TutorialSequenceOperatorData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialSequenceOperatorData>& m);
};

// An extra object shown with a step.
class BFTutorialSequencePrefabData : public BFTagRecord {
 public:
  // Its type here is an ordinary string. That it is a prefab is stated only in DeclareTagMembers,
  // so a second path member would need the same explicit kind there.
  std::string PrefabPath;
  float LocalPositionX = 0.0f;
  float LocalPositionY = 0.0f;
  float LocalRotationZ = 0.0f;  // degrees

  BF_TAG_CLASS(BFTutorialSequencePrefabData, BFTagRecord, "TutorialSequencePrefabData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialSequencePrefabData>& m);
};

// A talking character: part of the table format, referred to by no step.
class BFTutorialSequenceTalkerData : public BFTagRecord {
 public:
  uint32_t CharacterLinkID = 0;
  ::CharacterStateType CharacterStateType = ::CharacterStateType::Idle;
  // Filled from DialogUID in the current language.
  std::string Dialog;
  uint32_t DialogUID = 0;
  int32_t AdjustOffsetX = 0;
  TutorialTalkerLocationType LocationType = TutorialTalkerLocationType::Left;
  TutorialEmoticonType EmoticonType = TutorialEmoticonType::None;
  TutorialTalkerAnimationType AnimationType = TutorialTalkerAnimationType::None;
  TutorialTalkerAppearType AppearType = TutorialTalkerAppearType::None;
  TutorialTalkerDisappearType DisappearType = TutorialTalkerDisappearType::None;
  TutorialTalkerFocusType FocusType = TutorialTalkerFocusType::None;

  BF_TAG_CLASS(BFTutorialSequenceTalkerData, BFTagRecord, "TutorialSequenceTalkerData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialSequenceTalkerData>& m);
};

// One step of a tutorial.
class BFTutorialSequenceData : public BFTagRecord {
 public:
  std::string Name;
  TutorialCompleteType CompleteType = TutorialCompleteType::ClickOperator;
  int32_t CompleteValue1 = 0;
  int32_t CompleteValue2 = 0;
  float DelayShowTime = 0.0f;
  float DelayHideTime = 0.0f;
  float ForceShowingTimeSec = 0.0f;
  // Starts at 0 and not at 1, so code that uses it as a multiplier has to deal with the 0 first.
  float TimeScale = 0.0f;
  float RestoreTimeScaleDelayTimeSec = 0.0f;
  bool IsStopMainProcess = false;
  bool IsStopIngameEffect = false;
  // Made together with the step, so a new step starts with both nested records in place and no two
  // new steps share them. Copying a step member by member would copy only the pointers, and both
  // steps would then edit the same operator and mask.
  std::shared_ptr<BFTutorialSequenceOperatorData> OperatorData = std::make_shared<BFTutorialSequenceOperatorData>();
  std::shared_ptr<BFTutorialSequenceIndicatorData> IndicatorData = std::make_shared<BFTutorialSequenceIndicatorData>();
  std::vector<std::shared_ptr<BFTutorialSequencePrefabData>> PrefabDataList;
  bool IsSkipButtonHide = false;
  bool IsBalloonPrefabList = false;
  bool IncHighPanelDepth = false;
  std::vector<std::shared_ptr<BFTutorialFocusBlockData>> FocusBlockList;

  BF_TAG_CLASS(BFTutorialSequenceData, BFTagRecord, "TutorialSequenceData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialSequenceData>& m);
};

// What makes a tutorial ready; Value1 is compared with the trigger's first value.
class BFTutorialStartConditionData : public BFTagRecord {
 public:
  ::TutorialStartConditionType TutorialStartConditionType = ::TutorialStartConditionType::OnlyExplain;
  // Unsigned: -1 assigned here becomes 4294967295, so the value it is compared with has to be
  // treated as unsigned too.
  uint32_t Value1 = 0;
  uint32_t Value2 = 0;
  uint32_t Value3 = 0;
  uint32_t Value4 = 0;

  BF_TAG_CLASS(BFTutorialStartConditionData, BFTagRecord, "TutorialStartConditionData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialStartConditionData>& m);
};

// A reward granted when the tutorial's stage starts.
class BFTutorialStartRewardData : public BFTagRecord {
 public:
  ::TutorialStartRewardType TutorialStartRewardType = ::TutorialStartRewardType::Reward;
  uint32_t Value1 = 0;  // item id (ConsumeItem)
  int32_t Value2 = 0;   // count (ConsumeItem), used when above 0

  BF_TAG_CLASS(BFTutorialStartRewardData, BFTagRecord, "TutorialStartRewardData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialStartRewardData>& m);
};
