"""Merges the identical CIEs of a linked 32-bit PE file's .eh_frame and packs the section.

GCC gives every object file and every COMDAT function an unwind section with a CIE of its own,
and the PE linker keeps them all: in setup.exe some 850 CIEs, most alike. Every FDE here points
at the first CIE with its content, the duplicates go, and the section is packed. Its addresses
(RVAs) stay where they are: the section keeps its virtual size, its raw data gets shorter (the
loader fills the rest with zeros, which the unwinder reads as the terminator), and the sections
after it move down in the file only.

Every pointer in the section must be PC-relative: those are rewritten for their new places. A
base relocation inside the section, or an encoding this does not know, leaves the file as it is
and fails the build.

Usage: merge_eh_frame.py FILE"""

import struct
import sys

PCREL = 0x10
OMIT = 0xFF


def leb(data, at):
    """A LEB128 number's bits, how many, its last byte and where it ends."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, shift, byte, at


def uleb(data, at):
    value, _, _, at = leb(data, at)
    return value, at


def sleb(data, at):
    value, shift, last, at = leb(data, at)
    if last & 0x40:
        value -= 1 << shift
    return value, at


def pointer_size(encoding):
    """Bytes of a pointer of this encoding; only 4-byte PC-relative pointers can move."""
    if encoding & 0x70 != PCREL or encoding & 0x0F not in (0x03, 0x0B):
        raise ValueError(f"pointer encoding {encoding:#x} is not 4-byte PC-relative")
    return 4


class Cie:
    def __init__(self, data, start, end, rva):
        self.start, self.end = start, end
        at = start + 8
        version = data[at]
        at += 1
        aug_end = data.index(b"\0", at)
        self.augmentation = data[at:aug_end].decode("ascii")
        at = aug_end + 1
        _, at = uleb(data, at)
        _, at = sleb(data, at)
        if version == 1:
            at += 1
        else:
            _, at = uleb(data, at)
        self.fde_encoding = 0  # absolute: refused below if an FDE needs it
        self.lsda_encoding = OMIT
        self.pointers = []  # (offset in the CIE, target RVA)
        if self.augmentation.startswith("z"):
            _, at = uleb(data, at)
            for letter in self.augmentation[1:]:
                if letter == "P":
                    encoding = data[at]
                    at += 1
                    pointer_size(encoding)
                    target = rva(at) + struct.unpack_from("<i", data, at)[0]
                    self.pointers.append((at - start, target))
                    at += 4
                elif letter == "L":
                    self.lsda_encoding = data[at]
                    at += 1
                elif letter == "R":
                    self.fde_encoding = data[at]
                    at += 1
                elif letter != "S":
                    raise ValueError(f"augmentation {self.augmentation!r} is unknown")
        elif self.augmentation:
            raise ValueError(f"augmentation {self.augmentation!r} is unknown")
        body = bytearray(data[start:end])
        for offset, _ in self.pointers:
            body[offset:offset + 4] = b"\0\0\0\0"
        self.key = (bytes(body), tuple(self.pointers))

    def emit(self, data, new_start, new_rva):
        body = bytearray(data[self.start:self.end])
        for offset, target in self.pointers:
            struct.pack_into("<i", body, offset, target - new_rva(new_start + offset))
        return body


def entries(data):
    at = 0
    while at + 4 <= len(data):
        length = struct.unpack_from("<I", data, at)[0]
        if length == 0:  # the unwinder's end; objects linked after it may add more
            yield at, at + 4
            at += 4
            continue
        if length == 0xFFFFFFFF:
            raise ValueError("64-bit unwind entries are unknown here")
        yield at, at + 4 + length
        at += 4 + length


def merge(section, base_rva):
    def rva(at):
        return base_rva + at

    cies = {}
    kept = {}  # key -> new offset of the CIE
    out = bytearray()
    for start, end in entries(section):
        if end - start == 4:
            out += b"\0\0\0\0"
            continue
        ident = struct.unpack_from("<I", section, start + 4)[0]
        if ident == 0:
            cie = Cie(section, start, end, rva)
            cies[start] = cie
            if cie.key not in kept:
                kept[cie.key] = len(out)
                out += cie.emit(section, len(out), rva)
            continue
        cie = cies[start + 4 - ident]
        body = bytearray(section[start:end])
        new_start = len(out)
        struct.pack_into("<I", body, 4, new_start + 4 - kept[cie.key])
        pointer_size(cie.fde_encoding)
        fields = [8]
        if cie.augmentation.startswith("z") and cie.lsda_encoding != OMIT:
            _, at = uleb(section, start + 16)
            pointer_size(cie.lsda_encoding)
            if struct.unpack_from("<i", section, at)[0] != 0:
                fields.append(at - start)
        for offset in fields:
            target = rva(start + offset) + struct.unpack_from("<i", section, start + offset)[0]
            struct.pack_into("<i", body, offset, target - rva(new_start + offset))
        out += body
    return out


def base_relocations(data, sections, directory_rva, directory_size):
    def offset(target):
        for _, vsize, rva, raw_size, raw, _ in sections:
            if rva <= target < rva + max(vsize, raw_size):
                return raw + target - rva
        raise ValueError(f"address {target:#x} is in no section")

    at = offset(directory_rva)
    end = at + directory_size
    while at < end:
        page, size = struct.unpack_from("<II", data, at)
        if size < 8:
            break
        for i in range((size - 8) // 2):
            entry = struct.unpack_from("<H", data, at + 8 + 2 * i)[0]
            if entry >> 12:
                yield page + (entry & 0xFFF)
        at += size


def checksum(data, field):
    """The PE image checksum, its own field counted as zero."""
    total = 0
    padded = bytes(data[:field]) + b"\0\0\0\0" + bytes(data[field + 4:])
    if len(padded) % 2:
        padded += b"\0"
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return ((total & 0xFFFF) + (total >> 16)) + len(data)


def layout(data):
    """(PE header offset, optional header offset, sections as (name, virtual size, RVA, raw
    size, raw offset, header offset))."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from(
        "<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x10B:
        raise ValueError("not a 32-bit PE file")
    headers = optional + optional_size
    symbols, symbols_count = struct.unpack_from("<II", data, pe + 12)
    strings = symbols + 18 * symbols_count
    sections = []
    for i in range(count):
        at = headers + 40 * i
        name = data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
        if name.startswith("/") and symbols:  # a long name, in the string table
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode("ascii", "replace")
        vsize, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
        sections.append((name, vsize, rva, raw_size, raw, at))
    return pe, optional, sections


