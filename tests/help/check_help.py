#!/usr/bin/env python3
"""Checks the five help files: they parse, every internal link lands on an anchor, the
colour-puzzle context 1200 exists, a contents list links to every section, and each file is a
real manual rather than a summary.

Usage: check_help.py HELP_FOLDER
"""
import sys
from html.parser import HTMLParser
from pathlib import Path

FILES = {
    "vemora-rus.hlp": "ru",
    "vemora-ukr.hlp": "uk",
    "vemora-engl.hlp": "en",
    "vemora-Fran.hlp": "fr",
    "vemora-Germ.hlp": "de",
}
REQUIRED_ANCHORS = ["1200"]  # opened by the colour-puzzle notice's Help button
MIN_TEXT = 8000
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "wbr"}


class HelpParser(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.problems = []
        self.lang = None
        self.charset = False
        self.anchors = set()
        self.links = []  # (target, inside the contents list)
        self.sections = []  # anchors of each <h2>, one list per heading
        self.in_h2 = False
        self.contents_depth = None  # stack depth of the contents list while inside it
        self.contents_done = False
        self.seen_h2 = False
        self.text = []
        self.in_head = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "head":
            self.in_head = True
        for key in ("name", "id"):
            if a.get(key) and (key == "id" or tag == "a"):
                self.anchors.add(a[key])
                if self.in_h2:
                    self.sections[-1].append(a[key])
        if tag == "a" and (a.get("href") or "").startswith("#"):
            self.links.append((a["href"][1:], self.contents_depth is not None))
        if tag in ("ul", "ol") and not self.seen_h2 and not self.contents_done and self.contents_depth is None:
            self.contents_depth = len(self.stack)
        if tag == "h2":
            self.in_h2 = True
            self.seen_h2 = True
            self.sections.append([])
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1][0] != tag:
            opened = f"<{self.stack[-1][0]}> of line {self.stack[-1][1]}" if self.stack else "nothing"
            self.problems.append(f"line {self.getpos()[0]}: </{tag}> closes {opened}")
            return
        self.stack.pop()
        if tag == "head":
            self.in_head = False
        if tag == "h2":
            self.in_h2 = False
        if tag in ("ul", "ol") and self.contents_depth == len(self.stack):
            self.contents_depth = None
            self.contents_done = True

    def handle_data(self, data):
        if not self.in_head:
            self.text.append(data)


def check(path, lang):
    problems = []
    try:
        source = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as e:
        return [f"cannot be read as UTF-8 text: {e}"]
    parser = HelpParser()
    try:
        parser.feed(source)
        parser.close()
    except Exception as e:  # html.parser rarely raises, but a raise means the file is unusable
        return [f"does not parse as HTML: {e}"]
    problems += parser.problems
    if parser.stack:
        problems.append("unclosed elements at the end: " + ", ".join(f"<{t}> of line {n}" for t, n in parser.stack))
    if parser.lang != lang:
        problems.append(f'<html lang="{parser.lang}">, expected lang="{lang}"')
    if not parser.charset:
        problems.append('no <meta charset="utf-8">')
    for target in sorted({t for t, _ in parser.links} - parser.anchors):
        problems.append(f'link href="#{target}" has no matching <a name="{target}"> or id')
    for anchor in REQUIRED_ANCHORS:
        if anchor not in parser.anchors:
            problems.append(f'context anchor <a name="{anchor}"> is missing')
    if not parser.contents_done:
        problems.append("no contents list (<ul> or <ol>) before the first <h2>")
    listed = {target for target, in_contents in parser.links if in_contents}
    if not parser.sections:
        problems.append("no <h2> sections")
    for number, anchors in enumerate(parser.sections, 1):
        if not anchors:
            problems.append(f"<h2> number {number} has no anchor to link to")
        elif not listed.intersection(anchors):
            problems.append(f'<h2> with anchor "{anchors[0]}" is not linked from the contents list')
    text = " ".join("".join(parser.text).split())
    if len(text) < MIN_TEXT:
        problems.append(f"only {len(text)} characters of text, at least {MIN_TEXT} expected")
    return problems


def main():
    if len(sys.argv) != 2:
        print("usage: check_help.py HELP_FOLDER", file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    failed = False
    for name, lang in FILES.items():
        problems = check(folder / name, lang)
        for p in problems:
            print(f"FAIL {name}: {p}")
        if problems:
            failed = True
        else:
            print(f"ok   {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
