// The hops through the perspective cameras (carpet piece, bee, ladybug, firefly, firecracker,
// rabbit candy), the board coin, the fish upgrade and the kitchen star's curved flight.
#include "game/presentation/effects/pers_flight_effects.h"
#include "effect_scene.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/motion/animation.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/goods_effects.h"
#include "game/presentation/effects/pers_flight_cameras.h"
#include "game/presentation/effects/simple_effects.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/view/ui_wing_group.h"

#include <functional>
#include <optional>

namespace effects_test {
namespace {

using engine::Vector3;

// Up from 0 to 1 at half way and back down: the piece lands on the board plane.
engine::AnimationCurve Hump() { return engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}); }

// Fixture for the flight tests. It gives the four gravity curves one known hump and the creatures
// a short show delay, so a test states just the values it depends on. Flights are started through
// m_Effects and then looked up in the list of active effects.
class PersFlights : public EffectScene {
 protected:
  PersFlights() {
    // The loop writes through pointers into the scene's property table, so the curves must be in
    // place before a test starts a flight. Hump is 0 at both ends, which is what lets the landing
    // checks compare against the bare target point.
    for (engine::AnimationCurve* c :
         {&m_Game->m_GimmickBeeMoveGravityAnim, &m_Game->m_CarpetMissionMoveMoveGravityAnim,
          &m_Game->m_GimmickFirecrackerMoveGravityAnim, &m_Game->m_GimmickChangeRabbitCandyMoveGravityAnim})
      *c = Hump();
    // At 1/60 s a frame this is about six frames of waiting. Tests that step just a few frames and
    // expect movement set it to 0 first.
    m_Game->m_GimmickBeeDelayShowTime = 0.1f;
  }
  // Gives null both when nothing of that kind is active and when the effect is of another class,
  // so callers assert on the result before using it. With several of one kind running, it gives
  // the one started first.
  template <typename T>
  T* Active(EffectKind kind) {
    return dynamic_cast<T*>(BFUIEffect::OldestActive(kind));
  }
  // Frames until the effect ends (or starts its hide delay), at most `seconds`.
  int RunUntilDone(const BFUIEffect& e, float seconds) {
    // Returns frames, not seconds; callers multiply by kFrame. An effect that does not end stops
    // the loop at the limit, so a hang shows up as a wrong duration rather than a test that runs
    // forever.
    int frames = 0;
    while (e.IsEffectActive() && !e.IsHiding() && frames < seconds / kFrame) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

// The expected heights follow (min + max * distance / standard distance) * sideways factor. The
// factor falls from 1 at the lower x bound to the minimum factor at the upper one and stays there.
TEST_F(PersFlights, TheArcGrowsWithDistanceAndFlattensForWideSidewaysFlights) {
  BFGamePropertyData& t = *m_Game;
  // With these values a flight of length 1 straight up gives 0.2 + 0.6 * 1 = 0.8. The maximum is
  // added to the minimum, not used as a ceiling.
  t.m_DestroyBlockMoveMinGravityHeight = 0.2f;
  t.m_DestroyBlockMoveMaxGravityHeight = 0.6f;
  t.m_DestroyBlockMoveMaxGravityStandardDistance = 1.0f;
  // Between 0.5 and 1.5 the factor runs from 1 to 0.4. Sideways by 1.0 it is 0.7, so the height is
  // 0.8 * 0.7 = 0.56; sideways by 1.5 it is (0.2 + 0.9) * 0.4 = 0.44.
  t.m_DestroyBlockMoveMaxGravityHeightMinDistanceX = 0.5f;
  t.m_DestroyBlockMoveMaxGravityHeightMaxDistanceX = 1.5f;
  t.m_DestroyBlockMoveMaxGravityHeightMinFactor = 0.4f;
  struct Case {
    Vector3 to;
    float uiFactor, height;
  };
  // The arc is built after the table is filled in, so it is made from the values above.
  const BFPersArc arc = BFPersArc::DestroyBlock(t);
  for (Case c : {Case{{0, 1, 0}, 1, 0.8f},        // straight up: never flattened
                 Case{{0.5f, 0, 0}, 1, 0.5f},     // sideways at the lower bound: full height
                 Case{{1.0f, 0, 0}, 1, 0.56f},    // half way between the bounds
                 Case{{1.5f, 0, 0}, 1, 0.44f},    // at the upper bound: the minimum factor
                 Case{{3.0f, 0, 0}, 1, 0.8f},     // beyond it: still the minimum factor
                 Case{{0, 0.5f, 0}, 2, 0.8f},     // a taller screen doubles the distance
                 Case{{0.75f, 0, 0}, 2, 0.44f}})  // and the sideways distance too
    EXPECT_NEAR(arc.Height({0, 0, 0}, c.to, c.uiFactor), c.height, 1e-4f)
        << c.to.x << "," << c.to.y << " x" << c.uiFactor;
  // The rabbit candy has its own arc values.
  t.m_GimmickChangeRabbitCandyMoveMinGravityHeight = 1.0f;
  // A maximum of 0 takes the distance out of the sum, leaving the minimum of 1.0 as the whole
  // height.
  t.m_GimmickChangeRabbitCandyMoveMaxGravityHeight = 0.0f;
  // The flight goes sideways by 1, far below this bound of 10, so no flattening lowers the result.
  t.m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinDistanceX = 10.0f;
  EXPECT_NEAR(BFPersArc::RabbitCandy(t).Height({0, 0, 0}, {1, 0, 0}, 1), 1.0f, 1e-4f);
}

// Runs the six hops one after another through the same checks: flat on the z axis, lifted in
// mid-flight, exact on arrival, and the right effect left behind.
TEST_F(PersFlights, EachHopIsFlatLiftsTowardsTheViewerAndLandsOnItsTargetInTheFrameItArrives) {
  // Both ends lie away from the screen's centre, since the lift is seen as a shift outwards from
  // the centre and would not show at the centre itself.
  const Vector3 from{-0.3f, -0.2f, 0}, to{0.35f, 0.3f, 0};
  struct Case {
    const char* name;
    EffectKind kind;
    std::function<void()> play;
    EffectKind landing;  // what the arrival leaves at the target; MaxCount for nothing
  };
  // The entries start their flights through lambdas that capture by reference, and each is called
  // inside the loop below while from and to are still alive.
  const Case cases[] = {
      {"carpet", EffectKind::CarpetMissionMove,
       [&] { m_Effects.PlayCarpetMissionMove(BlockColor::Red, from, to, 44, 44, 0.5f); }, EffectKind::MaxCount},
      {"bee", EffectKind::GimmickBeeMoveTarget, [&] { m_Effects.PlayGimmickBeeMoveTarget(from, to, 0.5f); },
       EffectKind::Smoke},
      {"firecracker", EffectKind::GimmickFirecrackerMoveTarget,
       [&] { m_Effects.PlayGimmickFirecrackerMoveTarget(from, to, 0.5f); }, EffectKind::Smoke},
      {"ladybug", EffectKind::GimmickLadyBugMoveTarget, [&] { m_Effects.PlayGimmickLadyBugMoveTarget(from, to); },
       EffectKind::MissionMoveEnd},
      {"firefly", EffectKind::GimmickFireFly, [&] { m_Effects.PlayGimmickFireFly(from, to); },
       EffectKind::MissionMoveEnd},
      {"rabbit candy", EffectKind::GimmickChangeRabbitCandyMoveTarget,
       [&] { m_Effects.PlayGimmickChangeRabbitCandyMoveTarget(from, to, 78, 78, 0.5f); }, EffectKind::MaxCount},
  };
  for (const Case& c : cases) {
    c.play();
    BFUIEffect* e = BFUIEffect::OldestActive(c.kind);
    ASSERT_TRUE(e) << c.name;
    // Kept in place after its arrival, where the test can see it.
    e->m_HideDelayTime = 1.0f;
    bool sawLift = false;
    Vector3 last = e->WorldPosition();
    int frames = 0;
    // The loop waits for the hide delay rather than for the end of the effect, because the delay
    // set above keeps the effect active after it has arrived. 300 frames are about 5 s, well
    // beyond these flights.
    while (!e->IsHiding() && frames < 300) {
      Frame();
      ++frames;
      EXPECT_EQ(e->GetTransform()->LocalScale().z, 0.0f) << c.name;
      EXPECT_EQ(e->GetTransform()->LocalPosition().z, 0.0f) << c.name;
      last = e->WorldPosition();
      // Lifted towards the camera, the piece shows further out from the screen's centre than
      // its point on the board.
      const auto* pers = dynamic_cast<BFUIEffect_MissionMoveTargetPers*>(e);
      // A hop belongs to one of two classes, and the line below reads the second when the first
      // cast fails. A case added to the table must be of one of these classes, or both pointers
      // are null.
      const auto* gimmick = dynamic_cast<BFUIEffect_GimmickMoveTargetPers*>(e);
      float speed = pers ? pers->PersMove().Speed() : gimmick->PersMove().Speed();
      // Speed is the share of the way covered per second, so a speed of 2 after 0.25 s gives t =
      // 0.5. The clamp holds the reference point at the target once the flight is over.
      float t = std::min(1.0f, e->ElapsedTime() * speed);
      Vector3 onBoard = from + (to - from) * t;
      // Looks at the middle of the flight, where the hump is high; near the ends the lift is too
      // small to tell from the point on the board. One frame that is clearly further out is
      // enough.
      if (t > 0.3f && t < 0.7f && last.Magnitude() > onBoard.Magnitude() + 1e-3f) sawLift = true;
    }
    EXPECT_TRUE(e->IsHiding()) << c.name << " never arrived";
    EXPECT_TRUE(sawLift) << c.name;
    EXPECT_NEAR(e->WorldPosition().x, to.x, 1e-3f) << c.name;
    EXPECT_NEAR(e->WorldPosition().y, to.y, 1e-3f) << c.name;
    // The landing effect is looked up by kind, so it has to be still active when the flight starts
    // its hide delay.
    if (c.landing != EffectKind::MaxCount) {
      BFUIEffect* landing = BFUIEffect::OldestActive(c.landing);
      ASSERT_TRUE(landing) << c.name << " left nothing where it landed";
      EXPECT_NEAR(landing->WorldPosition().x, to.x, 1e-3f) << c.name;
    }
    // Clears the held flight and its landing effect before the next case. Bee and firecracker both
    // leave Smoke, and a leftover one would satisfy the later lookup by itself.
    BFUIEffect::DeactiveActiveListAll();
  }
  // The bee and the firecracker land with the fish's landing sound.
  EXPECT_EQ(std::count(m_Sound.played.begin(), m_Sound.played.end(), IngameSoundKind::Block_FishTargetMoveEnd), 2);
}

// The returned duration has to cover the wait before the flight as well, since callers use it to
// time the arrival.
TEST_F(PersFlights, AMissionCreatureWaitsItsShowDelayAndReportsItInItsDuration) {
  m_Game->m_GimmickBeeMoveMinSec = 0.5f;
  m_Game->m_GimmickBeeMoveStandardDistance = 1.0f;
  m_Game->m_GimmickBeeMoveDirectionTime = 0.25f;
  m_Game->m_GimmickBeeDelayShowTime = 0.3f;
  // The ladybug takes its timing from the bee's values. The way is 2 long with a standard distance
  // of 1, so the flight lasts 0.5 + 2 * 0.25 = 1.0 s and the total with the 0.3 s delay is 1.3 s.
  float d = m_Effects.PlayGimmickLadyBugMoveTarget({0, 0, 0}, {0, 2, 0});
  EXPECT_NEAR(d, 0.3f + 0.5f + 2 * 0.25f, 1e-4f);
  BFUIEffect* e = BFUIEffect::OldestActive(EffectKind::GimmickLadyBugMoveTarget);
  ASSERT_TRUE(e);
  // Checks the promised duration against the frames really played. Two frames of slack cover the
  // rounding to whole frames at the start and the end.
  EXPECT_NEAR(RunUntilDone(*e, 5) * kFrame, d, 2 * kFrame);
  // Lets the ladybug's landing effect run out too, so that the count of active effects at the end
  // of the test speaks for the firefly call alone. That call passes a zero vector as its target.
  RunUntilQuiet(5);
  // No icon to fly to: nothing flies and the count comes now.
  EXPECT_EQ(m_Effects.PlayGimmickFireFly({0.2f, 0, 0}, {0, 0, 0}), 0.0f);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
}

// First checks the angle calculation by itself, then that the flights apply it to the ladybug and
// the bee while the firefly is left alone.
TEST_F(PersFlights, TheBeeAndLadybugFaceTheirWayTheFireflyKeepsItsOwnTurn) {
  struct Case {
    Vector3 step;
    float angle;
  };
  // Angles count counter-clockwise from straight up and stay within 0 to 360, so right is 270 and
  // not -90. A step of zero length has no direction and gives 0. The start is off the origin to
  // show that just the difference between the points matters.
  for (Case c : {Case{{0, 1, 0}, 0}, Case{{1, 0, 0}, 270}, Case{{-1, 0, 0}, 90}, Case{{0, -1, 0}, 180},
                 Case{{1, 1, 0}, 315}, Case{{-1, -1, 0}, 135}, Case{{0, 0, 0}, 0}})
    EXPECT_NEAR(BFUIEffectCreatureFlight::FacingAngle({0.2f, 0.2f, 0}, Vector3{0.2f, 0.2f, 0} + c.step), c.angle, 1e-3f)
        << c.step.x << "," << c.step.y;

  // Without the delay the flights move from the first frames on. With the fixture's 0.1 s the
  // three frames stepped below would end before the ladybug had set off.
  m_Game->m_GimmickBeeDelayShowTime = 0.0f;
  // Straight to the right, level: every step heads right.
  const Vector3 from{-0.4f, 0, 0}, to{0.4f, 0, 0};
  m_Effects.PlayGimmickLadyBugMoveTarget(from, to);
  m_Effects.PlayGimmickBeeMoveTarget(from, to, 0.6f);
  m_Effects.PlayGimmickFireFly(from, to);
  auto* ladybug = Active<BFUIEffect_GimmickLadyBug>(EffectKind::GimmickLadyBugMoveTarget);
  auto* bee = Active<BFUIEffect_GimmickBeeMoveTarget>(EffectKind::GimmickBeeMoveTarget);
  auto* firefly = Active<BFUIEffect_GimmickFireFly>(EffectKind::GimmickFireFly);
  ASSERT_TRUE(ladybug && bee && firefly);
  // The models are made while the flight is set up, so they can be examined before any frame has
  // run.
  ASSERT_TRUE(ladybug->Model() && bee->Model() && firefly->Model());
  auto* ladybugModel = dynamic_cast<BFUILadyBugGroup*>(ladybug->Model());
  auto* fireflyModel = dynamic_cast<BFUIFireFlyGroup*>(firefly->Model());
  // The fly clip starts with the flight's first step, not at its set-up, and only once.
  EXPECT_EQ(ladybugModel->FlyPlays(), 0);
  Frame(3);
  EXPECT_EQ(ladybugModel->FlyPlays(), 1);
  for (BFUICreatureGroup* m : {ladybug->Model(), bee->Model()})
    EXPECT_TRUE(m->GetGameObject()->GetComponent<engine::Animation>()->IsPlaying("Fly"));
  EXPECT_TRUE(fireflyModel->RotationTween()->Enabled());
  // Stops the firefly's own turning and parks it at 30 degrees. If the flight wrote a heading, as
  // it does for the other two, the angle would have become 270 five frames later.
  fireflyModel->RotationTween()->SetEnabled(false);
  fireflyModel->SetRotateZ(30);
  Frame(5);
  // Eight frames into the flight the count is still 1, so the clip is not restarted on the
  // following steps.
  EXPECT_EQ(ladybugModel->FlyPlays(), 1);
  EXPECT_NEAR(ladybug->Model()->GetTransform()->LocalEulerAngles().z, 270.0f, 0.5f);
  EXPECT_NEAR(bee->Model()->GetTransform()->LocalEulerAngles().z, 270.0f, 0.5f);
  EXPECT_NEAR(firefly->Model()->GetTransform()->LocalEulerAngles().z, 30.0f, 0.5f);
}

// The flight is broken off while its particles are on, then started again from the pool. Nothing
// from the first flight may show in the second except the model, which is kept.
TEST_F(PersFlights, AFlightCutShortIsReusedWithItsModelAndStartsWithItsParticlesOff) {
  m_Effects.PlayGimmickBeeMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}, 0.5f);
  auto* bee = Active<BFUIEffect_GimmickBeeMoveTarget>(EffectKind::GimmickBeeMoveTarget);
  ASSERT_TRUE(bee);
  BFUICreatureGroup* model = bee->Model();
  ASSERT_TRUE(model);
  engine::GameObject* particles = bee->GetGameObject()->GetTransform()->Find("Particle")->GetGameObject();
  // Read straight after the start, before any frame: the set-up leaves the particles off until the
  // first step of the flight.
  EXPECT_FALSE(particles->ActiveSelf());
  Frame(3);
  EXPECT_TRUE(particles->ActiveSelf());
  // Ends the bee in mid-flight, so the usual landing step that puts the particles away does not
  // run and the next start has to do it.
  BFUIEffect::DeactiveActiveListAll();
  m_Effects.PlayGimmickBeeMoveTarget({0, 0, 0}, {-0.3f, 0.3f, 0}, 0.5f);
  EXPECT_EQ(Active<BFUIEffect_GimmickBeeMoveTarget>(EffectKind::GimmickBeeMoveTarget), bee);
  EXPECT_EQ(bee->Model(), model);
  // One live instance after two flights shows that the pool handed the first one back instead of
  // making a second.
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::GimmickBeeMoveTarget), 1);
  EXPECT_FALSE(particles->ActiveSelf());
  // A single frame is enough here, because this flight starts without a show delay.
  Frame();
  EXPECT_TRUE(particles->ActiveSelf());
  RunUntilDone(*bee, 2);
  EXPECT_FALSE(particles->ActiveSelf()) << "the particles stay on after the landing";
}

