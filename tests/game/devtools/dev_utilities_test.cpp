// The developer layer's helpers: colours, lists, rectangles and keys, text checks, the arc of
// the debug lines, textures as text, tweens, and the test components.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/render/texture.h"
#include "engine/ui/combo_box.h"
#include "engine/ui/label.h"
#include "game/devtools/collection_util.h"
#include "game/devtools/color_util.h"
#include "game/devtools/dev_platform.h"
#include "game/devtools/gizmo_curve.h"
#include "game/devtools/input_validator.h"
#include "game/devtools/rect_util.h"
#include "game/devtools/test_components.h"
#include "game/devtools/texture_util.h"
#include "game/devtools/tween_util.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(DevColorUtil, HexTextsBothWays) {
  struct Case {
    engine::Color Colour;
    const char* Hex;
  };
  // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F, 0.999 gives 254.7
  // and so FE, and 0.0625 gives 15.9 and so 0F. A value of 2.0 is held at FF. Alpha never reaches
  // the text, as the fully transparent white shows.
  for (const Case& c : {Case{{1, 0.5f, 0}, "FF7F00"}, Case{{0, 0, 0}, "000000"}, Case{{1, 1, 1, 0}, "FFFFFF"},
                        Case{{0.999f, 0.0625f, 2.0f}, "FE0FFF"}})
    EXPECT_EQ(BFColorUtil::ToHex(c.Colour), c.Hex);
  struct Back {
    const char* Hex;
    uint8_t R, G, B;
  };
  // Eight digits are accepted and the first six give the colour. Text that is too short or has a
  // digit outside hexadecimal gives opaque black, not an error, so callers can't tell it from a
  // real 000000.
  for (const Back& c : {Back{"00FF80", 0, 255, 128}, Back{"a0b1c2ff", 0xA0, 0xB1, 0xC2}, Back{"12345", 0, 0, 0},
                        Back{"GG0000", 0, 0, 0}}) {
    const engine::Color32 colour = BFColorUtil::FromHex(c.Hex);
    EXPECT_EQ(colour.r, c.R) << c.Hex;
    EXPECT_EQ(colour.g, c.G) << c.Hex;
    EXPECT_EQ(colour.b, c.B) << c.Hex;
    EXPECT_EQ(colour.a, 255) << c.Hex;
  }
  const engine::Color32 half = BFColorUtil::ToColor32({0.5f, 0, 1, 1});
  // Only the full channel is compared exactly, since 0.5 has no exact match among the 256 byte
  // steps and would come back slightly off.
  EXPECT_EQ(BFColorUtil::ToColor(half).b, 1.0f);
}

TEST(DevCollectionUtil, ResizeDistinctAndCopy) {
  const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  struct Case {
    std::size_t Count;
    bool Keep;
    std::vector<int> Expected;
  };
  // Keep decides whether old values survive: without it every element is reset to 0, even those
  // within the new size. Growing to 12 with keep leaves the ten values and adds two zeros.
  for (const Case& c : {Case{4, true, {1, 2, 3, 4}}, Case{4, false, {0, 0, 0, 0}},
                        Case{12, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}}, Case{12, false, std::vector<int>(12, 0)},
                        Case{0, true, {}}}) {
    std::vector<int> list = ten;
    EXPECT_TRUE(BFCollectionUtil::ResizeList(list, c.Count, c.Keep));
    EXPECT_EQ(list, c.Expected) << c.Count << (c.Keep ? " keep" : "");
  }
  std::vector<std::string> letters = {"a", "b", "a", "c", "b"};
  // The first of each equal pair stays in its place, so the order is that of first appearance and
  // not a sorted one.
  BFCollectionUtil::Distinct(letters);
  EXPECT_EQ(letters, (std::vector<std::string>{"a", "b", "c"}));

  // Each step works on the result of the last. Shrinking to 2 drops the 9 for good, so growing
  // back to 3 gives 7, 8, 0. Size 0 leaves no array at all, which is not the same as an empty one.
  std::optional<std::vector<int>> array = std::vector<int>{7, 8, 9};
  BFCollectionUtil::ResizeArray(array, 2, true);
  EXPECT_EQ(array, (std::vector<int>{7, 8}));
  BFCollectionUtil::ResizeArray(array, 3, true);
  EXPECT_EQ(array, (std::vector<int>{7, 8, 0}));
  BFCollectionUtil::ResizeArray(array, 2, false);
  EXPECT_EQ(array, (std::vector<int>{0, 0}));
  BFCollectionUtil::ResizeArray(array, 0, true);
  EXPECT_FALSE(array.has_value());

  std::optional<std::vector<int>> target = std::vector<int>{5};
  BFCollectionUtil::CopyArray(std::optional<std::vector<int>>(std::vector<int>{}), target);
  BFCollectionUtil::CopyArray(std::optional<std::vector<int>>(), target);
  EXPECT_EQ(target, (std::vector<int>{5})) << "a missing or empty source leaves the target";
  // Unlike an element by element overwrite, the copy also takes the source's size: two elements
  // become ten.
  std::vector<int> copied = {9, 9};
  BFCollectionUtil::CopyList(ten, copied);
  EXPECT_EQ(copied, ten);
}

