#!/usr/bin/env python3
"""Compiles the catalogue's .po files into a C++ table with no Qt.

    make_catalogue.py SOURCE_LANGUAGE HEADER TABLE FILE.po...
    make_catalogue.py --check SOURCE_LANGUAGE FILE.po...

Each .po holds one language: msgid is the text's id ("chart.view.roc"),
msgstr its words in that language; the header's "Language:" gives the code
and "X-Language-Name:" the name a chooser shows. Placeholders are named,
"{count}". The source language's file decides the ids; every other file must
hold exactly those ids with the same placeholders, or nothing is written and
the status is 1, each fault on a line of its own.
"""

import re
import sys
from pathlib import Path

PLACEHOLDER = re.compile(r"\{([a-z_]+)\}")
STRAY_BRACE = re.compile(r"[{}]")


def unquote(line, where):
    match = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', line)
    if not match:
        raise ValueError(f"{where}: not a quoted string: {line}")
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), "\\" + m.group(1)), match.group(1))


def read_po(path):
    """Returns (header fields, {id: text}) of one .po file."""
    entries, key, field, values = {}, None, None, {}
    faults = []

    def close():
        if field is not None:
            msgid, msgstr = values.get("msgid"), values.get("msgstr")
            if msgid in entries:
                faults.append(f"{path}: id {msgid!r} twice")
            entries[msgid] = msgstr

    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word == "msgid":
            close()
            values, field = {}, "msgid"
            values[field] = unquote(rest, where)
        elif word == "msgstr":
            field = "msgstr"
            values[field] = unquote(rest, where)
        elif line.startswith('"') and field:
            values[field] += unquote(line, where)
        else:
            faults.append(f"{where}: not read: {line}")
    close()
    header = {}
    for row in entries.pop("", "").split("\n"):
        name, _, value = row.partition(":")
        if name:
            header[name.strip()] = value.strip()
    return header, entries, faults


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def check(source_code, catalogues):
    """Faults of the catalogues against the source language's, in words."""
    faults = []
    codes = [c["code"] for c in catalogues]
    if source_code not in codes:
        return [f"no catalogue for the source language {source_code!r}"]
    source = catalogues[codes.index(source_code)]
    for catalogue in catalogues:
        faults += catalogue["faults"]
        name = catalogue["path"]
        if not catalogue["code"] or not catalogue["name"]:
            faults.append(f"{name}: the header needs Language: and X-Language-Name:")
        for key, text in catalogue["texts"].items():
            if not re.fullmatch(r"[a-z][a-z0-9_]*(\.[a-z0-9_]+)*", key):
                faults.append(f"{name}: id {key!r} is not lower-case words joined by dots")
            if not text:
                faults.append(f"{name}: id {key!r} has no text")
            if STRAY_BRACE.search(PLACEHOLDER.sub("", text)):
                faults.append(f"{name}: id {key!r} has a brace outside a placeholder")
        if catalogue is source:
            continue
        for key, text in source["texts"].items():
            if key not in catalogue["texts"]:
                faults.append(f"{name}: id {key!r} is missing")
            elif placeholders(text) != placeholders(catalogue["texts"][key]):
                faults.append(f"{name}: id {key!r} has placeholders "
                              f"{placeholders(catalogue['texts'][key])}, the source has "
                              f"{placeholders(text)}")
        for key in catalogue["texts"]:
            if key not in source["texts"]:
                faults.append(f"{name}: id {key!r} is not in the source language")
    return faults


def load(paths):
    catalogues = []
    for path in paths:
        header, texts, faults = read_po(Path(path))
        catalogues.append({"path": path, "code": header.get("Language", ""),
                           "name": header.get("X-Language-Name", ""),
                           "direction": header.get("X-Text-Direction", "ltr"),
                           "texts": texts, "faults": faults})
    return catalogues


def enum_name(key):
    return "".join(part.capitalize() for part in re.split(r"[._]", key))


def cpp_string(text):
    out = []
    for char in text:
        if char in '"\\':
            out.append("\\" + char)
        elif char == "\n":
            out.append("\\n")
        elif ord(char) < 0x20:
            out.append(f"\\x{ord(char):02x}")
        else:
            out.append(char)
    return '"' + "".join(out) + '"'


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def generate(source_code, catalogues, header_path, table_path):
    # The source language first: it is the fallback and Language{0}.
    catalogues.sort(key=lambda c: (c["code"] != source_code, c["code"]))
    keys = list(catalogues[0]["texts"])
    ids = "\n".join(f"    {enum_name(k)},  // {k}" for k in keys)
    write_if_changed(header_path, f"""// Generated from text/catalogue/*.po by text/make_catalogue.py.
#pragma once

#include <cstddef>
#include <cstdint>

namespace roccalc::text {{

enum class TextId : std::uint16_t {{
{ids}
}};

inline constexpr std::size_t kTextCount = {len(keys)};
inline constexpr std::size_t kLanguageCount = {len(catalogues)};

}}  // namespace roccalc::text
""")
    languages = ",\n".join(
        f"    {{{cpp_string(c['code'])}, {cpp_string(c['name'])}, "
        f"{'true' if c['direction'] == 'rtl' else 'false'}}}" for c in catalogues)
    rows = []
    for catalogue in catalogues:
        texts = ",\n".join(f"        {cpp_string(catalogue['texts'][k])}" for k in keys)
        rows.append(f"    {{{{\n{texts}}}}}")
    key_list = ",\n".join(f"    {cpp_string(k)}" for k in keys)
    write_if_changed(table_path, f"""// Generated from text/catalogue/*.po by text/make_catalogue.py.
#include "text/catalogue_table.h"

namespace roccalc::text {{

const std::array<LanguageRow, kLanguageCount> kLanguageRows{{{{
{languages}}}}};

const std::array<std::string_view, kTextCount> kTextKeys{{{{
{key_list}}}}};

const std::array<std::array<std::string_view, kTextCount>, kLanguageCount> kTexts{{{{
{",".join(rows)}}}}};

}}  // namespace roccalc::text
""")


def main(argv):
    checking = argv[1:2] == ["--check"]
    args = argv[2:] if checking else argv[1:]
    source_code, rest = args[0], args[1:]
    po_files = rest if checking else rest[2:]
    catalogues = load(po_files)
    faults = check(source_code, catalogues)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if not checking:
        generate(source_code, catalogues, rest[0], rest[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