// The model is optional: with none made, the flight must still keep its time and leave its landing
// effect, or whoever waits for it would be stuck.
TEST_F(PersFlights, ACreatureWithoutAModelTemplateStillFliesAndLands) {
  // A template that carries no bee model.
  engine::Resources::RegisterTemplate(BFUIBeeGroup::kTemplatePath, [](engine::GameObject&) {});
  // The template exists but its root has no bee component, and CreateInstance answers that with
  // null.
  EXPECT_EQ(BFUIBeeGroup::CreateInstance(), nullptr);
  m_Effects.PlayGimmickBeeMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}, 0.3f);
  auto* bee = Active<BFUIEffect_GimmickBeeMoveTarget>(EffectKind::GimmickBeeMoveTarget);
  ASSERT_TRUE(bee);
  EXPECT_EQ(bee->Model(), nullptr);
  EXPECT_LT(RunUntilDone(*bee, 2) * kFrame, 0.3f + 2 * kFrame);
  // RunUntilDone also stops at a hide delay, so this confirms that the effect is really over.
  EXPECT_FALSE(bee->IsEffectActive());
  EXPECT_TRUE(BFUIEffect::OldestActive(EffectKind::Smoke));
}

// FixedMirror gives true or false when position and heading decide the side, and an empty optional
// when the choice is left to chance.
TEST_F(PersFlights, TheFirecrackerSwingsToASideFixedByItsHeadingOrLeftToChance) {
  BFGamePropertyData& t = *m_Game;
  // Starts with x from -0.2 to 0.2, limits included, are left to chance. Outside them, a heading
  // within 45 degrees of straight in towards the middle is left to chance as well.
  t.m_GimmickFirecrackerRandomMinX = -0.2f;
  t.m_GimmickFirecrackerRandomMaxX = 0.2f;
  t.m_GimmickFirecrackerRandomUnuseAngle = 45.0f;
  struct Case {
    Vector3 start, step;
    std::optional<bool> mirror;
  };
  // From the left, a step of (1, 0.3) is about 17 degrees off level and falls to chance, while (1,
  // 1.2) is about 50 degrees and is decided. The right side gives the opposite answer for the same
  // up or down.
  const Case cases[] = {
      {{-0.5f, 0, 0}, {0, 1, 0}, true},             // left, going up: mirrored
      {{-0.5f, 0, 0}, {0, -1, 0}, false},           // left, going down
      {{-0.5f, 0, 0}, {-1, 0, 0}, true},            // left, heading further out (level counts as up)
      {{-0.5f, 0, 0}, {1, 0.3f, 0}, std::nullopt},  // left, nearly straight in: chance
      {{-0.5f, 0, 0}, {1, 1.2f, 0}, true},          // just past the angle
      {{0.5f, 0, 0}, {0, 1, 0}, false},             // right, going up: not mirrored
      {{0.5f, 0, 0}, {0, -1, 0}, true},             // right, going down
      {{0.5f, 0, 0}, {-1, -0.3f, 0}, std::nullopt},
      {{0.1f, 0, 0}, {0, 1, 0}, std::nullopt},   // between the limits: chance
      {{-0.2f, 0, 0}, {0, 1, 0}, std::nullopt},  // on a limit: still between
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFUIEffect_GimmickFirecrackerMoveTarget::FixedMirror(t, c.start, c.start + c.step), c.mirror)
        << c.start.x << " heading " << c.step.x << "," << c.step.y;

  // Chance takes both sides.
  engine::SharedRandom::InitState(7);
  // The start at x = 0 lies between the limits, so all 20 flights draw their side. The fixed seed
  // makes the draws the same on each run.
  int mirrored = 0;
  for (int i = 0; i < 20; ++i) {
    m_Effects.PlayGimmickFirecrackerMoveTarget({0, 0, 0}, {0, 0.4f, 0}, 0.3f);
    auto* f = Active<BFUIEffect_GimmickFirecrackerMoveTarget>(EffectKind::GimmickFirecrackerMoveTarget);
    ASSERT_TRUE(f);
    mirrored += f->Mirrored() ? 1 : 0;
    // Ends this flight before the next, as Active returns the oldest one and would otherwise keep
    // reporting the first result.
    BFUIEffect::DeactiveActiveListAll();
  }
  EXPECT_GT(mirrored, 0);
  EXPECT_LT(mirrored, 20);
}