TEST(DevRectUtil, UnionAndPackedKey) {
  // The rectangles are position and size. The first spans x 0 to 2 and y 0 to 2, the second x 1 to
  // 4 and y -1 to 0, so the union spans x 0 to 4 and y -1 to 2, which is size 4 by 3.
  EXPECT_EQ(BFRectUtil::Union({0, 0, 2, 2}, {1, -1, 3, 1}), engine::Rect(0, -1, 4, 3));
  EXPECT_EQ(BFRectUtil::Union({5, 5, 1, 1}, {5, 5, 1, 1}), engine::Rect(5, 5, 1, 1));
  // The first value fills the low byte, the second the next byte and the third the upper 16 bits.
  // In the next check 0x1FF is cut to FF, 0x100 to 00 and 0x12345 to 2345, so values beyond their
  // field can share a key.
  EXPECT_EQ(BFPackedKey::Pack(0x12, 0x34, 0x5678), 0x56783412u);
  EXPECT_EQ(BFPackedKey::Pack(0x1FF, 0x100, 0x12345), 0x234500FFu) << "each cut to its field";
}

TEST(DevInputValidator, KindsAndTexts) {
  struct Case {
    BFInputCheckType Kind;
    const char* Text;
    bool Valid;
  };
  // Empty text fails for both kinds, a letter outside ASCII is no alphabet character, and an
  // unknown kind rejects even plain digits.
  const Case cases[] = {
      {BFInputCheckType::OnlyNumber, "0123", true},    {BFInputCheckType::OnlyNumber, "12a", false},
      {BFInputCheckType::NumberAlphabet, "12a", true}, {BFInputCheckType::NumberAlphabet, "12 a", false},
      {BFInputCheckType::NumberAlphabet, "é", false},  {BFInputCheckType::OnlyNumber, "", false},
      {BFInputCheckType::NumberAlphabet, "", false},   {static_cast<BFInputCheckType>(7), "12", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFInputValidator::IsValid(c.Kind, c.Text), c.Valid) << static_cast<int>(c.Kind) << " '" << c.Text << "'";
  // Three outcomes are kept apart: empty text counts as 0, while text with a stray character or a
  // number too large for a 32-bit integer gives no value.
  EXPECT_EQ(BFStringUtil::ToIntOrZero(""), 0);
  EXPECT_EQ(BFStringUtil::ToIntOrZero("-42"), -42);
  EXPECT_EQ(BFStringUtil::ToIntOrZero("4x"), std::nullopt);
  EXPECT_EQ(BFStringUtil::ToIntOrZero("99999999999"), std::nullopt);
  // Each argument brings its own leading space, so the result can be put straight after a command
  // name. No arguments give no value, not an empty text.
  EXPECT_EQ(BFStringUtil::JoinArguments({"1", "x"}), " 1 x");
  EXPECT_EQ(BFStringUtil::JoinArguments({}), std::nullopt);
}

TEST(DevGizmoCurve, TheArcIsTwentyJoinedPiecesFromStartToEnd) {
  std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
  auto sink = [&](engine::Vector3 a, engine::Vector3 b) { lines.emplace_back(a, b); };
  const engine::Vector3 start{0, 0, 0}, end{10, 0, 0};
  // The tenth of the twenty pieces ends at the middle of the curve. For a length of 10 the offset
  // is 0.1, and the two inner control points together weigh 3/8 + 3/8 = 0.75 there, which gives
  // the height of 0.075 checked below.
  BFGizmoCurve::DrawArc(start, end, sink);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.front().first, start);
  EXPECT_NEAR(lines.back().second.x, 10.0f, 1e-4f);
  EXPECT_NEAR(lines.back().second.y, 0.0f, 1e-4f);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].first, lines[i - 1].second);
  // The bend is up, 0.75 of the 1 % offset at the middle.
  EXPECT_NEAR(lines[9].second.y, 0.075f, 1e-4f);
  // The sink only appends, so the list is emptied before checking that an arc of no length draws
  // nothing.
  lines.clear();
  BFGizmoCurve::DrawArc(end, end, sink);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(BFGizmoCurve::Bezier(start, start, end, end, 2.0f), end) << "t is clamped";
}

