#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

/// The low 16 bits of each sample of a JPEG 2000 code stream, row by row. Nothing when the stream is damaged or is not
/// one component of the `expected` size. Thread-safe.
std::optional<std::vector<std::int16_t>> DecodeCodeStream(std::string_view bytes, Size expected);

}  // namespace orvane
