"""Reads Tecladix.hlp back, the way a help viewer walks it, and checks what the generator
wrote: the directory of internal files, the title and contents topic, every topic with its
paragraphs, and every jump resolved through |CONTEXT."""
import contextlib
import io
import os
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HERE)
import write_help  # noqa: E402


def compressed(data, pos, kind):
    """The readers' variable-length numbers: the low bit of the first byte says the size."""
    if kind == "long":
        if data[pos] & 1:
            return (struct.unpack_from("<I", data, pos)[0] - 0x80000000) // 2, pos + 4
        return (struct.unpack_from("<H", data, pos)[0] - 0x8000) // 2, pos + 2
    if kind == "ushort":
        if data[pos] & 1:
            return struct.unpack_from("<H", data, pos)[0] // 2, pos + 2
        return data[pos] // 2, pos + 1
    if data[pos] & 1:  # short
        return (struct.unpack_from("<H", data, pos)[0] - 0x8000) // 2, pos + 2
    return (data[pos] - 0x80) // 2, pos + 1


class HelpReader:
    def __init__(self, data):
        self.data = data
        magic, directory, free, size = struct.unpack_from("<IiiI", data)
        assert magic == 0x00035F3F, hex(magic)
        assert free == -1 and size == len(data), (free, size, len(data))
        self.files = {}
        for entry in self.btree_leaf(self.internal(directory)):
            name, _, rest = entry.partition(b"\0")
            self.files[name.decode("cp1252")] = self.internal(struct.unpack_from("<I", rest)[0])
        self.read_system()
        self.read_topics()
        self.context = {}
        for entry in self.btree_leaf(self.files["|CONTEXT"], width=8):
            hash_value, offset = struct.unpack("<iI", entry)
            self.context[hash_value] = offset
        self.titles = {}
        for entry in self.btree_leaf(self.files["|TTLBTREE"], width=None, key_size=4):
            self.titles[struct.unpack_from("<I", entry)[0]] = entry[4:-1].decode("cp1252")
        self.index = []  # (keyword, topic offsets)
        if "|KWBTREE" in self.files:
            for entry in self.btree_leaf(self.files["|KWBTREE"], tail=6):
                name, _, rest = entry.partition(b"\0")
                count, at = struct.unpack("<HI", rest)
                offsets = list(struct.unpack_from(f"<{count}I", self.files["|KWDATA"], at))
                self.index.append((name.decode("cp1252"), offsets))
            assert struct.unpack("<HiH", self.files["|KWMAP"]) == (1, 0, 0)

    def internal(self, offset):
        reserved, used, flags = struct.unpack_from("<IIB", self.data, offset)
        assert reserved >= used + 9 and offset + reserved <= len(self.data), (offset, reserved, used)
        return self.data[offset + 9:offset + 9 + used]

    @staticmethod
    def btree_leaf(tree, width=None, tail=4, key_size=0):
        magic, flags, page_size = struct.unpack_from("<HHH", tree)
        root, minus_one, pages, levels, count = struct.unpack_from("<HhHHI", tree, 26)
        assert magic == 0x293B and minus_one == -1 and levels == 1 and pages == 1
        page = tree[38 + root * page_size:38 + (root + 1) * page_size]
        unused, entries, previous, following = struct.unpack_from("<HhhH", page)
        assert entries == count and following == 0xFFFF
        out, pos = [], 8
        for _ in range(entries):
            if key_size:  # a fixed key, then a text ending in 0
                end = page.index(b"\0", pos + key_size) + 1
            elif width is None:  # a name ending in 0, then `tail` bytes of value
                end = page.index(b"\0", pos) + 1 + tail
            else:
                end = pos + width
            out.append(page[pos:end])
            pos = end
        assert unused == page_size - pos
        return out

    def read_system(self):
        system = self.files["|SYSTEM"]
        magic, minor, major, _, flags = struct.unpack_from("<HHHIH", system)
        assert (magic, minor, major, flags) == (0x036C, 21, 1, 0)
        pos, self.records = 12, {}
        while pos + 4 <= len(system):
            kind, size = struct.unpack_from("<HH", system, pos)
            self.records[kind] = system[pos + 4:pos + 4 + size]
            pos += 4 + size
        self.title = self.records[1].rstrip(b"\0").decode("cp1252")
        flags, _, name, caption = struct.unpack_from("<H10s9s51s", self.records[6])
        assert len(self.records[6]) == 90 and flags == 0x0006 and name.rstrip(b"\0") == b"main"
        self.caption = caption.rstrip(b"\0").decode("cp1252")
        self.contents = struct.unpack("<I", self.records[3])[0]

    def read_topics(self):
        raw = self.files["|TOPIC"]
        assert len(raw) % 0x1000 == 0
        stream = b"".join(raw[i + 12:i + 0x1000] for i in range(0, len(raw), 0x1000))
        self.topics, ref, offs, block_seen = [], 0x0C, 0, None
        while ref != 0xFFFFFFFF:
            block, within = (ref - 0x0C) >> 14, (ref - 0x0C) & 0x3FFF
            pos = block * 0xFF4 + within
            size, len2, _, following, len1, record = struct.unpack_from("<IIIIIB", stream, pos)
            data1, data2 = stream[pos + 21:pos + len1], stream[pos + len1:pos + size]
            assert len(data2) == len2 and size == len1 + len2
            if block != block_seen:
                offs, block_seen = 0, block
            if record == 0x02:
                self.topics.append({"title": data2.rstrip(b"\0").decode("cp1252"), "offset": (block << 15) + offs,
                                    "paragraphs": [], "jumps": []})
            else:
                assert record == 0x20, record
                offs += self.read_paragraph(data1, data2, self.topics[-1])
            ref = following

    @staticmethod
    def read_paragraph(data1, data2, topic):
        text_size, pos = compressed(data1, 0, "long")
        characters, pos = compressed(data1, pos, "ushort")
        assert text_size == len(data2)
        pos += 4
        bits = struct.unpack_from("<H", data1, pos)[0]
        pos += 2
        for bit in (0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040):
            if bits & bit:
                _, pos = compressed(data1, pos, "short")
        assert not bits & ~0x007E, hex(bits)
        strings = data2.split(b"\0")[:-1]
        text, counted = "", 0
        for s in strings:
            command = data1[pos]
            text += s.decode("cp1252")
            counted += len(s)
            if command == 0x80:
                pos += 3
            elif command in (0x82, 0x89):
                counted += command == 0x82
                pos += 1
            elif command == 0xE3:
                topic["jumps"].append(struct.unpack_from("<i", data1, pos + 1)[0])
                pos += 5
            else:
                assert command == 0xFF, hex(command)
                pos += 1
                break
        assert pos == len(data1) and counted == characters
        topic["paragraphs"].append(text)
        return characters

    def topic_at(self, offset):
        return next(t for t in self.topics if t["offset"] == offset)


