// The car and the loaded tractor on the physics: acceleration, turning, braking, reversing, holding on a
// slope, full lock at top speed, and a tilted and a moving deck.
#include <cmath>
#include <cstdio>
#include <functional>

#include "kits/KitFixture.h"
#include "kits/vehicle/DrivingRig.h"
#include "kits/vehicle/Skidmarks.h"
#include "kits/vehicle/VehicleHooks.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
using namespace hy::vehicle;

namespace {

// Builds a vehicle, lets it settle on its wheels, then feeds it pedals and steering step by step
// and reads speed, position and tilt back from its controller. The helpers turn such runs into
// seconds and metres, counting a step as 0.02 s, so 50 steps make one second. Tests that loop over
// several cases shut the runtime down and call SetUp again after each, so the next case starts in
// a new scene; a vehicle must not be used past that point.
struct Driving : kittest::DrivingFixture {
    static VehicleInput gas(float steer = 0) {
        VehicleInput in;
        in.throttle = 1;
        in.steer = steer;
        return in;
    }
    static VehicleInput hold() {
        VehicleInput in;
        in.brake = 1;
        in.handbrake = 1;
        return in;
    }
    /// Seconds of full throttle from rest to `kmh` (or -1 past `limit` seconds).
    static float timeTo(CarController& car, float kmh, float limit) {
        // The speed is read after a step has run, so reaching it in the very first step counts as
        // 0.02 s. The -1 of a run that never gets there lies below the table's lower bounds and
        // fails against them.
        for (int i = 0; i < int(limit / 0.02f); ++i) {
            drive(car, gas(), 1);
            if (car.forwardSpeed * 3.6f >= kmh) return float(i + 1) * 0.02f;
        }
        return -1;
    }
    /// Metres to a standstill under full brake (the gas pedal brakes while reversing).
    static float brakingDistance(CarController& car) {
        // Measured as a straight line from here to the stopping point, so it is a true braking
        // distance only while the vehicle keeps its course.
        Vec3 start = car.transform().position();
        // The pedal is chosen anew for each step from the sign of the speed, because the brake
        // held at a standstill drives backwards. The cap of 1500 steps, 30 s, ends the loop for a
        // vehicle that never comes to rest.
        for (int i = 0; i < 1500 && std::fabs(car.forwardSpeed) > 0.05f; ++i) {
            VehicleInput in;
            (car.forwardSpeed > 0 ? in.brake : in.throttle) = 1;
            drive(car, in, 1);
        }
        return glm::length(car.transform().position() - start);
    }
    // The cosine of the tilt from vertical: 1 when level, 0 on its side, negative on its roof.
    static float upright(const CarController& car) { return car.transform().up().y; }
};

/// Builds a vehicle (with its trailer for the rig) for a table row.
struct Kind {
    const char* name;
    // Takes a point at ground height. Each factory adds its own drop height, 1 m for the car and
    // 1.6 m for the tractor, so callers must not add it again.
    std::function<CarController&(Vec3, Quat)> make;
    float lift;
};

Kind carKind() {
    return {"car", [](Vec3 p, Quat q) -> CarController& { return kittest::makeBoxCar(p + Vec3(0, 1.0f, 0), q); }, 1};
}
Kind rigKind() {
    return {"rig",
            [](Vec3 p, Quat q) -> CarController& {
                // The tractor has to exist first, since the trailer is placed and coupled by its
                // hitch. The tractor's controller is what comes back, so speeds, distances and
                // tilt for the rig are those of the tractor.
                CarController& c = kittest::makeBoxTractor(p + Vec3(0, 1.6f, 0), q);
                kittest::makeBoxTrailer(c);
                return c;
            },
            1.6f};
}

/// What a vehicle must reach: believable figures for a car and a loaded truck.
struct Expect {
    Kind kind;
    float t80Min, t80Max;          ///< seconds from rest to 80 km/h
    float brakeMin, brakeMax;      ///< metres from 80 km/h to rest
    float radiusMin, radiusMax;    ///< turning radius at full lock near 20 km/h
    float reverseMin, reverseMax;  ///< km/h backwards after 5 s of brake held from rest
    float topLimit;                ///< seconds of throttle that reach its top speed
};

TEST_F(Driving, AcceleratesTurnsBrakesAndReverses) {
    // The values follow the field order of Expect. 80 km/h is 22.2 m/s, so the car's 30 to 48 m of
    // braking mean about 8.2 down to 5.1 m/s² of deceleration, and the rig's 40 to 62 m about 6.2
    // down to 4.0.
    Expect rows[] = {{carKind(), 5.5f, 9.5f, 30, 48, 4.5f, 9, 8, 38, 40},
                     {rigKind(), 13, 24, 40, 62, 8, 20, 4, 17, 60}};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.kind.name);
        ground(3000);
        CarController& car = e.kind.make({0, 0, -2500}, identityQuat());
        // One second for the vehicle to drop onto its wheels, so the fall does not count in the
        // timed run.
        steps(50);
        float t80 = timeTo(car, 80, 60);
        EXPECT_GE(t80, e.t80Min);
        EXPECT_LE(t80, e.t80Max);
        // Gears count from zero, so anything above 0 is past first gear.
        EXPECT_GT(car.currentGear, 0) << "the automatic box shifted up";
        float d = brakingDistance(car);
        EXPECT_GE(d, e.brakeMin);
        EXPECT_LE(d, e.brakeMax);

