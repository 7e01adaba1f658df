/*
 * Lists, record by record, which members of the tutorial records a table carries, under what
 * stored name and in what order. Each DeclareTagMembers hands over a name paired with a pointer to
 * the member, and the text form works from that list and not from the C++ class. The strings are
 * therefore part of the data format: a C++ member can be renamed, its string cannot without
 * changing the tables. The text form writes the members in the order listed here.
 */
#include "game/data/tutorial_records.h"

using FT = BFTagFieldType;

void BFTutorialFocusBlockData::DeclareTagMembers(BFTagMembers<BFTutorialFocusBlockData>& m) {
  // No kind is given for either coordinate, so it follows from the member's C++ type; changing
  // int32_t in the header would also change how the table holds the value.
  m.Field("CoordX", &BFTutorialFocusBlockData::CoordX);
  m.Field("CoordY", &BFTutorialFocusBlockData::CoordY);
}

void BFTutorialSequenceIndicatorData::DeclareTagMembers(BFTagMembers<BFTutorialSequenceIndicatorData>& m) {
  using R = BFTutorialSequenceIndicatorData;
  m.Field("IsShow", &R::IsShow);
  m.Field("IsHideTexture", &R::IsHideTexture);
  m.Field("ShapeType", &R::ShapeType);
  m.Field("CenterPositionX", &R::CenterPositionX);
  m.Field("CenterPositionY", &R::CenterPositionY);
  m.Field("TargetOffsetPositionX", &R::TargetOffsetPositionX);
  m.Field("TargetOffsetPositionY", &R::TargetOffsetPositionY);
  m.Field("SizeX", &R::SizeX);
  m.Field("SizeY", &R::SizeY);
  m.Field("ColliderSizeX", &R::ColliderSizeX);
  m.Field("ColliderSizeY", &R::ColliderSizeY);
  m.Field("TargetName", &R::TargetName);
}

void BFTutorialSequenceOperatorData::DeclareTagMembers(BFTagMembers<BFTutorialSequenceOperatorData>& m) {
  using R = BFTutorialSequenceOperatorData;
  m.Field("IsShow", &R::IsShow);
  m.Field("IsTextBox", &R::IsTextBox);
  m.Field("TextboxAnchorType", &R::TextboxAnchorType);
  m.Field("IsActiveCollider", &R::IsActiveCollider);
  m.Field("IsActiveColliderBG", &R::IsActiveColliderBG);
  // Dialog is registered apart from the ordinary fields because its text is derived from
  // DialogUID. The next line names it again as the member to fill, so both strings have to stay
  // equal.
  m.Undeclared("Dialog", &R::Dialog);
  m.Translation("DialogUID", &R::DialogUID, "Dialog");
  m.Field("BGTopSpace", &R::BGTopSpace);
  m.Field("LocalPositionX", &R::LocalPositionX);
  m.Field("LocalPositionY", &R::LocalPositionY);
  m.Field("AppearType", &R::AppearType);
  m.Field("DisappearType", &R::DisappearType);
  m.Field("BalloonEmptyHeight", &R::BalloonEmptyHeight);
}

void BFTutorialSequencePrefabData::DeclareTagMembers(BFTagMembers<BFTutorialSequencePrefabData>& m) {
  using R = BFTutorialSequencePrefabData;
  // The member is a plain std::string, so its type alone cannot say that it holds a prefab; the
  // explicit kind does.
  m.Field("PrefabPath", &R::PrefabPath, FT::Prefab);
  m.Field("LocalPositionX", &R::LocalPositionX);
  m.Field("LocalPositionY", &R::LocalPositionY);
  m.Field("LocalRotationZ", &R::LocalRotationZ);
}

void BFTutorialSequenceTalkerData::DeclareTagMembers(BFTagMembers<BFTutorialSequenceTalkerData>& m) {
  using R = BFTutorialSequenceTalkerData;
  m.Field("CharacterLinkID", &R::CharacterLinkID);
  m.Field("CharacterStateType", &R::CharacterStateType);
  m.Undeclared("Dialog", &R::Dialog);
  m.Translation("DialogUID", &R::DialogUID, "Dialog");
  m.Field("AdjustOffsetX", &R::AdjustOffsetX);
  m.Field("LocationType", &R::LocationType);
  m.Field("EmoticonType", &R::EmoticonType);
  m.Field("AnimationType", &R::AnimationType);
  m.Field("AppearType", &R::AppearType);
  m.Field("DisappearType", &R::DisappearType);
  m.Field("FocusType", &R::FocusType);
}

void BFTutorialSequenceData::DeclareTagMembers(BFTagMembers<BFTutorialSequenceData>& m) {
  using R = BFTutorialSequenceData;
  m.Field("Name", &R::Name);
  m.Field("CompleteType", &R::CompleteType);
  m.Field("CompleteValue1", &R::CompleteValue1);
  m.Field("CompleteValue2", &R::CompleteValue2);
  m.Field("DelayShowTime", &R::DelayShowTime);
  m.Field("DelayHideTime", &R::DelayHideTime);
  m.Field("ForceShowingTimeSec", &R::ForceShowingTimeSec);
  m.Field("TimeScale", &R::TimeScale);
  m.Field("RestoreTimeScaleDelayTimeSec", &R::RestoreTimeScaleDelayTimeSec);
  m.Field("IsStopMainProcess", &R::IsStopMainProcess);
  m.Field("IsStopIngameEffect", &R::IsStopIngameEffect);
  // This and IndicatorData are nested records, and PrefabDataList and FocusBlockList are lists of
  // records. What a table holds inside them is set by the member lists of their own classes above.
  m.Field("OperatorData", &R::OperatorData);
  m.Field("IndicatorData", &R::IndicatorData);
  m.Field("PrefabDataList", &R::PrefabDataList);
  m.Field("IsSkipButtonHide", &R::IsSkipButtonHide);
  m.Field("IsBalloonPrefabList", &R::IsBalloonPrefabList);
  m.Field("IncHighPanelDepth", &R::IncHighPanelDepth);
  m.Field("FocusBlockList", &R::FocusBlockList);
}

void BFTutorialStartConditionData::DeclareTagMembers(BFTagMembers<BFTutorialStartConditionData>& m) {
  using R = BFTutorialStartConditionData;
  m.Field("TutorialStartConditionType", &R::TutorialStartConditionType);
  m.Field("Value1", &R::Value1);
  m.Field("Value2", &R::Value2);
  m.Field("Value3", &R::Value3);
  m.Field("Value4", &R::Value4);
}

void BFTutorialStartRewardData::DeclareTagMembers(BFTagMembers<BFTutorialStartRewardData>& m) {
  using R = BFTutorialStartRewardData;
  // The stored name keeps the table's spelling.
  m.Field("TutorialStartReawrdType", &R::TutorialStartRewardType);
  m.Field("Value1", &R::Value1);
  m.Field("Value2", &R::Value2);
}