// The picture travels round a pivot at a fixed radius, and that pivot is set so that the circle
// passes through the effect's own origin.
TEST_F(PersFlights, TheFirecrackerCirclesItsPivotStartingOnItsFlightLine) {
  // The height is the circle's radius in local units, and 360 degrees make one full turn over the
  // flight.
  m_Game->m_GimmickFirecrackerHeight = 150.0f;
  m_Game->m_GimmickFirecrackerAngle = 360.0f;
  // The start is far to the left and the way leads up, so the side is fixed and the test does not
  // depend on a random draw.
  m_Effects.PlayGimmickFirecrackerMoveTarget({-0.6f, 0, 0}, {-0.6f, 0.5f, 0}, 1.0f);
  auto* f = Active<BFUIEffect_GimmickFirecrackerMoveTarget>(EffectKind::GimmickFirecrackerMoveTarget);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Mirrored());
  engine::GameObject* root = f->GetGameObject()->GetTransform()->Find("Root")->GetGameObject();
  engine::Transform* pivot = root->GetTransform()->Find("SpriteParent");
  engine::Transform* sprite = root->GetTransform()->Find("Sprite");
  ASSERT_TRUE(pivot && sprite);
  // At rest the picture sits on the effect's origin, the pivot 150 to its side.
  EXPECT_NEAR(sprite->LocalPosition().Magnitude(), 0.0f, 1e-2f);
  EXPECT_NEAR(pivot->LocalPosition().Magnitude(), 150.0f, 1e-2f);
  // Flying up, the picture points up and the pivot is beside the line, not on it.
  EXPECT_NEAR(std::fabs(pivot->LocalPosition().x), 150.0f, 1e-2f);
  // At rest the picture is already 150 from the pivot, so the radius check would also pass if
  // nothing turned. This flag proves that it left the origin.
  bool moved = false;
  // 40 frames cover about two thirds of the 1 s flight, enough to see the circle without reaching
  // the landing.
  for (int i = 0; i < 40 && f->IsEffectActive(); ++i) {
    Frame();
    float r = (sprite->LocalPosition() - pivot->LocalPosition()).Magnitude();
    EXPECT_NEAR(r, 150.0f, 0.5f) << "frame " << i;
    moved = moved || sprite->LocalPosition().Magnitude() > 10.0f;
  }
  EXPECT_TRUE(moved);
}

