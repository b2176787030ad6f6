#!/usr/bin/env python3
"""Writes a compiled message catalogue (.mo) as the script a page loads.

    po_to_js.py LANGUAGE CATALOGUE.mo OUTPUT.js

The script calls quorvantCatalogueLoaded with the language, the catalogue's
plural rule as a function of the count and its messages: by English text, or
for a message with plural forms by the English singular, the list of forms.
"""
import json
import re
import struct
import sys


def read_mo(path):
    with open(path, "rb") as source:
        data = source.read()
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">"
    count, originals, translations = struct.unpack(order + "3I", data[8:20])

    def string(table, index):
        length, offset = struct.unpack(order + "2I", data[table + 8 * index : table + 8 * index + 8])
        return data[offset : offset + length].decode("utf-8")

    return [(string(originals, i), string(translations, i)) for i in range(count)]


# A C expression of n with integers and the operators gettext's plural rules
# use is JavaScript as it stands; anything else is refused.
PLURAL_RULE = re.compile(r"plural\s*=\s*([n0-9\s()<>=!%&|?:+\-*/]+);?\s*$")


def main(language, mo_path, output_path):
    messages = {}
    rule = "n != 1"
    for original, translation in read_mo(mo_path):
        if original == "":
            for line in translation.splitlines():
                if line.startswith("Plural-Forms:"):
                    found = PLURAL_RULE.search(line)
                    if not found:
                        sys.exit(f"{mo_path}: a plural rule the page cannot use: {line}")
                    rule = found.group(1).strip()
            continue
        if "\x04" in original:
            continue
        singular = original.split("\x00")[0]
        forms = translation.split("\x00")
        messages[singular] = forms if "\x00" in original else forms[0]
    catalogue = (
        "{\n  language: " + json.dumps(language) + ",\n"
        "  plural: function (n) { return Number(" + rule + "); },\n"
        "  messages: " + json.dumps(messages, ensure_ascii=False, indent=2, sort_keys=True) + "\n}"
    )
    with open(output_path, "w", encoding="utf-8") as output:
        output.write("// Generated from po/" + language + ".po; edit that file instead.\n")
        output.write("quorvantCatalogueLoaded(" + catalogue + ");\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: po_to_js.py LANGUAGE CATALOGUE.mo OUTPUT.js")
    main(*sys.argv[1:])
