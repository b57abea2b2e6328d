#pragma once
// The catalogue cars as data, one function per car.
#include "content/vehicles/CarSpec.h"

namespace dravenna::carspecs {

CarSpec StarterHatch();  // tall, short hatchback; buzzy four
CarSpec KestrelGT();     // low, long fastback coupe; V6
CarSpec SolanoCoupe();   // notchback sport coupe; revvy four, drift handling
CarSpec BrawlerV8();     // wide muscle car with a long hood; V8
CarSpec Ridgeback();     // high SUV on big wheels; diesel six, four-wheel drive
CarSpec VantorRS();      // wedge supercar, mid-engined; screaming V8, four-wheel drive
CarSpec AuroraS();       // four-door sports sedan; V6
CarSpec HaulerV8();      // boxy tractor unit with a long chassis and a fifth wheel; V8

}  // namespace dravenna::carspecs
