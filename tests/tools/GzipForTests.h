// Gzip (dictzip-compatible) data for the tools' tests.
#pragma once

#include <string>

std::string Gzip(const std::string& Bytes);