// Without the perspective cameras the calls must refuse at once: false or a duration of 0 where
// they return something, and no active effect in any case.
TEST_F(PersFlights, AnOwnerWithoutPerspectiveCamerasFliesNoneOfThem) {
  BFIngameEffectSystem bar;
  bar.SetupEffectSystem(&m_Sound, m_UICamera, nullptr, nullptr, nullptr, m_Low, m_Medium, m_High, m_Floor, nullptr);
  EXPECT_FALSE(bar.PlayCarpetMissionMove(BlockColor::Red, {0, 0, 0}, {0.3f, 0.3f, 0}, 40, 40, 0.4f));
  EXPECT_EQ(bar.PlayGimmickLadyBugMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}), 0.0f);
  EXPECT_EQ(bar.PlayGimmickFireFly({0, 0, 0}, {0.3f, 0.3f, 0}), 0.0f);
  // These two calls are made without looking at a result, so the count of active effects at the
  // end is what shows that they started nothing.
  bar.PlayGimmickBeeMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}, 0.4f);
  bar.PlayGimmickFirecrackerMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}, 0.4f);
  EXPECT_FALSE(bar.PlayGimmickChangeRabbitCandyMoveTarget({0, 0, 0}, {0.3f, 0.3f, 0}, 78, 78, 0.4f));
  // A flight that can never move would hold its caller until the stage ends.
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
}