        // Run only to get from rest to about 20 km/h for the turn; the time is of no interest.
        timeTo(car, 20, 20);
        float yaw0 = car.transform().eulerAngles().y;
        drive(car, {0.3f, 0, 1}, 100);
        float turned = deltaAngle(yaw0, car.transform().eulerAngles().y) * kDeg2Rad;
        // The 100 steps last 2 s, so speed times 2 is the length of the arc, and dividing it by
        // the angle in radians gives the radius: 5.5 m/s through 1.5 rad is 11 / 1.5 = 7.3 m. A
        // turn to the wrong side makes the radius negative and fails the lower bound.
        float radius = car.forwardSpeed * 2.f / turned;
        EXPECT_GE(radius, e.radiusMin);
        EXPECT_LE(radius, e.radiusMax);

        brakingDistance(car);
        // From a standstill the brake pedal selects reverse, which is why the vehicle is stopped
        // first. 250 steps are the 5 s that the reverse band is stated for.
        VehicleInput back;
        back.brake = 1;
        drive(car, back, 250);
        float reverse = -car.forwardSpeed * 3.6f;
        EXPECT_EQ(car.direction, -1);
        EXPECT_TRUE(car.reversing);
        EXPECT_GE(reverse, e.reverseMin);
        EXPECT_LE(reverse, e.reverseMax);
        // The throttle at a standstill drives forward again.
        brakingDistance(car);
        // The stop before this came from the throttle acting as the brake, as the vehicle was
        // rolling backwards. The same pedal held on must now switch the direction back.
        drive(car, gas(), 150);
        EXPECT_EQ(car.direction, 1);
        EXPECT_GT(car.forwardSpeed, 1);
        std::printf("%s: 0-80 km/h %.1f s, 80-0 in %.1f m, turning radius %.1f m, reverse %.1f km/h\n", e.kind.name,
                    t80, d, radius, reverse);
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Driving, FullLockAtTopSpeedOverturnsNeither) {
    // Only the kind and the last field matter here; the eight zeros fill the bands that this test
    // does not read.
    Expect rows[] = {{carKind(), 0, 0, 0, 0, 0, 0, 0, 0, 40}, {rigKind(), 0, 0, 0, 0, 0, 0, 0, 0, 60}};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.kind.name);
        ground(3000);
        CarController& car = e.kind.make({0, 0, -2800}, identityQuat());
        steps(50);
        drive(car, gas(), int(e.topLimit / 0.02f));
        float top = car.speed;
        float minUp = 1;
        // Three seconds on one lock and then straight over to the other with the throttle still
        // down, so the swing between the two is tested as well.
        for (float steer : {1.f, -1.f}) {
            for (int i = 0; i < 150; ++i) {
                drive(car, gas(steer), 1);
                // The lowest value over all steps is kept, so a vehicle that tips and falls back
                // onto its wheels is still caught. The limit of 0.8 is a tilt of about 37°.
                minUp = std::min(minUp, upright(car));
            }
        }
        EXPECT_GT(top, 80);
        EXPECT_GT(minUp, 0.8f) << "stayed on its wheels from " << top << " km/h";
        for (const auto& w : car.wheels) EXPECT_TRUE(w.collider->isGrounded());
        std::printf("%s: full lock both ways from %.0f km/h, lowest up-axis height %.2f\n", e.kind.name, top, minUp);
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Driving, BrakedOnATenDegreeSlopeEachCreepsUnderACentimetreAMinute) {
    for (Kind k : {carKind(), rigKind()}) {
        SCOPED_TRACE(k.name);
        for (float facing : {0.f, 180.f}) {
            ground(2000);
            // A 10° slope rising toward +z; the vehicle faces up it, then down it.
            Quat tilt = euler(-10, 0, 0);
            // The box is 1 m thick and its centre sits half of that below the origin along its own
            // normal, so its top face passes through the origin.
            box("Slope", tilt * Vec3(0, -0.5f, 0), {60, 1, 300}, 0, tilt);
            // The heading is applied first and the tilt after it, which keeps the vehicle parallel
            // to the slope both ways round. In the other order, facing 180° would pitch it against
            // the slope.
            Quat onSlope = tilt * euler(0, facing, 0);
            // Well up the slope, clear of where it meets the flat ground.
            CarController& car = k.make(tilt * Vec3(0, 0.1f, 60), onSlope);
            // Four seconds on the brakes take up the drop and the settling of the springs before
            // the position is noted. The 3000 steps that follow are the minute being measured.
            drive(car, hold(), 200);
            Vec3 a = car.transform().position();
            drive(car, hold(), 3000);
            float creep = glm::length(car.transform().position() - a);
            EXPECT_LT(creep, 0.01f) << "facing " << facing;
            std::printf("%s facing %s: creep %.3f mm in a minute\n", k.name, facing == 0 ? "up" : "down", creep * 1000);
            runtime::shutdown();
            SetUp();
        }
    }
}

