#!/usr/bin/env python3
"""Writes the tutor's help file from its readable topic source.

Usage: write_help.py SOURCE.topics OUTPUT.hlp

The source (UTF-8) holds settings and topics:

    @title Ajuda do Tecladix 2.0      the help window's title
    @copyright ...                    shown in the viewer's about box
    @date 2026-12-01                  the build date stored in the file (keeps output stable)
    @contents id                      the topic opened as the contents

    == id | Topic title               starts a topic; the title is its heading
    Lines of a paragraph, joined      a blank line ends a paragraph
    with spaces.
    ! A sub-heading                   a bold paragraph
    * A list item                     an indented paragraph with a bullet
    [[id]] or [[id|text]]             a jump to another topic (its title, or `text`)
    @keywords word; other word        entries of the index that lead to this topic

Lines starting with '#' are comments. Texts are stored in Windows-1252.

The file is a help file of the 3.1 kind without compression: a 16-byte header, internal
files (each with a 9-byte header) and a directory of them kept as a B+ tree. The internal
files written are |SYSTEM (title, copyright, contents topic), |FONT (the fonts the text
uses), |TOPIC (topic headers and paragraphs, in blocks of 4096 bytes) and |CONTEXT (a B+
tree from the hash of each topic id to the topic's offset), |TTLBTREE (a B+ tree from each
topic's offset to its title), and for the index |KWBTREE (a
B+ tree of keywords, each with its count of topics and where their offsets lie in |KWDATA),
|KWDATA (topic offsets) and |KWMAP (the first keyword of each leaf page). |SYSTEM also
names the main window, whose caption is the title.
"""
import datetime
import os
import re
import struct
import sys
import unicodedata

FILE_MAGIC = 0x00035F3F
SYSTEM_MAGIC = 0x036C
HELP_MINOR, HELP_MAJOR = 21, 1
BTREE_MAGIC = 0x293B
TOPIC_BLOCK = 0x1000
TOPIC_BLOCK_HEADER = 12
TOPIC_BLOCK_DATA = TOPIC_BLOCK - TOPIC_BLOCK_HEADER
LINK_HEADER = 21
RECORD_TOPIC_HEADER, RECORD_TEXT = 0x02, 0x20
NO_LINK = 0xFFFFFFFF

# Formatting commands inside a paragraph's description.
CMD_FONT, CMD_PARAGRAPH_END, CMD_JUMP, CMD_HOTSPOT_END, CMD_END = 0x80, 0x82, 0xE3, 0x89, 0xFF

# Paragraph options (the "bits" word) and the fonts of the |FONT file.
SPACE_BEFORE, SPACE_AFTER, LEFT_INDENT, FIRST_INDENT = 0x0002, 0x0004, 0x0010, 0x0040
FONT_BODY, FONT_HEADING, FONT_SUBHEADING = 0, 1, 2
FONTS = [  # (bold, half points, family swiss, face, colour)
    (False, 20, 3, "Arial", (0, 0, 0)),
    (True, 28, 3, "Arial", (0, 0, 128)),
    (True, 22, 3, "Arial", (0, 0, 0)),
]
BULLET = "\u2022"
# The |SYSTEM record of a window: flags, type, name, caption, then placement and colours.
WINDOW_RECORD, WINDOW_HAS_NAME, WINDOW_HAS_CAPTION = 90, 0x0002, 0x0004


class SourceError(Exception):
    pass


# ---------------------------------------------------------------- the topic source

class Topic:
    def __init__(self, ident, title, line):
        self.ident, self.title, self.line = ident, title, line
        self.paragraphs = []  # (kind, text) with kind "text", "sub" or "item"
        self.keywords = []


