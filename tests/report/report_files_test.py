"""roccalc-cli's kept sessions end to end: --session and the report of
docs/example.roccalc (HTML parsed, its SVGs read as XML, the PDF read back
by poppler), and the files it refuses.

Usage: report_files_test.py ROCCALC_CLI DOCS_FOLDER
"""
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

CLI, DOCS = sys.argv[1], sys.argv[2]
EXAMPLE = os.path.join(DOCS, "example.roccalc")


def run(*arguments, stdin=None):
    return subprocess.run([CLI, *arguments], capture_output=True, text=True, input=stdin,
                          check=False)


class PageReader(html.parser.HTMLParser):
    """The page's text, its tags, any attribute that would fetch something,
    and each inline SVG as its own source text."""

    def __init__(self, source):
        super().__init__(convert_charrefs=True)
        self.text, self.tags, self.fetching = [], [], []
        self.doctype = None
        self.feed(source)
        self.svgs = re.findall(r"<svg\b.*?</svg>", source, flags=re.S)

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        for name, value in attrs:
            if name in ("src", "href", "xlink:href", "srcset", "data") and value:
                self.fetching.append((tag, name, value))

    def handle_data(self, data):
        self.text.append(data)


def session_answers(*extra):
    done = run("--session", EXAMPLE, "--json", *extra)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


class HtmlReport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.path = os.path.join(cls.folder.name, "report.html")
        done = run("report", "--session", EXAMPLE, "-o", cls.path, "--date", "2026-01-15")
        assert done.returncode == 0, done.stderr
        with open(cls.path, encoding="utf-8") as page:
            cls.source = page.read()
        cls.page = PageReader(cls.source)
        cls.words = " ".join(" ".join(cls.page.text).split())

    def test_a_self_contained_printable_page(self):
        self.assertEqual(self.page.doctype, "DOCTYPE html")
        self.assertIn('<html lang="en">', self.source)
        self.assertIn('<meta charset="utf-8">', self.source)
        self.assertIn("@page { size: A4", self.source)
        self.assertEqual(self.page.fetching, [])
        for tag in ("script", "link", "img", "iframe", "object"):
            self.assertNotIn(tag, self.page.tags)
        self.assertNotRegex(self.source, r"url\(|@import")

    def test_every_input_and_answer_is_there(self):
        answers = session_answers()
        wanted = ["2026-01-15", "0.2", "English", "p(FA) %", "bandwidth B (Hz)", "10e9",
                  "noise figure F (dB)", "loss rain (dB)", "loss lines (dB)", "Swerling I"]
        for key in ("design", "range"):
            self.assertIsNone(answers[key]["refusal"])
            for line in answers[key]["lines"]:
                wanted += [line["label"], line["shown"]]
                if line["exact"] and key == "range":
                    wanted.append(line["exact"])
        exact = answers["calculator"]["exact"]
        wanted += ["%.6g" % exact[key] for key in ("pfa", "q", "pd", "d", "snrDb")]
        for label in ("Label19", "Label11", "Label14", "Label16", "Label20"):
            wanted.append(answers["calculator"][label].strip())
        for text in wanted:
            self.assertIn(text, self.words)

    def test_charts_are_svg_and_numbers_finite(self):
        self.assertEqual(len(self.page.svgs), 4)  # calculator, design, range p(D) and S/N
        for svg in self.page.svgs:
            root = ElementTree.fromstring(svg)
            self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
            for element in root.iter():
                for value in list(element.attrib.values()) + [element.text or ""]:
                    self.assertNotRegex(value, r"(?i)\bnan\b|\binf")
        self.assertNotRegex(self.words, r"(?i)\bnan\b|\binf(inity)?\b")

    def test_words_of_the_language_asked(self):
        path = os.path.join(self.folder.name, "rapporto.html")
        done = run("report", "--session", EXAMPLE, "-o", path, "--lang", "it", "--date", "x")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(path, encoding="utf-8") as page:
            source = page.read()
        self.assertIn('<html lang="it">', source)
        for words in ("Resoconto della sessione roccalc", "Calcolatore", "Portata", "Risposte"):
            self.assertIn(words, source)


class PdfReport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()

    def pdf(self, *extra):
        path = os.path.join(self.folder.name, "report%d.pdf" % len(os.listdir(self.folder.name)))
        done = run("report", "--session", EXAMPLE, "-o", path, "--date", "2026-01-15", *extra)
        self.assertEqual(done.returncode, 0, done.stderr)
        return path

    def test_page_sizes(self):
        for extra, size in (((), "595 x 842 pts (A4)"), (("--page-size", "a4"), "(A4)"),
                            (("--page-size", "letter"), "612 x 792 pts (letter)")):
            info = subprocess.run(["pdfinfo", self.pdf(*extra)], capture_output=True,
                                  text=True, check=True).stdout
            self.assertIn(size, info, extra)
            self.assertRegex(info, r"Title:\s+roccalc session report")

    def test_text_is_selectable_and_pages_drawn(self):
        path = self.pdf()
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              text=True, check=True).stdout
        answers = session_answers()
        for line in answers["design"]["lines"] + answers["range"]["lines"]:
            self.assertIn(line["shown"], text)
        for words in ("roccalc session report", "2026-01-15", "13.0169", "59688.898021049514",
                      "page 1"):
            self.assertIn(words, text)
        self.assertNotRegex(text, r"(?i)\bnan\b|\binf(inity)?\b")
        picture = os.path.join(self.folder.name, "first")
        subprocess.run(["pdftoppm", "-r", "30", "-f", "1", "-l", "1", "-singlefile", path,
                        picture], check=True)
        with open(picture + ".ppm", "rb") as ppm:
            header = [ppm.readline() for _ in range(3)]
            self.assertEqual(header[0].strip(), b"P6")
            pixels = ppm.read()
        inked = sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] != b"\xff\xff\xff")
        self.assertGreater(inked / (len(pixels) / 3), 0.02)  # words and a chart, not blank


