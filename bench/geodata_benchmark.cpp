#include <benchmark/benchmark.h>
#include <openjpeg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "geodata/terrain/jp2_raster.h"
#include "maps/archives.h"
#include "support/temp_folder.h"
#include "support/test_map.h"
#include "support/test_task.h"

namespace orvane {
namespace {

constexpr ScreenBounds kCountry{7, 45, 11, 49};
constexpr int kTilesAcross = 16;

/// 4096 x 4096 cells in tiles of 256 x 256, which take seconds to make.
struct BigTerrain {
  static const BigTerrain& Get() {
    static const BigTerrain terrain;
    return terrain;
  }

  TempFolder Folder;
  RasterData Heights = SampleRaster(kCountry, 1.0 / 1024, InventedHeight);
  std::string Bytes = EncodeJp2(Heights);
  std::string Plain = Folder.Write("terrain.jp2", Bytes);
  std::string Stored =
      Folder.Write("map.ovm", ZipWriter().Add("terrain.jp2", Bytes, ZipWriter::Method::Stored).Bytes()) +
      "/terrain.jp2";
  /// As make_site and the recipe make it: with the terrain's overview beside it.
  std::string WithOverview =
      Folder.Write("overview.ovm", ZipWriter()
                                       .Add("terrain.jp2", Bytes, ZipWriter::Method::Stored)
                                       .Add("terrain.overview", EncodeOverviewFile(Heights, Bytes))
                                       .Bytes()) +
      "/terrain.jp2";
};

/// OpenJPEG by itself, on one thread, as the yardstick.
struct BareDecoder {
  explicit BareDecoder(const std::string& path) : Stream(opj_stream_create_default_file_stream(path.c_str(), true)) {
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(Codec, &parameters);
    opj_read_header(Stream, Codec, &Image);
  }
  ~BareDecoder() {
    opj_image_destroy(Image);
    opj_destroy_codec(Codec);
    opj_stream_destroy(Stream);
  }

