"""The page as a user tries it, in Debian's Chromium, headless, from a
file:// address: typing, the keystroke rule, the request flags, results,
tooltips, the chart, its menus (inside the screen, the page's size kept),
the tab order, the chart's room on a laptop's screen, a phone's screen
(fingertip targets, keypads, the order a thumb goes, a press's answer in
view, a tap on the chart) and the browser's decimal separator,
accessibility by axe-core at desktop and phone widths, and the language of
its words: the browser's, an address's ?lang= or the one chosen on it, and
its sessions kept in a file and opened again.
The tests but the language's open the page in Italian whatever the browser's
language (?lang=it), which still gives the decimal separator.
Usage: page_test.py PAGE SCREENSHOT_FOLDER AXE_MIN_JS NODE REPLAY_DOOR_JS [NATIVE_CLI]
(NATIVE_CLI: a native build's roccalc-cli, whose build tree also holds the
window's session test and the Python module: the report's and the doors'
tests need it)."""
import html.parser
import json
import os
import re
import subprocess
import sys
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

PAGE = os.path.abspath(sys.argv[1])
SHOTS = sys.argv[2]
AXE = sys.argv[3] if len(sys.argv) > 3 else None
# The replay door (roccalc-replay.js, equal to the native roccalc-cli by
# web_replay_equals_native): the captions a session's actions give.
REPLAY = sys.argv[4:6]
NATIVE_CLI = os.path.abspath(sys.argv[6]) if len(sys.argv) > 6 else None
NATIVE_BUILD = os.path.dirname(os.path.dirname(NATIVE_CLI)) if NATIVE_CLI else None
EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                       "example.roccalc")
WINDOW_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_session.roccalc")
RED = "rgb(255, 0, 0)"
GREEN = "rgb(0, 255, 0)"


