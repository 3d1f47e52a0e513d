"""Reads a dictionary file into (headword, meaning) pairs, for the scripts
that study the data. The program and the tools read files with the C++
store; this is only for quick looks from Python."""
import struct


def read_entries(path):
    data = open(path, "rb").read()
    index_offset, count = struct.unpack_from("<Ii", data, 0)
    entries = []
    for i in range(count):
        (at,) = struct.unpack_from("<I", data, index_offset + 4 * i)
        end = data.index(b"\0", at)
        end2 = data.index(b"\0", end + 1)
        entries.append((data[at:end].decode("cp1252", "replace"),
                        data[end + 1:end2].decode("cp1252", "replace")))
    return entries
