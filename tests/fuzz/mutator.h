#pragma once

#include <random>
#include <string>

namespace orvane {

/// Damages the bytes in one place. It favours what a blind change seldom makes: an extreme number where a number
/// stood, in text or in binary.
void Mutate(std::string& bytes, std::mt19937& random);

}  // namespace orvane