def cie_counts(path):
    """(CIEs in the file's .eh_frame, how many of them differ): equal once merged."""
    with open(path, "rb") as f:
        data = f.read()
    _, _, sections = layout(data)
    for name, vsize, rva, raw_size, raw, _ in sections:
        if name == ".eh_frame":
            section = data[raw:raw + min(vsize, raw_size)]
            keys = []
            for start, end in entries(section):
                if end - start > 4 and struct.unpack_from("<I", section, start + 4)[0] == 0:
                    keys.append(Cie(section, start, end, lambda at: rva + at).key)
            return len(keys), len(set(keys))
    return 0, 0


def main(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pe, optional, sections = layout(data)
    file_alignment = struct.unpack_from("<I", data, optional + 36)[0]
    reloc_rva, reloc_size = struct.unpack_from("<II", data, optional + 96 + 5 * 8)
    if struct.unpack_from("<I", data, optional + 96 + 4 * 8)[0]:
        raise ValueError(f"{path} is signed: its certificate names file offsets")
    symbols = struct.unpack_from("<I", data, pe + 12)[0]
    found = [s for s in sections if s[0] == ".eh_frame"]
    if not found:
        return
    name, vsize, rva, raw_size, raw, header = found[0]
    if reloc_size:
        for target in base_relocations(data, sections, reloc_rva, reloc_size):
            if rva <= target < rva + vsize:
                raise ValueError(f"a base relocation at {target:#x} points into .eh_frame")
    merged = merge(bytes(data[raw:raw + min(vsize, raw_size)]), rva)
    new_raw_size = -(-len(merged) // file_alignment) * file_alignment
    if new_raw_size >= raw_size:
        return
    saved = raw_size - new_raw_size
    merged += bytes(new_raw_size - len(merged))
    tail_start = raw + raw_size
    out = data[:raw] + merged + data[tail_start:]
    struct.pack_into("<I", out, header + 16, new_raw_size)
    for _, _, _, other_size, other_raw, other_header in sections:
        if other_raw >= tail_start and other_size:
            struct.pack_into("<I", out, other_header + 20, other_raw - saved)
    initialized = struct.unpack_from("<I", out, optional + 8)[0]
    struct.pack_into("<I", out, optional + 8, initialized - saved)
    if symbols:
        struct.pack_into("<I", out, pe + 12, symbols - saved)
    struct.pack_into("<I", out, optional + 64, checksum(out, optional + 64))
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
