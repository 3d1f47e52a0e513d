// Pieces of dictd databases for the tools' tests.
#pragma once

#include <cstdint>
#include <string>

// dictd's base-64 digits of Value, as its index writes offsets and lengths.
std::string DictdNumber(uint64_t Value);

// Gzip (dictzip-compatible) data.

std::string Gzip(const std::string& Bytes);