// A system set up without cameras can borrow a shared set derived from its UI camera. The set must
// not move points that lie on the board's plane, or flights would start and land beside their
// cells.
TEST_F(PersFlights, TheSharedCamerasSeeTheUIPlaneAsTheUICameraDoesAndLetAScreenWithoutOwnFlightsFly) {
  const BFPersFlightCameras cameras = BFPersFlightCameras::ForUICamera(m_UICamera);
  ASSERT_NE(cameras.Right, nullptr);
  const BFPersFlightCameras again = BFPersFlightCameras::ForUICamera(m_UICamera);
  EXPECT_EQ(again.Right, cameras.Right) << "made once, shared after";
  EXPECT_EQ(again.Center, cameras.Center);
  EXPECT_FALSE(cameras.Right->Enabled()) << "they draw nothing of their own";
  // A point on the board's plane projects back onto itself through each of them.
  for (engine::Camera* pers : {cameras.Right, cameras.Left, cameras.Center}) {
    // The centre alone would prove little, so two points away from it are checked as well, where a
    // wrong scale or a wrong offset would show.
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0.4f, -0.3f, 0}, Vector3{-0.5f, 0.6f, 0}}) {
      const Vector3 q = BFPersProject(*pers, m_UICamera, p);
      EXPECT_NEAR(q.x, p.x, 1e-3f);
      EXPECT_NEAR(q.y, p.y, 1e-3f);
    }
  }
  // The three cameras stand side by side although they agree on the plane; they differ in how
  // something lifted off it appears.
  EXPECT_LT(cameras.Left->GetTransform()->Position().x, cameras.Center->GetTransform()->Position().x);
  EXPECT_GT(cameras.Right->GetTransform()->Position().x, cameras.Center->GetTransform()->Position().x);

  BFIngameEffectSystem screen;
  screen.SetupEffectSystem(&m_Sound, m_UICamera, nullptr, nullptr, nullptr, m_Low, m_Medium, m_High, m_Floor, nullptr);
  ASSERT_FALSE(screen.HasFlightCameras());
  // The cameras are handed over after the set-up. The assertion before it makes sure that the
  // system had none, so the flight below can run just because of this call.
  screen.SetFlightCameras(cameras.Right, cameras.Left, cameras.Center);
  const Vector3 to{0.35f, 0.5f, 0};
  EXPECT_GT(screen.PlayGimmickLadyBugMoveTarget({-0.2f, -0.3f, 0}, to), 0.0f);
  BFUIEffect* bug = BFUIEffect::OldestActive(EffectKind::GimmickLadyBugMoveTarget);
  ASSERT_NE(bug, nullptr);
  // Keeps the ladybug in place after landing, so its final position can still be read.
  bug->m_HideDelayTime = 1.0f;
  for (int i = 0; i < 300 && !bug->IsHiding(); ++i) Frame();
  EXPECT_TRUE(bug->IsHiding()) << "the ladybug lands";
  EXPECT_NEAR(bug->WorldPosition().x, to.x, 1e-3f);
  EXPECT_NEAR(bug->WorldPosition().y, to.y, 1e-3f);
}