def read_source(path):
    settings, topics = {}, []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    pending = []

    def end_paragraph():
        if not pending:
            return
        kind, text = pending[0][0], " ".join(t for _, t in pending)
        topics[-1].paragraphs.append((kind, text))
        pending.clear()

    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if line.startswith("#"):
            continue
        if line.startswith("@"):
            key, _, value = line[1:].partition(" ")
            if key == "keywords":
                if not topics:
                    raise SourceError(f"{path}:{number}: keywords belong to a topic")
                topics[-1].keywords += [k.strip() for k in value.split(";") if k.strip()]
            else:
                settings[key] = value.strip()
            continue
        if line.startswith("=="):
            if topics:
                end_paragraph()
            ident, bar, title = line[2:].partition("|")
            ident, title = ident.strip(), title.strip()
            if not bar or not re.fullmatch(r"[A-Za-z0-9_.]+", ident) or not title:
                raise SourceError(f"{path}:{number}: a topic starts with '== id | Title' (id of letters, digits, _ .)")
            topics.append(Topic(ident, title, number))
            continue
        if not line:
            if topics:
                end_paragraph()
            continue
        if not topics:
            raise SourceError(f"{path}:{number}: text before the first topic")
        if line.startswith("! "):
            end_paragraph()
            pending.append(("sub", line[2:].strip()))
            end_paragraph()
        elif line.startswith("* "):
            end_paragraph()
            pending.append(("item", line[2:].strip()))
        else:
            pending.append(("text", line) if not pending else (pending[0][0], line))
    if topics:
        end_paragraph()

    for key in ("title", "contents", "date"):
        if key not in settings:
            raise SourceError(f"{path}: '@{key}' is missing")
    ids = [t.ident for t in topics]
    if len(set(i.lower() for i in ids)) != len(ids):
        raise SourceError(f"{path}: two topics share an id")
    if settings["contents"] not in ids:
        raise SourceError(f"{path}: the contents topic '{settings['contents']}' does not exist")
    seen = {}
    for topic in topics:
        for keyword in topic.keywords:
            # The index leads from a keyword straight to one topic.
            if keyword.lower() in seen:
                raise SourceError(f"{path}:{topic.line}: the keyword '{keyword}' is already in '{seen[keyword.lower()]}'")
            seen[keyword.lower()] = topic.ident
    by_id = {t.ident: t for t in topics}
    for topic in topics:
        for _, text in topic.paragraphs:
            for target, _ in LINK.findall(text):
                if target not in by_id:
                    raise SourceError(f"{path}:{topic.line}: topic '{topic.ident}' links to unknown '{target}'")
    return settings, topics


LINK = re.compile(r"\[\[([^\]|]+)(?:\|([^\]]*))?\]\]")


def ansi(text):
    """Windows-1252 bytes; a character outside the code page stops the build."""
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as error:
        raise SourceError(f"not in Windows-1252: {text!r}") from error


def context_hash(ident):
    """The hash by which links and |CONTEXT name a topic (a signed 32-bit value)."""
    value = 0
    for c in ident:
        if "A" <= c.upper() <= "Z":
            x = ord(c.upper()) - ord("A") + 17
        elif "1" <= c <= "9":
            x = ord(c) - ord("0")
        elif c == "0":
            x = 10
        elif c == ".":
            x = 12
        elif c == "_":
            x = 13
        else:
            continue
        value = (value * 43 + x) & 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


# ---------------------------------------------------------------- compressed numbers

def compressed_long(value):
    """Two bytes for small values (low bit 0), four bytes otherwise (low bit 1)."""
    if -0x4000 <= value < 0x4000:
        return struct.pack("<H", (value * 2 + 0x8000) & 0xFFFF)
    return struct.pack("<I", (value * 2 + 0x80000001) & 0xFFFFFFFF)


def compressed_ushort(value):
    if value < 0x80:
        return bytes([value * 2])
    return struct.pack("<H", value * 2 + 1)


def compressed_short(value):
    if -0x40 <= value < 0x40:
        return bytes([value * 2 + 0x80])
    return struct.pack("<H", (value * 2 + 0x8001) & 0xFFFF)


# ---------------------------------------------------------------- paragraphs

