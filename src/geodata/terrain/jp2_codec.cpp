/*
 * Decodes one JPEG 2000 code stream held in memory into 16-bit samples, by way of OpenJPEG. The
 * library pulls its input through two callbacks, which share one string_view that shrinks from the
 * front as bytes are taken or skipped. A failure at any step ends in nullopt.
 */
#include "geodata/terrain/jp2_codec.h"

#include <openjpeg.h>

#include <algorithm>
#include <memory>

#include "platform/lock_order.h"

namespace orvane {
namespace {

constexpr std::size_t kStreamBufferSize = 4096;

OPJ_SIZE_T TakeBytes(void* buffer, OPJ_SIZE_T size, void* unread_bytes) {
  auto& unread = *static_cast<std::string_view*>(unread_bytes);
  // OpenJPEG knows the end of a stream by -1, not by 0.
  if (unread.empty()) return static_cast<OPJ_SIZE_T>(-1);
  size = unread.copy(static_cast<char*>(buffer), size);
  unread.remove_prefix(size);
  return size;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* unread_bytes) {
  auto& unread = *static_cast<std::string_view*>(unread_bytes);
  // Skipping back is refused, since bytes already taken are gone from the view.
  if (count < 0 || count > std::ssize(unread)) return -1;
  unread.remove_prefix(count);
  return count;
}

bool IsOneComponentOf(const opj_image_t& image, Size size) {
  return image.numcomps == 1 && Size{static_cast<int>(image.comps->w), static_cast<int>(image.comps->h)} == size;
}

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeCodeStream(std::string_view bytes, Size expected) {
  lock_order::BeforeFileWork("decoding", "a tile of a JPEG 2000 file");
  const std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)> stream(
      opj_stream_create(kStreamBufferSize, OPJ_STREAM_READ), opj_stream_destroy);
  const std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)> codec(opj_create_decompress(OPJ_CODEC_J2K),
                                                                         opj_destroy_codec);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!stream || !codec || !opj_setup_decoder(codec.get(), &parameters)) return std::nullopt;

  // The stream holds a pointer to the parameter `bytes`, which outlives it; the null says that
  // there is nothing to free.
  opj_stream_set_user_data(stream.get(), &bytes, nullptr);
  opj_stream_set_user_data_length(stream.get(), bytes.size());
  opj_stream_set_read_function(stream.get(), TakeBytes);
  opj_stream_set_skip_function(stream.get(), SkipBytes);

  opj_image_t* header = nullptr;
  const bool has_header = opj_read_header(stream.get(), codec.get(), &header);
  const std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)> image(header, opj_image_destroy);
  // The order matters: `image` is only dereferenced once a header was read, and a wrong size is
  // turned away before the costly decoding.
  if (!has_header || !IsOneComponentOf(*image, expected) || !opj_decode(codec.get(), stream.get(), image.get())) {
    return std::nullopt;
  }
  const OPJ_INT32* samples = image->comps->data;
  if (!samples || !IsOneComponentOf(*image, expected)) return std::nullopt;
  return std::vector<std::int16_t>(samples, samples + static_cast<std::size_t>(expected.Width) * expected.Height);
}

}  // namespace orvane
