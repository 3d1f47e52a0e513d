/*
 * Builds inputs for the tools' tests: gzip data made with zlib, and numbers written in dictd's
 * base-64 digits for index lines.
 */
#include "tests/tools/DictdTestData.h"

#include <gtest/gtest.h>
#include <zlib.h>

std::string Gzip(const std::string& Bytes) {
  z_stream stream{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip wrapper instead of a zlib one.
  EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  // deflateBound sizes the buffer so that one deflate call with Z_FINISH completes the stream;
  // total_out then trims the unused tail.
  std::string out(deflateBound(&stream, Bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.data()));
  stream.avail_in = static_cast<uInt>(Bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Digits are prepended, most significant first; the do-while makes 0 give "A", and 64 gives "BA".
std::string DictdNumber(uint64_t Value) {
  const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  do {
    out.insert(out.begin(), digits[Value % 64]);
    Value /= 64;
  } while (Value > 0);
  return out;
}