TEST_F(PersFlights, TheRabbitCandyGrowsFromItsStartSizeToTheCellsOverTheFlight) {
  // Starts at 40 x 20 for a flight of 0.5 s, with unequal sides so that mixing up width and height
  // would be noticed.
  m_Effects.PlayGimmickChangeRabbitCandyMoveTarget({0, 0, 0}, {0.2f, 0.2f, 0}, 40, 20, 0.5f);
  auto* e = BFUIEffect::OldestActive(EffectKind::GimmickChangeRabbitCandyMoveTarget);
  ASSERT_TRUE(e);
  auto* s = e->GetGameObject()->GetTransform()->Find("Picture")->GetGameObject()->GetComponent<engine::Sprite>();
  EXPECT_EQ(s->Width(), 40);
  EXPECT_EQ(s->Height(), 20);
  // 15 of 30 frames is half way, so both sides are midway to 78: (40 + 78) / 2 = 59 and (20 + 78)
  // / 2 = 49. The slack of 2 covers whole pixels and one frame of difference.
  Frame(15);
  EXPECT_NEAR(s->Width(), 59, 2);
  EXPECT_NEAR(s->Height(), 49, 2);
  RunUntilQuiet(2);
}

// The coin goes through a start clip, the flight and an end clip. The returned duration covers the
// first two, up to the moment it lands.
TEST_F(PersFlights, TheBoardCoinTakesItsClipsAndFlightAndLandsOnTheRewardIcon) {
  m_Game->m_IngameMakeGoldRewardMoveMinSec = 0.4f;
  m_Game->m_IngameMakeGoldRewardMoveStandardDistance = 1.0f;
  m_Game->m_IngameMakeGoldRewardMoveDirectionTime = 0.2f;
  m_Game->m_IngameMakeGoldRewardCurveFactor = 0.3f;
  // A vertical way of length 1 keeps the time sum simple and puts the whole bow of the curve on
  // the x axis.
  const Vector3 from{0, -0.5f, 0}, to{0, 0.5f, 0};
  float d = m_Effects.PlayIngameMakeGold(from, to);
  auto* coin = Active<BFUIEffect_IngameMakeGold>(EffectKind::IngameMakeGold);
  ASSERT_TRUE(coin);
  // Start clip 0.15 s, then 0.4 + 1 x 0.2 s of flight.
  EXPECT_NEAR(coin->FlightTime(), 0.6f, 1e-4f);
  EXPECT_NEAR(d, 0.75f, 1e-4f);
  float bow = 0;
  int frames = 0;
  // Waits for the End step, not for the end of the effect, since the end clip still keeps the coin
  // active after the landing.
  while (coin->CurrentStep() != BFUIEffect_IngameMakeGold::Step::End && frames < 200) {
    Frame();
    ++frames;
    // A straight flight would stay at x = 0, so the largest distance from it is the bow. The
    // absolute value leaves open which side the coin takes.
    bow = std::max(bow, std::fabs(coin->WorldPosition().x));
  }
  EXPECT_NEAR(frames * kFrame, d, 2 * kFrame);
  EXPECT_NEAR(coin->WorldPosition().y, to.y, 1e-4f);
  EXPECT_GT(bow, 0.05f) << "the coin flew straight";
  // The end clip plays out after the landing.
  EXPECT_TRUE(coin->IsEffectActive());
  // What is left after the landing is the end clip of 0.2 s, about 12 frames.
  EXPECT_NEAR(RunUntilQuiet(2) * kFrame, 0.2f, 2 * kFrame);
}

