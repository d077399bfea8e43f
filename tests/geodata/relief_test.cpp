/*
 * Draws terrain relief and weather maps into a small picture and checks the colour of its pixels.
 * The Relief fixture puts invented ground into the terrain and draws a frame, followed by the
 * weather's labels. The Weather fixture builds on it: it writes a forecast archive, has it scanned
 * for times and reads back the map that is chosen. Settings, angle, scale and area are shared
 * state, so a test sets them before it draws. The colour ramp and the blur are checked on their
 * own, without a fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geodata/relief/pictures.h"
#include "geodata/terrain/raw_raster.h"
#include "geodata/terrain/terrain.h"
#include "maps/archives.h"
#include "support/test_map.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

constexpr ScreenBounds kCountry{8, 46, 9, 47};

int Lightness(Colour colour) { return colour.Red + colour.Green; }

/// 1,500 m high in the middle of the country, and down to the plain at 500 m within 0.02 degrees.
double Cone(GeoPoint p) { return std::max(500.0, 1500 - 50'000 * std::hypot(p.Latitude - 46.5, p.Longitude - 8.5)); }

class Relief : public testing::Test, protected TestMap {
 protected:
  void SetGround(const std::function<double(GeoPoint)>& height, double step = 0.002) {
    Geo.Terrain.SetRaster(MakeRaster(kCountry, step, height));
  }
  void DrawRelief() {
    Draw([&](const MapSurface& map) {
      Geo.Relief.DrawTerrain(map, {.LightAzimuth = DisplayAngle + 45, .Aircraft = Centre, .LocalTime = local_time});
      Geo.Relief.DrawWeatherSpotValues(map, LabelFont);
    });
  }

  int local_time = 12 * 3600;
};

TEST(ColourRamp, BlendsInSteps) {
  const auto& lowlands = *GetLayerColours(0, 0).Ramp;
  const std::pair<int, Colour> cases[] = {
      {-5, {112, 192, 167}},   {0, {112, 192, 167}},    {62, {112, 192, 167}},   {125, {157, 211, 176}},
      {2400, {188, 189, 252}}, {5500, {183, 185, 255}}, {9000, {183, 185, 255}},
  };
  // Values beyond the ramp take its end colours: -5 reads as 0 does, and 9000 as 5500. At 62 the
  // colour of 0 still holds, because the blend goes in steps.
  for (const auto& [value, colour] : cases) EXPECT_EQ(LookupColourRamp(value, lowlands, 2), colour) << value;

  const RampEntry climb[] = {{-10, {255, 80, 80}}, {0, {143, 143, 143}}, {10, {80, 255, 80}}};
  // Half-way from 143 to 80 is 111, rounded down, and half-way from 143 to 255 is 199.
  EXPECT_EQ(LookupColourRamp(5, climb, 6), (Colour{111, 199, 111}));
}

TEST_F(Relief, LevelGroundHasTheColourOfItsHeightAndTheHighestIsNotWater) {
  const struct {
    int Ramp, Height;
    Colour Shown;
  } cases[] = {
      {0, 2000, {206, 205, 245}}, {1, 2000, {202, 142, 114}}, {6, 600, {255, 249, 196}},
      {0, 0, kWaterColour},       {0, -30, kWaterColour},     {0, 20000, kWaterColour},
      {1, 4079, {206, 205, 245}}, {1, 4080, {183, 185, 255}}, {5, 8848, {252, 246, 244}},
  };
  // An area of 239 by 181 pixels that touches no edge of the picture: the relief must fill these
  // 43,259 and leave the other 33,541 of 320 x 240 alone.
  Area = {41, 30, 280, 211};
  for (const auto& c : cases) {
    Settings.TerrainRamp = c.Ramp;
    SetGround([&](GeoPoint) { return c.Height; }, 0.01);
    DrawRelief();
    const int inside = Area.Width() * Area.Height();
    EXPECT_EQ(Picture.Count(c.Shown, Area), inside) << c.Height << " m on ramp " << c.Ramp;
    EXPECT_EQ(Picture.Count(kUntouched), 320 * 240 - inside);
  }
}

TEST_F(Relief, TerrainIsDrawnOnlyOnceItsOverviewIsFound) {
  // Where the overview is not found yet, the relief would show sea.
  Centre = {46.5, 8.5};
  Geo.Terrain.SetRaster(
      CreateTerrainRaster(WriteData("cone.jp2", EncodeJp2(SampleRaster(kCountry, 1.0 / 256, Cone))), {}, {}, true));
  DrawRelief();
  EXPECT_EQ(Picture.Count(kUntouched), 320 * 240);
  while (Geo.Terrain.ScanStep()) {
  }
  DrawRelief();
  EXPECT_EQ(Picture.Count(kUntouched), 0);
}

TEST_F(Relief, TheLightComesFromTheNorthWestHoweverTheMapIsTurned) {
  SetGround(Cone);
  Scale = 1;
  for (const double angle : {0, 70, 180, 300}) {
    DisplayAngle = angle;
    Settings.TerrainContrast = 0;
    DrawRelief();
    // Both slopes are sampled 0.008 degrees from the summit each way, so they are equally high,
    // about 934 m, and one unshaded value serves for both.
    const int unshaded = Lightness(ColourAt({46.508, 8.492}));
    Settings.TerrainContrast = 150;
    DrawRelief();
    EXPECT_GT(Lightness(ColourAt({46.508, 8.492})), unshaded + 15) << angle;
    EXPECT_LT(Lightness(ColourAt({46.492, 8.508})), unshaded - 80) << angle;
  }
}

TEST_F(Relief, ACoastLiesWhereTheProjectionPutsIt) {
  SetGround([](GeoPoint p) { return p.Longitude > 8.55 && p.Latitude > 46.52 ? 0 : 1; }, 0.001);
  DisplayAngle = 33;
  DrawRelief();
  // The points lie 0.0025 and 0.0035 degrees from the coast's corner at 46.52 and 8.55, about
  // three cells of the terrain, so a larger error in placing the map would show the wrong colour.
  EXPECT_EQ(ColourAt({46.5225, 8.5535}), kWaterColour);
  EXPECT_EQ(ColourAt({46.5175, 8.5535}), (Colour{112, 192, 167}));
  EXPECT_EQ(ColourAt({46.5225, 8.5465}), (Colour{112, 192, 167}));
}

TEST_F(Relief, IsFlatOnceACellOfTheTerrainFillsAQuarterOfTheMap) {
  SetGround(Cone, 0.005);
  const auto is_shaded = [&](double scale) {
    Scale = scale;
    Settings.TerrainContrast = 0;
    DrawRelief();
    // A copy is needed, since the next DrawRelief overwrites Picture.
    const Bitmap flat = Picture;
    Settings.TerrainContrast = 150;
    DrawRelief();
    return Picture != flat;
  };
  EXPECT_TRUE(is_shaded(0.4));
  EXPECT_FALSE(is_shaded(0.38));
}

TEST_F(Relief, AGridThatIsReadCellByCellIsDrawnBlurred) {
  const RasterData coast = SampleRaster(kCountry, 0.002, [](GeoPoint p) { return p.Longitude > 8.5 ? 0 : 1; });
  Geo.Terrain.SetRaster(OpenRawGrid(WriteData("big.dat", EncodeRawGrid(coast)), 0));
  DrawRelief();
  // The coast runs due north, so the pixels of pure sea or land divided by the 240 rows give whole
  // columns, and what remains of 320 is the width of the blend.
  const int blended = 320 - (Picture.Count(kWaterColour) + Picture.Count({112, 192, 167})) / 240;
  EXPECT_GE(blended, 12);
  EXPECT_LE(blended, 18);
}

TEST(Blur, AveragesOverWhatLiesWithinThePicture) {
  // Two by two pixels of three bytes each, the first one lit. Scaled up, the lit corner is 2 by 2
  // of a 4 by 4 picture.
  const std::uint8_t corner_lit[12] = {90, 180, 0};
  const Bitmap blurred = BlurVertical(BlurHorizontal(ScaleUp(FromRgbRows(corner_lit, 2), 2), 1), 1);
  // At the edge the window is cut short: (0, 0) averages lit pixels only and stays 90. At (1, 0)
  // two of three across are lit, which gives 60, and at (1, 2) only one of three down, which gives
  // 20.
  EXPECT_EQ(blurred.At({0, 0}), (Colour{90, 180, 0}));
  EXPECT_EQ(blurred.At({1, 0}), (Colour{60, 120, 0}));
  EXPECT_EQ(blurred.At({1, 2}), (Colour{20, 40, 0}));
  EXPECT_EQ(blurred.At({3, 3}), kBlack);
}

class Weather : public Relief {
 protected:
  static constexpr int kThermals = 1;
  static constexpr int kHeight = 3;

  /// Every map holds the number of its slot, plus 1000 for the thermals with shear.
  void Provide(std::vector<int> slots, std::vector<std::string_view> parameters = {"wstar", "hbl"}) {
    Install({kCountry, 1.0 / 32, slots, parameters, [](std::string_view parameter, int slot, GeoPoint) {
               return slot + (parameter == "wstar_bsratio" ? 1000 : 0);
             }});
  }
  void Install(const ForecastContent& forecast) {
    // The archive has to be written before the scan, which finds the times in it.
    WriteData("orvane-rasp.dat", EncodeForecastArchive(forecast));
    weather.ScanRaspTimes();
  }

  /// What the map of an item holds after a frame at this local time; -1 without a map.
  int Shown(int item, int hour, int minute) {
    weather.WeatherOverlayItem = item;
    weather.Reload(Centre, hour * 3600 + minute * 60);
    return weather.Raster(item) ? RasterSampler(*weather.Raster(item)).GetTerrainHeight(Centre) : -1;
  }

  RaspWeather& weather = Geo.Weather;
};

TEST_F(Weather, NowFollowsTheClockToTheNextForecast) {
  Provide({30, 31, 36});
  EXPECT_TRUE(weather.IsAvailable(36));
  EXPECT_FALSE(weather.IsAvailable(35));

  // A slot is half an hour, so 30 is 15:00, 31 is 15:30 and 36 is 18:00. At 9:00 the next forecast
  // is 30. An hour of 24 + 16 counts as 16:00, which is slot 32 and moves on to 36.
  EXPECT_EQ(Shown(kHeight, 9, 0), 30);
  EXPECT_EQ(Shown(kHeight, 15, 10), 30);
  EXPECT_EQ(Shown(kHeight, 15, 31), 31);
  EXPECT_EQ(Shown(kHeight, 24 + 16, 0), 36);
  EXPECT_EQ(Shown(kHeight, 21, 0), 36) << "the last forecast stays";
  EXPECT_EQ(weather.Slot(), 0);
}

TEST_F(Weather, AChosenSlotMovesOnToAForecastOrFallsBackToNow) {
  Provide({19, 36});
  // Nothing is forecast at slot 40 or later, so this frame has no map and the choice returns to 0,
  // which follows the clock. From 20 the choice moves on to 36, though the clock at 9:00 would
  // give 19.
  weather.SetSlot(40);
  EXPECT_EQ(Shown(kHeight, 9, 0), -1);
  EXPECT_EQ(weather.Slot(), 0);

  weather.SetSlot(20);
  EXPECT_EQ(Shown(kHeight, 9, 0), 36);
  EXPECT_EQ(weather.Slot(), 36);
  EXPECT_EQ(RaspMemberName("hbl", 19), "hbl.curr.0930lst.d2.jp2");
}

TEST_F(Weather, ThermalsWithShearStandInForPlainOnes) {
  Provide({24}, {"wstar_bsratio"});
  EXPECT_EQ(Shown(kThermals, 12, 0), 1024);
  EXPECT_EQ(Shown(kHeight, 12, 0), -1);
}

TEST_F(Weather, ADamagedArchiveOrAMissingMapDrawsNothing) {
  SetGround(Cone, 0.01);
  Provide({24}, {"wstar"});
  weather.WeatherOverlayItem = kHeight;
  DrawRelief();
  EXPECT_TRUE(IsBlank());

  WriteData("orvane-rasp.dat", ZipWriter().Add(RaspMemberName("wstar", 24), "not an image").Bytes());
  weather.ScanRaspTimes();
  weather.WeatherOverlayItem = kThermals;
  DrawRelief();
  EXPECT_FALSE(weather.IsAvailable(24));
  EXPECT_TRUE(IsBlank());
}

TEST_F(Weather, AMapWhoseRowsDoNotFitItsLatitudesOrWhoseBytesWereDamagedIsNotOffered) {
  const RasterData map = SampleRaster({8, 46, 9, 47}, 1.0 / 32, [](GeoPoint) { return 300; });
  const auto offered = [&](std::string_view comment, bool damaged = false) {
    std::string zip = ZipWriter()
                          .Add(RaspMemberName("wstar", 24), EncodeJp2(map, {.Comment = std::string(comment)}),
                               ZipWriter::Method::Stored)
                          .Bytes();
    // Half-way to the directory record is inside the image, which is stored uncompressed, so the
    // flip changes one of its own bytes.
    if (damaged) zip[zip.rfind("PK\1\2") / 2] ^= 0x01;
    WriteData("orvane-rasp.dat", zip);
    weather.ScanRaspTimes();
    return weather.IsAvailable(24);
  };
  EXPECT_TRUE(offered("Orvane 8 9 46 47"));
  EXPECT_FALSE(offered("Orvane 8 9 46 47", true));
  // 32 rows of 1/32 degree cover one degree, whereas 46 to 47.5 would need 48 rows and 46.1 to 47
  // only about 29.
  EXPECT_FALSE(offered("Orvane 8 9 46 47.5")) << "32 rows cannot span half a degree more";
  EXPECT_FALSE(offered("Orvane 8 9 46.1 47"));
}

TEST_F(Weather, IsDrawnUnshadedWithItsExtremesLabelled) {
  const GeoPoint high{46.53, 8.45};
  const GeoPoint low{46.48, 8.56};
  SetGround(Cone, 0.01);
  Install({kCountry, 1.0 / 256, {24}, {"wstar", "hbl"}, [&](std::string_view, int, GeoPoint p) {
             // A bump falls from 1000 at its top to 0 at a distance of 2000 m, so the map reads
             // 5008 at the high, 2008 at the low and 3008 far from both.
             const auto bump = [&](GeoPoint top) { return std::max(0.0, 1000 - ComputeDistance(p, top) / 2); };
             return 3008 + 2 * bump(high) - bump(low);
           }});
  weather.WeatherOverlayItem = kHeight;
  DrawRelief();

  EXPECT_EQ(ColourAt({46.45, 8.4}), (Colour{255, 128, 128}));
  EXPECT_EQ(Picture.At(PixelOf(high) - Point{2, 2}), (Colour{255, 135, 135})) << "5,000 m must not look like none";
  ASSERT_EQ(Labels.size(), 2u);
  EXPECT_TRUE(Rect::At(PixelOf(high), {}).Grown(8).Contains(Labels[0].TopLeft()));
  EXPECT_TRUE(Rect::At(PixelOf(low), {}).Grown(8).Contains(Labels[1].TopLeft()));

  weather.WeatherOverlayItem = 0;
  DrawRelief();
  EXPECT_TRUE(Labels.empty());
}

TEST_F(Weather, ClearSkyIsDrawnAsWaterAndOtherZerosWhite) {
  SetGround(Cone, 0.01);
  Install(
      {kCountry, 1.0 / 32, {24}, {"wstar", "hbl", "blcloudpct"}, [](std::string_view, int, GeoPoint) { return 0; }});
  const std::pair<int, Colour> cases[] = {{kHeight, kWhite}, {5, kWaterColour}, {kThermals, kWhite}};
  for (const auto& [item, colour] : cases) {
    weather.WeatherOverlayItem = item;
    DrawRelief();
    EXPECT_EQ(ColourAt({46.45, 8.4}), colour) << item;
    EXPECT_EQ(ColourAt({46.55, 8.6}), colour) << item;
  }
}

TEST_F(Weather, ValuesAreShownInThePilotsUnits) {
  const struct {
    int Item, Sample;
    const char *Metric, *Imperial;
  } cases[] = {
      {1, 350, "1.5m/s", "2.9kt"},
      {2, 1000, "36km/h", "22mph"},
      {3, 1000, "1000m", "3281ft"},
      {5, 120, "100%", "100%"},
      {6, 60, "10°", "10°"},
      {8, 150, "-0.5m/s", "-1.0kt"},
      {0, 1, "", ""},
      {10, 1, "", ""},
  };
  // The type is qualified because Units alone names a member of the fixture here.
  orvane::Units imperial;
  imperial.Choose({});
  // Samples of items 1 and 8 fit hundredths counted from 200: (350 - 200) / 100 = 1.5 and (150 -
  // 200) / 100 = -0.5. For item 2, 1000 is 10 m/s or 36 km/h. A share of 120 is cut to 100%, and
  // items 0 and 10 give empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(RaspWeather::ValueToText(c.Item, c.Sample, Units), c.Metric);
    EXPECT_EQ(RaspWeather::ValueToText(c.Item, c.Sample, imperial), c.Imperial);
  }
}

}  // namespace
}  // namespace orvane
