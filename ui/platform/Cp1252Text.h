// Text of the dictionary's single-byte world on screen: bytes are shown as their
// code page 1252 characters, and typed text becomes code page 1252 bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString TextFromBytes(std::string_view Bytes);

// A character that code page 1252 lacks becomes kUnmappableByte, which is no
// letter and matches no headword.
std::string BytesFromText(const QString& Text);