  opj_stream_t* Stream;
  opj_codec_t* Codec = opj_create_decompress(OPJ_CODEC_JP2);
  opj_image_t* Image = nullptr;
};

void BareDecodeOfWholeTerrain(benchmark::State& state) {
  const std::string& path = BigTerrain::Get().Plain;
  for (auto _ : state) {
    BareDecoder decoder(path);
    if (!opj_decode(decoder.Codec, decoder.Stream, decoder.Image)) state.SkipWithError("not decoded");
  }
}
BENCHMARK(BareDecodeOfWholeTerrain)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenTerrainFile(benchmark::State& state, std::string BigTerrain::*file) {
  const std::string& path = BigTerrain::Get().*file;
  for (auto _ : state) {
    if (!Jp2TerrainRaster::Open(path, Voids::Filled)) state.SkipWithError("not opened");
  }
}
BENCHMARK_CAPTURE(OpenTerrainFile, Plain, &BigTerrain::Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTerrainFile, Stored, &BigTerrain::Stored)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The first tile, one in the middle and the last.
void SomeTiles(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(0)->Arg(136)->Arg(255)->Unit(benchmark::kMillisecond);
}

void BareDecodeOfTile(benchmark::State& state) {
  BareDecoder decoder(BigTerrain::Get().Plain);
  for (auto _ : state) {
    const auto tile = static_cast<OPJ_UINT32>(state.range(0));
    if (!opj_get_decoded_tile(decoder.Codec, decoder.Stream, decoder.Image, tile)) state.SkipWithError("not decoded");
  }
}
BENCHMARK(BareDecodeOfTile)->Apply(SomeTiles);

void LoadTile(benchmark::State& state, std::string BigTerrain::*file) {
  const auto raster = Jp2TerrainRaster::Open(BigTerrain::Get().*file, Voids::Filled);
  const auto tile = static_cast<int>(state.range(0));
  const GeoPoint centre = raster->Grid().CellCentre(tile % kTilesAcross * 256 + 128, tile / kTilesAcross * 256 + 128);
  for (auto _ : state) {
    raster->SetViewCenter({0, 0});  // Frees it again.
    raster->SetViewCenter(centre);
  }
}
BENCHMARK_CAPTURE(LoadTile, Plain, &BigTerrain::Plain)->Apply(SomeTiles);
BENCHMARK_CAPTURE(LoadTile, Stored, &BigTerrain::Stored)->Apply(SomeTiles);

/// The argument is the map scale: 2 sees only whole tiles, and 10 mostly the overview.
void DrawRelief(benchmark::State& state) {
  TestMap map({640, 480});
  map.Centre = {47, 9};
  map.Scale = static_cast<double>(state.range(0));
  map.DisplayAngle = 30;
  map.Geo.Terrain.SetRaster(CreateTerrainRaster(BigTerrain::Get().Plain));
  map.Geo.ReloadTerrainTiles(map.Centre);
  map.Draw([&](const MapSurface& surface) {
    for (auto _ : state) map.Geo.Relief.DrawTerrain(surface, {});
  });
}
BENCHMARK(DrawRelief)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

/// What the start does with the terrain of a site whose map archive holds 4096 x 4096 cells: opening it, and loading
/// the tiles around the glider. The argument says what this start finds: 0 nothing, as with an archive that another
/// tool made, the first time; 1 the overview that came in the archive; 2 the one that an earlier start kept.
void StartSiteTerrain(benchmark::State& state) {
  TestMap site;
  const std::string& archive = state.range(0) == 1 ? BigTerrain::Get().WithOverview : BigTerrain::Get().Stored;
  const std::string_view archive_file = std::string_view(archive).substr(0, archive.rfind('/'));
  site.Settings.MapFile.Save(site.WriteData("site.ovm", ReadWholeFile(archive_file).value()));
  constexpr GeoPoint kGlider{47, 9};
  site.Geo.StartupTerrain();
  for (auto _ : state) {
    site.Geo.ShutdownTerrain();
    if (state.range(0) != 2) {
      for (const FolderEntry& entry : ListFolder(site.Folder.GetDataPath("persist"))) {
        RemoveFile(JoinPath(site.Folder.GetDataPath("persist"), entry.Name));
      }
    }
    site.Geo.StartupTerrain();
    site.Geo.ReloadTerrainTiles(kGlider);
    if (!site.Geo.Terrain.TerrainLoaded()) state.SkipWithError("not opened");
  }
}
BENCHMARK(StartSiteTerrain)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same with an archive that has no overview beside the terrain, the first time, as the program does it: the start
/// opens it at once, and its overview is found beside the flight. The time is the start's; "known" is how long the
/// scan takes after it, on the same core.
void StartSiteTerrainFoundLater(benchmark::State& state) {
  TestMap site;
  Geodata geo(site, site.Pilot, Terrain::Scanning::Stepped);
  const std::string& archive = BigTerrain::Get().Stored;
  site.Settings.MapFile.Save(site.WriteData("site.ovm", ReadWholeFile(archive.substr(0, archive.rfind('/'))).value()));
  constexpr GeoPoint kGlider{47, 9};
  double scanning = 0;
  for (auto _ : state) {
    geo.ShutdownTerrain();
    for (const FolderEntry& entry : ListFolder(site.Folder.GetDataPath("persist"))) {
      RemoveFile(JoinPath(site.Folder.GetDataPath("persist"), entry.Name));
    }
    geo.StartupTerrain();
    geo.ReloadTerrainTiles(kGlider);
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    while (geo.Terrain.ScanStep()) {
    }
    scanning += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!geo.Terrain.IsTerrainKnown()) state.SkipWithError("not found");
    state.ResumeTiming();
  }
  state.counters["known"] = benchmark::Counter(scanning, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartSiteTerrainFoundLater)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Times how long its loading holds the terrain's lock at a stretch.
class HoldTimingRaster final : public TerrainRaster {
 public:
  explicit HoldTimingRaster(std::unique_ptr<TerrainRaster> raster)
      : TerrainRaster(raster->Grid()), raster_(std::move(raster)) {}