TEST_F(Driving, NobodyAtTheWheelStandsOnItsBrakesUntilDrivenAgain) {
    ground(2000);
    // A walker leaning on the back of the car for three seconds.
    auto shove = [&](CarController& car) {
        Vec3 a = car.transform().position();
        for (int i = 0; i < 150; ++i) {
            // Added again before each step, so the push lasts the whole three seconds.
            car.rigid->addForce(car.transform().forward() * 800.f, ForceMode::Force);
            steps(1);
        }
        return glm::length(car.transform().position() - a);
    };
    CarController& car = kittest::makeBoxCar({0, 1.0f, 0});
    steps(100);
    EXPECT_GT(shove(car), 0.3f) << "with a driver off the pedals it rolls";
    // Stops the car rolling on from the shove before the driver is taken away.
    drive(car, hold(), 100);
    car.canControl = false;
    steps(50);
    EXPECT_TRUE(car.parked());
    EXPECT_LT(shove(car), 0.02f) << "parked, it holds";
    EXPECT_FALSE(car.braking) << "parked, its brake lamps stay dark";
    car.canControl = true;
    Vec3 a = car.transform().position();
    drive(car, gas(), 150);
    EXPECT_FALSE(car.parked());
    EXPECT_GT(glm::length(car.transform().position() - a), 3.f) << "driven again, it drives off";

    // Parked on a 10° slope, it creeps no more than it does braked there.
    Quat tilt = euler(-10, 0, 0);
    // Moved 100 m sideways. At 60 m wide it spans x = 70 to 130, clear of the first car.
    box("Slope", tilt * Vec3(0, -0.5f, 0) + Vec3(100, 0, 0), {60, 1, 300}, 0, tilt);
    CarController& parked = kittest::makeBoxCar(tilt * Vec3(0, 1.1f, 60) + Vec3(100, 0, 0), tilt);
    // Switched off before its first step, so this car lands and settles without a driver ever
    // having braked it.
    parked.canControl = false;
    steps(200);
    a = parked.transform().position();
    steps(3000);
    EXPECT_LT(glm::length(parked.transform().position() - a), 0.01f);
}