def browser(language="en-US", width=1600, height=900, query="?lang=it"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", f"--window-size={width},{height}",
                     f"--lang={language.split(',')[0]}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "SEVERE"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.get("file://" + PAGE + query)
    wait_for(driver, lambda: driver.execute_script("return document.body.dataset.ready"))
    return driver


def page_extent(driver):
    # The document's scrolled size and the room left beside a scrollbar.
    return driver.execute_script("""
        const root = document.scrollingElement;
        return [root.scrollWidth, root.scrollHeight, document.documentElement.clientWidth];""")


def wait_for(driver, condition, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting")


def emulate(driver, width, height, ratio=1, mobile=False):
    # A viewport of exactly width x height CSS pixels; a phone's (touch, its
    # pixel ratio) where mobile. The page has placed itself when it returns.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": mobile, "maxTouchPoints": 5})
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        requestAnimationFrame(() => requestAnimationFrame(done));""")


def emulated(width, height, ratio=1, mobile=False, language="en-US", query="?lang=it"):
    driver = browser(language=language, width=width, height=height, query=query)
    emulate(driver, width, height, ratio, mobile)
    driver.refresh()
    wait_for(driver, lambda: driver.execute_script("return document.body.dataset.ready"))
    return driver


def tap(driver, x, y):
    # A fingertip's tap at (x, y) of the viewport, as a touch screen sends it.
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.refresh()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return document.body.dataset.ready"))

    def field(self, name):
        return self.driver.find_element(By.ID, name)

    def caption(self, name):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", name)

    def colour(self, name):
        return self.driver.execute_script(
            "return getComputedStyle(document.getElementById(arguments[0])).backgroundColor", name)

    def test_every_field_has_its_name_as_id(self):
        for name in ("Text1", "Text2", "Text3", "Text4", "Text5", "Command1", "Command2",
                     "Command3", "Command4", "Label11", "Label14", "Label16", "Label19",
                     "Label20", "Label27", "Picture1"):
            self.assertTrue(self.field(name).is_displayed(), name)
        self.assertEqual(self.caption("Label21"), "     CALCOLATORE   VARIABILI   DELLE  CURVE   ROC")
        self.assertEqual(self.field("Text2").get_attribute("aria-label"), "p(D) impostato %")

    def test_typical_use_gives_the_native_digits(self):
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        self.assertEqual(self.caption("Label11"), "2.33")
        self.assertEqual(self.caption("Label19"), ".9875")
        self.field("Text2").send_keys("90")
        self.field("Command2").click()
        # The click only asks: red until a tick has run the search.
        self.assertEqual(self.colour("Command2"), RED)
        wait_for(self.driver, lambda: self.colour("Command2") == GREEN, 3)
        self.assertEqual(self.caption("Label16"), "13.0312")
        self.assertEqual(self.caption("Label14"), "   90.01")
        self.assertEqual(self.field("Label16").get_attribute("title"),
                         "valore esatto per p(FA) 1 % e p(D) 90 %: 13.0169 (differenza +0.0143)")
        self.field("Text3").send_keys("1")
        self.field("Text4").send_keys("1")
        self.field("Command3").click()
        self.assertEqual(self.caption("Label20"), "4.1")
        self.field("Text5").send_keys("13.0312")
        self.field("Command4").click()
        wait_for(self.driver, lambda: self.caption("Label27") != "", 3)
        self.assertEqual(self.caption("Label27"), "   89.97")
        self.driver.save_screenshot(os.path.join(SHOTS, "page.png"))
        # A new section 1 empties the other sections' boxes and results.
        self.field("Command1").click()
        self.assertEqual(self.field("Text2").get_attribute("value"), "")
        self.assertEqual(self.caption("Label16"), "")

    def test_the_notice_line_says_why(self):
        # The window's notice line, from the same core words: a refusal and
        # its bound, a comma dropped, a run-out, an S/N of an earlier d.
        notice = lambda: self.field("CalculatorNotice").text
        cases = [
            ([("Text1", "1"), "Command1"], ""),
            ([("Text1", "60"), "Command1"],
             "p(FA) impostato oltre 49.5 %: rifiutato, la casella è svuotata; restano q 0 e "
             "p(FA) 0 %"),
            ([("Text1", ",")], "la virgola non si scrive in queste caselle: usa il punto"),
            ([("Text1", "1"), "Command1", ("Text2", "90"), "Command2", "tick", ("Text3", "1"),
              ("Text4", "1"), "Command3", ("Text2", "5"), "Command2", "tick"],
             "S/N dB è del d precedente: premere di nuovo calcolo var. s / n"),
        ]
        for steps, said in cases:
            self.driver.refresh()
            wait_for(self.driver, lambda: self.driver.execute_script(
                "return document.body.dataset.ready"))
            for step in steps:
                if step == "tick":
                    wait_for(self.driver, lambda: self.colour("Command2") == GREEN, 3)
                elif isinstance(step, tuple):
                    self.field(step[0]).clear()
                    self.field(step[0]).send_keys(step[1])
                else:
                    self.field(step).click()
            self.assertEqual(notice(), said, steps)

    def test_filtered_boxes_keep_only_number_characters(self):
        self.field("Text1").send_keys("a1,5-2.x e")
        self.assertEqual(self.field("Text1").get_attribute("value"), "15-2.")
        # Pasted text keeps the allowed characters too; Text5 takes all.
        self.driver.execute_script("""
            const box = document.getElementById('Text3');
            box.focus();
            document.execCommand('insertText', false, '2 Hz');
            const free = document.getElementById('Text5');
            free.focus();
            document.execCommand('insertText', false, '2 Hz');""")
        self.assertEqual(self.field("Text3").get_attribute("value"), "2")
        self.assertEqual(self.field("Text5").get_attribute("value"), "2 Hz")

    def test_a_long_paste_is_cut_where_the_window_cuts_it(self):
        # 1 500 000 characters: the box keeps 32 767, the page says so and
        # goes on working; a NUL stays in the text, as the other doors keep it.
        self.driver.execute_script("""
            const box = document.getElementById('Text5');
            box.focus();
            document.execCommand('insertText', false, '1' + '0'.repeat(1499999));""")
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('Text5').value.length"), 32767)
        notice = self.field("notice")
        self.assertTrue(notice.is_displayed())
        self.assertIn("32767", notice.text)
        self.driver.execute_script("""
            const box = document.getElementById('Text5');
            box.select();
            document.execCommand('insertText', false, '1\\u00002');""")
        self.assertEqual(self.field("Text5").get_attribute("value"), "1\x002")
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        self.assertEqual(self.caption("Label11"), "2.33")
        self.assertEqual(self.driver.get_log("browser"), [])

    def test_the_core_takes_any_length(self):
        # Ten million characters handed to a core of its own, past the page.
        length = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            createRoccalcCore({instantiateWasm: instantiateCore}).then((core) => {
              const text = '7'.repeat(10000000);
              const size = core.lengthBytesUTF8(text) + 1;
              const at = core._malloc(size);
              core.stringToUTF8(text, at, size);
              core.cwrap('roccalc_start', null, ['string'])('.');
              core.cwrap('roccalc_set_text', null, ['string', 'number', 'number'])(
                  'Text1', at, size - 1);
              const kept = core.cwrap('roccalc_keep_allowed', 'string', ['number', 'number'])(
                  at, size - 1);
              core._free(at);
              core.cwrap('roccalc_click', null, ['string'])('Command1');
              const state = JSON.parse(core.cwrap('roccalc_state', 'string', [])());
              done([state.texts.Text1.length, kept.length]);
            }, (error) => done(String(error)));""")
        self.assertEqual(length, [0, 10000000])  # refused above 49.5 %: the box emptied

    def test_tab_order_is_the_visual_order(self):
        # Section by section, each from the top, a row left to right; the
        # results take stops (to be copied), the picture none; then the
        # chart's panel.
        order = []
        for _ in range(25):
            order.append(self.driver.switch_to.active_element.get_attribute("id"))
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(order, [
            "Command1", "Text1", "Label19", "Label11",
            "Command2", "Command4", "Text2", "Text5", "Label14", "Label27", "Label16",
            "Command3", "Text3", "Text4", "Label20",
            "ChartView0", "ChartView1", "ChartView2", "ChartView3", "LanguageChoice",
            "SessionSave", "SessionOpen", "SessionReport", "ChartCurves", "ChartMenu"])
        groups = self.driver.execute_script(
            "return [...document.querySelectorAll('[role=group]')].map("
            "(g) => g.getAttribute('aria-label') + ':' + g.getAttribute('aria-owns'))")
        self.assertEqual(groups[0], "sezione 1:Command1 Text1 Label19 Label11")

    def test_enter_on_a_button_clicks_it(self):
        self.field("Text1").send_keys("10")
        self.field("Command1").send_keys(Keys.ENTER)
        self.assertEqual(self.caption("Label11"), "1.29")

    def test_searches_stay_on_the_chart(self):
        # The page holds the window's chart state: an earlier search's point
        # stays, labelled, beside the current one.
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        for pd in ("50", "80"):
            self.field("Text2").clear()
            self.field("Text2").send_keys(pd)
            self.field("Command2").click()
            wait_for(self.driver, lambda: self.colour("Command2") == GREEN, 3)
        svg = self.driver.execute_script("return document.getElementById('chart').innerHTML")
        self.assertIn("punti precedenti", svg)

    def svg(self):
        return self.driver.execute_script("return document.getElementById('chart').innerHTML")

    def tip_at(self, x_share, y_share):
        # The tooltip with the pointer at a share of the chart's width and height.
        return self.driver.execute_script("""
            const box = document.querySelector('#chart svg').getBoundingClientRect();
            document.getElementById('chart').dispatchEvent(new MouseEvent('mousemove', {
                bubbles: true, clientX: box.left + arguments[0] * box.width,
                clientY: box.top + arguments[1] * box.height}));
            const tip = document.getElementById('chartTip');
            return tip.hidden ? '' : tip.textContent;""", x_share, y_share)

    def test_chart_views_curve_box_and_clearing(self):
        # The window's chart panel: tabs, the curve box with the window's
        # words for what it left out, and "Cancella punti".
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        curves = self.field("ChartCurves")
        curves.send_keys("2 abc 13.03")
        self.assertEqual(self.field("ChartCurvesRejected").text, "non validi: abc")
        self.assertIn("d = 2", self.svg())
        self.assertNotIn("d = 36", self.svg())
        # The window's tooltip: the point's values in the frame, nothing outside.
        self.assertRegex(self.tip_at(0.5, 0.5), r"^p\(FA\) = [0-9.]+ %   p\(D\) = [0-9.]+ %   d: ")
        self.assertEqual(self.tip_at(0.001, 0.001), "")
        self.field("ChartView1").click()
        self.assertEqual(self.field("ChartView1").get_attribute("aria-selected"), "true")
        self.assertIn("p(D) \u2013 S/N", self.svg())
        self.assertEqual(curves.get_attribute("value"), "")  # each view its own list
        self.assertEqual(self.field("curvesName").text, "curve p(FA):")
        self.field("ChartView0").click()
        self.assertEqual(curves.get_attribute("value"), "2 abc 13.03")
        for pd in ("50", "80"):
            self.field("Text2").clear()
            self.field("Text2").send_keys(pd)
            self.field("Command2").click()
            wait_for(self.driver, lambda: self.colour("Command2") == GREEN, 3)
        self.assertIn("punti precedenti", self.svg())
        self.field("ChartMenu").click()
        self.menu_item("Cancella punti").click()
        self.assertNotIn("punti precedenti", self.svg())
        self.assertIn("punto di lavoro", self.svg())  # the current point stays
        self.driver.save_screenshot(os.path.join(SHOTS, "page-chart-panel.png"))

    def catch_downloads_and_copies(self):
        # Blobs handed to a download link, and texts given to the clipboard.
        self.driver.execute_script("""
            window.caught = [];
            const make = URL.createObjectURL;
            URL.createObjectURL = (blob) => { window.caught.push(blob); return make(blob); };
            HTMLAnchorElement.prototype.click = function () {};
            window.copied = [];
            navigator.clipboard.writeText = (text) => {
                window.copied.push(text); return Promise.resolve(); };""")

    def caught(self, index):
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const blob = window.caught[arguments[0]];
            if (blob.type === 'image/png') {
                createImageBitmap(blob).then((b) => done({type: blob.type, width: b.width}));
            } else {
                blob.text().then((text) => done({type: blob.type, text: text}));
            }""", index)

    def menu_item(self, starts):
        for item in self.driver.find_elements(By.CSS_SELECTOR, "#menu button"):
            if item.text.startswith(starts):
                return item
        raise AssertionError("no menu item " + starts)

    def test_chart_menu_downloads_and_result_copies(self):
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        self.catch_downloads_and_copies()
        width = self.driver.execute_script(
            "return document.querySelector('#chart svg').clientWidth")
        page = page_extent(self.driver)
        for starts in ("Salva immagine\u2026 (SVG)", "Salva immagine\u2026 (PNG)",
                       "Esporta dati"):
            self.field("ChartMenu").click()
            # An open menu leaves the page's size as it was: a scrollbar
            # would narrow the chart at the next tick, and the PNG with it.
            self.assertEqual(page_extent(self.driver), page, starts)
            self.menu_item(starts).click()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return window.caught.length") == 3)
        svg = self.caught(0)
        self.assertEqual(svg["type"], "image/svg+xml")
        import xml.etree.ElementTree as ElementTree
        self.assertTrue(ElementTree.fromstring(svg["text"]).tag.endswith("svg"))
        self.assertEqual(self.caught(1), {"type": "image/png", "width": width})
        csv = self.caught(2)["text"].splitlines()
        self.assertEqual(csv[0], "view,curve,kind,d,pfa,pd,snr_db")
        # A row lies on its curve: p(D) = Q(Q⁻¹(p(FA)) − √d).
        from statistics import NormalDist
        view, _, kind, d, pfa, pd, _ = csv[1].split(",")
        self.assertEqual((view, kind), ("roc", "family"))
        normal = NormalDist()
        expected = 100 * (1 - normal.cdf(normal.inv_cdf(1 - float(pfa) / 100) - float(d) ** 0.5))
        self.assertAlmostEqual(float(pd), expected, places=9)
        # A result's menu copies its caption, or its exact value in full.
        self.driver.execute_script("""document.getElementById('Label11').dispatchEvent(
            new MouseEvent('contextmenu', {bubbles: true, clientX: 10, clientY: 10}))""")
        self.menu_item("Copia valore esatto").click()
        self.driver.execute_script("""document.getElementById('Label11').dispatchEvent(
            new MouseEvent('contextmenu', {bubbles: true, clientX: 10, clientY: 10}))""")
        self.menu_item("Copia").click()
        self.assertEqual(self.driver.execute_script("return window.copied"),
                         ["2.3263478740408408", "2.33"])
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)
        self.assertLessEqual(self.driver.execute_script(
            "return document.scrollingElement.scrollWidth"),
            self.driver.execute_script("return window.innerWidth"))

    def design_answers(self):
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#designAnswers dt')].map(
                (term) => term.textContent + ' = ' + term.nextElementSibling.textContent);""")

    def retype(self, box, text):
        # As a user empties a box (Selenium's clear() sends no input event).
        self.field(box).send_keys(Keys.CONTROL, "a")
        self.field(box).send_keys(Keys.DELETE)
        if text:
            self.field(box).send_keys(text)

    def test_design_view_answers_refuses_charts_and_copies(self):
        # "Progetto" as in the window: defaults 1e-4 %, 90 %, N 10, Swerling I.
        self.field("ChartView2").click()
        self.assertFalse(self.field("ChartCurves").is_displayed())
        self.assertIn("S/N per impulso = 13.4996 dB (esatto)", self.design_answers())
        self.assertIn("Progetto: p(FA) = 1e-04 %, N = 10", self.svg())
        self.assertIn("punto di progetto", self.svg())
        self.assertRegex(self.tip_at(0.5, 0.5), r"^S/N = -?[0-9.]+ dB   p\(D\) = [0-9.]+ %$")
        for box, typed, message in (
                ("DesignFalseAlarm", "60", "p(FA) impostato deve essere da 1e-12 % a 50 %"),
                ("DesignPulses", "0", "impulsi N deve essere da 1 a 10000, un numero intero"),
                ("DesignSignalToNoise", "13", "riempire p(D) oppure S/N, non entrambi"),
                # A comma is no decimal point in a design's number: the
                # engine's refusal names it (a pattern, not the sentence).
                ("DesignPulses", "1,000", re.compile(r"\bvirgola\b"))):
            before = self.field(box).get_attribute("value")
            self.retype(box, typed)
            if isinstance(message, str):
                self.assertEqual(self.field("designMessage").text, message)
            else:
                self.assertRegex(self.field("designMessage").text, message, f"{box} {typed!r}")
            self.assertEqual(self.design_answers(), [])
            self.assertNotIn("punto di progetto", self.svg())
            self.retype(box, before)
        # From the S/N instead: p(D) back.
        self.retype("DesignDetection", "")
        self.retype("DesignSignalToNoise", "13.4996")
        self.assertIn("p(D) = 90.00008059 % (esatto)", self.design_answers())
        self.catch_downloads_and_copies()
        self.driver.execute_script("""
            const value = [...document.querySelectorAll('#designAnswers dd')].find(
                (dd) => dd.textContent.startsWith('90.00008059'));
            value.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true}));""")
        self.menu_item("Copia valore esatto").click()
        copied = self.driver.execute_script("return window.copied")
        self.assertEqual(len(copied), 1)
        self.assertTrue(copied[0].startswith("90.00008059") and len(copied[0]) > 14, copied)
        # Every model: one answer each, one curve each, in the exported data.
        Select(self.field("DesignModel")).select_by_visible_text("tutti")
        rows = self.driver.execute_script(
            "return [...document.querySelectorAll('#DesignTable tr')].map("
            "(tr) => [...tr.cells].map((cell) => cell.textContent));")
        self.assertEqual(len(rows), 7)
        self.assertEqual(rows[0][:2], ["modello", "p(D) (%)"])  # asked from the S/N
        self.assertEqual(rows[3][:2], ["Swerling I", "90.00008059"])
        self.field("DesignCopyTable").click()
        copied = self.driver.execute_script("return window.copied")
        self.assertTrue(copied[-1].startswith("modello\t"), copied[-1][:40])
        self.assertEqual(copied[-1].count("\n"), 7)
        self.field("ChartMenu").click()
        self.menu_item("Esporta dati").click()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return window.caught.length") == 1)
        rows = self.caught(0)["text"].splitlines()
        self.assertEqual(len({row.split(",")[1] for row in rows[1:]}), 6)
        self.driver.save_screenshot(os.path.join(SHOTS, "page-design.png"))
        # The calculator's views are as they were.
        self.field("ChartView0").click()
        self.assertTrue(self.field("ChartCurves").is_displayed())
        self.assertFalse(self.field("DesignModel").is_displayed())

    # The chain below the design's boxes, as the window's tab answers it:
    # p(FA) 1e-4 %, p(D) 90 %, Swerling I, one pulse; the CFAR's list (its
    # index), then the chain's boxes as typed; what the answers hold, or the
    # refusal in words with no answer and no design point on the chart.
    CHAIN_CASES = (
        ("CA over 16 cells", "1", {"DesignCfarCells": "16"},
         ["S/N per impulso = 23.1507 dB (esatto)", "perdita CFAR = 2.0071 dB",
          "moltiplicatore CFAR α = 21.942"], ""),
        ("2 of 3 dwells", "0", {"DesignConfirm": "2", "DesignDwells": "3"},
         ["M su N = 2 / 3",
          "perdita di integrazione binaria rispetto agli impulsi delle N osservazioni integrati = ",
          "perdita di integrazione binaria rispetto a N osservazioni indipendenti = "], ""),
        ("OS rank above its cells", "4", {"DesignCfarCells": "8", "DesignCfarRank": "9"},
         [], "rango (OS): un numero intero da 1 a 8"),
        ("GO over an odd count", "2", {"DesignCfarCells": "15"}, [],
         "celle di riferimento: GO e SO dividono la finestra a metà, serve un numero pari"),
        ("M without N", "0", {"DesignConfirm": "2"}, [], "M su N: scrivere sia M sia N"),
    )

    def chain_design(self, driver):
        driver.find_element(By.ID, "ChartView2").click()
        for box, typed in (("DesignFalseAlarm", "1e-4"), ("DesignDetection", "90"),
                           ("DesignSignalToNoise", ""), ("DesignPulses", "1")):
            field = driver.find_element(By.ID, box)
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(Keys.DELETE)
            field.send_keys(typed)

    def test_the_chain_answers_and_refuses_in_words(self):
        self.chain_design(self.driver)
        ideal = self.design_answers()
        # 23.1507 dB through CA over 16 cells less its 2.0071 dB of loss.
        self.assertIn("S/N per impulso = 21.1436 dB (esatto)", ideal)
        # Without a CFAR its boxes take nothing, as the window's.
        self.assertFalse(self.field("DesignCfarCells").is_enabled())
        self.assertFalse(self.field("DesignCfarRank").is_enabled())
        for name, cfar, typed, lines, message in self.CHAIN_CASES:
            Select(self.field("DesignCfar")).select_by_value(cfar)
            self.assertEqual(self.field("DesignCfarCells").is_enabled(), cfar != "0", name)
            self.assertEqual(self.field("DesignCfarRank").is_enabled(), cfar == "4", name)
            for box, text in typed.items():
                self.retype(box, text)
            answers = self.design_answers()
            self.assertEqual(self.field("designMessage").text, message, name)
            for line in lines:
                self.assertTrue(any(answer.startswith(line) for answer in answers),
                                f"{name}: {line!r} in {answers}")
            if message:
                self.assertEqual(answers, [], name)
            else:
                self.assertNotEqual(answers, ideal, name)
            # The chart is the chain's: its curve beside the ideal detector's,
            # and the chain's answer as the design point; none on a refusal.
            svg = self.svg()
            self.assertEqual("punto di progetto" in svg, not message, name)
            self.assertEqual("con la catena" in svg, not message, name)
            for box in typed:
                self.retype(box, "")
        # All blank again: the design's own answer, as it was.
        Select(self.field("DesignCfar")).select_by_value("0")
        self.assertEqual(self.design_answers(), ideal)
        self.assertIn("punto di progetto", self.svg())

    def test_the_chain_speaks_english(self):
        driver = browser(query="?lang=en")
        try:
            self.chain_design(driver)
            Select(driver.find_element(By.ID, "DesignCfar")).select_by_visible_text(
                "CA (cell averaging)")
            driver.find_element(By.ID, "DesignCfarCells").send_keys("16")
            answers = driver.execute_script("""
                return [...document.querySelectorAll('#designAnswers dt')].map(
                    (term) => term.textContent + ' = ' + term.nextElementSibling.textContent);""")
            self.assertIn("CFAR loss = 2.0071 dB", answers)
            self.assertIn("S/N per pulse = 23.1507 dB (exact)", answers)
            names = driver.execute_script("""
                return [...document.querySelectorAll('#design label')].map((l) => l.textContent);""")
            for name in ("CFAR", "reference cells", "rank (OS)", "M of N", "scans"):
                self.assertIn(name, names)
            Select(driver.find_element(By.ID, "DesignCfar")).select_by_visible_text(
                "OS (ordered statistic)")
            driver.find_element(By.ID, "DesignCfarRank").send_keys("17")
            self.assertEqual(driver.find_element(By.ID, "designMessage").text,
                             "rank (OS): a whole number from 1 to 16")
            self.assertEqual(driver.get_log("browser"), [])
        finally:
            driver.quit()

    def paste(self, box, repeated, count, tail):
        # `repeated` times `count`, then `tail`, pasted over the box's text
        # with Ctrl+V as a user pastes: the seconds until the page had it,
        # the length the box kept and its last UTF-16 unit.
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        written = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const notice = document.getElementById('notice');
            notice.hidden = true;
            notice.textContent = '';
            navigator.clipboard.writeText(arguments[0].repeat(arguments[1]) + arguments[2])
                .then(() => done(true), (error) => done(String(error)));""",
            repeated, count, tail)
        self.assertIs(written, True)
        field = self.field(box)
        field.send_keys(Keys.CONTROL, "a")
        started = time.monotonic()
        field.send_keys(Keys.CONTROL, "v")
        length, last = self.driver.execute_script("""
            const value = document.getElementById(arguments[0]).value;
            return [value.length, value.charCodeAt(value.length - 1)];""", box)
        return time.monotonic() - started, length, last

    def test_every_box_holds_what_the_window_holds(self):
        # The design's boxes and the curve box as the form's: 2 000 000
        # characters pasted are cut at 32 767 UTF-16 units (never inside a
        # character), the page says so and answers at once; no box is the
        # browser's number box, which stalls for minutes over such a paste
        # (the session's file picker is no box).
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('input:not([type=file])')].filter("
            "(input) => input.type !== 'text').map((input) => input.id)"), [])
        for view, box, repeated, count, tail, kept in (
                ("ChartView2", "DesignPulses", "1", 2000000, "", 32767),
                ("ChartView2", "DesignFalseAlarm", "1e-4 ", 400000, "", 32767),
                ("ChartView2", "DesignSignalToNoise", "1", 32766, "\U0001F600", 32766),
                ("ChartView2", "DesignDetection", "\U0001F600", 1000000, "", 32766),
                ("ChartView0", "ChartCurves", "2 ", 1000000, "", 32767)):
            self.field(view).click()
            waited, length, last = self.paste(box, repeated, count, tail)
            where = f"{box}, {waited:.2f} s"
            self.assertLess(waited, 2.0, where)
            self.assertEqual(length, kept, where)
            self.assertFalse(0xD800 <= last <= 0xDBFF, where)  # no half character
            self.assertIn("32767", self.field("notice").text, where)
            if view == "ChartView2":  # the engine judged what was kept, in words
                self.assertNotEqual(self.field("designMessage").text, "", where)
        # Typing goes on as before.
        self.field("ChartView2").click()
        for box, typed in (("DesignFalseAlarm", "1e-4"), ("DesignDetection", "90"),
                           ("DesignSignalToNoise", ""), ("DesignPulses", "12")):
            self.retype(box, typed)
        self.assertIn("N = 12", self.design_answers())
        self.assertEqual(self.driver.get_log("browser"), [])

    def test_pulses_step_with_the_arrow_keys_within_their_range(self):
        # As the window's spin box: up and down by one, held between 1 and
        # 10000; a text that is no whole number is left for the engine.
        self.field("ChartView2").click()
        for typed, key, shown in (("10", Keys.ARROW_UP, "11"), ("10", Keys.ARROW_DOWN, "9"),
                                  ("1", Keys.ARROW_DOWN, "1"), ("10000", Keys.ARROW_UP, "10000"),
                                  ("0", Keys.ARROW_UP, "1"), ("99999", Keys.ARROW_DOWN, "10000"),
                                  ("2.5", Keys.ARROW_UP, "2.5"), ("", Keys.ARROW_UP, "")):
            self.retype("DesignPulses", typed)
            self.field("DesignPulses").send_keys(key)
            self.assertEqual(self.field("DesignPulses").get_attribute("value"), shown, typed)
            if shown in ("11", "9"):
                self.assertIn("N = " + shown, self.design_answers())

    def test_the_page_keeps_its_size_budget(self):
        # One file of at most 400 KB, its WebAssembly, fonts and script inside.
        self.assertLessEqual(os.path.getsize(PAGE), 400 * 1024)

    def test_chart_is_drawn_and_nothing_is_fetched(self):
        self.assertIn("<svg", self.driver.execute_script(
            "return document.getElementById('chart').innerHTML"))
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)


class RangeTabTest(unittest.TestCase):
    # "Portata": the radar's and the sonar's forms answered as the command
    # line answers them, refusals in words, the S/N or DT taken from the
    # calculator and the design tab, and every word in the language chosen.
    @classmethod
    def setUpClass(cls):
        cls.driver = browser(width=1366, height=900)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.refresh()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return document.body.dataset.ready"))
        self.field("ChartView3").click()

    def field(self, name):
        return self.driver.find_element(By.ID, name)

    def retype(self, box, text):
        self.field(box).send_keys(Keys.CONTROL, "a")
        self.field(box).send_keys(Keys.DELETE)
        if text:
            self.field(box).send_keys(text)

    def answers(self):
        return self.driver.execute_script("""
            return Object.fromEntries([...document.querySelectorAll('#RangeAnswers dt')].map(
                (term) => [term.textContent, term.nextElementSibling.textContent]));""")

    def charts(self):
        # The titles of the charts drawn.
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#RangeCharts > div')].filter((c) => !c.hidden)
                .map((c) => c.querySelector('svg') ? c.getAttribute('aria-label') : '');""")

    def test_radar_answers_its_losses_and_refusals(self):
        # Defaults f 10e9 Hz, 1e6 W, 10e-6 s, gain 20 dB, σ 1 m², Ts 290 K.
        for typed, losses, expected in (
                ({"RadarSnr": "6"}, [], "41056.6 m"),
                ({"RadarSnr": "6", "RadarGain": "40", "RadarRcs": "0.1"}, ["3"], "194259.7 m"),
                # A line taken out of the budget no longer counts.
                ({"RadarSnr": "6", "RadarGain": "40", "RadarRcs": "0.1"}, ["3", "-"], "194259.7 m")):
            self.setUp()
            for box, text in typed.items():
                self.retype(box, text)
            for i, db in enumerate(losses):
                self.field("RangeAddLoss").click()
                if db == "-":  # the line before is taken out
                    self.retype(f"RangeLossDb{i}", "10")
                    self.field(f"RangeLossDb{i}").find_element(By.XPATH, "..").find_element(
                        By.TAG_NAME, "button").click()
                else:
                    self.driver.switch_to.active_element.send_keys("radome")
                    self.retype(f"RangeLossDb{i}", db)
            where = f"{typed} {losses}"
            self.assertEqual(self.answers()["portata di rilevazione"], expected, where)
            self.assertEqual(self.field("RangeRefusal").text, "", where)
            # Typed S/N: no p(D) along the range, so the S/N's chart alone.
            self.assertEqual(self.charts(), ["Portata: S/N contro distanza"], where)
        # A refusal: its words, no lines and no chart.
        self.retype("RadarPower", "0")
        self.assertRegex(self.field("RangeRefusal").text, r"^potenza di picco .*W")
        self.assertEqual(self.answers(), {})
        self.assertEqual(self.charts(), [""])
        self.retype("RadarPower", "1e6")
        # The S/N from the design tab's question: p(D) along the range too.
        self.field("RadarFromDesign").click()
        self.assertEqual(self.answers()["S/N richiesta per impulso"], "13.4996 dB")
        self.assertEqual(self.field("RangeNote").text,
                         "dal Progetto: p(FA) 1e-4 %, p(D) 90 %, N 10, Swerling I; "
                         "un valore scritto lo sostituisce")
        self.assertEqual(self.charts(), ["Portata: p(D) contro distanza",
                                         "Portata: S/N contro distanza"])
        self.retype("RadarSnr", "6")
        self.assertFalse(self.field("RangeNote").is_displayed())
        self.assertEqual(self.answers()["S/N richiesta per impulso"], "6.0000 dB")
        # Every model chosen there: refused in words, the typed S/N kept.
        self.field("ChartView2").click()
        Select(self.field("DesignModel")).select_by_visible_text("tutti")
        self.field("ChartView3").click()
        self.field("RadarFromDesign").click()
        self.assertEqual(self.field("RangeActionMessage").text,
                         "Il Progetto mostra tutti i modelli: sceglierne uno.")
        self.assertEqual(self.answers()["S/N richiesta per impulso"], "6.0000 dB")

    def sonar(self, typed):
        self.field("RangeSonar").click()
        Select(self.field("SonarSpreading")).select_by_visible_text("sferica")
        Select(self.field("SonarAbsorption")).select_by_visible_text("scritto")
        for box, text in typed.items():
            self.retype(box, text)

    def test_sonar_answers_and_takes_dt_from_the_calculator(self):
        # Passive: FOM 200 - 75 + 25 - 10 = 140 dB, TL at 10 000 km 140 dB.
        self.sonar({"SonarSourceLevel": "200", "SonarNoiseLevel": "75", "SonarDirectivity": "25",
                    "SonarDt": "10", "SonarAbsorptionTyped": "0", "SonarRange": "1e7"})
        shown = self.answers()
        self.assertEqual(shown["S/N alla distanza"], "10.0000 dB")
        self.assertEqual(shown["figura di merito FOM"], "140.0000 dB")
        self.assertFalse(self.field("SonarTargetStrength").is_displayed())  # passive
        # No S/N in section 3 yet: refused in words, DT as typed.
        self.field("SonarFromCalculator").click()
        self.assertEqual(self.field("RangeActionMessage").text,
                         "Il calcolatore non mostra S/N nella sezione 3 dopo una ricerca di d: "
                         "calcolarla prima.")
        self.assertEqual(self.field("SonarDt").get_attribute("value"), "10")
        for box, text, button in (("Text1", "1", "Command1"), ("Text2", "90", "Command2")):
            self.field(box).send_keys(text)
            self.field(button).click()
        wait_for(self.driver, lambda: self.field("Label16").text != "", 3)
        for box in ("Text3", "Text4"):
            self.field(box).send_keys("1")
        self.field("Command3").click()
        self.field("SonarFromCalculator").click()
        self.assertEqual(self.field("RangeActionMessage").text, "")
        # Every digit of section 3's S/N, not its caption's 4.1.
        self.assertRegex(self.field("SonarDt").get_attribute("value"), r"^4\.0697\d{6}")
        self.assertEqual(self.field("RangeNote").text, "dal calcolatore: p(FA) 1 %, B·RC 1")
        self.assertEqual(self.answers()["soglia di rivelazione DT"], "4.0698 dB")
        self.assertIn("p(D) alla distanza", self.answers())
        self.assertEqual(self.charts(), ["Portata: p(D) contro distanza",
                                         "Portata: SE contro distanza"])

    def test_every_word_follows_the_language_chosen(self):
        self.retype("RadarPower", "0")
        self.field("RangeAddLoss").click()
        Select(self.field("LanguageChoice")).select_by_visible_text("English")
        said = self.driver.execute_script("""
            const text = (id) => document.getElementById(id).textContent;
            return [text('ChartView3'), text('RangeSonar'),
                    document.querySelector('label[for=RadarFrequency]').textContent,
                    document.getElementById('RangeLossDb0').getAttribute('aria-label'),
                    text('RadarFromDesign'), text('RangeRefusal').split(' ')[0]];""")
        self.assertEqual(said, ["Range", "Sonar", "frequency (Hz)", "loss 1 in dB",
                                "From the design tab", "peak"])
        self.retype("RadarPower", "1e6")
        self.assertIn("detection range", self.answers())
        self.assertEqual(self.charts(), ["Range: S/N against range"])
        Select(self.field("LanguageChoice")).select_by_visible_text("Italiano")