TEST(DevTestScript, SpanTexts) {
  struct Case {
    int64_t Ticks;
    const char* Text;
  };
  // One second is ten million ticks of 100 nanoseconds, hence the seven digits of a fraction. Days
  // and fraction appear only when they are not zero, and the sign stands before the whole text.
  // INT64_MIN is in the list because its positive counterpart does not fit in 64 bits, so simply
  // negating it would overflow.
  constexpr int64_t s = 10'000'000;
  for (const Case& c :
       {Case{0, "00:00:00"}, Case{61 * s, "00:01:01"}, Case{-(3600 * s + 5), "-01:00:00.0000005"},
        Case{(2 * 86400 + 3) * s + 1'234'567, "2.00:00:03.1234567"}, Case{INT64_MIN, "-10675199.02:48:05.4775808"}})
    EXPECT_EQ(BFTestScript::SpanText(c.Ticks), c.Text) << c.Ticks;
}

class DevComponents : public engine::testing::EngineTest {};

TEST_F(DevComponents, TextureTextRoundTripAndCopy) {
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(3, 2, "t");
  auto* pixels = static_cast<uint32_t*>(texture->Surface()->pixels);
  pixels[0] = 0xFF112233;
  // In a texture 3 wide, index 4 is the second pixel of the second row, counting the rows as
  // packed without gaps. Its alpha of 0x80 checks that partial transparency survives the PNG as
  // well.
  pixels[4] = 0x80FF0000;
  const std::string text = BFTextureUtil::ToBase64Png(texture.get());
  ASSERT_FALSE(text.empty());
  std::shared_ptr<engine::Texture> back = BFTextureUtil::FromBase64Png(text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Width(), 3);
  ASSERT_EQ(back->Height(), 2);
  const auto* read = static_cast<const uint32_t*>(back->Surface()->pixels);
  EXPECT_EQ(read[0], 0xFF112233u);
  EXPECT_EQ(read[4], 0x80FF0000u);
  for (const char* bad : {"", "not base64!", "aGVsbG8="}) EXPECT_EQ(BFTextureUtil::FromBase64Png(bad), nullptr) << bad;
  EXPECT_EQ(BFTextureUtil::ToBase64Png(nullptr), "");
  std::shared_ptr<engine::Texture> copy = BFTextureUtil::Copy(texture.get());
  ASSERT_NE(copy, nullptr);
  // The source is changed after the copy, so a copy that shared its pixels would now read 0.
  pixels[0] = 0;
  EXPECT_EQ(static_cast<const uint32_t*>(copy->Surface()->pixels)[0], 0xFF112233u) << "a copy of its own";
}

TEST_F(DevComponents, TweensPlayAndDelayOnTheObjectOrItsWholeTree) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* child = engine::GameObject::Create("Child");
  child->GetTransform()->SetParent(root->GetTransform());
  auto* own = root->AddComponent<engine::TweenAlpha>();
  auto* below = child->AddComponent<engine::TweenAlpha>();
  BFTweenUtil::SetDelayAll(root, 0.5f, false);
  EXPECT_EQ(own->Delay(), 0.5f);
  EXPECT_EQ(below->Delay(), 0.0f);
  BFTweenUtil::SetDelayAll(root, 0.25f, true);
  EXPECT_EQ(below->Delay(), 0.25f);
  // Both tweens are switched off first, so finding them enabled afterwards can only be the work of
  // PlayAll.
  own->SetEnabled(false);
  below->SetEnabled(false);
  BFTweenUtil::PlayAll(root, true, true);
  EXPECT_TRUE(own->Enabled());
  EXPECT_TRUE(below->Enabled());
}

TEST_F(DevComponents, TheComboBoxTestFillsPicksAndClears) {
  engine::GameObject* o = engine::GameObject::Create("Combo");
  auto* box = o->AddComponent<engine::ComboBox>();
  box->SetKeepValue(true);
  auto* test = o->AddComponent<BFTestComboBox>();
  // The reference is set by hand and has to be there before the clicks, which work on the box
  // through it.
  test->m_ComboBox = engine::Ref<engine::ComboBox>(box);
  test->OnClickTestStart();  // before the box is filled: the first item, nothing to pick from
  test->OnClickTestSetting();
  ASSERT_EQ(box->Items().size(), 10u);
  EXPECT_EQ(box->Items()[9].text, "Test9");
  // The value is emptied after the box is filled, so Test0 can only come from the click that
  // follows.
  box->SetValue("", false);
  test->OnClickTestStart();
  EXPECT_EQ(box->Value(), "Test0") << "nothing chosen yet: the first item";
  box->SetValue("Test7", true);
  EXPECT_EQ(test->SelectedIndex(), 7);
  test->OnClickClear();
  EXPECT_TRUE(box->Items().empty());
  EXPECT_EQ(BFAndroidVersion::SdkLevel(), 0);
  EXPECT_FALSE(BFCommitTool::Commit("/tmp/x"));
}

}  // namespace