TEST_F(Driving, DrivesOntoATiltedDeckStillOrMovingAndStaysThere) {
    for (float deckSpeed : {0.f, 1.5f}) {
        SCOPED_TRACE(deckSpeed);
        ground(2000);
        Quat tilt = euler(-4, 0, 0);
        float len = 14;
        // The deck's near end meets the ground at z = 10; it rises 4° from there.
        Vec3 deckPos = Vec3(0, 0, 10) + tilt * Vec3(0, -0.2f, len * 0.5f);
        // The centre lies half the thickness below and half the length beyond z = 10 along the
        // tilt, so the top face begins at ground level there and ends about 0.98 m up (14 m at
        // 4°).
        Object& deck = box("Deck", deckPos, {4, 0.4f, len}, 0, tilt);
        auto& body = deck.addWith<Rigidbody>([](Rigidbody& b) {
            // Kinematic, so the weight and the wheels of the car cannot push the deck; it moves
            // only as the test tells it to.
            b.isKinematic = true;
            b.mass = 5000;
        });
        CarController& car = carKind().make({0, 0, 0}, identityQuat());
        steps(30);
        auto step = [&](VehicleInput in) {
            // The target is moved on before the physics step runs, by 3 cm a step at 1.5 m/s and
            // not at all for the still deck.
            deckPos += Vec3(0, 0, deckSpeed * 0.02f);
            body.movePosition(deckPos);
            drive(car, in, 1);
        };
        // Taken in the deck's own space, so riding along with a moving deck does not count as
        // drift.
        auto onDeck = [&] { return deck.transform().inverseTransformPoint(car.transform().position()); };
        // Creep on until the whole car is on the deck, then stop and hold.
        for (int i = 0; i < 1500 && onDeck().z < -len * 0.5f + 4.5f; ++i) {
            VehicleInput in;
            // The speed is held relative to the deck, up to about 3 m/s faster than it. The loop
            // ends at z = -2.5 on the deck, where the tail of the 4.2 m body is at -4.6, well
            // inside the edge at -7.
            in.throttle = car.forwardSpeed - deckSpeed < 3 ? 0.5f : 0.f;
            step(in);
        }
        for (int i = 0; i < 150; ++i) step(hold());
        Vec3 l0 = onDeck();
        for (int i = 0; i < 250; ++i) step(hold());
        Vec3 l1 = onDeck();
        EXPECT_GT(l1.z, -len * 0.5f + 2.5f) << "the whole car is on the deck";
        // The origin is the middle of the deck's thickness, so its top face is at 0.2 here.
        EXPECT_GT(l1.y, 0.4f) << "standing on its top";
        EXPECT_LT(glm::length(l1 - l0), 0.02f) << "held in place on the deck";
        for (const auto& w : car.wheels) {
            WheelHit hit;
            // An assertion that ends the test, because the hit is read right after it.
            ASSERT_TRUE(w.collider->getGroundHit(hit));
            EXPECT_EQ(hit.collider->objectRef(), deck.ref());
        }
        runtime::shutdown();
        SetUp();
    }
}