class Paragraph:
    """One text record: strings (LinkData2) interleaved with formatting commands."""

    def __init__(self):
        self.strings, self.commands, self.characters = [], [], 0

    def add(self, text, command):
        self.strings.append(text)
        self.commands.append(command)
        # Offsets in a topic count the characters and each paragraph end.
        self.characters += len(text) + (1 if command[0] == CMD_PARAGRAPH_END else 0)


MAX_PARAGRAPH = 0x7FFF  # characters a paragraph's description can count


def build_paragraph(kind, text, titles, heading=False):
    p = Paragraph()
    font = FONT_HEADING if heading else FONT_SUBHEADING if kind == "sub" else FONT_BODY
    p.add(b"", bytes([CMD_FONT]) + struct.pack("<H", font))
    if kind == "item":
        text = BULLET + " " + text
    at = 0
    for match in LINK.finditer(text):
        target, shown = match.group(1), match.group(2) or titles[match.group(1)]
        p.add(ansi(text[at:match.start()]), bytes([CMD_JUMP]) + struct.pack("<i", context_hash(target)))
        p.add(ansi(shown), bytes([CMD_HOTSPOT_END]))
        at = match.end()
    p.add(ansi(text[at:]), bytes([CMD_PARAGRAPH_END]))
    p.add(b"", bytes([CMD_END]))
    if p.characters > MAX_PARAGRAPH:
        raise SourceError(f"a paragraph of {p.characters} characters is longer than {MAX_PARAGRAPH}: {text[:40]!r}...")

    bits, options = 0, b""
    if heading:
        bits |= SPACE_AFTER
        options += compressed_short(12)
    elif kind == "sub":
        bits |= SPACE_BEFORE | SPACE_AFTER
        options += compressed_short(8) + compressed_short(2)
    else:
        bits |= SPACE_AFTER
        options += compressed_short(6)
    if kind == "item":
        bits |= LEFT_INDENT | FIRST_INDENT
        options += compressed_short(24) + compressed_short(-12)
    return p, bits, options


def text_record(paragraph, bits, options):
    """LinkData1 and LinkData2 of a text record."""
    data2 = b"".join(s + b"\0" for s in paragraph.strings)
    data1 = compressed_long(len(data2)) + compressed_ushort(paragraph.characters)
    data1 += bytes([0x00, 0x80]) + struct.pack("<H", 0)  # paragraph id, unused by readers
    data1 += struct.pack("<H", bits) + options + b"".join(paragraph.commands)
    return data1, data2


# ---------------------------------------------------------------- |TOPIC