def write(source_text):
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "a.topics"), os.path.join(folder, "a.hlp")
        with open(source, "w", encoding="utf-8") as f:
            f.write(source_text)
        settings, topics = write_help.read_source(source)
        with open(target, "wb") as f:
            f.write(write_help.build_help(settings, topics))
        with open(target, "rb") as f:
            return HelpReader(f.read())


class TutorHelpFile(unittest.TestCase):
    def test_the_shipped_help_reads_back_whole(self):
        source = os.path.join(HERE, "tecladix.topics")
        settings, topics = write_help.read_source(source)
        help_file = HelpReader(write_help.build_help(settings, topics))
        self.assertEqual(sorted(help_file.files),
                         ["|CONTEXT", "|FONT", "|KWBTREE", "|KWDATA", "|KWMAP", "|SYSTEM", "|TOPIC", "|TTLBTREE"])
        self.assertEqual(help_file.title, "Ajuda do Tecladix 2.0")
        self.assertEqual(help_file.caption, help_file.title)
        self.assertEqual([t["title"] for t in help_file.topics], [t.title for t in topics])
        self.assertEqual(help_file.titles, {t["offset"]: t["title"] for t in help_file.topics})
        contents = help_file.topic_at(help_file.contents)
        self.assertEqual(contents["title"], "Tecladix 2.0 - Conteúdo")
        self.assertEqual(contents["paragraphs"][0], contents["title"])
        self.assertIn("• Cadastrar um novo usuário", contents["paragraphs"])
        # Every topic is named in |CONTEXT, and every jump lands on a topic.
        self.assertEqual(sorted(help_file.context.values()), sorted(t["offset"] for t in help_file.topics))
        jumps = [j for t in help_file.topics for j in t["jumps"]]
        self.assertTrue(jumps)
        for jump in jumps:
            help_file.topic_at(help_file.context[jump])
        self.assertGreater(len(help_file.files["|TOPIC"]), 0x1000, "the help spans several topic blocks")
        # The index lists the keywords in the order of their letters, each leading to its topic.
        keywords = [k for k, _ in help_file.index]
        self.assertEqual(keywords, sorted(keywords, key=write_help.index_order))
        self.assertLess(keywords.index("índice"), keywords.index("iniciar"), "accents do not move a keyword")
        self.assertLess(keywords.index("Enter"), keywords.index("entrar"), "nor does letter case")
        index = dict(help_file.index)
        self.assertEqual(help_file.topic_at(index["senha do administrador"][0])["title"], "Senhas")
        self.assertEqual(help_file.topic_at(index["módulo 2"][0])["title"], "Os três módulos")
        self.assertEqual(sum(len(t.keywords) for t in topics), len(index))

    def test_topics_across_many_blocks_keep_their_offsets_and_links(self):
        words = "Texto comprido com acentuação para encher os blocos de tópicos. " * 12
        parts = ["@title T\n@date 2026-01-01\n@contents t0\n"]
        for n in range(40):
            parts.append(f"== t{n} | Tópico {n}\n{words}\n\n* vá para [[t{(n + 7) % 40}]] ou [[t{n}|aqui]]\n")
        help_file = write("\n".join(parts))
        self.assertGreater(len(help_file.files["|TOPIC"]) // 0x1000, 5)
        self.assertEqual(len(help_file.topics), 40)
        for n, topic in enumerate(help_file.topics):
            self.assertEqual(topic["title"], f"Tópico {n}")
            self.assertEqual(help_file.context[write_help.context_hash(f"t{n}")], topic["offset"])
            self.assertEqual(topic["paragraphs"][1], words.strip())
            targets = [help_file.topic_at(help_file.context[j])["title"] for j in topic["jumps"]]
            self.assertEqual(targets, [f"Tópico {(n + 7) % 40}", f"Tópico {n}"])
            self.assertEqual(topic["paragraphs"][2], f"• vá para Tópico {(n + 7) % 40} ou aqui")
        offsets = [t["offset"] for t in help_file.topics]
        self.assertEqual(offsets, sorted(set(offsets)))

    def test_context_hash_of_known_names(self):
        # Letters in either case give the same hash; the value wraps as a signed 32-bit number.
        self.assertEqual(write_help.context_hash("a"), 17)
        self.assertEqual(write_help.context_hash("A1"), 17 * 43 + 1)
        self.assertEqual(write_help.context_hash("Conteudo"), write_help.context_hash("CONTEUDO"))
        self.assertTrue(-(1 << 31) <= write_help.context_hash("primeiros_passos.longos") < (1 << 31))

    def test_the_file_appears_whole_or_not_at_all(self):
        with tempfile.TemporaryDirectory() as folder:
            source, target = os.path.join(folder, "a.topics"), os.path.join(folder, "a.hlp")
            with open(source, "w", encoding="utf-8") as f:
                f.write("@title T\n@date 2026-01-01\n@contents a\n== a | A\ntexto\n")
            self.assertEqual(write_help.main(["write_help", source, target]), 0)
            with open(target, "rb") as f:
                self.assertEqual(HelpReader(f.read()).title, "T")
            # A target that cannot be replaced (a folder in its way) fails and leaves no temporary file.
            blocked = os.path.join(folder, "blocked.hlp")
            os.mkdir(blocked)
            with contextlib.redirect_stderr(io.StringIO()) as errors:
                self.assertEqual(write_help.main(["write_help", source, blocked]), 1)
            self.assertIn("write_help:", errors.getvalue())
            self.assertEqual(sorted(os.listdir(folder)), ["a.hlp", "a.topics", "blocked.hlp"])
            # A faulty source writes nothing.
            with open(source, "w", encoding="utf-8") as f:
                f.write("@title T\n")
            with contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(write_help.main(["write_help", source, os.path.join(folder, "b.hlp")]), 1)
            self.assertFalse(os.path.exists(os.path.join(folder, "b.hlp")))

    def test_faulty_sources_are_refused_with_the_reason(self):
        head = "@title T\n@date 2026-01-01\n@contents a\n"
        cases = [
            (head + "== a | A\nveja [[b]]\n", "unknown 'b'"),
            ("@title T\n@date 2026-01-01\n== a | A\n", "'@contents' is missing"),
            (head.replace("@contents a", "@contents z") + "== a | A\n", "does not exist"),
            (head + "== a | A\n== A | B\n", "share an id"),
            (head + "== a | A\nseta \u2192 aqui\n", "Windows-1252"),
            (head + "antes\n== a | A\n", "before the first topic"),
            (head + "== a-b | A\n", "a topic starts with"),
            (head + "== a | A\n" + "x" * 40000 + "\n", "longer than 32767"),
            (head + "== a | A\n@keywords Senha\n== b | B\n@keywords senha\n", "already in 'a'"),
            (head.replace("@contents a", "@contents a\n@keywords x") + "== a | A\n", "belong to a topic"),
        ]
        for text, reason in cases:
            with self.subTest(reason=reason):
                with self.assertRaises(write_help.SourceError) as raised:
                    write(text)
                self.assertIn(reason, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
