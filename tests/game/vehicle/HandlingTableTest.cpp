// The starter car's handling per preset, measured headless, printed as a table and checked
// against the figures the car is tuned for.
#include <cstdio>
#include <vector>

#include "HandlingMeasure.h"

namespace dravenna::testing {
namespace {

using Type = VehicleController::ControllerType;

const char* TypeName(Type t) {
    static const char* names[] = {"Simulator", "Drift", "DriftPro", "Arcade", "Fun", "Driver", "Classic", "Default"};
    return names[static_cast<int>(t)];
}

class HandlingTableTest : public VehicleWorldTest {};

TEST_F(HandlingTableTest, StarterCarPerPreset) {
    const std::vector<Type> types = {Type::Simulator, Type::Drift, Type::DriftPro, Type::Arcade,
                                     Type::Fun,       Type::Driver, Type::Classic, Type::Default};
    std::printf("\n%-10s %9s %12s %12s %10s %9s %11s  %s\n", "preset", "0-100 s", "top (units)", "top km/h shown",
                "brake m", "slide s", "peak rad", "slide entry / driver");
    for (Type type : types) {
        SCOPED_TRACE(TypeName(type));
        const HandlingFigures f = MeasureHandling(type);
        std::printf("%-10s %9.2f %12.1f %14.0f %10.1f %9.2f %11.2f  %.0f km/h, %s\n", TypeName(type), f.zeroToHundred,
                    f.topSpeedUnits, f.topSpeedUnits * 1.4f, f.brakeMetres, f.slide.seconds, f.slide.peakSlip,
                    f.slide.entryKmh, f.slide.strategy.c_str());

        // The assist force and the traction-limited launch give about 4 s to a shown 100 (a true
        // 71 km/h) whatever the preset.
        EXPECT_GT(f.zeroToHundred, 2.5f);
        EXPECT_LT(f.zeroToHundred, 6.0f);
        // The last gear runs out of motor torque at 180; what the assist adds up to 190 the drag
        // takes away. The drift helper of Drift and Fun turns wheelspin into drag (up to 0.75 and
        // 0.7 per second), which holds them well below that.
        const bool dragCapped = type == Type::Drift || type == Type::Fun;
        EXPECT_GT(f.topSpeedUnits, dragCapped ? 90.0f : 170.0f);
        EXPECT_LE(f.topSpeedUnits, 190.5f);
        // The foot brake (4000 / 3 N m a wheel) stops a 1,200 kg car from 100 km/h in about
        // 29 m by the planar model of the same wheel rules.
        EXPECT_GT(f.brakeMetres, 22.0f);
        EXPECT_LT(f.brakeMetres, 40.0f);
        // Every preset lets a handbrake turn break the rear loose.
        EXPECT_GT(f.slide.peakSlip, 0.25f);
        if (type == Type::Drift) {
            EXPECT_GE(f.slide.seconds, 2.0f);
            EXPECT_GE(f.slide.entryKmh, 60.0f);
            EXPECT_LE(f.slide.entryKmh, 100.0f);
        }
    }
}

}  // namespace
}  // namespace dravenna::testing