class TopicStream:
    """The topic links laid one after another; a position becomes a reference through the
    block it falls in (block << 14, plus the offset after the block's header)."""

    def __init__(self):
        self.links = []  # [start, record type, data1, data2, characters]

    @staticmethod
    def reference(position):
        block, offset = divmod(position, TOPIC_BLOCK_DATA)
        return TOPIC_BLOCK_HEADER + (block << 14) + offset

    def add(self, record, data1, data2, characters=0):
        start = self.links[-1][0] + LINK_HEADER + len(self.links[-1][2]) + len(self.links[-1][3]) if self.links else 0
        self.links.append([start, record, data1, data2, characters])
        return len(self.links) - 1

    def topic_offset(self, index):
        """A topic's offset: its block << 15 plus the characters of the text records that
        start earlier in the same block."""
        block = self.links[index][0] // TOPIC_BLOCK_DATA
        chars = sum(link[4] for link in self.links[:index]
                    if link[1] == RECORD_TEXT and link[0] // TOPIC_BLOCK_DATA == block)
        return (block << 15) + chars

    def serialize(self):
        stream = bytearray()
        for i, (start, record, data1, data2, _) in enumerate(self.links):
            previous = self.reference(self.links[i - 1][0]) if i else NO_LINK
            following = self.reference(self.links[i + 1][0]) if i + 1 < len(self.links) else NO_LINK
            size = LINK_HEADER + len(data1) + len(data2)
            stream += struct.pack("<IIIIIB", size, len(data2), previous, following, LINK_HEADER + len(data1), record)
            stream += data1 + data2
        blocks = bytearray()
        count = max(1, -(-len(stream) // TOPIC_BLOCK_DATA))
        last_header = NO_LINK
        for block in range(count):
            begin, end = block * TOPIC_BLOCK_DATA, (block + 1) * TOPIC_BLOCK_DATA
            inside = [link for link in self.links if begin <= link[0] < end]
            before = [link for link in self.links if link[0] < begin]
            blocks += struct.pack("<III",
                                  self.reference(before[-1][0]) if before else NO_LINK,
                                  self.reference(inside[0][0]) if inside else NO_LINK,
                                  last_header)
            headers = [link for link in self.links if link[0] < end and link[1] == RECORD_TOPIC_HEADER]
            if headers:
                last_header = self.reference(headers[-1][0])
            chunk = stream[begin:end]
            blocks += chunk + bytes(TOPIC_BLOCK_DATA - len(chunk))  # whole blocks, as readers copy them
        return bytes(blocks)


def build_topics(settings, topics):
    stream = TopicStream()
    titles = {t.ident: t.title for t in topics}
    header_links, first_text = [], []
    for topic in topics:
        # The header's description (28 bytes) is filled in once every offset is known.
        header_links.append(stream.add(RECORD_TOPIC_HEADER, bytes(28), ansi(topic.title) + b"\0"))
        records = [build_paragraph("text", topic.title, titles, heading=True)]
        records += [build_paragraph(kind, text, titles) for kind, text in topic.paragraphs]
        first = None
        for paragraph, bits, options in records:
            data1, data2 = text_record(paragraph, bits, options)
            index = stream.add(RECORD_TEXT, data1, data2, paragraph.characters)
            first = index if first is None else first
        first_text.append(first)

    # Topic headers carry the browse sequence and the offsets of what follows them.
    offsets = [stream.topic_offset(i) for i in header_links]
    for n, index in enumerate(header_links):
        following = stream.reference(stream.links[header_links[n + 1]][0]) if n + 1 < len(header_links) else NO_LINK
        size = sum(LINK_HEADER + len(l[2]) + len(l[3])
                   for l in stream.links[index:(header_links[n + 1] if n + 1 < len(header_links) else None)])
        stream.links[index][2] = struct.pack(
            "<IIIIIII", size,
            offsets[n - 1] if n else NO_LINK,
            offsets[n + 1] if n + 1 < len(offsets) else NO_LINK,
            n, NO_LINK, stream.topic_offset(first_text[n]), following)
    return stream, {t.ident: offsets[n] for n, t in enumerate(topics)}


# ---------------------------------------------------------------- B+ trees and the file

def btree(structure, flags, page_size, entries):
    """A one-level B+ tree: its header and a single leaf page holding every entry."""
    used = sum(len(e) for e in entries)
    if 8 + used > page_size:
        raise SourceError(f"too many entries for one {structure} page")
    leaf = struct.pack("<HhhH", page_size - 8 - used, len(entries), -1, 0xFFFF) + b"".join(entries)
    leaf += bytes(page_size - len(leaf))
    header = struct.pack("<HHH16sHHHhHHI", BTREE_MAGIC, flags, page_size, structure.encode(), 0, 0, 0, -1, 1, 1,
                         len(entries))
    return header + leaf


def internal_file(data):
    return struct.pack("<IIB", len(data) + 9, len(data), 4) + data


def build_system(settings, contents_offset):
    date = datetime.datetime.strptime(settings["date"], "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    data = struct.pack("<HHHIH", SYSTEM_MAGIC, HELP_MINOR, HELP_MAJOR, int(date.timestamp()), 0)

    def record(kind, payload):
        return struct.pack("<HH", kind, len(payload)) + payload

    data += record(1, ansi(settings["title"]) + b"\0")
    if "copyright" in settings:
        data += record(2, ansi(settings["copyright"]) + b"\0")
    data += record(3, struct.pack("<I", contents_offset))
    # The main window, named so that viewers take its caption (the title) from the file,
    # even a viewer that was already open for another file.
    window = struct.pack("<H10s9s51s", WINDOW_HAS_NAME | WINDOW_HAS_CAPTION, b"", b"main", ansi(settings["title"])[:50])
    data += record(6, window + bytes(WINDOW_RECORD - len(window)))
    return data


def build_fonts():
    faces = sorted({face for _, _, _, face, _ in FONTS})
    header = struct.pack("<HHHH", len(faces), len(FONTS), 8, 8 + 32 * len(faces))
    names = b"".join(ansi(face).ljust(32, b"\0") for face in faces)
    descriptors = b"".join(
        struct.pack("<BBBH3s3s", 1 if bold else 0, half_points, family, faces.index(face), bytes(colour), bytes(3))
        for bold, half_points, family, face, colour in FONTS)
    return header + names + descriptors


def index_order(keyword):
    """Keywords are ordered as a reader looks them up: without regard to case or accents."""
    plain = unicodedata.normalize("NFKD", keyword.lower())
    return "".join(c for c in plain if not unicodedata.combining(c))


def build_index(topics, offsets):
    """|KWBTREE, |KWDATA and |KWMAP: the keywords in the order of their letters, each with
    one topic."""
    keywords = sorted(((k, t.ident) for t in topics for k in t.keywords), key=lambda kt: (index_order(kt[0]), kt[0]))
    entries = [ansi(k) + b"\0" + struct.pack("<HI", 1, 4 * n) for n, (k, _) in enumerate(keywords)]
    data = b"".join(struct.pack("<I", offsets[ident]) for _, ident in keywords)
    first_of_page = struct.pack("<HiH", 1, 0, 0)  # one leaf page, starting at keyword 0
    return {"|KWBTREE": btree("F4", 0x0002, 0x0800, entries), "|KWDATA": data, "|KWMAP": first_of_page}


def build_help(settings, topics):
    stream, offsets = build_topics(settings, topics)
    context = sorted((context_hash(ident), offset) for ident, offset in offsets.items())
    files = {
        "|CONTEXT": btree("L4", 0x0002, 0x0800, [struct.pack("<iI", h, o) for h, o in context]),
        "|FONT": build_fonts(),
        "|SYSTEM": build_system(settings, offsets[settings["contents"]]),
        "|TOPIC": stream.serialize(),
    }
    titles = sorted((offsets[t.ident], t.title) for t in topics)
    files["|TTLBTREE"] = btree("Lz", 0x0002, 0x0800, [struct.pack("<I", o) + ansi(title) + b"\0" for o, title in titles])
    if any(t.keywords for t in topics):
        files.update(build_index(topics, offsets))
    body, directory = bytearray(), []
    position = 16
    for name in sorted(files):  # the directory is ordered by byte value
        directory.append(ansi(name) + b"\0" + struct.pack("<I", position))
        chunk = internal_file(files[name])
        body += chunk
        position += len(chunk)
    tree = internal_file(btree("z4", 0x0402, 0x0400, directory))
    total = position + len(tree)
    return struct.pack("<IiiI", FILE_MAGIC, position, -1, total) + bytes(body) + tree


def main(argv):
    if len(argv) != 3:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    try:
        settings, topics = read_source(argv[1])
        data = build_help(settings, topics)
    except (SourceError, OSError, ValueError) as error:
        print(f"write_help: {error}", file=sys.stderr)
        return 1
    # Written beside the target and then put in its place, so a failed build never leaves a
    # half-written help file that looks up to date.
    temporary = argv[2] + ".tmp"
    try:
        with open(temporary, "wb") as out:
            out.write(data)
        os.replace(temporary, argv[2])
    except OSError as error:
        print(f"write_help: {error}", file=sys.stderr)
        if os.path.exists(temporary):
            os.remove(temporary)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