class PhoneLayoutTest(unittest.TestCase):
    def test_the_phone_layout_is_usable(self):
        # Sections one under the other at their real size, the chart under
        # them; nothing under 12 px, every control at least 24 x 24, no
        # sideways scrolling; the digits the same.
        for width, height, ratio in ((390, 844, 1), (390, 844, 3), (360, 740, 2)):
            driver = browser(width=width, height=height)
            try:
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": ratio,
                    "mobile": True})
                driver.refresh()
                wait_for(driver, lambda: driver.execute_script(
                    "return document.body.dataset.ready"))
                where = f"{width} px at ratio {ratio}"
                self.assertTrue(driver.execute_script(
                    "return document.body.classList.contains('phone')"), where)
                driver.find_element(By.ID, "Text1").send_keys("1")
                driver.find_element(By.ID, "Command1").click()
                driver.find_element(By.ID, "Text2").send_keys("90")
                driver.find_element(By.ID, "Command2").click()
                wait_for(driver, lambda: driver.find_element(By.ID, "Label16").text != "", 3)
                self.assertEqual(driver.find_element(By.ID, "Label11").text, "2.33")
                self.assertEqual(driver.find_element(By.ID, "Label16").text, "13.0312")
                # The calculator's view, the design's form and answers, the
                # range's radar form with a loss line and its sonar form.
                for view in ("ChartView0", "ChartView2", "ChartView3", "RangeSonar"):
                    driver.find_element(By.ID, view).click()
                    if view == "ChartView3" and not driver.find_elements(By.ID, "RangeLossDb0"):
                        driver.find_element(By.ID, "RangeAddLoss").click()
                    where = f"{width} px at ratio {ratio}, {view}"
                    small = driver.execute_script("""
                        const texts = [...document.querySelectorAll(
                            '#cards *, #chartPanel *, #chart svg text')].filter(
                            (e) => e.offsetParent !== null || e.tagName === 'text');
                        return texts.filter((e) => [...e.childNodes].some(
                                (n) => n.nodeType === 3 && n.textContent.trim()))
                            .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 12)
                            .map((e) => e.id || e.textContent);""")
                    self.assertEqual(small, [], where)
                    tiny = driver.execute_script("""
                        return [...document.querySelectorAll('input, select, button, [tabindex="0"]')]
                            .filter((e) => e.offsetParent !== null)
                            .filter((e) => e.offsetWidth < 24 || e.offsetHeight < 24)
                            .map((e) => e.id + ' ' + e.offsetWidth + 'x' + e.offsetHeight);""")
                    self.assertEqual(tiny, [], where)
                    self.assertLessEqual(driver.execute_script(
                        "return document.scrollingElement.scrollWidth"),
                        driver.execute_script("return innerWidth"), where)
                driver.save_screenshot(os.path.join(SHOTS, f"page-{width}-{ratio}.png"))
            finally:
                driver.quit()