TEST_F(Driving, TheSameDriveEndsInTheSamePlace) {
    Vec3 ends[2];
    for (Vec3& end : ends) {
        ground(1000);
        CarController& car = rigKind().make({0, 0, -500}, identityQuat());
        steps(30);
        drive(car, gas(0.3f), 200);
        VehicleInput in;
        in.brake = 1;
        in.steer = -1;
        drive(car, in, 100);
        end = car.transform().position();
        runtime::shutdown();
        SetUp();
    }
    // Compared exactly, with no tolerance. The second run has a new scene, so state carried over
    // from the first would show as a difference too.
    EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(Driving, AHandbrakeTurnLaysSkidMarksAndTellsTheGame) {
    ground(1000);
    Object::create("Skidmarks").add<Skidmarks>();
    CarController& car = carKind().make({0, 0, -500}, identityQuat());
    int sections = 0, groundChecks = 0;
    hooks().skidSection = [&](CarController&, Vec3 at, Vec3 previous) {
        ++sections;
        // A long gap would mean that two separate strips were joined into one.
        EXPECT_LT(glm::length(at - previous), 10.f);
    };
    // Adds 1 only for reports of a grounded wheel.
    hooks().groundCheck = [&](CarController&, bool grounded) { groundChecks += grounded; };
    steps(30);
    timeTo(car, 60, 20);
    VehicleInput slide;
    slide.handbrake = 1;
    slide.steer = 1;
    drive(car, slide, 60);
    // The hooks hold references to this test's locals, so they are dropped as soon as the slide is
    // over.
    hooks() = {};
    EXPECT_GT(sections, 5);
    EXPECT_GT(groundChecks, 100);
    auto marks = Skidmarks::instance();
    EXPECT_GT(marks->nextIndex(), 5);
    // The sections laid are quads on the ground under the slide, inside the box the renderer is culled by.
    const Mesh& m = *marks->mesh();
    int quads = 0;
    // Each section has six indices. Where the first two are equal the triangle has no area and
    // draws nothing, so it is not counted.
    for (size_t t = 0; t + 6 <= m.indices.size(); t += 6) quads += m.indices[t] != m.indices[t + 1];
    EXPECT_GT(quads, 5);
    for (const Vec3& p : m.positions) {
        ASSERT_TRUE(m.bounds.contains(p));
        EXPECT_NEAR(p.y, Skidmarks::groundOffset, 0.05f);
    }
    // The car set off from z = -500, so a box that also took in the origin would be far larger
    // than this.
    EXPECT_LT(glm::length(m.bounds.extents), 150.f);
    runtime::frame(0.02f);
    EXPECT_TRUE(marks->renderer()->enabled());
}

TEST_F(Driving, AHitIsReportedAtTheSpeedOfTheBlowNotOfAScrape) {
    for (const Kind& kind : {carKind(), rigKind()}) {
        SCOPED_TRACE(kind.name);
        // Head on into a wall at about 36 km/h.
        ground(1000);
        box("Wall", {0, 2, 0}, {40, 4, 1});
        CarController& car = kind.make({0, 0, -200}, identityQuat());
        steps(50);
        // -1 marks that no hit has been reported yet, and the second loop below runs on it.
        float reported = -1, before = 0;
        hooks().collision = [&](CarController& c, const Collision&, float speed) {
            if (&c == &car) reported = std::max(reported, speed);
        };
        while (car.transform().position().z < -60) drive(car, car.forwardSpeed < 10 ? gas() : VehicleInput{}, 1);
        while (reported < 0 && car.transform().position().z < 0) {
            // Read before the step, so when the hit comes this is the speed just ahead of the blow
            // and not what is left after it.
            before = car.forwardSpeed;
            drive(car, car.forwardSpeed < 10 ? gas() : VehicleInput{}, 1);
        }
        EXPECT_GT(before, 8);
        // At 10 m/s this accepts 7 to 13. Without any report the -1 fails here.
        EXPECT_NEAR(reported, before, before * 0.3f);
        runtime::shutdown();
        SetUp();

        // Along a wall at the same speed, steered into it at a few degrees.
        ground(1000);
        box("Wall", {3, 2, 0}, {1, 4, 400});
        CarController& scraper = kind.make({0, 0, -200}, identityQuat());
        steps(50);
        // Starts at 0 this time, as a scrape that reports nothing at all also passes.
        reported = 0;
        hooks().collision = [&](CarController& c, const Collision&, float speed) {
            if (&c == &scraper) reported = std::max(reported, speed);
        };
        while (scraper.transform().position().z < -100)
            drive(scraper, scraper.forwardSpeed < 10 ? gas() : VehicleInput{}, 1);
        for (int i = 0; i < 200; ++i) {
            VehicleInput in = scraper.forwardSpeed < 10 ? gas(0.15f) : VehicleInput{};
            // Set again because the coasting input carries no steering.
            in.steer = 0.15f;
            drive(scraper, in, 1);
        }
        // At 10 m/s and 10° to the wall only about 1.7 m/s points into it, so a report near 10
        // would mean the speed along the wall was counted.
        EXPECT_LT(reported, 4) << "a scrape along the wall";
        hooks() = {};
        runtime::shutdown();
        SetUp();
    }
}

}  // namespace