  int GetFieldAt(int x, int y) override { return raster_->GetFieldAt(x, y); }
  void LoadDetail(GeoPoint centre, int pieces, const UnderLock& under_lock) override {
    raster_->LoadDetail(centre, pieces, [&](const std::function<void()>& change) {
      under_lock([&] {
        const auto start = std::chrono::steady_clock::now();
        change();
        Longest = std::max(Longest, std::chrono::steady_clock::now() - start);
      });
    });
  }

  std::chrono::steady_clock::duration Longest{};

 private:
  std::unique_ptr<TerrainRaster> raster_;
};

/// The longest that a height look-up waits while another thread moves the view along a row of tiles, so that each step
/// loads a new one, as the drawing thread does when the glider flies on or the pilot pans; how many look-ups took more
/// than half a millisecond; and the longest that the loading held the lock. With the argument 0 the other thread loads
/// the same tiles into a terrain of its own, which shows what the machine's scheduling alone costs a look-up.
void LookUpWhileTilesLoad(benchmark::State& state) {
  Terrain terrain;
  Terrain other;
  auto timed = std::make_unique<HoldTimingRaster>(CreateTerrainRaster(BigTerrain::Get().Plain));
  const HoldTimingRaster& timing = *timed;
  terrain.SetRaster(std::move(timed));
  other.SetRaster(CreateTerrainRaster(BigTerrain::Get().Plain));
  Terrain& loaded = state.range(0) ? terrain : other;
  const RasterGrid grid = timing.Grid();
  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  std::int64_t lookups = 0;
  std::int64_t slow = 0;
  for (auto _ : state) {
    loaded.SetViewCenter({0, 0});  // Frees them all.
    std::atomic<bool> moving = true;
    std::jthread mover([&] {
      for (int column = 0; column < kTilesAcross; ++column) loaded.SetViewCenter(grid.CellCentre(column * 256, 2048));
      moving = false;
    });
    for (int step = 0; moving; ++step) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(terrain.LookupTerrainHeight(grid.CellCentre(step % 4096, 1000)));
      const Clock::duration taken = Clock::now() - start;
      longest = std::max(longest, taken);
      slow += taken > std::chrono::microseconds(500);
      ++lookups;
    }
  }
  const auto milliseconds = [](Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
  };
  state.counters["longest_ms"] = milliseconds(longest);
  state.counters["over_0.5ms"] = static_cast<double>(slow);
  state.counters["lookups"] = static_cast<double>(lookups);
  if (state.range(0)) state.counters["held_ms"] = milliseconds(timing.Longest);
}
BENCHMARK(LookUpWhileTilesLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// Counts the blocks that a walk along a glide asks for.
class CountingRaster final : public TerrainRaster {
 public:
  explicit CountingRaster(std::unique_ptr<TerrainRaster> raster)
      : TerrainRaster(raster->Grid()), raster_(std::move(raster)) {}

  int GetFieldAt(int x, int y) override { return raster_->GetFieldAt(x, y); }
  int GroundLevels() const override { return raster_->GroundLevels(); }
  GroundBlock GetGroundBlock(int column, int row, int level) override {
    ++Blocks;
    return raster_->GetGroundBlock(column, row, level);
  }
  void LoadDetail(GeoPoint centre, int pieces, const UnderLock& under_lock) override {
    raster_->LoadDetail(centre, pieces, under_lock);
  }

  std::int64_t Blocks = 0;

 private:
  std::unique_ptr<TerrainRaster> raster_;
};

/// One glide of 170 km eastwards over invented mountains of up to 3,000 m, as the final glide, the reach and the abort
/// list check it: from 6,000 m it stays clear, from 4,300 m it meets the ground late. The second argument says whether
/// the tiles around its start are loaded, or only the overview.
void GlideOf170Km(benchmark::State& state) {
  constexpr GeoPoint kStart{47.1, 7.2};
  constexpr double kLength = 170'000;
  TestTask computer;
  computer.Conditions.MacCready = 0;
  auto raster = std::make_unique<CountingRaster>(CreateTerrainRaster(BigTerrain::Get().Plain));
  CountingRaster& counted = *raster;
  computer.Terrain.SetRaster(std::move(raster));
  if (state.range(1)) computer.Terrain.ServiceFullReload(kStart);
  SensorData sensor;
  sensor.FixPosition = kStart;
  DerivedData derived;
  derived.NavAltitude = static_cast<double>(state.range(0));
  GlidePath path;
  for (auto _ : state) path = computer.Glide.Reach.CheckFinalGlideThroughTerrain(sensor, derived, 90, kLength);
  state.counters["km"] = path.Distance / 1000;
  state.counters["blocks"] = static_cast<double>(counted.Blocks) / static_cast<double>(state.iterations());
}
BENCHMARK(GlideOf170Km)->ArgsProduct({{6000, 4300}, {0, 1}})->Unit(benchmark::kMicrosecond);

/// The reach thread's step over the same mountains: the glide followed to the ground on every whole degree. The
/// arguments are the height above the ground, or the altitude when it is over 1,000 m, and the wind in m/s.
void ReachOnEveryDegree(benchmark::State& state) {
  constexpr GeoPoint kStart{47.1, 7.2};
  TestTask computer;
  computer.Conditions.MacCready = 0;
  computer.Settings.FinalGlideTerrain = true;
  computer.Terrain.SetRaster(CreateTerrainRaster(BigTerrain::Get().Plain));
  computer.Terrain.ServiceFullReload(kStart);
  SensorData sensor;
  sensor.FixPosition = kStart;
  DerivedData derived;
  const auto height = static_cast<double>(state.range(0));
  derived.NavAltitude = height > 1'000 ? height : computer.Terrain.LookupTerrainHeight(kStart).value_or(0) + height;
  derived.WindSpeed = static_cast<double>(state.range(1));
  derived.WindBearing = 270;
  for (auto _ : state) {
    computer.Glide.ReachWorker.Request(sensor, derived);
    computer.Glide.ReachWorker.Step();
  }
  const std::vector<ReachPoint> outline = computer.Derived().ReachOutline;
  state.counters["longest_km"] = std::ranges::max(outline, {}, &ReachPoint::Distance).Distance / 1000;
}
BENCHMARK(ReachOnEveryDegree)->ArgsProduct({{400, 6000}, {0, 25}})->Unit(benchmark::kMicrosecond);

/// The first refresh of 50,000 labelled polygons of ten points in a deflated archive. The argument is the share of the
/// country's width that is in view, in percent.
void RefreshLayer(benchmark::State& state) {
  MapLayer woods{{"woods", 100, 0, 0}, ShapeKind::Polygons};
  for (int index = 0; index < 50'000; ++index) {
    const int scattered = index * 7919 % 50'000;
    const GeoPoint centre{45 + scattered / 250 * 0.02, 7 + scattered % 250 * 0.016};
    woods.Shapes.push_back({{MakeRing(centre, 400, 9)}, "Wood " + std::to_string(index)});
  }
  const TempFolder folder;
  const std::string archive = folder.Write("map.ovm", EncodeMapArchive({.Layers = {woods}}));
  const double reach = 0.02 * static_cast<double>(state.range(0));
  for (auto _ : state) {
    TopologyLayer layer(archive + "/", woods.Description);
    layer.UpdateCache({9 - reach, 47 - reach, 9 + reach, 47 + reach}, 5);
    state.counters["shapes"] = static_cast<double>(layer.CachedShapes().size());
  }
}
BENCHMARK(RefreshLayer)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