# Eight entries the curve box refuses, and the window's words for them.
REFUSALS = "2 " + " ".join(f"sbagliato{i}" for i in range(8))
REFUSED = "non validi: " + ", ".join(f"sbagliato{i}" for i in range(5)) + " e altri 3"


class ChartRoomTest(unittest.TestCase):
    # The chart where the screen has room for it: beside the sections where
    # it reads well there, else under them; never a strip, no text of it
    # under 12 px, clear of the form, its rows wrapped and nothing cut.
    PLACED = """
        const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
            a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
        const shown = (e) => e.offsetParent !== null;
        const svg = document.querySelector('#chart svg');
        const chart = svg.getBoundingClientRect();
        const sections = [...document.querySelectorAll('#form [role=group]')]
            .map((e) => e.getBoundingClientRect());
        const design = document.getElementById('design');
        const panelParts = [...document.querySelectorAll(
            '#chartTabs, #chartTabs *, #chartRow, #chartRow *, #design, #design *')].filter(shown);
        const root = document.documentElement;
        return {
            width: chart.width, height: chart.height,
            least: Math.min(...[...svg.querySelectorAll('text')].map(
                (t) => parseFloat(getComputedStyle(t).fontSize))),
            beside: sections.every((s) => chart.left >= s.right - 0.5),
            under: sections.every((s) => chart.top >= s.bottom - 0.5),
            // What the chart or the design's form would cover.
            covered: [...document.querySelectorAll('#form > *')].filter(shown).filter((e) =>
                overlaps(e.getBoundingClientRect(), chart) ||
                (shown(design) && overlaps(e.getBoundingClientRect(), design.getBoundingClientRect())))
                .map((e) => e.id).concat(shown(design) && design.classList.contains('aside') &&
                    overlaps(design.getBoundingClientRect(), chart) ? ['design over chart'] : []),
            // Cut: content wider than its element (but a box's text, which
            // scrolls), or an element past the screen's right edge.
            cut: panelParts.filter((e) => (e.tagName !== 'INPUT' && e.scrollWidth > e.clientWidth + 1) ||
                e.getBoundingClientRect().right > root.clientWidth + 0.5).map((e) => e.id || e.tagName),
            bottom: Math.max(chart.bottom, ...panelParts.map((e) => e.getBoundingClientRect().bottom)),
            viewHeight: innerHeight,
        };"""

    def test_the_chart_takes_the_room_there_is(self):
        driver = browser()
        try:
            # width, height: where the chart stands, its least width, and
            # whether all of it and its rows are on the screen unscrolled.
            for width, height, where, least_width, in_view in (
                    (1366, 900, "under", 600, True),
                    (1366, 768, "under", 480, False),
                    (1600, 900, "beside", 550, True),
                    (1920, 1080, "beside", 850, True),
                    (1100, 800, "under", 480, False)):
                emulate(driver, width, height)
                driver.refresh()
                wait_for(driver, lambda: driver.execute_script("return document.body.dataset.ready"))
                driver.find_element(By.ID, "Text1").send_keys("1")
                driver.find_element(By.ID, "Command1").click()
                # A list the core refuses most of: its words wrap, never cut.
                driver.find_element(By.ID, "ChartCurves").send_keys(REFUSALS)
                driver.execute_script("scrollTo(0, 0)")
                for view in ("ChartView0", "ChartView2"):
                    driver.find_element(By.ID, view).click()
                    driver.execute_script("scrollTo(0, 0)")
                    placed = driver.execute_script(self.PLACED)
                    case = f"{width}x{height} {view}: {placed}"
                    self.assertTrue(placed[where], case)
                    self.assertGreaterEqual(placed["width"], least_width, case)
                    self.assertTrue(0.6 <= placed["width"] / placed["height"] <= 1.7, case)
                    self.assertGreaterEqual(placed["least"], 12, case)
                    self.assertEqual(placed["covered"], [], case)
                    self.assertEqual(placed["cut"], [], case)
                    if in_view:
                        self.assertLessEqual(placed["bottom"], placed["viewHeight"], case)
                    if view == "ChartView0":
                        self.assertEqual(driver.find_element(By.ID, "ChartCurvesRejected").text,
                                         REFUSED, case)
                    driver.save_screenshot(os.path.join(SHOTS, f"page-room-{width}x{height}-{view}.png"))
        finally:
            driver.quit()


