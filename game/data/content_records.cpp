#include "game/data/content_records.h"

using FT = BFTagFieldType;

void BFChestData::DeclareTagMembers(BFTagMembers<BFChestData>& m) {
  m.Field("UID", &BFChestData::UID, FT::UniqueID);
  m.Field("NameForTool", &BFChestData::NameForTool);
  m.Field("NormalRewardID", &BFChestData::NormalRewardID);
  m.Field("ReplaceRewardID", &BFChestData::ReplaceRewardID);
  m.Field("TicketRewardID", &BFChestData::TicketRewardID);
  m.Field("MaxStarCount", &BFChestData::MaxStarCount);
  m.Field("MaxStarCount02", &BFChestData::MaxStarCount02);
}

void BFDailyRewardData::DeclareTagMembers(BFTagMembers<BFDailyRewardData>& m) {
  m.Field("Rate", &BFDailyRewardData::Rate);
  m.Field("RewardID", &BFDailyRewardData::RewardID);
}

void BFQuestData::DeclareTagMembers(BFTagMembers<BFQuestData>& m) {
  m.Field("UID", &BFQuestData::UID, FT::UniqueID);
  m.Field("GroupID", &BFQuestData::GroupID);
  m.Field("Rate", &BFQuestData::Rate);
  m.Field("NameTool", &BFQuestData::NameTool);
  m.Undeclared("Description", &BFQuestData::Description);
  m.Translation("DescriptionUID", &BFQuestData::DescriptionUID, "Description");
  m.Field("IconAtlas", &BFQuestData::IconAtlas, FT::Atlas);
  m.Field("IconSprite", &BFQuestData::IconSprite, FT::Sprite);
  m.Field("QuestType", &BFQuestData::QuestType);
  m.Field("ComplementType", &BFQuestData::ComplementType);
  m.Field("CompleteValue01", &BFQuestData::CompleteValue01);
  m.Field("RewardID", &BFQuestData::RewardID);
}

void BFRouletteRewardData::DeclareTagMembers(BFTagMembers<BFRouletteRewardData>& m) {
  m.Field("Rate", &BFRouletteRewardData::Rate);
  m.Field("RewardID", &BFRouletteRewardData::RewardID);
  m.Field("ChangeRewardID", &BFRouletteRewardData::ChangeRewardID);
  m.Field("RouletteSlotGradeType", &BFRouletteRewardData::RouletteSlotGradeType);
}

void BFLoadingData::DeclareTagMembers(BFTagMembers<BFLoadingData>& m) {
  m.Field("TargetStageID", &BFLoadingData::TargetStageID);
  m.Field("RangeStartStageLevelList", &BFLoadingData::RangeStartStageLevelList);
  m.Field("RangeEndStageLevelList", &BFLoadingData::RangeEndStageLevelList);
  m.Undeclared("LoadingDescription", &BFLoadingData::LoadingDescription);
  m.Translation("LoadingDescriptionUID", &BFLoadingData::LoadingDescriptionUID, "LoadingDescription");
  m.Field("LoadingPrefab", &BFLoadingData::LoadingPrefab, FT::Prefab);
  m.Field("IsCashShopLoading", &BFLoadingData::IsCashShopLoading);
}

void BFLoadingGroupData::DeclareTagMembers(BFTagMembers<BFLoadingGroupData>& m) {
  m.Field("Name", &BFLoadingGroupData::Name);
  m.Field("LoadingDataList", &BFLoadingGroupData::LoadingDataList);
}

void BFLoadingDescriptionData::DeclareTagMembers(BFTagMembers<BFLoadingDescriptionData>& m) {
  m.Undeclared("LoadingDescription", &BFLoadingDescriptionData::LoadingDescription);
  m.Translation("LoadingDescriptionUID", &BFLoadingDescriptionData::LoadingDescriptionUID, "LoadingDescription");
}

void BFAIBlockControlData::DeclareTagMembers(BFTagMembers<BFAIBlockControlData>& m) {
  m.Field("AIBlockControlType", &BFAIBlockControlData::AIBlockControlType);
  m.Field("Rate", &BFAIBlockControlData::Rate);
}

void BFAIData::DeclareTagMembers(BFTagMembers<BFAIData>& m) {
  m.Field("UID", &BFAIData::UID, FT::UniqueID);
  m.Field("Name", &BFAIData::Name);
  m.Field("MissRate", &BFAIData::MissRate);
  m.Field("AIBlockControlTypeList", &BFAIData::AIBlockControlDataList);
}

void BFAIBlockPointData::DeclareTagMembers(BFTagMembers<BFAIBlockPointData>& m) {
  m.Field("Point", &BFAIBlockPointData::Point);
  m.Field("PointType", &BFAIBlockPointData::PointType);
  m.Field("BlockTypeExt", &BFAIBlockPointData::BlockTypeExt);
  m.Field("BlockTypeExt2", &BFAIBlockPointData::BlockTypeExt2);
  m.Field("BlockPropType", &BFAIBlockPointData::BlockPropType);
  m.Field("BlockPropTypeExt", &BFAIBlockPointData::BlockPropTypeExt);
  m.Field("CellTypeype", &BFAIBlockPointData::CellType);
  m.Field("Value01", &BFAIBlockPointData::Value01);
}

void BFActorData::DeclareTagMembers(BFTagMembers<BFActorData>& m) {
  m.Field("UID", &BFActorData::UID, FT::UniqueID);
  m.Field("Name", &BFActorData::Name);
}

