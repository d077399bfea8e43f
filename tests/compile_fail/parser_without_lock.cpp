// Must not compile: the parser is handed the record without the flight-data lock that guards it.
#include "instruments/nmea/nmea_parser.h"

bool Parse(orvane::NmeaParser& parser, orvane::SensorData& sensor) {
  return parser.ParsePortSentence(0, "$GPRMZ,1000,f*00\r\n", sensor);
}

int main() {}