class ThumbTest(unittest.TestCase):
    # A phone, 390 x 844 at three device pixels to the CSS pixel: what a
    # thumb presses and a fingertip taps.
    @classmethod
    def setUpClass(cls):
        cls.driver = emulated(390, 844, 3, mobile=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        emulate(self.driver, 390, 844, 3, mobile=True)
        self.driver.refresh()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return document.body.dataset.ready"))

    def field(self, name):
        return self.driver.find_element(By.ID, name)

    def test_every_target_takes_a_fingertip(self):
        # At least 44 x 44 CSS pixels: each button, box, list and tab shown,
        # in each view and in the chart's menu; the names must all be found.
        measured = """
            return [...document.querySelectorAll('button, input, select, [role=tab]')]
                .filter((e) => e.offsetParent !== null || getComputedStyle(e).position === 'fixed')
                .filter((e) => !e.closest('[hidden]'))
                .map((e) => [e.id || e.textContent, e.offsetWidth, e.offsetHeight]);"""
        for opened, names in (
                ("ChartView0", {"Command1", "Command2", "Command3", "Command4", "Text1", "Text2",
                                "Text3", "Text4", "Text5", "ChartView0", "ChartView1",
                                "ChartView2", "LanguageChoice", "ChartCurves", "ChartMenu",
                                "SessionSave", "SessionOpen", "SessionReport"}),
                ("ChartView2", {"DesignFalseAlarm", "DesignDetection", "DesignSignalToNoise",
                                "DesignPulses", "DesignModel", "ChartMenu"}),
                ("ChartMenu", {"Copia immagine", "Cancella punti"}),
                ("RangeAddLoss", {"RangeRadar", "RangeSonar", "RadarFrequency", "RangeLossName0",
                                  "RangeLossDb0", "Togli", "RangeAddLoss", "RadarFromDesign"}),
                ("RangeSonar", {"SonarMode", "SonarSpreading", "SonarAbsorption",
                                "SonarTransitionRange", "SonarFromCalculator", "SonarFromDesign"})):
            if opened == "RangeAddLoss":
                self.field("ChartView3").click()
            self.field(opened).click()
            targets = self.driver.execute_script(measured)
            self.assertLessEqual(names, {name for name, _, _ in targets}, opened)
            small = [target for target in targets if target[1] < 44 or target[2] < 44]
            self.assertEqual(small, [], opened)
            if opened == "ChartMenu":
                self.driver.save_screenshot(os.path.join(SHOTS, "page-phone-menu.png"))

    def test_number_boxes_bring_the_decimal_pad_where_it_types_them(self):
        # Its decimal pad has no minus, no "e", and only the language's
        # separator, while the boxes read the point alone: an S/N can be
        # negative, a design's p(FA) is written 1e-4, and an Italian pad's
        # comma writes no point, but whole pulses need digits only.
        pad = {"en-US": "decimal", "it-IT": None}
        for language in ("en-US", "it-IT"):
            driver = self.driver if language == "en-US" else emulated(390, 844, 3, True, language)
            try:
                for box, expected in (
                        ("Text1", pad[language]), ("Text2", pad[language]),
                        ("Text3", pad[language]), ("Text4", pad[language]),
                        ("Text5", pad[language]), ("DesignDetection", pad[language]),
                        ("DesignPulses", "decimal"), ("DesignFalseAlarm", None),
                        ("DesignSignalToNoise", None), ("ChartCurves", None)):
                    self.assertEqual(driver.find_element(By.ID, box).get_attribute("inputmode"),
                                     expected, f"{language} {box}")
            finally:
                if driver is not self.driver:
                    driver.quit()

    def test_the_title_stands_on_one_line(self):
        # On each phone's width, and again after the screen turns narrower.
        for width, height in ((390, 844), (360, 740), (320, 568), (390, 844)):
            emulate(self.driver, width, height, 3, mobile=True)
            lines, right, size = self.driver.execute_script("""
                const title = document.querySelector('#cards [role=heading]');
                const range = document.createRange();
                range.selectNodeContents(title);
                const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
                return [tops.size, range.getBoundingClientRect().right,
                        parseFloat(getComputedStyle(title).fontSize)];""")
            self.assertEqual(lines, 1, f"{width} px")
            self.assertLessEqual(right, width, f"{width} px")
            self.assertGreaterEqual(size, 12, f"{width} px")

    # Each calculation: its button, its boxes with what is typed, its answer.
    CALCULATIONS = (
        ("Command1", (("Text1", "1"),), ("Label19", "Label11")),
        ("Command2", (("Text2", "90"),), ("Label14", "Label16")),
        ("Command4", (("Text5", "13"),), ("Label27",)),
        ("Command3", (("Text3", "1"), ("Text4", "1")), ("Label20",)),
    )

    def test_boxes_come_before_their_button_and_the_answer_after(self):
        # In the document (the tab order) and on the screen: type, press, read.
        for button, boxes, answer in self.CALCULATIONS:
            order = [name for name, _ in boxes] + [button] + list(answer)
            found = self.driver.execute_script("""
                const elements = arguments[0].map((name) => document.getElementById(name));
                return elements.slice(1).map((e, i) => [
                    !!(elements[i].compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING),
                    elements[i].getBoundingClientRect().bottom <= e.getBoundingClientRect().top]);""",
                order)
            self.assertEqual(found, [[True, True]] * (len(order) - 1), " ".join(order))

    def in_view(self, names):
        # Which of the named elements, and whether the chart's top, stand
        # outside the screen: its upper half must show.
        return self.driver.execute_script("""
            const outside = arguments[0].filter((name) => {
                const box = document.getElementById(name).getBoundingClientRect();
                return box.top < 0 || box.bottom > innerHeight;
            });
            const chart = document.getElementById('chart').getBoundingClientRect();
            if (chart.top < 0 || chart.top + chart.height / 2 > innerHeight) {
                outside.push('chart at ' + chart.top);
            }
            return outside;""", names)

    def test_a_press_shows_its_answer_and_the_chart(self):
        # The button pressed at the screen's foot, the worst place for it.
        for button, boxes, answer in self.CALCULATIONS:
            for box, typed in boxes:
                self.field(box).send_keys(typed)
            self.driver.execute_script(
                "document.getElementById(arguments[0]).scrollIntoView({block: 'end'})", button)
            self.field(button).click()
            self.assertEqual(self.in_view(answer), [], button)
            # A search answers at the timer's tick: then too, in place.
            wait_for(self.driver, lambda: all(self.field(name).text for name in answer), 3)
            self.assertEqual(self.in_view(answer), [], button)
        self.driver.save_screenshot(os.path.join(SHOTS, "page-phone-answer.png"))

    def hovered(self, x_share, y_share):
        # The chart in the middle of the screen (the scroll over, which puts
        # a tip away), and the mouse's tooltip at a share of its width and
        # height: [its text, the point's x and y].
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            document.querySelector('#chart svg').scrollIntoView({block: 'center'});
            requestAnimationFrame(() => requestAnimationFrame(done));""")
        return self.driver.execute_script("""
            const svg = document.querySelector('#chart svg');
            const box = svg.getBoundingClientRect();
            const at = {bubbles: true, clientX: box.left + arguments[0] * box.width,
                        clientY: box.top + arguments[1] * box.height};
            svg.dispatchEvent(new PointerEvent('pointermove', {...at, pointerType: 'mouse'}));
            svg.dispatchEvent(new MouseEvent('mousemove', at));
            const tip = document.getElementById('chartTip');
            const text = tip.hidden ? '' : tip.textContent;
            svg.dispatchEvent(new MouseEvent('mouseleave', at));
            return [text, at.clientX, at.clientY];""", x_share, y_share)

    def test_a_tap_on_the_chart_shows_its_values(self):
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        self.field("Text2").send_keys("90")
        self.field("Command2").click()
        wait_for(self.driver, lambda: self.field("Label16").text != "", 3)
        # The working point: the highest of the chart's circles (the other
        # is its key's, under the frame).
        point = self.driver.execute_script("""
            const svg = document.querySelector('#chart svg').getBoundingClientRect();
            const marks = [...document.querySelectorAll('#chart svg circle')].map((c) => {
                const box = c.getBoundingClientRect();
                return [(box.left + box.right) / 2 - svg.left, (box.top + box.bottom) / 2 - svg.top];
            });
            const highest = marks.reduce((a, b) => (b[1] < a[1] ? b : a));
            return [highest[0] / svg.width, highest[1] / svg.height];""")
        for where, x_share, y_share, pattern in (
                ("the working point", *point, r"^punto di lavoro: p\(FA\) = \.9875 %"),
                ("a point of the frame", 0.5, 0.5,
                 r"^p\(FA\) = [0-9.]+ %   p\(D\) = [0-9.]+ %   d: "),
                ("outside the frame", 0.01, 0.01, r"^$")):
            hovered, x, y = self.hovered(x_share, y_share)
            tap(self.driver, x, y)
            shown, box = self.driver.execute_script("""
                const tip = document.getElementById('chartTip');
                return [tip.hidden ? '' : tip.textContent, tip.getBoundingClientRect().toJSON()];""")
            self.assertRegex(shown, pattern, where)
            self.assertEqual(shown, hovered, where)  # the desktop's text, from the same core call
            if shown:
                # On the screen, above the finger that would hide it.
                self.assertTrue(box["left"] >= 0 and box["right"] <= 390 and box["top"] >= 0, where)
                self.assertLessEqual(box["bottom"], y, where)
                self.driver.save_screenshot(os.path.join(SHOTS, "page-phone-tap.png"))
                # A tap beside the chart puts it away.
                tap(self.driver, 2, y)
                self.assertFalse(self.field("chartTip").is_displayed(), where)

    def test_nothing_is_wider_than_the_screen(self):
        # Nothing past the right edge, nor cut by its row or its own box (a
        # box's text aside, which scrolls): each control's right end is
        # itself on the screen; in each view, beside a short and a long
        # refusal of the curve box.
        self.field("Text1").send_keys("1")
        self.field("Command1").click()
        for typed in ("2 abc 13.03 xyz foo bar", REFUSALS):
            self.field("ChartView0").click()
            self.field("ChartCurves").send_keys(Keys.CONTROL, "a")
            self.field("ChartCurves").send_keys(typed)
            for view in ("ChartView0", "ChartView2", "ChartView3", "RangeSonar"):
                self.field(view).click()
                if view == "ChartView3" and not self.driver.find_elements(By.ID, "RangeLossDb0"):
                    self.field("RangeAddLoss").click()
                found = self.driver.execute_script("""
                    const width = document.documentElement.clientWidth;
                    const shown = [...document.body.querySelectorAll('*')].filter(
                        (e) => e.getClientRects().length && !e.closest('svg > *'));
                    const wide = shown.filter((e) => e.getBoundingClientRect().right > width + 0.5 ||
                                                     e.getBoundingClientRect().left < -0.5);
                    const clipped = shown.filter((e) => !['INPUT', 'SELECT', 'svg'].includes(e.tagName) &&
                                                        e.scrollWidth > e.clientWidth + 1);
                    const cut = [...document.querySelectorAll('button, input, select')]
                        .filter((e) => e.offsetParent !== null).filter((e) => {
                            e.scrollIntoView({block: 'center'});
                            const box = e.getBoundingClientRect();
                            return !e.contains(document.elementFromPoint(
                                box.right - 2, box.top + box.height / 2));
                        });
                    const name = (e) => e.id || e.tagName;
                    return [document.scrollingElement.scrollWidth - width, wide.map(name),
                            clipped.map(name), cut.map((e) => e.id || e.textContent)];""")
                self.assertEqual(found, [0, [], [], []], f"{view}, {typed}")


class MenuInViewTest(unittest.TestCase):
    # Each way of opening the chart's menu, at the page's foot: every item
    # inside the screen, the page's size unchanged, and so the chart's
    # width through a tick of the timer while the menu is open.
    OPENERS = (
        ("button", "document.getElementById('ChartMenu').click();"),
        ("right click at the chart's lower right corner", """
            const box = document.querySelector('#chart svg').getBoundingClientRect();
            document.querySelector('#chart svg').dispatchEvent(new MouseEvent('contextmenu', {
                bubbles: true, cancelable: true, clientX: box.right - 2, clientY: box.bottom - 2}));"""),
    )
    SHOWN = """
        const menu = document.getElementById('menu');
        const view = document.documentElement;
        return menu.hidden ? null : [...menu.querySelectorAll('button')].map((item) => {
            const box = item.getBoundingClientRect();
            const inside = box.left >= 0 && box.top >= 0 && box.right <= view.clientWidth &&
                box.bottom <= view.clientHeight;
            return inside ? 'inside' : item.textContent + ' at ' + JSON.stringify(box);
        });"""

    def test_the_chart_menu_opens_inside_the_viewport(self):
        for width, height, mobile in ((1366, 768, False), (390, 844, True)):
            driver = emulated(width, height, mobile=mobile)
            try:
                driver.find_element(By.ID, "Text1").send_keys("1")
                driver.find_element(By.ID, "Command1").click()
                driver.find_element(By.ID, "Text2").send_keys("90")
                # The page's foot on the screen: on a phone, the menu's
                # button is there.
                driver.execute_script("scrollTo(0, document.scrollingElement.scrollHeight)")
                page = page_extent(driver)
                chart = driver.execute_script(
                    "return document.querySelector('#chart svg').clientWidth")
                for opener, script in self.OPENERS:
                    where = f"{width}x{height}, {opener}"
                    # A search asked for (its button red until a tick runs
                    # it) and the menu opened in one go: no tick between.
                    asked = driver.execute_script(
                        "document.getElementById('Command2').click();" + script +
                        "return getComputedStyle(document.getElementById('Command2'))"
                        ".backgroundColor;")
                    self.assertEqual(asked, RED, where)
                    items = driver.execute_script(self.SHOWN)
                    self.assertEqual(items, ["inside"] * 5, where)
                    self.assertEqual(page_extent(driver), page, where)
                    if opener == "button":
                        driver.save_screenshot(os.path.join(SHOTS, f"page-menu-{width}.png"))
                    wait_for(driver, lambda: driver.execute_script(
                        "return getComputedStyle(document.getElementById('Command2'))"
                        ".backgroundColor") == GREEN, 3)
                    self.assertEqual(driver.execute_script(self.SHOWN), ["inside"] * 5, where)
                    self.assertEqual(page_extent(driver), page, where)
                    self.assertEqual(driver.execute_script(
                        "return document.querySelector('#chart svg').clientWidth"), chart, where)
                    driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                    self.assertIsNone(driver.execute_script(self.SHOWN), where)
                # A menu left behind by the page scrolling away closes.
                if mobile:
                    driver.execute_script(self.OPENERS[0][1])
                    driver.execute_script("scrollBy(0, -100)")
                    wait_for(driver, lambda: driver.execute_script(self.SHOWN) is None, 2)
            finally:
                driver.quit()


def saved_session(driver):
    # "Salva sessione"'s download, as the text of its Blob.
    return downloaded(driver, "SessionSave")


def downloaded(driver, control):
    # The download a click on `control` makes: its Blob's text, its name.
    driver.execute_script("""
        window.savedBlobs = [];
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => { window.savedBlobs.push(blob); return make(blob); };
        HTMLAnchorElement.prototype.click = function () { window.savedName = this.download; };""")
    driver.find_element(By.ID, control).click()
    text = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        window.savedBlobs[0].text().then(done);""")
    return text, driver.execute_script("return window.savedName")


