#pragma once
// The catalogue cars as data, one function per car.
#include "content/vehicles/CarDesign.h"

namespace dravenna::cardesigns {

CarDesign StarterHatch();  // tall, short hatchback; buzzy four
CarDesign KestrelGT();     // low, long fastback coupe; V6
CarDesign SolanoCoupe();   // notchback sport coupe; revvy four, drift handling
CarDesign BrawlerV8();     // wide muscle car with a long hood; V8
CarDesign Ridgeback();     // high SUV on big wheels; diesel six, four-wheel drive
CarDesign VantorRS();      // wedge supercar, mid-engined; screaming V8, four-wheel drive
CarDesign AuroraS();       // four-door sports sedan; V6
CarDesign HaulerV8();      // boxy tractor unit with a long chassis and a fifth wheel; V8

}  // namespace dravenna::cardesigns