// The effect's life comes from its clip, and its two wing groups hang under the fish they belong
// to and must be drawn no lower than the fish's block.
TEST_F(PersFlights, TheFishUpgradeLivesItsClipWithWingsJustAboveEachFish) {
  m_Effects.PlayBlockFishUpgradeBooster({0, 0, 0});
  auto* e = Active<BFUIEffect_BlockFishUpgradeBooster>(EffectKind::BlockFishUpgradeBooster);
  ASSERT_TRUE(e);
  e->m_HideDelayTime = 1.0f;  // not waited for
  for (int i = 0; i < 2; ++i) {
    BFUIWingGroup* wings = e->WingGroup(i);
    ASSERT_TRUE(wings) << i;
    // The wings sit two levels below their fish, so a change in the template's nesting breaks this
    // lookup.
    engine::Transform* fish = wings->GetTransform()->Parent()->Parent();
    EXPECT_EQ(fish->GetGameObject()->Name(), i == 0 ? "Fish1" : "Fish2");
    int blockDepth = fish->Find("Block")->GetGameObject()->GetComponent<engine::Sprite>()->Depth();
    // The container can have empty slots, which are skipped.
    for (const auto& w : wings->m_WidgetContainer)
      if (w) {
        EXPECT_GE(w->Depth(), blockDepth);
      }
  }
  // The measured time matches the clip although a hide delay of 1 s was set above, so that delay
  // is not added.
  EXPECT_NEAR(RunUntilQuiet(3) * kFrame, e->GetDuration(), 2 * kFrame);
  EXPECT_GT(e->GetDuration(), 0.0f);
  BFUIWingGroup* first = e->WingGroup(0);
  // The effect has gone quiet, so this second start takes the same instance out of the pool and e
  // still points at the one being played.
  m_Effects.PlayBlockFishUpgradeBooster({0, 0, 0});
  EXPECT_EQ(e->WingGroup(0), first) << "wings are made once per pooled instance";
}