void BFSkillData::DeclareTagMembers(BFTagMembers<BFSkillData>& m) {
  m.Field("UID", &BFSkillData::UID, FT::UniqueID);
  m.Field("NameTool", &BFSkillData::NameTool);
  m.Field("DescriptionTool", &BFSkillData::DescriptionTool);
  m.Field("ActivateType", &BFSkillData::ActivateType);
  m.Field("ApplyType", &BFSkillData::ApplyType);
  m.Field("SkillDirectType", &BFSkillData::SkillDirectType);
  m.Field("BehaviourType", &BFSkillData::BehaviourType);
  m.Field("Value01", &BFSkillData::Value01);
  m.Field("Value02", &BFSkillData::Value02);
  m.Field("Value03", &BFSkillData::Value03);
  m.Field("Value04", &BFSkillData::Value04);
  m.Field("Value05", &BFSkillData::Value05);
  m.Field("Value06", &BFSkillData::Value06);
  m.Field("ExplainStageMapUID", &BFSkillData::ExplainStageMapUID);
}

void BFStartConditionData::DeclareTagMembers(BFTagMembers<BFStartConditionData>& m) {
  m.Field("StartConditionType", &BFStartConditionData::StartConditionType);
  m.Field("StartConditionValue1", &BFStartConditionData::StartConditionValue1);
  m.Field("StartConditionValue2", &BFStartConditionData::StartConditionValue2);
}

void BFMenuOpenCondData::DeclareTagMembers(BFTagMembers<BFMenuOpenCondData>& m) {
  m.Field("MenuOpenConditionType", &BFMenuOpenCondData::MenuOpenConditionType);
  m.Field("ThemeLinkID", &BFMenuOpenCondData::ThemeLinkID);
  m.Field("FieldStageLinkID", &BFMenuOpenCondData::FieldStageLinkID);
  m.Field("FieldStageLevel", &BFMenuOpenCondData::FieldStageLevel);
}

void BFFestivalData::DeclareTagMembers(BFTagMembers<BFFestivalData>& m) {
  m.Field("UID", &BFFestivalData::UID, FT::UniqueID);
  m.Undeclared("DisplayName", &BFFestivalData::DisplayName);
  m.Translation("DisplayNameUID", &BFFestivalData::DisplayNameUID, "DisplayName");
  m.Undeclared("Description", &BFFestivalData::Description);
  m.Translation("DescriptionUID", &BFFestivalData::DescriptionUID, "Description");
  m.Undeclared("GuideDescription", &BFFestivalData::GuideDescription);
  m.Translation("GuideDescriptionUID", &BFFestivalData::GuideDescriptionUID, "GuideDescription");
  m.Field("IconAtlas", &BFFestivalData::IconAtlas, FT::Atlas);
  m.Field("IconSprite", &BFFestivalData::IconSprite, FT::Sprite);
  m.Field("MissionIconAtlas", &BFFestivalData::MissionIconAtlas, FT::Atlas);
  m.Field("MissionIconSprite", &BFFestivalData::MissionIconSprite, FT::Sprite);
  m.Field("ImageAtlas", &BFFestivalData::ImageAtlas, FT::Atlas);
  m.Field("ImageSprite", &BFFestivalData::ImageSprite, FT::Sprite);
  m.Field("FestivalType", &BFFestivalData::FestivalType);
  m.Undeclared("MissionName", &BFFestivalData::MissionName);
  m.Translation("MissionNameUID", &BFFestivalData::MissionNameUID, "MissionName");
  m.Undeclared("MissionDescription", &BFFestivalData::MissionDescription);
  m.Translation("MissionDescriptionUID", &BFFestivalData::MissionDescriptionUID, "MissionDescription");
  m.Field("MissionClearScore", &BFFestivalData::MissionClearScore);
  m.Field("MissionClearRewardUID", &BFFestivalData::MissionClearRewardUID);
}

void BFFestivalScheduleData::DeclareTagMembers(BFTagMembers<BFFestivalScheduleData>& m) {
  m.Field("TotalDurationDay", &BFFestivalScheduleData::TotalDurationDay);
  m.Field("EnableJoinTime", &BFFestivalScheduleData::EnableJoinTime);
  m.Field("FestivalDurationDay", &BFFestivalScheduleData::FestivalDurationDay);
  m.Field("ResultRemainTime", &BFFestivalScheduleData::ResultRemainTime);
  m.Field("FestivalRefUIDList", &BFFestivalScheduleData::FestivalRefUIDList);
}

void BFFestivalScoreClassData::DeclareTagMembers(BFTagMembers<BFFestivalScoreClassData>& m) {
  m.Field("Class", &BFFestivalScoreClassData::Class);
  m.Field("Min", &BFFestivalScoreClassData::Min);
  m.Field("Max", &BFFestivalScoreClassData::Max);
  m.Field("RewardUID", &BFFestivalScoreClassData::RewardUID);
}

void BFOnecoinThemeGroup::DeclareTagMembers(BFTagMembers<BFOnecoinThemeGroup>& m) {
  m.Field("ClearStageLevel", &BFOnecoinThemeGroup::ClearStageLevel);
  m.Field("OnecoinThemeUIDList", &BFOnecoinThemeGroup::OnecoinThemeUIDList);
}

void BFBossEventThemeGroup::DeclareTagMembers(BFTagMembers<BFBossEventThemeGroup>& m) {
  m.Field("ClearStageLevel", &BFBossEventThemeGroup::ClearStageLevel);
  m.Field("BossEventThemeUIDList", &BFBossEventThemeGroup::BossEventThemeUIDList);
}

std::string BFTagEditorAuthData::Describe() const { return fmt::format("ID {}, Index {}", ID, Index); }

std::string BFTagEditorAuthListData::Describe() const {
  std::string text = fmt::format("{} editor logins", List.size());
  for (const auto& entry : List) text += fmt::format("; {}", entry.Describe());
  return text;
}