def open_session(driver, text=None, size=0, name="kept.roccalc", dropped=False):
    # A file handed to the file picker, or dropped on the page, as a user
    # does; `size` zero bytes instead of `text`. Returns the notice shown.
    driver.execute_script("""
        document.getElementById('notice').textContent = '';
        const file = new File([arguments[0] === null ? new Uint8Array(arguments[1]) : arguments[0]],
                              arguments[2]);
        const files = new DataTransfer();
        files.items.add(file);
        if (arguments[3]) {
            document.body.dispatchEvent(new DragEvent('drop', {
                dataTransfer: files, bubbles: true, cancelable: true}));
        } else {
            const picker = document.getElementById('SessionFile');
            picker.files = files.files;
            picker.dispatchEvent(new Event('change'));
        }""", text, size, name, dropped)
    wait_for(driver, lambda: driver.execute_script(
        "return document.getElementById('notice').textContent") != "", 5)
    return driver.execute_script("return document.getElementById('notice').textContent")


def page_state(driver):
    # What a user sees of a session: every Label's caption and tooltip,
    # every box's and list's value (the curve box's where it is shown), the
    # tab and range system shown, the design's and range's answers, the
    # page's language.
    return driver.execute_script("""
        const all = (selector, read) => Object.fromEntries([...document.querySelectorAll(selector)]
            .filter((e) => e.id !== 'ChartCurves' || !e.closest('[hidden]'))
            .map((e) => [e.id, read(e)]));
        return {
            labels: all('[id^=Label]', (e) => e.textContent + '|' + (e.title || '')),
            controls: all('input:not([type=file]), select', (e) => e.value + (e.disabled ? '!' : '')),
            tabs: all('[role=tab], #RangeSystem button', (e) =>
                e.getAttribute('aria-selected') || e.getAttribute('aria-pressed')),
            design: document.getElementById('designAnswers').textContent,
            range: document.getElementById('RangeAnswers').textContent,
            note: document.getElementById('RangeNote').textContent,
            lang: document.documentElement.lang,
        };""")


def replayed_captions(actions):
    # The door's window after the last press of `actions` (the chart's
    # clearing is no calculator's), and its boxes after the last line.
    lines = [line for line in actions if line != "ClearPoints"]
    answers = subprocess.run([*REPLAY, "--replay", "-"], input="\n".join(lines) + "\n",
                             capture_output=True, text=True, check=True).stdout.splitlines()
    window = json.loads(answers[-1])
    captions = {name: value for name, value in window.items() if name.startswith("Label")}
    for line in lines:
        if line.startswith("Text"):
            name, text = line.split("=", 1)
            window[name] = text
    return captions, {name: window[name] for name in ("Text1", "Text2", "Text3", "Text4", "Text5")}