class Refusals(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        with open(EXAMPLE, encoding="utf-8") as example:
            self.text = example.read()

    def file(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def test_damaged_files_are_refused_in_words(self):
        cases = [
            ("cut.roccalc", self.text[:200], "not valid JSON (at byte 200)"),
            ("newer.roccalc", self.text.replace('"version": 1', '"version": 2'), "version 2"),
            ("foreign.roccalc", '{"format": "other"}', "not a roccalc session"),
            ("kind.roccalc", self.text.replace('"pd": "90"', '"pd": 90', 1), "design.pd"),
            ("action.roccalc", self.text.replace('"Command3"', '"Press3"'), "Press3"),
        ]
        for name, text, words in cases:
            path = self.file(name, text)
            report = os.path.join(self.folder.name, name + ".html")
            for arguments in (("--session", path), ("report", "--session", path, "-o", report)):
                done = run(*arguments, "--lang", "en")
                self.assertEqual(done.returncode, 2, (name, arguments))
                self.assertEqual(done.stdout, "")
                self.assertIn(words, done.stderr, name)
                self.assertRegex(done.stderr, r"^roccalc-cli: ", name)
            self.assertFalse(os.path.exists(report))
        missing = run("--session", os.path.join(self.folder.name, "none.roccalc"))
        self.assertEqual(missing.returncode, 2)
        self.assertIn("No such file", missing.stderr)

    def test_an_output_never_replaces_its_input(self):
        path = self.file("report.html", self.text)
        for arguments in (("report", "--session", path, "-o", path),
                          ("report", "--session", path, "-o",
                           os.path.join(self.folder.name, ".", "report.html"))):
            done = run(*arguments)
            self.assertEqual(done.returncode, 2)
            self.assertIn("names the session's file", done.stderr)
        with open(path, encoding="utf-8") as kept:
            self.assertEqual(kept.read(), self.text)

    def test_usage_and_write_errors(self):
        folder = self.folder.name
        cases = [
            (("report", "--session", EXAMPLE, "-o", os.path.join(folder, "r.txt")), 2,
             "must end in .html or .pdf"),
            (("report", "--session", EXAMPLE), 2, "give --session FILE and -o FILE"),
            (("report", "--session", EXAMPLE, "-o", os.path.join(folder, "r.html"),
              "--page-size", "a4"), 2, "--page-size goes with a .pdf"),
            (("report", "--session", EXAMPLE, "-o", os.path.join(folder, "r.pdf"),
              "--page-size", "a3"), 2, "give a4 or letter"),
            (("--session", EXAMPLE, "--plot-kind", "snr", "--plot", os.path.join(folder, "c.svg")),
             2, "no --plot-kind or --curves"),
            (("report", "--session", EXAMPLE, "-o", os.path.join(folder, "no", "r.html")), 3,
             "r.html"),
        ]
        for arguments, status, words in cases:
            done = run(*arguments)
            self.assertEqual(done.returncode, status, arguments)
            self.assertIn(words, done.stderr, arguments)

    def test_a_refused_answer_is_status_one(self):
        path = self.file("refused.roccalc", self.text.replace('"frequency": "10e9"',
                                                              '"frequency": "-1"'))
        done = run("--session", path, "--lang", "en")
        self.assertEqual(done.returncode, 1)
        self.assertIn("frequency", done.stdout.split("# Range (Radar)\n")[1])


class Docs(unittest.TestCase):
    def test_the_format_page_shows_the_example_file(self):
        with open(os.path.join(DOCS, "session-format.md"), encoding="utf-8") as page:
            shown = page.read().split("$ cat example.roccalc\n", 1)[1].split("\n$ ", 1)[0]
        with open(EXAMPLE, encoding="utf-8") as example:
            self.assertEqual(shown + "\n", example.read())

    def test_the_plotted_chart_keeps_the_session_view(self):
        with tempfile.TemporaryDirectory() as folder:
            chart = os.path.join(folder, "chart.svg")
            done = run("--session", EXAMPLE, "--plot", chart)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(chart, encoding="utf-8") as svg:
                text = svg.read()
            ElementTree.fromstring(text.split("?>", 1)[1])
            self.assertIn("ROC curves", text)  # the session's language, English


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