// The star flies a curve with a fixed duration and calls its callback once on arrival.
TEST_F(PersFlights, TheKitchenStarBowsLeftOfItsWayAndCallsBackOnArrival) {
  m_Game->m_KitchenStarUseDirectDuration = 0.4f;
  m_Game->m_KitchenStarUseDirectCurveFactor = 0.2f;
  int done = 0;
  Vector3 landed;
  const Vector3 from{0, 0, 0}, to{0, 0.6f, 0};
  // The callback looks the star up among the active effects, so it has to run before the star is
  // taken off that list; otherwise the lookup would give null.
  m_Effects.PlayKitchenStarUseDirect(from, to, [&] {
    ++done;
    landed = BFUIEffect::OldestActive(EffectKind::KitchenStarUseDirect)->WorldPosition();
  });
  auto* e = Active<BFUIEffect_SimpleMoveToEnd>(EffectKind::KitchenStarUseDirect);
  ASSERT_TRUE(e);
  // Heading up, left is -x.
  EXPECT_NEAR(e->ControlPos1().x, -0.2f, 1e-4f);
  // 12 frames are 0.2 s, half of the flight, where the curve is well away from the straight line
  // and the callback must not have come yet.
  Frame(12);
  EXPECT_LT(e->WorldPosition().x, -0.01f);
  EXPECT_EQ(done, 0);
  // The 12 frames already stepped are added back, so the sum is compared with the full 0.4 s,
  // about 24 frames.
  EXPECT_NEAR((RunUntilQuiet(2) + 12) * kFrame, 0.4f, 2 * kFrame);
  // Counting calls instead of setting a flag also catches a callback that comes twice.
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(landed.y, to.y, 1e-4f);
}

}  // namespace
}  // namespace effects_test