class SessionTest(unittest.TestCase):
    # "Salva sessione" and "Apri sessione": a session saved and opened again
    # in a fresh page, one the window saved, and damaged files refused.
    @classmethod
    def setUpClass(cls):
        cls.driver = browser(width=1366, height=900)
        with open(WINDOW_SESSION, encoding="utf-8") as source:
            cls.window_session = source.read()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.refresh()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return document.body.dataset.ready"))

    def field(self, name):
        return self.driver.find_element(By.ID, name)

    def retype(self, box, text):
        self.field(box).send_keys(Keys.CONTROL, "a")
        self.field(box).send_keys(Keys.DELETE)
        self.field(box).send_keys(text)

    def press(self, command):
        self.field(command).click()
        wait_for(self.driver, lambda: self.driver.execute_script(
            "return getComputedStyle(arguments[0]).backgroundColor",
            self.field(command)) == GREEN, 3)

    def use_every_part(self):
        # The calculator with a clearing of the kept points, both views'
        # curves, the design through the chain, the radar's losses and its
        # S/N from the design, the active sonar's DT from the calculator.
        for box, text, command in (("Text1", "1", "Command1"), ("Text2", "90", "Command2"),
                                   ("Text2", "50", "Command2"), ("Text3", "1", None),
                                   ("Text4", "1", "Command3"), ("Text5", "13.0312", "Command4")):
            self.retype(box, text)
            if command:
                self.press(command)
            if text == "90":
                self.field("ChartMenu").click()
                SessionTest.menu_item(self.driver, "Cancella punti").click()
        self.field("Text2").send_keys("5")  # typed, never pressed
        self.field("ChartCurves").send_keys("2 13.03")
        self.field("ChartView1").click()
        self.field("ChartCurves").send_keys("1 0.1")
        self.field("ChartView2").click()
        self.retype("DesignPulses", "5")
        Select(self.field("DesignModel")).select_by_index(3)
        Select(self.field("DesignCfar")).select_by_index(4)
        self.field("DesignCfarCells").send_keys("24")
        self.field("ChartView3").click()
        self.field("RangeAddLoss").click()
        self.field("RangeLossName0").send_keys("atmosfera")
        self.field("RangeLossDb0").send_keys("2")
        self.field("RadarFromDesign").click()
        self.field("RangeSonar").click()
        Select(self.field("SonarMode")).select_by_index(1)
        Select(self.field("SonarAbsorption")).select_by_index(1)
        self.field("SonarFromCalculator").click()

    @staticmethod
    def menu_item(driver, starts):
        for item in driver.find_elements(By.CSS_SELECTOR, "#menu button"):
            if item.text.startswith(starts):
                return item
        raise AssertionError("no menu item " + starts)

    @staticmethod
    def charts(driver):
        # Each view's chart and curve box.
        views = []
        for view in ("ChartView0", "ChartView1"):
            driver.find_element(By.ID, view).click()
            views.append(driver.execute_script("""return document.getElementById('chart').innerHTML +
                document.getElementById('ChartCurves').value"""))
        return views

    def test_a_saved_session_opens_in_a_fresh_page_as_it_was_left(self):
        self.use_every_part()
        kept, name = saved_session(self.driver)
        self.assertEqual(name, "roccalc.roccalc")
        left = page_state(self.driver)
        self.assertEqual(left["controls"]["SonarDt"], self.field("SonarDt").get_attribute("value"))
        fresh = browser(width=1366, height=900)
        try:
            for dropped in (False, True):  # the picker, then a drop on the page
                self.assertEqual(open_session(fresh, kept, dropped=dropped),
                                 "Sessione aperta da kept.roccalc.")
                self.assertEqual(page_state(fresh), left)
                # Saved again, the same file: the same actions, forms and tab.
                self.assertEqual(saved_session(fresh)[0], kept)
            # The kept points the searches left, cleared where they were.
            self.assertEqual(SessionTest.charts(fresh), SessionTest.charts(self.driver))
        finally:
            fresh.quit()

    def test_a_window_session_gives_the_native_captions(self):
        self.assertTrue(open_session(self.driver, self.window_session, name="window.roccalc",
                                     dropped=True).startswith("Session opened from window"))
        captions, texts = replayed_captions(json.loads(self.window_session)["calculator"]["actions"])
        state = page_state(self.driver)
        self.assertEqual({name: state["labels"][name].split("|")[0] for name in captions}, captions)
        self.assertEqual({name: state["controls"][name] for name in texts}, texts)
        # Its language, tab, forms and loss lines; the radar's S/N blank, from
        # the design; the chain's boxes OS reads.
        self.assertEqual(state["lang"], "en")
        self.assertEqual(self.field("LanguageChoice").get_attribute("value"), "1")
        self.assertEqual(state["tabs"]["ChartView2"], "true")
        self.assertEqual(state["tabs"]["RangeSonar"], "true")
        for name, value in (("DesignFalseAlarm", "1e-6"), ("DesignPulses", "5"), ("DesignModel", "4"),
                            ("DesignCfar", "4"), ("DesignCfarRank", "18"), ("DesignDwells", "3"),
                            ("RadarFrequency", "3e9"), ("RadarSnr", ""), ("RangeLossName1", "radome"),
                            ("RangeLossDb1", "0.5"), ("SonarMode", "1"), ("SonarAbsorption", "1"),
                            ("SonarRange", "5000")):
            self.assertEqual(state["controls"][name], value, name)
        self.assertIn("p(D)", state["design"])
        self.driver.save_screenshot(os.path.join(SHOTS, "page-session-1366.png"))
        self.field("ChartView3").click()
        self.assertIn("5000", state["range"] + state["note"] + self.field("RangeAnswers").text)

    def test_a_damaged_file_is_refused_in_words_and_changes_nothing(self):
        largest = 16 << 20  # saved::kLargestFile
        good = self.window_session
        cases = (
            ("truncated", good[:len(good) // 2], 0, "non è JSON valido"),
            ("foreign", '{"format": "another program", "version": 1}', 0,
             "Il file non è una sessione di roccalc."),
            ("newer", good.replace('"version": 1', '"version": 2'), 0, "versione 2 del formato"),
            ("a number for a text", good.replace('"pulses": "5"', '"pulses": 5'), 0,
             "Sessione danneggiata: design.pulses"),
            ("a list for an object", good.replace('"chain": {', '"chain": [{').replace(
                '"scans": ""\n  }', '"scans": ""\n  }]'), 0, "Sessione danneggiata: chain"),
            ("no calculator's action", good.replace('"Command4"', '"Command9"'), 0, "Command9"),
            ("too large", None, largest + 1, "troppo grande per una sessione (16777217 byte"),
            ("nested a million deep", "[" * 10**6, 0, "annidati oltre 64 livelli"),
            ("a second object", good.rstrip() + '{"version": 2}', 0,
             "testo dopo la fine della sessione"),
        )
        self.retype("Text1", "1")
        self.field("Command1").click()
        self.field("ChartView2").click()
        self.retype("DesignPulses", "7")
        before = page_state(self.driver)
        # A file over the size is never read.
        self.driver.execute_script("""
            window.readFiles = 0;
            const read = File.prototype.text;
            File.prototype.text = function () { window.readFiles += 1; return read.call(this); };""")
        for name, text, size, words in cases:
            self.assertIn(words, open_session(self.driver, text, size), name)
            self.assertEqual(page_state(self.driver), before, name)
        self.assertEqual(self.driver.execute_script("return window.readFiles"), len(cases) - 1)
        english = browser(query="?lang=en")
        try:
            self.assertEqual(open_session(english, good.replace('"version": 1', '"version": 7')),
                             "The session is in version 7 of the format; this roccalc reads "
                             "version 1.")
        finally:
            english.quit()

    def test_the_documented_example_opens_with_the_native_captions(self):
        example = os.path.join(os.path.dirname(WINDOW_SESSION), "..", "..", "docs",
                               "example.roccalc")
        with open(example, encoding="utf-8") as source:
            text = source.read()
        open_session(self.driver, text, name="example.roccalc")
        captions, texts = replayed_captions(json.loads(text)["calculator"]["actions"])
        state = page_state(self.driver)
        self.assertEqual({name: state["labels"][name].split("|")[0] for name in captions}, captions)
        self.assertEqual({name: state["controls"][name] for name in texts}, texts)

    def test_the_report_is_the_command_lines(self):
        # "Rapporto" on the documented example, in each of the page's
        # languages: the command line's report of that file with the same
        # date and language, byte for byte, a page with no nan or inf.
        if NATIVE_CLI is None:
            self.skipTest("no native roccalc-cli given")
        with open(EXAMPLE, encoding="utf-8") as source:
            open_session(self.driver, source.read(), name="example.roccalc")
        date = self.driver.execute_script("return today()")
        self.assertRegex(date, r"^\d{4}-\d{2}-\d{2}$")
        for index, code in enumerate(("it", "en")):
            Select(self.field("LanguageChoice")).select_by_value(str(index))
            page, name = downloaded(self.driver, "SessionReport")
            self.assertEqual(name, "roccalc-report.html")
            made = os.path.join(SHOTS, f"report-{code}.html")
            subprocess.run([NATIVE_CLI, "report", "--session", EXAMPLE, "-o", made,
                            "--date", date, "--lang", code], check=True)
            with open(made, "rb") as native:
                self.assertEqual(page.encode("utf-8"), native.read(), code)
            read = ReportReader()
            read.feed(page)
            read.close()
            self.assertEqual(read.lang, code)
            self.assertIn(date, "".join(read.words))
            self.assertGreater(read.charts, 0, code)
            self.assertIsNone(re.search(r"\b(nan|inf|infinity)\b", page, re.IGNORECASE), code)

    def test_a_long_session_opens_at_once_with_the_native_captions(self):
        # 1 500 presses: the chart is drawn once, not after each.
        actions = []
        for i in range(500):
            actions += [f"Text1={0.1 + i % 49}", "Command1", f"Text2={50 + i % 49}", "Command2",
                        f"Text5={1 + i % 30}", "Command4"]
        session = json.loads(self.window_session)
        session["calculator"]["actions"] = actions
        started = time.monotonic()
        open_session(self.driver, json.dumps(session))
        self.assertLess(time.monotonic() - started, 3.0)
        captions, texts = replayed_captions(actions)
        state = page_state(self.driver)
        self.assertEqual({name: state["labels"][name].split("|")[0] for name in captions}, captions)
        self.assertEqual({name: state["controls"][name] for name in texts}, texts)

    def test_a_session_opens_on_a_phone(self):
        driver = emulated(390, 844, 3, mobile=True)
        try:
            for control in ("SessionSave", "SessionOpen", "SessionReport"):
                box = driver.find_element(By.ID, control).rect
                self.assertGreaterEqual(min(box["width"], box["height"]), 44, control)
                self.assertLessEqual(box["x"] + box["width"], 390, control)
            open_session(driver, self.window_session)
            captions, _ = replayed_captions(json.loads(self.window_session)["calculator"]["actions"])
            labels = page_state(driver)["labels"]
            self.assertEqual({name: labels[name].split("|")[0] for name in captions}, captions)
            self.assertLessEqual(driver.execute_script(
                "return document.scrollingElement.scrollWidth"), 390)
            driver.find_element(By.ID, "SessionOpen").location_once_scrolled_into_view
            driver.save_screenshot(os.path.join(SHOTS, "page-session-390.png"))
        finally:
            driver.quit()


class ReportReader(html.parser.HTMLParser):
    # A report page as a browser's parser reads it: its language, words
    # and inline charts.
    def __init__(self):
        super().__init__()
        self.lang, self.words, self.charts = None, [], 0

    def handle_starttag(self, tag, attrs):
        if tag == "html":
            self.lang = dict(attrs).get("lang")
        self.charts += tag == "svg"

    def handle_data(self, data):
        self.words.append(data)


def answer_lines(driver, list_id):
    # A design's or range's answers as the window lists them: "label = value".
    return driver.execute_script("""
        return [...document.querySelectorAll('#' + arguments[0] + ' dt')].map(
            (term) => term.textContent + ' = ' + term.nextElementSibling.textContent);""", list_id)


class DoorsTest(unittest.TestCase):
    # One session through every door: typed and pressed in the window (its
    # session test's helper) and saved, opened on the page and saved again,
    # printed by the command line, read by Python: the same captions and
    # answers at each step.
    def test_a_window_session_through_every_door(self):
        if NATIVE_CLI is None:
            self.skipTest("no native roccalc-cli given")
        with open(os.path.join(NATIVE_BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
            if "ROCCALC_BUILD_WINDOW:BOOL=ON" not in cache.read():
                self.skipTest("the native build has no window")
        window_file = os.path.join(SHOTS, "doors-window.roccalc")
        page_file = os.path.join(SHOTS, "doors-page.roccalc")
        for stale in (window_file, window_file + ".shown.json"):
            if os.path.exists(stale):
                os.remove(stale)
        subprocess.run([os.path.join(NATIVE_BUILD, "tests", "window", "session_test"),
                        "sessionForTheOtherDoors"], check=True, timeout=120, capture_output=True,
                       env={**os.environ, "QT_QPA_PLATFORM": "offscreen",
                            "ROCCALC_DOORS_SESSION": window_file})
        with open(window_file + ".shown.json", encoding="utf-8") as shown_file:
            shown = json.load(shown_file)
        with open(window_file, encoding="utf-8") as source:
            kept = source.read()
        self.assertEqual(shown["labels"]["Label16"], "13.0312")  # the window's S/N for 90 %

        driver = browser(width=1366, height=900)
        try:
            open_session(driver, kept, name="doors-window.roccalc")
            labels = page_state(driver)["labels"]
            page_labels = {name: labels[name].split("|")[0] for name in shown["labels"]}
            self.assertEqual(page_labels, shown["labels"])
            self.assertEqual(answer_lines(driver, "designAnswers"), shown["design"])
            self.assertEqual(answer_lines(driver, "RangeAnswers"), shown["range"])
            saved, _ = saved_session(driver)
        finally:
            driver.quit()
        with open(page_file, "w", encoding="utf-8") as target:
            target.write(saved)
        self.assertEqual(json.loads(saved), json.loads(kept))

        printed = [subprocess.run([NATIVE_CLI, "--session", path, "--json"], check=True,
                                  capture_output=True, text=True).stdout
                   for path in (window_file, page_file)]
        self.assertEqual(printed[1], printed[0])
        cli = json.loads(printed[0])
        cli_window = cli["calculator"]
        self.assertEqual({name: cli_window[name] for name in page_labels}, page_labels)
        for part in ("design", "range"):
            self.assertEqual([line["label"] + " = " + line["shown"] for line in cli[part]["lines"]],
                             shown[part], part)

        python = subprocess.run(
            ["/usr/bin/python3", "-c", "import json, sys, roccalc\n"
             "print(json.dumps(roccalc.load(sys.argv[1]).calculator()))", page_file],
            check=True, capture_output=True, text=True,
            env={**os.environ, "PYTHONPATH": os.path.join(NATIVE_BUILD, "python")})
        python_window = json.loads(python.stdout)
        self.assertEqual({name: python_window[name] for name in page_labels}, page_labels)
        self.assertEqual(python_window, cli_window)


class AccessibilityTest(unittest.TestCase):
    def test_axe_finds_no_violation_after_a_typical_use(self):
        with open(AXE, encoding="utf-8") as source:
            axe = source.read()
        for width, height, query in ((1366, 900, "?lang=it"), (390, 844, "?lang=it"),
                                     (1366, 900, "?lang=en"), (390, 844, "?lang=en")):
            driver = emulated(width, height, mobile=width < 1000, query=query)
            try:
                driver.find_element(By.ID, "Text1").send_keys("1")
                driver.find_element(By.ID, "Command1").click()
                driver.find_element(By.ID, "Text2").send_keys("90")
                driver.find_element(By.ID, "Command2").click()
                wait_for(driver, lambda: driver.execute_script(
                    "return document.getElementById('Label16').textContent.trim()") != "", 3)
                driver.save_screenshot(os.path.join(SHOTS, f"page-{query[-2:]}-{width}.png"))
                driver.execute_script(axe)  # the test's tool, run in the page
                for view in ("ChartView0", "ChartView2", "ChartView3", "RangeSonar"):
                    driver.find_element(By.ID, view).click()
                    if view == "ChartView2":  # every model, and the chain refusing them
                        Select(driver.find_element(By.ID, "DesignModel")).select_by_index(6)
                        Select(driver.find_element(By.ID, "DesignCfar")).select_by_index(4)
                    if view == "ChartView3":  # a loss line, a refusal of it
                        driver.find_element(By.ID, "RangeAddLoss").click()
                        driver.find_element(By.ID, "RangeLossDb0").send_keys("x")
                    if view == "RangeSonar":  # active, every box of the sea shown
                        Select(driver.find_element(By.ID, "SonarMode")).select_by_index(1)
                        Select(driver.find_element(By.ID, "SonarAbsorption")).select_by_index(1)
                    violations = driver.execute_async_script("""
                        const done = arguments[arguments.length - 1];
                        axe.run(document).then((result) => done(result.violations.map(
                            (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' '))
                                .join(', '))));
                        """)
                    self.assertEqual(violations, [], f"at {width} px, {view}, {query}")
            finally:
                driver.quit()


class LanguageTest(unittest.TestCase):
    # The page's words are the browser's language's where the catalogue has
    # it (the first of its languages that it has), else Italian; an
    # address's ?lang= and a choice on the page outrank it. The form's own
    # texts are Italian in every language.
    WORDS = {
        "it": {"lang": "it", "tab": "Curve ROC", "choice": "Lingua", "answer": "soglia T",
               "notice": "p(FA) impostato oltre 49{point}5 %: rifiutato, la casella è svuotata; "
                         "restano q 0 e p(FA) 0 %"},
        "en": {"lang": "en", "tab": "ROC curves", "choice": "Language", "answer": "threshold T",
               "notice": "p(FA) set is above 49{point}5 %: refused, the box is emptied; the stored "
                         "q 0 and p(FA) 0 % are shown"},
    }
    FORM = ("     CALCOLATORE   VARIABILI   DELLE  CURVE   ROC", "calcolo var. ( q )",
            "p(D) impostato %")

    def words(self, language, point="."):
        # The numbers keep the browser's separator in any language.
        return {**self.WORDS[language],
                "notice": self.WORDS[language]["notice"].format(point=point)}

    def said(self, driver):
        # The page's language, a chart tab, the chooser's label, the refusal
        # of p(FA) 60 in section 1, one of the design's answers (which must
        # be there), and the form's own title, button and box name.
        driver.find_element(By.ID, "Text1").clear()
        driver.find_element(By.ID, "Text1").send_keys("60")
        driver.find_element(By.ID, "Command1").click()
        driver.find_element(By.ID, "ChartView2").click()
        found = driver.execute_script("""
            const text = (id) => document.getElementById(id).textContent;
            const answers = [...document.querySelectorAll('#designAnswers dt')]
                .map((term) => term.textContent);
            return [{lang: document.documentElement.lang, tab: text('ChartView0'),
                     choice: text('languageName'), answer: answers[5],
                     notice: text('CalculatorNotice')},
                    [text('Label21'), text('Command1'),
                     document.getElementById('Text2').getAttribute('aria-label')]];""")
        driver.find_element(By.ID, "ChartView0").click()
        return found[0], tuple(found[1])

    def test_the_browser_or_the_address_chooses(self):
        for languages, query, expected, point in (
                ("en-US", "", "en", "."), ("it-IT", "", "it", ","), ("fr-FR", "", "it", ","),
                ("fr-FR,en-US", "", "en", ","), ("it-IT", "?lang=en", "en", ","),
                ("en-US", "?lang=it", "it", "."), ("en-US", "?lang=xx", "en", ".")):
            driver = browser(language=languages, query=query)
            try:
                case = f"{languages} {query}"
                self.assertEqual(self.said(driver), (self.words(expected, point), self.FORM), case)
            finally:
                driver.quit()

    def test_a_choice_speaks_at_once_and_is_kept(self):
        driver = browser(language="en-US", query="")
        choose = lambda name: Select(driver.find_element(By.ID, "LanguageChoice")) \
            .select_by_visible_text(name)
        try:
            self.assertEqual(self.said(driver)[0], self.words("en"))
            # The notice and the design's answers shown are said again.
            driver.find_element(By.ID, "ChartView2").click()
            choose("Italiano")
            self.assertEqual(driver.execute_script(
                "return document.querySelectorAll('#designAnswers dt')[5].textContent"),
                self.WORDS["it"]["answer"])
            self.assertEqual(driver.find_element(By.ID, "CalculatorNotice").text,
                             self.words("it")["notice"])
            for address in ("", "?lang=en"):
                driver.get("file://" + PAGE + address)
                wait_for(driver, lambda: driver.execute_script(
                    "return document.body.dataset.ready"))
                chosen = driver.find_element(By.ID, "LanguageChoice")
                if address:  # the address outranks the choice kept, until a choice
                    self.assertEqual(self.said(driver)[0], self.words("en"))
                    choose("Italiano")
                    driver.refresh()
                    wait_for(driver, lambda: driver.execute_script(
                        "return document.body.dataset.ready"))
                    chosen = driver.find_element(By.ID, "LanguageChoice")
                self.assertEqual(Select(chosen).first_selected_option.text, "Italiano", address)
                self.assertEqual(self.said(driver)[0], self.words("it"), address)
        finally:
            driver.quit()


class SeparatorTest(unittest.TestCase):
    def test_results_use_the_browser_language_separator(self):
        driver = browser(language="it-IT")
        try:
            driver.find_element(By.ID, "Text1").send_keys("1")
            driver.find_element(By.ID, "Command1").click()
            self.assertEqual(driver.find_element(By.ID, "Label19").text, ",9875")
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
